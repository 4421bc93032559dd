// Text-mode reading of level files with our own buffering, so that CR LF,
// a lone CR and the end-of-file byte 0x1A behave the same on every host.
#include "platform/text_file.h"

#include <sys/stat.h>

namespace {
constexpr size_t kChunk = 64 * 1024;
constexpr int kEndOfFileByte = 0x1A;
}  // namespace

TextFile::~TextFile() { Close(); }

bool TextFile::Open(const std::string& hostPath) {
  Close();
  struct stat st {};
  if (stat(hostPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  m_file = std::fopen(hostPath.c_str(), "rb");
  return m_file != nullptr;
}

void TextFile::OpenMemory(std::string contents) {
  Close();
  m_buffer = std::move(contents);
  m_memory = true;
}

void TextFile::Close() {
  if (m_file) std::fclose(m_file);
  m_file = nullptr;
  m_memory = false;
  m_ended = false;
  m_buffer.clear();
  m_next = 0;
  m_position = 0;
}

bool TextFile::Fill() {
  if (m_next < m_buffer.size()) return true;
  if (!m_file) return false;
  m_buffer.resize(kChunk);
  size_t got = std::fread(m_buffer.data(), 1, kChunk, m_file);
  m_buffer.resize(got);
  m_next = 0;
  return got > 0;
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
  ++m_position;
  return c;
}

bool TextFile::ReadLine(std::string& line) {
  line.clear();
  if (AtEnd()) return false;
  for (;;) {
    // Copy runs of ordinary bytes straight from the buffer: lines can be
    // hundreds of megabytes long.
    if (!Fill() || m_ended) break;
    size_t start = m_next;
    size_t end = start;
    while (end < m_buffer.size()) {
      char ch = m_buffer[end];
      if (ch == '\n' || ch == '\r' || ch == static_cast<char>(kEndOfFileByte)) break;
      ++end;
    }
    line.append(m_buffer, start, end - start);
    m_position += static_cast<int64_t>(end - start);
    m_next = end;
    if (end < m_buffer.size() || AtEnd()) {
      int c = GetByte();
      if (c < 0 || c == '\n') break;
      line.push_back(static_cast<char>(c));  // a lone CR is an ordinary byte
    }
  }
  return true;
}
