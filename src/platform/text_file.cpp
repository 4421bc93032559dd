// Text-mode reading of level files with our own buffering, so that CR LF,
// a lone CR and the end-of-file byte 0x1A behave the same on every host.
#include "platform/text_file.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/cp1251.h"
#include "platform/host_fs.h"

namespace {

constexpr size_t kChunk = 64 * 1024;
constexpr int kEndOfFileByte = 0x1A;

// Eight bytes at a time: most of a level is ASCII with no line end for
// thousands of bytes (a map row), and both scans below pass over such runs
// a word at a time.
constexpr uint64_t kOnes = 0x0101010101010101ULL, kHighs = 0x8080808080808080ULL;
uint64_t Word(const char* p) {
  uint64_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}
// Whether one of the eight bytes of `w` is `byte`.
bool HasByte(uint64_t w, unsigned char byte) {
  const uint64_t x = w ^ (kOnes * byte);
  return ((x - kOnes) & ~x & kHighs) != 0;
}
// The end of the run from `at` of bytes below 0x80 other than LF, found a
// word at a time; the bytes after it are looked at one by one.
size_t PastPlainAscii(const char* p, size_t at, size_t end) {
  while (at + 8 <= end) {
    const uint64_t w = Word(p + at);
    if ((w & kHighs) != 0 || HasByte(w, '\n')) break;
    at += 8;
  }
  return at;
}
// The same for the bytes a line ends at or that end the text: LF, CR and
// the end-of-file byte.
size_t PastLineBytes(const char* p, size_t at, size_t end) {
  while (at + 8 <= end) {
    const uint64_t w = Word(p + at);
    if (HasByte(w, '\n') || HasByte(w, '\r') || HasByte(w, kEndOfFileByte)) break;
    at += 8;
  }
  return at;
}

// Streams through bytes line by line and counts the lines that are UTF-8
// with multi-byte characters and the lines that are not UTF-8 at all, which
// it lists: in a UTF-8 file those are lines written in CP1251.
class Utf8Sniffer {
 public:
  void Feed(const std::string& chunk) {
    if (m_cut.empty()) return Scan(chunk);
    const std::string bytes = m_cut + chunk;
    m_cut.clear();
    Scan(bytes);
  }
  void Scan(const std::string& bytes) {
    for (size_t i = 0; i < bytes.size();) {
      i = PastPlainAscii(bytes.data(), i, bytes.size());
      if (i >= bytes.size()) break;
      const unsigned char c = static_cast<unsigned char>(bytes[i]);
      if (c == '\n') {
        EndLine();
        ++i;
        continue;
      }
      if (c < 0x80) {
        ++i;
        continue;
      }
      const Utf8Char ch = DecodeUtf8Char(bytes, i);
      if (ch.cut) {
        m_cut.assign(bytes, i, std::string::npos);  // finished by the next chunk
        return;
      }
      if (!ch.valid) m_lineInvalid = true;
      else m_lineMultiByte = true;
      i += static_cast<size_t>(ch.length);
    }
  }
  // The last line, and a sequence the end of the file cut.
  void Finish() {
    if (!m_cut.empty()) m_lineInvalid = true;
    m_cut.clear();
    EndLine();
  }
  // Mostly UTF-8: more lines of multi-byte characters than lines that are
  // not UTF-8. A CP1251 text with Russian letters is UTF-8 in hardly a line.
  bool MostlyUtf8() const { return m_utf8Lines > 0 && m_utf8Lines > m_invalidLines.size(); }
  std::vector<int>& InvalidLines() { return m_invalidLines; }

 private:
  void EndLine() {
    if (m_lineInvalid) m_invalidLines.push_back(m_line);
    else if (m_lineMultiByte) ++m_utf8Lines;
    m_lineInvalid = m_lineMultiByte = false;
    ++m_line;
  }

  int m_line = 1;
  bool m_lineInvalid = false, m_lineMultiByte = false;
  size_t m_utf8Lines = 0;
  std::vector<int> m_invalidLines;
  std::string m_cut;  // a sequence cut by the end of a chunk
};

}  // namespace

TextFile::~TextFile() { Close(); }

bool TextFile::Open(const std::string& hostPath) {
  Close();
  m_file = OpenFileForReading(hostPath);
  if (!m_file) return false;
  DetectEncoding();
  return true;
}

void TextFile::OpenMemory(std::string contents) {
  Close();
  m_source = std::move(contents);
  m_memory = true;
  DetectEncoding();
}

void TextFile::DetectEncoding() {
  Utf8Sniffer sniffer;
  bool bom = false;
  if (m_memory) {
    // The text is at hand whole: looked at where it lies.
    bom = m_source.compare(0, 3, "\xEF\xBB\xBF") == 0;
    sniffer.Feed(m_source);
  } else {
    std::string chunk;
    bool first = true;
    while (ReadChunk(chunk)) {
      if (first && chunk.compare(0, 3, "\xEF\xBB\xBF") == 0) bom = true;
      first = false;
      sniffer.Feed(chunk);
    }
  }
  sniffer.Finish();
  m_utf8 = bom || sniffer.MostlyUtf8();
  // A UTF-8 file with some lines in CP1251 (pasted from an old level, saved
  // by an editor that mixed them) reads those lines as CP1251.
  if (m_utf8) m_cp1251Lines.swap(sniffer.InvalidLines());
  // Start again from the beginning, past a byte-order mark.
  if (m_file) std::fseek(m_file, bom ? 3 : 0, SEEK_SET);
  m_sourceNext = bom ? 3 : 0;
}

