// Buffered reading of a text file the way level files are read: CR LF reads
// as LF, a lone CR is an ordinary byte, and the byte 0x1A ends the file.
// Files are CP1251. A file written in UTF-8 (it starts with a byte-order
// mark, or more of its lines are UTF-8 with multi-byte characters than are
// not UTF-8, while a CP1251 text with Russian letters is UTF-8 in hardly a
// line) is converted to CP1251 as it is read; a line of such a file that is
// not UTF-8 is taken as written in CP1251.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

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

  // True when the file was found to be UTF-8 and is being converted.
  bool IsUtf8() const { return m_utf8; }
  // 1-based line numbers holding characters CP1251 cannot hold (read as '?'),
  // as far as the file has been read; at most kMaxReportedLines of them.
  const std::vector<int>& UnmappableLines() const { return m_unmappable; }
  static constexpr size_t kMaxReportedLines = 1000;
  // In a UTF-8 file, the 1-based numbers of the lines that are not UTF-8 and
  // are read as CP1251 (known once the file is open).
  const std::vector<int>& Cp1251Lines() const { return m_cp1251Lines; }

 private:
  int PeekRaw();
  int GetRaw();
  bool Fill();
  bool ReadChunk(std::string& chunk);
  void DetectEncoding();
  // Converts a chunk of a UTF-8 file in place; a sequence cut by the end of
  // the chunk waits for the next one, unless this is the `last`.
  bool InCp1251Line();
  void ConvertChunk(std::string& chunk, bool last);

  std::FILE* m_file = nullptr;
  bool m_memory = false;
  bool m_ended = false;
  std::string m_buffer;
  size_t m_next = 0;
  std::string m_source;     // memory files: the text not yet handed out
  size_t m_sourceNext = 0;
  bool m_utf8 = false;
  std::string m_pending;    // a UTF-8 sequence cut by the end of a chunk
  int m_convertedLine = 1;  // line being converted, for UnmappableLines
  std::vector<int> m_unmappable;
  std::vector<int> m_cp1251Lines;  // sorted
  size_t m_nextCp1251 = 0;          // the first of them not behind the conversion
};
