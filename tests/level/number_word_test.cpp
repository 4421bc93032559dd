// The two number rules: level-file numbers start at the word's first byte,
// script numbers may have white space before them.
#include <gtest/gtest.h>

#include "level/number_word.h"

namespace {

struct NumberCase {
  std::string word;
  int level;   // ParseLevelNumber
  int script;  // ParseScriptNumber
};

TEST(NumberWord, LevelAndScriptRules) {
  const NumberCase cases[] = {
      {"12", 12, 12},
      {"-2", -2, -2},
      {"+7", 7, 7},
      {"12x", 12, 12},
      {"abc", 0, 0},
      {"", 0, 0},
      {"-", 0, 0},
      {"- 5", 0, 0},
      {"--5", 0, 0},
      {"+-5", 0, 0},
      {"0", 0, 0},
      {"007", 7, 7},
      // White space before the number: only the script rule skips it.
      {"\t-2", 0, -2},
      {" 5", 0, 5},
      {"\x0b" "2", 0, 2},
      {"\r\n\f 3", 0, 3},
      {" \t", 0, 0},
      // White space after the sign ends the number for both.
      {"-\t5", 0, 0},
      // Other control bytes are no white space.
      {"\x01" "5", 0, 0},
      {"2147483647", 2147483647, 2147483647},
      {"2147483648", 2147483647, 2147483647},
      {"-2147483648", -2147483647 - 1, -2147483647 - 1},
      {"-2147483649", -2147483647 - 1, -2147483647 - 1},
      {std::string(100, '9'), 2147483647, 2147483647},
      {"-" + std::string(90, '9'), -2147483647 - 1, -2147483647 - 1},
      {" " + std::string(90, '9'), 0, 2147483647},
  };
  for (const NumberCase& c : cases) {
    EXPECT_EQ(ParseLevelNumber(c.word), c.level) << "level number of [" << c.word << "]";
    EXPECT_EQ(ParseScriptNumber(c.word), c.script) << "script number of [" << c.word << "]";
  }
}

TEST(NumberWord, HasScriptNumberMeansDigitsWhereTheScriptReadsThem) {
  for (const char* word : {"0", "12x", " \t-3", "+0", "\x0b" "9"})
    EXPECT_TRUE(HasScriptNumber(word)) << word;
  for (const char* word : {"", "x1", "-", "- 1", " ", "+", "\x01" "1"})
    EXPECT_FALSE(HasScriptNumber(word)) << word;
}

}  // namespace
