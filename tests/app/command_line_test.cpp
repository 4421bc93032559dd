// The command line and the headless script's key names.
#include <gtest/gtest.h>

#include <cctype>

#include "app/app_messages.h"
#include "app/command_line.h"
#include "app/headless.h"

namespace {

// Each row gives an argument list and whether it must parse, and a refused row must also leave a
// message. Window sides have to be positive and bounded, with exactly two of them, so "0x600",
// "99999x600" and "800x600x2" all fail. The values that accepted options store are checked after
// the table.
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
  // The same cl is parsed into again, and its zoom goes from 0, meaning none was given, to 3.
  ASSERT_TRUE(ParseCommandLine({"--zoom", "3"}, &cl, &error));
  EXPECT_EQ(cl.zoom, 3);
}

// A single character stands for its own key, letters in either case giving the upper-case code:
// "7" is 55, not 7. Longer digit strings are read as the code itself, so "65" is 65, and 256 is
// past the last code. Word names must be in capitals. The eleven-digit number does not fit in 32
// bits and has to give -1 rather than a wrapped value.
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
  // Each code needs a name that reads back as itself. Codes 0 to 9 are the delicate ones: key 7
  // cannot be named "7", because that parses as the digit key, 55.
  for (int key = 0; key < 256; ++key) EXPECT_EQ(ParseKeyName(KeyNameFor(key)), key) << key;
}

TEST(CommandLine, RecordIsForTheWindowOnly) {
  CommandLine cl;
  std::string error;
  EXPECT_TRUE(ParseCommandLine({"--record", "game.script"}, &cl, &error));
  EXPECT_EQ(cl.recordPath, "game.script");
  // The refusals reuse cl and error from the successful parse, so only the return value is checked
  // for them.
  EXPECT_FALSE(ParseCommandLine({"--headless", "--record", "x"}, &cl, &error));
  EXPECT_FALSE(ParseCommandLine({"--record"}, &cl, &error));
}

}  // namespace

namespace {

// Every "--word" in a text, in order.
std::vector<std::string> OptionsIn(const std::string& text) {
  std::vector<std::string> options;
  // The search resumes at the end of the previous word, which is at least two characters further
  // on, so the loop always moves forward.
  for (size_t i = text.find("--"); i != std::string::npos; i = text.find("--", i)) {
    size_t end = i + 2;
    while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '-')) ++end;
    // A bare "--" with no letter, digit or dash after it is passed over.
    if (end > i + 2) options.push_back(text.substr(i, end - i));
    i = end;
  }
  return options;
}

// Columns a UTF-8 line takes in a terminal.
size_t Columns(const std::string& text) {
  size_t n = 0;
  for (const char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

// --help explains every option of the usage in a line of its own, names
// none the parser does not know, and fits an 80-column terminal, in each
// language: an option added to the usage without its line here fails.
TEST(CommandLine, HelpExplainsEveryOptionOfTheUsage) {
  for (const Language language : {Language::ENGLISH, Language::RUSSIAN}) {
    SCOPED_TRACE(LanguageCode(language));
    SetLanguage(language);
    const std::string help = HelpText();
    const std::string usage = Usage();
    ASSERT_EQ(help.rfind(usage, 0), 0u) << "the help starts with the usage";
    for (const std::string& option : OptionsIn(usage)) {
      const bool explained = help.find("\n  " + option + " ") != std::string::npos ||
                             help.find("\n  " + option + "\n") != std::string::npos ||
                             help.find(", " + option + " ") != std::string::npos;
      EXPECT_TRUE(explained) << option << " has no line of its own in --help";
    }
    for (const std::string& option : OptionsIn(help)) {
      CommandLine cl;
      std::string error;
      ParseCommandLine({option, "1x1"}, &cl, &error);
      EXPECT_NE(error, Fill(kClUnknownOption, {option})) << error;
    }
    // The explanations fit 80 columns (the usage lines are as long as they are).
    size_t start = usage.size();
    for (size_t end = help.find('\n', start); end != std::string::npos; end = help.find('\n', start)) {
      const std::string line = help.substr(start, end - start);
      EXPECT_LE(Columns(line), 79u) << line;
      start = end + 1;
    }
    for (const char* key : {"F11", "Escape", "Enter"}) EXPECT_NE(help.find(key), std::string::npos) << key;
    // The explorer's default bound is the one the search uses.
    EXPECT_NE(help.find(std::to_string(kDefaultMaxStates) + ")"), std::string::npos);
  }
  SetLanguage(Language::ENGLISH);
}

// The usage forms are the same in both languages, under the word "usage:"
// of each, every further line lined up under the first program name.
TEST(CommandLine, UsageLinesUpUnderItsWordInEachLanguage) {
  SetLanguage(Language::RUSSIAN);
  const std::string ru = Usage();
  SetLanguage(Language::ENGLISH);
  const std::string en = Usage();
  ASSERT_EQ(en.rfind("usage: tirva [--data DIR]", 0), 0u) << en;
  ASSERT_EQ(ru.rfind("использование: tirva [--data DIR]", 0), 0u) << ru;
  EXPECT_NE(en.find("\n       tirva --check [--data DIR]\n"), std::string::npos) << en;
  EXPECT_NE(en.find("\n             [--at COLUMN,ROW]"), std::string::npos) << en;
  EXPECT_NE(ru.find("\n               tirva --check [--data DIR]\n"), std::string::npos) << ru;
  EXPECT_NE(ru.find("\n                     [--at COLUMN,ROW]"), std::string::npos) << ru;
  // Past the word, line for line the same forms.
  auto forms = [](const std::string& usage) {
    std::vector<std::string> out;
    size_t start = usage.find(':') + 1;
    for (size_t end = usage.find('\n'); end != std::string::npos; end = usage.find('\n', start)) {
      const std::string line = usage.substr(start, end - start);
      out.push_back(line.substr(line.find_first_not_of(' ')));
      start = end + 1;
    }
    return out;
  };
  EXPECT_EQ(forms(en), forms(ru));
}

// A usage error says what is wrong in the reader's language, with the
// value that was given; the option names stay as they are typed.
TEST(CommandLine, UsageErrorsInEachLanguage) {
  struct Case {
    std::vector<std::string> args;
    const char* english;
    const char* russian;
  } cases[] = {
      {{"--frobnicate"}, "unknown option '--frobnicate'", "неизвестный параметр «--frobnicate»"},
      {{"--data"}, "option --data needs a value", "параметру --data нужно значение"},
      {{"--zoom", "99"}, "bad --zoom '99' (want 1 to 16)", "неверный --zoom «99» (нужно от 1 до 16)"},
      {{"--holding", "a,,b", "--start", "hero"},
       "bad --holding 'a,,b' (want item names of the level separated by commas)",
       "неверный --holding «a,,b» (нужны имена предметов уровня через запятую)"},
      {{"--at", "1,2"}, "--at and --holding need --start hero|friend: they say where that character's play starts",
       "--at и --holding работают только с --start hero|friend: они задают, где начинается игра этого персонажа"},
      {{"--check", "--window", "8x8"}, "--check takes no option but --data", "с --check можно указывать только --data"},
  };
  for (const Case& c : cases) {
    for (const Language language : {Language::ENGLISH, Language::RUSSIAN}) {
      SetLanguage(language);
      CommandLine cl;
      std::string error;
      EXPECT_FALSE(ParseCommandLine(c.args, &cl, &error));
      EXPECT_EQ(error, language == Language::ENGLISH ? c.english : c.russian);
    }
  }
  SetLanguage(Language::ENGLISH);
}

}  // namespace
