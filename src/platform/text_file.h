// Buffered reading of a text file the way level files are read: CR LF reads
// as LF, a lone CR is an ordinary byte, and the byte 0x1A ends the file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

class TextFile {
 public:
  TextFile() = default;
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;
  ~TextFile();

  // Opens a host path for reading. False (and nothing open) when the path
  // cannot be opened or is not a regular file.
  bool Open(const std::string& hostPath);
  // Reads from a string in memory instead of a file (fuzzing, tests).
  void OpenMemory(std::string contents);
  bool IsOpen() const { return m_file != nullptr || m_memory; }
  void Close();

  // True when no unread byte remains (0x1A counts as the end).
  bool AtEnd();
  // The next byte after the text translation, or -1 at the end.
  int GetByte();
  // Reads up to the next LF, which is consumed and not stored. False only
  // when already at the end.
  bool ReadLine(std::string& line);

  // Position in translated bytes from the start of the file.
  int64_t Tell() const { return m_position; }

 private:
  int PeekRaw();
  int GetRaw();
  bool Fill();

  std::FILE* m_file = nullptr;
  bool m_memory = false;
  bool m_ended = false;
  std::string m_buffer;
  size_t m_next = 0;
  int64_t m_position = 0;
};
