// JSON strings: every byte of a game string leaves the program as valid
// JSON, CP1251 as UTF-8.
#include "platform/json.h"

#include <gtest/gtest.h>

namespace {

TEST(Json, EscapesWhatJsonCannotHoldAsItIs) {
  const struct {
    std::string utf8;
    const char* json;
  } cases[] = {
      {"", "\"\""},
      {"plain", "\"plain\""},
      {"a \"quote\" and \\", "\"a \\\"quote\\\" and \\\\\""},
      {"line\nnext\r\ttab", "\"line\\nnext\\r\\ttab\""},
      {std::string("nul\0bell\x07" "del\x7f", 13), "\"nul\\u0000bell\\u0007del\\u007f\""},
      {"\xd0\xba\xd0\xbb", "\"\xd0\xba\xd0\xbb\""},  // UTF-8 passes unchanged
  };
  for (const auto& c : cases) EXPECT_EQ(JsonUtf8String(c.utf8), c.json) << c.json;
}

TEST(Json, GameStringsAreConvertedFromCp1251) {
  EXPECT_EQ(JsonString("\xea\xeb"), "\"\xd0\xba\xd0\xbb\"");        // "кл"
  EXPECT_EQ(JsonString("\x98"), "\"\xef\xbf\xbd\"");                // unassigned: U+FFFD
  EXPECT_EQ(JsonStringArray({}), "[]");
  EXPECT_EQ(JsonStringArray({"a", "\"", "\xea"}), "[\"a\",\"\\\"\",\"\xd0\xba\"]");
}

}  // namespace
