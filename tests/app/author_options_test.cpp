// The author tools' options: --start, --watch, --map with --character and
// --scale, as the parser reads them and what it refuses.
#include <gtest/gtest.h>

#include "app/command_line.h"

namespace {

// Each row lists the whole expected result, including the fields its arguments do not mention, so
// the table also pins the defaults: start -1, scale 1, watch off.
TEST(AuthorOptions, Values) {
  const struct {
    std::vector<std::string> args;
    CommandLine::Mode mode;
    // Characters are numbers here: 0 for the hero, 1 for the friend, -1 for none given. Only the
    // --map rows expect a character of 0 or more, as a map is drawn for somebody even without
    // --character.
    int start, character, scale;
    bool watch;
  } cases[] = {
      {{"--start", "hero"}, CommandLine::PLAY, 0, -1, 1, false},
      {{"--start", "friend", "--watch", "--window", "640x480"}, CommandLine::PLAY, 1, -1, 1, true},
      {{"--watch"}, CommandLine::PLAY, -1, -1, 1, true},
      {{"--headless", "--start", "friend"}, CommandLine::HEADLESS, 1, -1, 1, false},
      {{"--map", "m.png"}, CommandLine::MAP, -1, 0, 1, false},  // the hero by default
      {{"--map", "m.bmp", "--character", "friend", "--scale", "4"}, CommandLine::MAP, -1, 1, 4, false},
      {{"--scale", "128", "--map", "m.png"}, CommandLine::MAP, -1, 0, 128, false},
      {{"--map", "C:\\maps\\My.Map.PNG"}, CommandLine::MAP, -1, 0, 1, false},
      {{"--map", "./карта.Bmp"}, CommandLine::MAP, -1, 0, 1, false},
  };
  for (const auto& c : cases) {
    // A fresh CommandLine for each row keeps a value parsed for one row from passing as the
    // default of the next.
    CommandLine cl;
    std::string error;
    ASSERT_TRUE(ParseCommandLine(c.args, &cl, &error)) << ::testing::PrintToString(c.args) << error;
    EXPECT_EQ(cl.mode, c.mode) << ::testing::PrintToString(c.args);
    EXPECT_EQ(cl.startCharacter, c.start) << ::testing::PrintToString(c.args);
    EXPECT_EQ(cl.character, c.character) << ::testing::PrintToString(c.args);
    EXPECT_EQ(cl.mapScale, c.scale) << ::testing::PrintToString(c.args);
    EXPECT_EQ(cl.watch, c.watch) << ::testing::PrintToString(c.args);
  }
}

// Many of these options are accepted elsewhere and fail only through their company or their value.
// The scale limits meet the table above: 128 is taken there, 129 and 0 are refused here, and
// "0004" is refused although it would read as 4.
TEST(AuthorOptions, Refused) {
  const std::vector<std::vector<std::string>> cases = {
      {"--start"},
      {"--start", "Hero"},
      {"--start", "both"},
      {"--headless", "--watch"},
      {"--check", "--start", "hero"},
      {"--check", "--watch"},
      {"--map"},
      {"--map", ""},
      {"--map", "m.png", "--scale", "0"},
      {"--map", "m.png", "--scale", "129"},
      {"--map", "m.png", "--scale", "0004"},
      {"--map", "m.png", "--scale", "x"},
      {"--scale", "2"},
      {"--map", "m.png", "--headless"},
      {"--map", "m.png", "--check"},
      {"--map", "m.png", "--explore"},
      {"--map", "m.png", "--watch"},
      {"--map", "m.png", "--start", "hero"},
      {"--map", "m.png", "--window", "640x480"},
      {"--map", "m.png", "--solution", "s.txt"},
      {"--explore", "--scale", "2"},
  };
  for (const auto& args : cases) {
    CommandLine cl;
    std::string error;
    EXPECT_FALSE(ParseCommandLine(args, &cl, &error)) << ::testing::PrintToString(args);
    EXPECT_FALSE(error.empty()) << ::testing::PrintToString(args);
  }
}

// The map is written as its name says, PNG or BMP; any other name is a
// usage error that names the file, never a BMP under a JPEG's name.
TEST(AuthorOptions, MapPictureKinds) {
  // The ending of the file name decides: "out.png.txt" ends in .txt, "png" has no dot, and in
  // "dir.png/out" the dot belongs to the folder.
  for (const char* name : {"out.jpg", "out", "out.png.txt", "out.", "png", "dir.png/out", "out.gif"}) {
    CommandLine cl;
    std::string error;
    EXPECT_FALSE(ParseCommandLine({"--map", name}, &cl, &error)) << name;
    EXPECT_NE(error.find("PNG (.png) or a BMP (.bmp)"), std::string::npos) << error;
    // The quotes make the match exact, so 'out' would not be satisfied by a message about
    // 'out.jpg'.
    EXPECT_NE(error.find(std::string("'") + name + "'"), std::string::npos) << error;
  }
}

}  // namespace
