// The headless script's word splitter, shared by the driver and the
// pinned-solution replay.
#include "platform/script_words.h"

#include <gtest/gtest.h>

namespace {

TEST(ScriptWords, SplitsAtRunsOfBlanksAndDropsComments) {
  const struct {
    const char* line;
    std::vector<std::string> words;
  } cases[] = {
      {"", {}},
      {"   \t ", {}},
      {"tick", {"tick"}},
      {"key RIGHT 3", {"key", "RIGHT", "3"}},
      {"  key\t\tLEFT  ", {"key", "LEFT"}},
      {"key ENTER\r", {"key", "ENTER"}},  // a CR LF script's line
      {"size\v10\f20", {"size", "10", "20"}},
      {"# then: (3, 1) STATE_IDLE []", {}},
      {"   #comment", {}},
      {"key # not a comment", {"key", "#", "not", "a", "comment"}},
      {"\"quoted words\" stay apart", {"\"quoted", "words\"", "stay", "apart"}},
  };
  for (const auto& c : cases) EXPECT_EQ(ScriptWords(c.line), c.words) << '"' << c.line << '"';
}

}  // namespace
