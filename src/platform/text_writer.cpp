// Writing to strings and decimal numbers for TextWriter; reading strings for
// TextReader. The streams' side is text_stream.cpp, which only the programs that
// write to a stream link.
#include "platform/text_writer.h"

TextWriter::TextWriter(std::string* text)
    : m_to(text),
      m_write([](void* to, const char* bytes, size_t size) { static_cast<std::string*>(to)->append(bytes, size); }),
      m_flush(nullptr) {}

const TextWriter& TextWriter::operator<<(unsigned long long n) const {
  char digits[20];
  size_t i = sizeof digits;
  do {
    digits[--i] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n);
  Write(digits + i, sizeof digits - i);
  return *this;
}

const TextWriter& TextWriter::operator<<(long long n) const {
  if (n >= 0) return *this << static_cast<unsigned long long>(n);
  *this << '-';
  // The magnitude in unsigned arithmetic, so that the smallest value has one.
  return *this << (0ULL - static_cast<unsigned long long>(n));
}

TextReader::TextReader(std::string_view text)
    : m_next(text.data()), m_end(text.data() + text.size()), m_get(FromText) {}

int TextReader::FromText(TextReader* in) {
  return in->m_next == in->m_end ? -1 : static_cast<unsigned char>(*in->m_next++);
}

bool TextReader::ReadLine(std::string* line) {
  line->clear();
  for (int c = Get(); c >= 0; c = Get()) {
    if (c == '\n') return true;
    line->push_back(static_cast<char>(c));
  }
  return !line->empty();
}