void TextFile::Close() {
  if (m_file) std::fclose(m_file);
  m_file = nullptr;
  m_memory = false;
  m_ended = false;
  m_buffer.clear();
  m_next = 0;
  m_source.clear();
  m_sourceNext = 0;
  m_utf8 = false;
  m_pending.clear();
  m_convertedLine = 1;
  m_unmappable.clear();
  m_cp1251Lines.clear();
  m_nextCp1251 = 0;
}

bool TextFile::ReadChunk(std::string& chunk) {
  if (m_memory) {
    if (m_sourceNext >= m_source.size()) return false;
    // Read from the start, a text that needs no conversion is the one
    // chunk, handed over instead of copied (a level can be tens of
    // megabytes); a converted one goes in chunks, so that its copies stay
    // small.
    if (m_sourceNext == 0 && !m_utf8) {
      chunk = std::move(m_source);
      m_source.clear();
      return true;
    }
    const size_t n = std::min(kChunk, m_source.size() - m_sourceNext);
    chunk.assign(m_source, m_sourceNext, n);
    m_sourceNext += n;
    return true;
  }
  if (!m_file) return false;
  chunk.resize(kChunk);
  const size_t got = std::fread(chunk.data(), 1, kChunk, m_file);
  chunk.resize(got);
  return got > 0;
}

void TextFile::ConvertChunk(std::string& chunk, bool last) {
  std::string in = m_pending + chunk;
  m_pending.clear();
  std::string out;
  out.reserve(in.size());
  size_t i = 0;
  while (i < in.size()) {
    const unsigned char c = static_cast<unsigned char>(in[i]);
    if (c < 0x80 || InCp1251Line()) {
      if (c == '\n') ++m_convertedLine;
      out.push_back(static_cast<char>(c));
      ++i;
      continue;
    }
    const Utf8Char ch = DecodeUtf8Char(in, i);
    if (ch.cut && !last) {
      m_pending.assign(in, i, std::string::npos);  // finish it with the next chunk
      break;
    }
    unsigned char byte = 0;
    if (ch.valid && CodePointToCp1251(ch.codePoint, &byte)) {
      out.push_back(static_cast<char>(byte));
    } else {
      out.push_back('?');
      if ((m_unmappable.empty() || m_unmappable.back() != m_convertedLine) &&
          m_unmappable.size() < kMaxReportedLines)
        m_unmappable.push_back(m_convertedLine);
    }
    i += static_cast<size_t>(ch.length);
  }
  chunk.swap(out);
}

bool TextFile::InCp1251Line() {
  while (m_nextCp1251 < m_cp1251Lines.size() && m_cp1251Lines[m_nextCp1251] < m_convertedLine) ++m_nextCp1251;
  return m_nextCp1251 < m_cp1251Lines.size() && m_cp1251Lines[m_nextCp1251] == m_convertedLine;
}

bool TextFile::Fill() {
  while (m_next >= m_buffer.size()) {
    m_next = 0;
    if (!ReadChunk(m_buffer)) {
      m_buffer.clear();
      if (m_pending.empty()) return false;
      ConvertChunk(m_buffer, true);  // a sequence cut by the very end of the file
      return !m_buffer.empty();
    }
    if (m_utf8) ConvertChunk(m_buffer, false);
  }
  return true;
}

int TextFile::PeekRaw() {
  if (m_ended || !Fill()) return -1;
  return static_cast<unsigned char>(m_buffer[m_next]);
}

int TextFile::GetRaw() {
  int c = PeekRaw();
  if (c >= 0) ++m_next;
  return c;
}

bool TextFile::AtEnd() {
  int c = PeekRaw();
  if (c == kEndOfFileByte) m_ended = true;
  return c < 0 || c == kEndOfFileByte;
}

int TextFile::GetByte() {
  if (AtEnd()) return -1;
  int c = GetRaw();
  if (c == '\r' && PeekRaw() == '\n') c = GetRaw();
  return c;
}

bool TextFile::ReadLine(std::string& line) {
  line.clear();
  if (AtEnd()) return false;
  for (;;) {
    // Copy runs of ordinary bytes straight from the buffer: lines can be
    // hundreds of megabytes long.
    if (!Fill() || m_ended) break;
    const size_t start = m_next;
    size_t end = PastLineBytes(m_buffer.data(), start, m_buffer.size());
    while (end < m_buffer.size()) {
      const char ch = m_buffer[end];
      if (ch == '\n' || ch == '\r' || ch == static_cast<char>(kEndOfFileByte)) break;
      ++end;
    }
    line.append(m_buffer, start, end - start);
    m_next = end;
    if (end < m_buffer.size() || AtEnd()) {
      const int c = GetByte();
      if (c < 0 || c == '\n') break;
      line.push_back(static_cast<char>(c));  // a lone CR is an ordinary byte
    }
  }
  return true;
}
