// The command line and the headless script's key names.
#include <gtest/gtest.h>

#include <cctype>

#include "app/command_line.h"
#include "app/headless.h"

namespace {

TEST(CommandLine, GoodAndBadArguments) {
  const struct {
    std::vector<std::string> args;
    bool ok;
  } cases[] = {
      {{}, true},
      {{"--data", "game", "--window", "800x600"}, true},
      {{"--headless", "--size", "320x200", "--script", "-"}, true},
      {{"--help"}, true},
      {{"--frobnicate"}, false},
      {{"--window"}, false},
      {{"--window", "800"}, false},
      {{"--window", "0x600"}, false},
      {{"--window", "-5x600"}, false},
      {{"--window", "99999x600"}, false},
      {{"--window", "800x600x2"}, false},
      {{"--size", "100x100"}, false},               // needs --headless
      {{"--headless", "--window", "800x600"}, false},
      {{"--headless", "--size", "axb"}, false},
      {{"--data", ""}, false},
      // --zoom: a whole scale from 1 to 16, for play in the window only.
      {{"--zoom", "2"}, true},
      {{"--window", "800x600", "--zoom", "16"}, true},
      {{"--zoom", "1"}, true},
      {{"--zoom", "0"}, false},
      {{"--zoom", "17"}, false},
      {{"--zoom", "-2"}, false},
      {{"--zoom", "1.5"}, false},
      {{"--zoom", "002"}, false},
      {{"--zoom"}, false},
      {{"--headless", "--zoom", "2"}, false},
      {{"--check", "--zoom", "2"}, false},
      {{"--explore", "--zoom", "2"}, false},
      {{"--map", "m.png", "--zoom", "2"}, false},
  };
  for (const auto& c : cases) {
    CommandLine cl;
    std::string error;
    EXPECT_EQ(ParseCommandLine(c.args, &cl, &error), c.ok) << ::testing::PrintToString(c.args);
    if (!c.ok) {
      EXPECT_FALSE(error.empty());
    }
  }
  CommandLine cl;
  std::string error;
  ASSERT_TRUE(ParseCommandLine({"--headless", "--size", "320x200"}, &cl, &error));
  EXPECT_EQ(cl.mode, CommandLine::HEADLESS);
  EXPECT_EQ(cl.sizeWidth, 320);
  EXPECT_EQ(cl.sizeHeight, 200);
  EXPECT_EQ(cl.zoom, 0);  // the host's scale
  ASSERT_TRUE(ParseCommandLine({"--zoom", "3"}, &cl, &error));
  EXPECT_EQ(cl.zoom, 3);
}

TEST(HeadlessScript, KeyNames) {
  const struct {
    const char* name;
    int key;
  } cases[] = {{"ENTER", 13},  {"ESCAPE", 27},   {"LEFT", 37},     {"UP", 38},  {"RIGHT", 39},
               {"DOWN", 40},   {"LBRACKET", 219}, {"RBRACKET", 221}, {"a", 'A'}, {"Z", 'Z'},
               {"7", '7'},     {"65", 65},       {"219", 219},     {"256", -1}, {"enter", -1},
               {"", -1},       {"%", -1},        {"99999999999", -1}};
  for (const auto& c : cases) EXPECT_EQ(ParseKeyName(c.name), c.key) << c.name;
}

}  // namespace

namespace {

TEST(HeadlessScript, KeyNamesRoundTrip) {
  for (int key = 0; key < 256; ++key) EXPECT_EQ(ParseKeyName(KeyNameFor(key)), key) << key;
}

TEST(CommandLine, RecordIsForTheWindowOnly) {
  CommandLine cl;
  std::string error;
  EXPECT_TRUE(ParseCommandLine({"--record", "game.script"}, &cl, &error));
  EXPECT_EQ(cl.recordPath, "game.script");
  EXPECT_FALSE(ParseCommandLine({"--headless", "--record", "x"}, &cl, &error));
  EXPECT_FALSE(ParseCommandLine({"--record"}, &cl, &error));
}

}  // namespace

namespace {

// Every "--word" in a text, in order.
std::vector<std::string> OptionsIn(const std::string& text) {
  std::vector<std::string> options;
  for (size_t i = text.find("--"); i != std::string::npos; i = text.find("--", i)) {
    size_t end = i + 2;
    while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '-')) ++end;
    if (end > i + 2) options.push_back(text.substr(i, end - i));
    i = end;
  }
  return options;
}

// --help explains every option of the usage in a line of its own, names
// none the parser does not know, and fits an 80-column terminal: an option
// added to the usage without its line here fails.
TEST(CommandLine, HelpExplainsEveryOptionOfTheUsage) {
  const std::string help = HelpText();
  ASSERT_EQ(help.rfind(kUsage, 0), 0u) << "the help starts with the usage";
  for (const std::string& option : OptionsIn(kUsage)) {
    const bool explained = help.find("\n  " + option + " ") != std::string::npos ||
                           help.find("\n  " + option + "\n") != std::string::npos ||
                           help.find(", " + option + " ") != std::string::npos;
    EXPECT_TRUE(explained) << option << " has no line of its own in --help";
  }
  for (const std::string& option : OptionsIn(help)) {
    CommandLine cl;
    std::string error;
    ParseCommandLine({option, "1x1"}, &cl, &error);
    EXPECT_EQ(error.find("unknown option '" + option + "'"), std::string::npos) << error;
  }
  // The explanations fit 80 columns (the usage lines are as long as they are).
  size_t start = std::string(kUsage).size();
  for (size_t end = help.find('\n', start); end != std::string::npos; end = help.find('\n', start)) {
    const std::string line = help.substr(start, end - start);
    EXPECT_LE(line.size(), 79u) << line;
    start = end + 1;
  }
  for (const char* key : {"F11", "Escape", "Enter"}) EXPECT_NE(help.find(key), std::string::npos) << key;
  // The explorer's default bound is the one the search uses.
  EXPECT_NE(help.find("(default " + std::to_string(kDefaultMaxStates) + ")"), std::string::npos);
}

}  // namespace
