// Recording a game played in the window as a headless script: the routed
// key-downs between the ticks they arrived between. Game time is counted in
// ticks only, so the script replays the game tick for tick.
#pragma once

#include <memory>
#include <ostream>
#include <string>

class ScriptRecorder {
 public:
  // Opens the file; false when it cannot be written.
  bool Open(const std::string& hostPath);
  bool IsOpen() const { return m_out != nullptr; }
  void Tick();
  void Key(int virtualKey);
  // Writes what is still pending; called when the game ends.
  void Finish();

 private:
  void FlushTicks();

  std::unique_ptr<std::ostream> m_out;
  long long m_pendingTicks = 0;
};
