// Where the game's text goes and where a script's bytes come from, without
// the C++ library's streams (whose locales and number formatting the browser
// build would otherwise carry): a TextWriter writes to a string or, where the
// program has them, to a standard stream; a TextReader reads a string or a
// stream. Both are small handles passed by value; what they refer to must
// outlive them.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

class TextWriter {
 public:
  // Appends to *text.
  explicit TextWriter(std::string* text);
  // Writes through `stream` (text_stream.cpp): the native programs' standard
  // output and error, and files.
  TextWriter(std::ostream& stream);  // NOLINT: a stream is a place text goes

  void Write(const char* bytes, size_t size) const { m_write(m_to, bytes, size); }
  void Flush() const {
    if (m_flush) m_flush(m_to);
  }

  // Text, characters and decimal numbers, as a stream writes them.
  const TextWriter& operator<<(std::string_view text) const {
    Write(text.data(), text.size());
    return *this;
  }
  const TextWriter& operator<<(const std::string& text) const { return *this << std::string_view(text); }
  const TextWriter& operator<<(const char* text) const { return *this << std::string_view(text); }
  const TextWriter& operator<<(char c) const {
    Write(&c, 1);
    return *this;
  }
  const TextWriter& operator<<(signed char c) const { return *this << static_cast<char>(c); }
  const TextWriter& operator<<(unsigned char c) const { return *this << static_cast<char>(c); }
  const TextWriter& operator<<(int n) const { return *this << static_cast<long long>(n); }
  const TextWriter& operator<<(long n) const { return *this << static_cast<long long>(n); }
  const TextWriter& operator<<(unsigned n) const { return *this << static_cast<unsigned long long>(n); }
  const TextWriter& operator<<(unsigned long n) const { return *this << static_cast<unsigned long long>(n); }
  const TextWriter& operator<<(long long n) const;
  const TextWriter& operator<<(unsigned long long n) const;

 private:
  void* m_to;
  void (*m_write)(void*, const char*, size_t);
  void (*m_flush)(void*);
};

class TextReader {
 public:
  // Reads `text`, which must outlive the reader.
  explicit TextReader(std::string_view text);
  // Reads from `stream` (text_stream.cpp): a script file or standard input.
  TextReader(std::istream& stream);  // NOLINT: a stream is a place text comes from

  // The next byte (0..255), or -1 at the end.
  int Get() { return m_get(this); }
  // The next line without its "\n"; false at the end. A last line without
  // "\n" is a line; nothing after the last "\n" is none.
  bool ReadLine(std::string* line);

 private:
  const char* m_next = nullptr;
  const char* m_end = nullptr;
  std::istream* m_stream = nullptr;
  int (*m_get)(TextReader*);
  static int FromText(TextReader* in);
  static int FromStream(TextReader* in);
};
