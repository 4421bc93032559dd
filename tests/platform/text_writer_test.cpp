// The game's writer and reader: the same bytes as the library's streams
// write and std::getline reads, since the driver's output is compared byte
// for byte between the desktop (streams) and the browser (strings).
#include "platform/text_writer.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <sstream>
#include <vector>

namespace {

// Writes every kind of value the game writes, once to a string and once
// through a stream, and once straight to a std::ostringstream.
template <typename Write>
void ExpectSameAsStream(Write write, const char* what) {
  std::string text;
  write(TextWriter(&text));
  std::ostringstream through, direct;
  write(TextWriter(through));
  write(direct);
  EXPECT_EQ(text, direct.str()) << what;
  EXPECT_EQ(through.str(), direct.str()) << what;
}

TEST(TextWriter, WritesNumbersCharactersAndTextAsAStreamDoes) {
  ExpectSameAsStream([](auto&& out) { out << 0 << ' ' << -1 << ' ' << 7 << ' ' << INT_MIN << ' ' << INT_MAX; }, "int");
  ExpectSameAsStream([](auto&& out) { out << LLONG_MIN << ' ' << LLONG_MAX << ' ' << ULLONG_MAX; }, "64 bits");
  ExpectSameAsStream([](auto&& out) { out << 0u << ' ' << UINT_MAX << ' ' << static_cast<size_t>(1234567890); },
                     "unsigned");
  ExpectSameAsStream([](auto&& out) { out << uint64_t{18446744073709551615u} << int64_t{-9} << long{-42}; }, "fixed");
  ExpectSameAsStream([](auto&& out) { out << short{-3} << static_cast<unsigned short>(65535) << true << false; },
                     "short, bool");
  // Bytes go out as bytes, whatever their type says.
  ExpectSameAsStream([](auto&& out) {
    out << 'a' << static_cast<unsigned char>(0xEA) << static_cast<signed char>(-1) << uint8_t{'z'};
  }, "chars");
  ExpectSameAsStream([](auto&& out) {
    out << "text" << std::string("\0nul", 4) << std::string_view("view") << std::string() << "";
  }, "text");
}

TEST(TextWriter, AppendsToTheStringAndFlushesTheStream) {
  std::string text = "before ";
  const TextWriter out(&text);
  out << "after";
  out.Flush();  // nothing to flush
  EXPECT_EQ(text, "before after");

  // A flush reaches the stream's buffer: what was written is in the file.
  struct Counting : std::stringbuf {
    int syncs = 0;
    int sync() override {
      ++syncs;
      return 0;
    }
  } buf;
  std::ostream stream(&buf);
  const TextWriter through(stream);
  through << "line\n";
  EXPECT_EQ(buf.syncs, 0);
  through.Flush();
  EXPECT_EQ(buf.syncs, 1);
  EXPECT_EQ(buf.str(), "line\n");
}

// ReadLine splits as std::getline does, on a string and on a stream.
TEST(TextReader, ReadsLinesAsGetlineDoes) {
  const std::string cases[] = {
      "", "\n", "\n\n", "one", "one\n", "one\ntwo", "one\n\ntwo\n\n", "cr\r\nlf\n", std::string("nul\0in\n", 7),
      "\xff\xfe bytes\n",
  };
  for (const std::string& text : cases) {
    std::vector<std::string> expected;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) expected.push_back(line);

    for (int fromStream = 0; fromStream < 2; ++fromStream) {
      std::istringstream stream(text);
      TextReader reader = fromStream ? TextReader(stream) : TextReader(text);
      std::vector<std::string> got;
      for (std::string line; reader.ReadLine(&line);) got.push_back(line);
      EXPECT_EQ(got, expected) << (fromStream ? "stream: " : "string: ") << testing::PrintToString(text);
    }
  }
}

TEST(TextReader, GivesEveryByteThenTheEnd) {
  const std::string text("a\0\xff", 3);
  TextReader in(text);
  EXPECT_EQ(in.Get(), 'a');
  EXPECT_EQ(in.Get(), 0);
  EXPECT_EQ(in.Get(), 0xFF);
  EXPECT_EQ(in.Get(), -1);
  EXPECT_EQ(in.Get(), -1);
}

}  // namespace
