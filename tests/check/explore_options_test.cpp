// The explorer's options on the command line: what they set, and the
// combinations that are usage errors.
#include <gtest/gtest.h>

#include "app/command_line.h"

namespace {

TEST(ExploreOptions, WhatTheOptionsSet) {
  const struct {
    std::vector<std::string> args;
    // -1 stands for a line without --character; "hero" gives 0 and "friend" gives 1, whatever the
    // order of the options.
    int character;
    // Unsigned, because the largest count accepted, 4000000000, is above INT_MAX (2147483647) but
    // still fits 32 bits without a sign. Without the option the count is 1000000.
    unsigned maxStates;
    const char* solution;
  } kCases[] = {
      {{"--explore"}, -1, 1000000, ""},
      {{"--explore", "--data", "g", "--character", "hero"}, 0, 1000000, ""},
      {{"--character", "friend", "--explore", "--solution", "s.txt"}, 1, 1000000, "s.txt"},
      {{"--explore", "--max-states", "1"}, -1, 1, ""},
      {{"--explore", "--max-states", "4000000000"}, -1, 4000000000u, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    CommandLine cl;
    std::string error;
    // An ASSERT: once a line is refused, the fields compared below mean nothing.
    ASSERT_TRUE(ParseCommandLine(c.args, &cl, &error)) << error;
    EXPECT_EQ(cl.mode, CommandLine::EXPLORE);
    EXPECT_EQ(cl.character, c.character);
    EXPECT_EQ(cl.maxStates, c.maxStates);
    EXPECT_EQ(cl.solutionPath, c.solution);
  }
}

TEST(ExploreOptions, UsageErrors) {
  // The limits are tried from both sides: 1 and 4000000000 pass in the test above, 0 and
  // 4000000001 fail here, and 99999999999 does not even fit 32 bits.
  const std::vector<std::vector<std::string>> kCases = {
      {"--explore", "--max-states", "0"},
      {"--explore", "--max-states", "4000000001"},
      {"--explore", "--max-states", "99999999999"},
      {"--explore", "--max-states", "-3"},
      {"--explore", "--max-states"},
      {"--explore", "--character", "Hero"},
      {"--explore", "--solution", ""},
      {"--explore", "--solution", "s.txt"},  // whose solution?
      {"--explore", "--check"},
      {"--explore", "--headless"},
      {"--explore", "--window", "800x600"},
      {"--explore", "--record", "r.txt"},
      {"--max-states", "10"},  // needs --explore
      {"--headless", "--character", "hero"},
  };
  for (const auto& args : kCases) {
    CommandLine cl;
    std::string error;
    EXPECT_FALSE(ParseCommandLine(args, &cl, &error)) << ::testing::PrintToString(args);
    // A refusal must come with a message; its wording is left open.
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
