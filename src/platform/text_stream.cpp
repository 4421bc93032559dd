// TextWriter and TextReader on the C++ library's streams, for the programs that
// have standard streams and files to write; the browser's module never
// makes one, so it carries none of the streams' code.
#include <istream>
#include <ostream>

#include "platform/text_writer.h"

TextWriter::TextWriter(std::ostream& stream)
    : m_to(&stream),
      m_write([](void* to, const char* bytes, size_t size) {
        static_cast<std::ostream*>(to)->write(bytes, static_cast<std::streamsize>(size));
      }),
      m_flush([](void* to) { static_cast<std::ostream*>(to)->flush(); }) {}

TextReader::TextReader(std::istream& stream) : m_stream(&stream), m_get(FromStream) {}

int TextReader::FromStream(TextReader* in) {
  std::streambuf* buf = in->m_stream->rdbuf();
  if (!buf) return -1;
  const int c = buf->sbumpc();
  return c == std::char_traits<char>::eof() ? -1 : c;
}
