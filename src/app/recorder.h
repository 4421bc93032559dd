// Recording a game played in the window as a headless script: the routed
// key-downs between the ticks they arrived between, and the size the frames
// were drawn at whenever it changed. Game time is counted in ticks only, so
// the script replays the game tick for tick and frame for frame.
#pragma once

#include <memory>
#include <ostream>
#include <string>

class ScriptRecorder {
 public:
  // Opens the file and writes its heading: the game folder it is recorded
  // in, then how to replay it. False when the file cannot be written.
  // False when the file cannot be written, with the system's reason in *why.
  bool Open(const std::string& hostPath, const std::string& gameFolder, std::string* why = nullptr);
  bool IsOpen() const { return m_out != nullptr; }
  void Tick();
  void Key(int virtualKey);
  // The client size the next frames are drawn at; written when it differs
  // from the last one written. 0 x 0 (a minimised window) draws nothing and
  // is left out.
  void Size(int width, int height);
  // Writes what is still pending; called when the game ends.
  void Finish();

 private:
  void FlushTicks();

  std::unique_ptr<std::ostream> m_out;
  long long m_pendingTicks = 0;
  int m_width = 0;
  int m_height = 0;
};
