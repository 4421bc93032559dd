// The level checker: a correct level gives no diagnostics, each kind of
// mistake gives its line, both characters' loads are merged, and watching a
// load changes nothing about it.
#include "check/level_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "level/level_bounds.h"
#include "level/level_fixture.h"
#include "level/messages.h"
#include "platform/display_path.h"
#include "platform/font.h"
#include "platform/host_fs.h"
#include "render/sprite_bank.h"

namespace {

// The pictures every game needs beside its level: the screens at the sizes
// the game draws and the 17 sprites at 64 x 64.
void WriteScreensAndSprites(const TempDir& dir) {
  // These are the sizes the check accepts without a word: 640 x 480 for the poster and the choice
  // screen, 320 x 240 for the end picture, which the game draws doubled. Another size here would
  // add a diagnostic to the tests that compare the full list.
  dir.Write("images/poster.bmp", SolidBmp(640, 480, 0x000080));
  dir.Write("images/choice.bmp", SolidBmp(640, 480, 0x008000));
  dir.Write("images/end.bmp", SolidBmp(320, 240, 0x800000));
  // Adding 9 skips the front of a game path, as long as ".\images\" (1 + 1 + 6 + 1 characters), so
  // that the bare file name goes behind the host's "images/". If that front changes its length,
  // this number must change with it.
  for (const char* path : kSpritePaths) dir.Write(std::string("images/") + (path + 9), SolidBmp(64, 64, 0xFF0000));
}

// A game folder holding a level (UTF-8 test text stored as CP1251 unless
// `raw`), the toolbar and solid pictures under the given names, each of the
// size the game draws it at (the levels here have one item, the key; the
// other pictures are cells').
struct CheckedFolder {
  // The folder belongs to the object and lives as long as it does. Tests reach in through this
  // member to add, replace or remove files between the construction and the check.
  TempDir dir;

  explicit CheckedFolder(const std::string& levelBytes,
                         std::initializer_list<const char*> pictures = {}) {
    dir.Write("images/level.txt", levelBytes);
    dir.Write("images/toolbar.bmp", SolidBmp(200, 100, 0x808080));
    WriteScreensAndSprites(dir);
    for (const char* name : pictures) {
      const bool item = std::string(name).rfind("key", 0) == 0;
      dir.Write(std::string("images/") + name, item ? SolidBmp(64, 64, 0x00FF00) : SolidBmp(128, 96, 0x00FF00));
    }
  }

  // CheckLevel() looks for the level relative to the current directory, so the directory is
  // changed for the length of the call. The result is built before `in` is destroyed, and the
  // caller goes on in the directory it had.
  LevelCheck Check() const {
    ScopedChdir in(dir.Path());
    return CheckLevel();
  }
};

// "LINE: error: TEXT" for each diagnostic, in order.
std::vector<std::string> Lines(const LevelCheck& check) {
  std::vector<std::string> out;
  for (const Diagnostic& d : check.diagnostics)
    out.push_back(std::to_string(d.line) + (d.severity == Diagnostic::ERROR ? ": error: " : ": warning: ") +
                  d.text);
  return out;
}

// Used in failure messages: one diagnostic on each line, and an empty string when there are none.
std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

// A level that loads for both characters and uses everything it defines: a
// shared wall whose speech differs by character, a door that a key opens, an
// item only the friend has, a cell kind only written by a script, and an end.
const char* const kCorrect = R"(клетка
символ .
картинка .\images\grass.bmp
-клетка
клетка
символ X
картинка .\images\wall.bmp
действие "попытка пройти"
тирва
сказать Ой!
-тирва
подруга
сказать "Это стена."
-подруга
ждать
-действие
-клетка
клетка
символ D
картинка .\images\door.bmp
картинка .\images\door.bmp
анимация 2
действие "попытка пройти"
сказать Заперто.
-действие
действие ключ Отпереть
потерять ключ
изменить o
-действие
действие зеркало Посмотреть
покраснеть 3
-действие
-клетка
клетка
символ o
картинка .\images\grass.bmp
действие "попытка пройти"
конец
-действие
-клетка
предмет ключ
картинка .\images\key.bmp
приобрести
действие Осмотреть
сказать Старый.
-действие
-предмет
подруга
предмет зеркало
картинка .\images\key.bmp
-предмет
-подруга
клетка
символ m
картинка .\images\grass.bmp
действие "попытка пройти"
приобрести зеркало
изменитьрядом 0 0 .
-действие
-клетка
карта
XXXXX
X.m.X
X..DX
XXXXX
-карта
начало 1 1
)";

TEST(LevelCheck, ACorrectLevelGivesNothingForEitherCharacter) {
  // Both line endings are tried, because a CR left at the end of a line would become part of its
  // keyword or name and turn up as diagnostics.
  for (bool crlf : {false, true}) {
    // The four pictures are the ones kCorrect names; one left out would give a warning that it
    // cannot be loaded.
    CheckedFolder game(Level(kCorrect, crlf), {"grass.bmp", "wall.bmp", "door.bmp", "key.bmp"});
    const LevelCheck check = game.Check();
    EXPECT_TRUE(check.diagnostics.empty()) << Joined(Lines(check));
    // The path comes back relative to the game folder and with a forward slash, unlike the
    // ".\images\level.txt" of the game's own messages.
    EXPECT_EQ(check.levelPath, "images/level.txt");
  }
}

// Every level below is kBase with the case's lines after it (from line 10),
// so each shows one kind of mistake and nothing else.
const char* const kBase = R"(клетка
символ .
-клетка
клетка
символ E
действие "попытка пройти"
конец
-действие
-клетка
)";
// A walled map with the start inside, so that nothing walks off it.
const char* const kBaseMap = "карта\nEEE\nE.E\nEEE\n-карта\nначало 1 1\n";

struct Case {
  const char* name;
  const char* body;          // UTF-8, placed at line 10
  // False where the level brings map rows of its own, or where a block left open is the mistake
  // and a map behind it would be swallowed or change what is reported.
  bool withMap;              // kBaseMap after the body
  // The order counts: the first diagnostic is held against the first entry, and so on. An entry
  // may stop early and leave the rest of the text open; an empty list asks for no diagnostic at
  // all.
  std::vector<std::string> expected;  // "LINE: error|warning: " followed by a part of the text
  // Often a second map block that puts the body's cell kind to use, as "EaE" does for "a", since
  // an unused kind is a warning of its own. Its rows come below the walled ones, where the
  // character starting at 1 1 does not get.
  const char* after = "";  // after kBaseMap: more rows, below the walls
};

TEST(LevelCheck, EachMistakeIsReportedAtItsLine) {
  const Case cases[] = {
      {"unknown script command with a suggestion",
       "клетка\nсимвол a\nдействие \"попытка пройти\"\nсказат привет\nПНУТЬ\n-действие\n-клетка\n",
       true, {"13: warning: unknown script command \"сказат\": the line does nothing; did you mean \"сказать\"?"},
       "карта\nEaE\n-карта\n"},
      {"a closing word in capitals stays a script line",
       "клетка\nсимвол a\nдействие \"попытка пройти\"\nпройти\n-ДЕЙСТВИЕ\n-действие\n-клетка\n",
       true, {"14: warning: \"-ДЕЙСТВИЕ\" does not close the action"}, "карта\nEaE\n-карта\n"},
      {"map bytes without a cell kind, once per row",
       "", true,
       {"17: warning: map byte \"Q\" (first at column 1, counted from 0) is no cell kind's symbol",
        "18: warning: map byte \"Z\" (first at column 0"},
       "карта\nEQQE\nZ\n-карта\n"},
      {"a script writes a byte no cell kind has",
       "клетка\nсимвол a\nдействие \"попытка пройти\"\nизменитьрядом 1 0 Q\n-действие\n-клетка\n",
       true, {"13: warning: this line writes the map byte \"Q\", which is no cell kind's symbol"}, "карта\nEaE\n-карта\n"},
      {"a cell block without a symbol", "клетка\nанимация 2\n-клетка\n", true,
       {"10: warning: this cell kind has no \"символ\" line"}},
      {"a second cell kind with the same symbol", "клетка\nсимвол E\n-клетка\n", true,
       {"10: warning: cell kind \"E\" is already defined at line 4"}},
      {"a trigger that is no item's name",
       "предмет ключ\nприобрести\n-предмет\nклетка\nсимвол a\nдействие Ключ\n-действие\n-клетка\n",
       true, {"15: warning: the trigger \"Ключ\" is neither \"попытка пройти\" nor any item's name, so "
              "this action never runs; did you mean \"ключ\"?"}, "карта\nEaE\n-карта\n"},
      {"items named in scripts that no block defines",
       "клетка\nсимвол a\nдействие \"попытка пройти\"\nприобрести меч\nпотерять щит\n-действие\n-клетка\n",
       true, {"13: warning: no item block defines \"меч\", so it enters the inventory without a picture",
              "14: warning: no item block defines \"щит\" and no script acquires it"}, "карта\nEaE\n-карта\n"},
      {"a name a script acquires is an item name, though no block defines it",
       "клетка\nсимвол a\nдействие \"попытка пройти\"\nприобрести ключ\n-действие\nдействие ключ Отпереть\n"
       "потерять ключ\n-действие\n-клетка\n",
       true, {"13: warning: no item block defines \"ключ\", so it enters the inventory without a picture"},
       "карта\nEaE\n-карта\n"},
      {"the base alone is a correct level", "", true, {}},
      {"a start outside the map", "карта\n.E\n-карта\nначало 2 0\n", false,
       {"13: warning: the start position (column 2, row 0) is outside the map; the map has 1 row"}},
      {"a section open at the end", "карта\nEEE\nE.E\nEEE\n-карта\nначало 1 1\nподруга\n", false,
       {"16: warning: the friend's section opened here is still open at the end of the file; close it "
        "with \"-подруга\""}},
      {"a cell kind never used", "клетка\nсимвол u\n-клетка\n", true,
       {"10: warning: cell kind \"u\" is never used: no map row holds it and no \"изменить\""}},
      {"an item never acquired", "предмет перо\n-предмет\n", true,
       {"10: warning: item \"перо\" is never acquired"}},
      {"item keywords in capitals are ignored", "предмет перо\nПриобрести\n-предмет\n", true,
       {"10: warning: item \"перо\" is never acquired",
        "11: warning: \"Приобрести\" is ignored: in an item block keywords count only in small letters"}},
      {"a misspelt block keyword loses its block: one error, the block read as meant",
       "клеткa\nсимвол q\nдействие \"попытка пройти\"\nсказат Ой\n-действие\n-клетка\n", true,
       {"10: error: \"клеткa\" is no keyword, so the game ignores this line and reads the lines of its block as "
        "top-level lines; did you mean \"клетка\"?",
        "13: warning: unknown script command \"сказат\""}},
      {"a word near a keyword whose block never comes is only a warning", "клеткa\nсимвол q\n", true,
       {"10: warning: \"клеткa\" is no keyword, so the line is ignored; did you mean \"клетка\"?",
        "11: warning: \"символ\" outside any block is ignored"}},
      {"script commands outside actions", "сказать Привет\nпредмет перо\nприобрести\nждать 5\n-предмет\n", true,
       {"10: warning: \"сказать\" is a script command outside any action, so the line is ignored",
        "13: warning: \"ждать\" is a script command outside any action, so the line is ignored; is "
        "\"действие\" missing before it?"}},
      {"a start of its own for each character, one of them off the map",
       "карта\nEEE\nE.E\nEEE\n-карта\nтирва\nначало 1 1\n-тирва\nподруга\nначало 9 0\n-подруга\n", false,
       {"19: warning: for the friend: the start position (column 9, row 0) is outside the map"}},
      {"free text at the top level is no problem", "Уровень первый, автор Вася\n", true, {}},
      {"section markers that do not pair",
       "тирва\nподруга\n-тирва\n-подруга\n", true,
       {"11: warning: \"подруга\" opens the friend's section while the hero's section opened at line 10 is still open",
        "12: warning: \"-тирва\" closes the friend's section opened at line 11",
        "13: warning: \"-подруга\" closes no section"}},
      // Failures: the game's own message at the line where it happened.
      // The rest of the file is read on after each error: the cell kind "a"
      // is defined without the bad line.
      {"an unknown word in a cell block", "клетка\nсимвол a\nПрыг 1\n-клетка\n", true,
       {"12: error: неизвестная команда прыг [unknown command] (in the cell block opened at line 10)"}},
      {"comment lines in a cell block are one error", "клетка\nсимвол a\n// один\n// два\n\n// три\n-клетка\n",
       true, {"12: error: неизвестная команда // [unknown command] (in the cell block opened at line 10)"}},
      {"a kind that lost its symbol: its byte once, with the rows that hold it", "клетка\nанимация 2\n-клетка\n", true,
       {"10: warning: this cell kind has no \"символ\" line",
        "20: warning: map byte \"x\" (first at column 1, counted from 0) is no cell kind's symbol; 2 rows hold it; "
        "is it the cell kind at line 10, which has no \"символ\"?"},
       "карта\nExE\nExE\n-карта\n"},
      {"a misspelt cell keyword gets the keyword it is nearest",
       "клетка\nсимвол a\nкартика .\\images\\a.bmp\n-клетка\n", true,
       {"12: error: неизвестная команда картика [unknown command] (in the cell block opened at line 10; did you mean "
        "\"картинка\"?)",
        "12: warning: the picture \".\\images\\a.bmp\" cannot be loaded"}},
      {"a script command in a cell block", "клетка\nсимвол a\nсказать Ой\n-клетка\n", true,
       {"12: error: неизвестная команда сказать [unknown command] (in the cell block opened at line 10; a script command "
        "outside any action: is \"действие\" missing before it?)"}},
      {"an action that lost its line is one error, not one per line",
       "клетка\nсимвол a\nсказать Ой\nждать 2\n-действие\n-клетка\n", true,
       {"12: error: неизвестная команда сказать [unknown command] (in the cell block opened at line 10; a script command"}},
      {"an action without a trigger", "клетка\nсимвол a\nдействие\nсказать Ой\n-действие\n-клетка\n",
       true, {"12: error: \"действие\" names no trigger; the load stops here with an empty message"}},
      {"a cell block never closed", "клетка\nсимвол a\n", false,
       {"10: error: the file ends before \"-клетка\" closes this cell block; the load stops with an empty message"}},
      {"a cell block that runs into the next", "клетка\nсимвол a\nклетка\nсимвол b\n-клетка\n", false,
       {"12: error: неизвестная команда клетка [unknown command] (in the cell block opened at line 10, which has no "
        "\"-клетка\" before this line)"}},
      {"a cell action never closed", "клетка\nсимвол a\nдействие \"попытка пройти\"\nсказать x\n-Действие\n-клетка\n",
       false,
       {"12: error: не удалось прочитать скрипт попытка пройти [could not read the script] (the file ends before \"-действие\" closes this "
        "action; the \"-Действие\" at line 14 does not close it, only \"-действие\" in small letters does)"}},
      {"an item block never closed", "предмет меч\nприобрести\n", false,
       {"10: error: не удалось прочитать предмет меч [could not read the item] (the file ends before \"-предмет\" closes this item block)"}},
      {"an item action never closed", "предмет лук\nдействие Стрелять\nсказать ой\n", false,
       {"11: error: не удалось прочитать действие предмета лук [could not read the item's action] (the file ends before \"-действие\" closes this "
        "action)"}},
      {"an empty line in the map", "карта\n.E\n\n-карта\nначало 0 0\n", false,
       {"12: error: Не удалось прочитать карту [could not read the map] (an empty line inside the map block opened at line 10; the map "
        "ends only at \"-карта\")"}},
      {"a map at the end of the file", "карта\n.E\n-КАРТА", false,
       {"10: error: Не удалось прочитать карту [could not read the map] (the file ends before \"-карта\" closes this map block; the "
        "\"-КАРТА\" at line 12 does not close it, only \"-карта\" in small letters does)"}},
      // Blocks that lost a line of their own: one error each, the rest read
      // as meant.
      {"an action missing its \"-действие\"",
       "клетка\nсимвол a\nдействие \"попытка пройти\"\nсказать Ой\n-клетка\nклетка\nсимвол b\nдействие ключ\n"
       "-действие\n-клетка\nпредмет ключ\nприобрести\n-предмет\n",
       true,
       {"14: error: \"-клетка\" inside the action opened at line 12 is read as a script line, and so is what "
        "follows up to the next \"-действие\"; is \"-действие\" missing before it?"}},
      {"an item block missing its \"-предмет\"",
       "предмет ключ\nприобрести\nпредмет перо\nприобрести\n-предмет\n", true,
       {"12: error: \"предмет\" inside the item block opened at line 10 is ignored, and so are the lines of its "
        "block; is \"-предмет\" missing before it?"}},
      {"a cell block missing its \"клетка\"", "символ a\nанимация 2\n-клетка\n", true,
       {"12: error: \"-клетка\" closes no block, so the lines from line 10 are ignored; is \"клетка\" missing "
        "before line 10?"}},
      {"an item block missing its \"предмет\" line: one error, no warning a line",
       "картинка .\\images\\a.bmp\nприобрести\nдействие Съесть\nсказать Ням\n-действие\n-предмет\n", true,
       {"15: error: \"-предмет\" closes no block, so the lines from line 10 are ignored; is a \"предмет\" line with "
        "the item's name missing before line 10?"}},
      {"a map missing its \"карта\"", "", false,
       {"13: error: \"-карта\" closes no block, so the lines from line 10 are ignored; is \"карта\" missing "
        "before line 10?"},
       "EEE\nE.E\nEEE\n-карта\nначало 1 1\n"},
      {"a map missing its \"-карта\"", "карта\nEEE\nE.E\nEEE\n\nначало 1 1\n", false,
       {"10: error: Не удалось прочитать карту [could not read the map] (this map block has no \"-карта\" before line 14, an empty line)"}},
      {"a closing word in capitals lets the action run on: said at that word",
       "клетка\nсимвол a\nдействие \"попытка пройти\"\nсказать x\n-Действие\n-клетка\nклетка\nсимвол b\n"
       "действие ключ\n-действие\n-клетка\nпредмет ключ\nприобрести\n-предмет\n",
       true,
       {"14: error: \"-Действие\" does not close the action opened at line 12, only \"-действие\" in small letters "
        "does, so \"-клетка\" at line 15 and what follows up to the next \"-действие\" are read as its script"}},
      {"an action that runs on into an item block: one error, not the failure it leads to",
       "клетка\nсимвол a\nдействие \"попытка пройти\"\nсказать x\n-клетка\nпредмет ключ\nприобрести\nдействие\n"
       "-действие\n-предмет\n",
       true,
       {"14: error: \"-клетка\" inside the action opened at line 12 is read as a script line"}},
      {"quotes left open where the game reads words: a speech, a trigger, an item's name",
       "клетка\nсимвол a\nдействие \"попытка пройти\nсказать \"Привет всем\n-действие\n-клетка\n"
       "предмет \"ржавый ключ\nприобрести\n-предмет\n",
       true,
       {"12: warning: the quote before \"попытка пройти\" is not closed on its line, so the text runs to the end",
        "13: warning: the quote before \"Привет всем\" is not closed on its line",
        "16: warning: the quote before \"ржавый ключ\" is not closed on its line"},
       "карта\nEaE\n-карта\n"},
      {"closed quotes, an empty pair, a quote inside a word and one in a comment are no open quote",
       "клетка\nсимвол a\nдействие \"попытка пройти\"\nсказать \"Он сказал: да\" 1\nсказать он\"а\nсказать \"\"\n"
       "-действие\n-клетка\nкомментарий: \"открыт\n",
       true, {}, "карта\nEaE\n-карта\n"},
      {"a start with one number", "начало 5\n", true,
       {"10: error: Не удалось прочитать начальные координаты [could not read the start coordinates] (\"начало\" needs a column and a row)"}},
  };
  for (const Case& c : cases) {
    std::string text = std::string(kBase) + c.body;
    if (c.withMap) text += kBaseMap;
    text += c.after;
    CheckedFolder game(Level(text));
    const std::vector<std::string> got = Lines(game.Check());
    EXPECT_EQ(got.size(), c.expected.size()) << c.name << ":\n" << Joined(got);
    for (size_t i = 0; i < got.size() && i < c.expected.size(); ++i)
      EXPECT_EQ(got[i].compare(0, c.expected[i].size(), c.expected[i]), 0)
          << c.name << ": line " << i << " is\n  " << got[i] << "\nwanted it to start with\n  " << c.expected[i];
  }
}

// A keyword typed in English, or with Latin letters that look Cyrillic, is
// named as the word meant; so is a map byte one letter case or one
// look-alike away from a cell kind's symbol. Each case's whole output.
TEST(LevelCheck, EnglishWordsAndLatinLettersNameTheWordMeant) {
  const char* const action = "клетка\nсимвол a\nдействие \"попытка пройти\"\n";
  const char* const actionEnd = "-действие\n-клетка\n";
  const char* const aMap = "карта\nEaE\n-карта\n";
  const Case cases[] = {
      {"an English script command", "", true,
       {"13: warning: unknown script command \"say\": the line does nothing; \"say\" is English for \"сказать\""},
       "SAY"},
      {"a script command with a Latin letter", "", true,
       {"13: warning: unknown script command \"сkазать\": the line does nothing; did you mean \"сказать\"? "
        "(\"сkазать\" holds the Latin letter \"k\")"},
       "LATIN"},
      {"an English keyword in a cell block", "клетка\nsymbol a\n-клетка\n", true,
       {"11: error: неизвестная команда symbol [unknown command] (in the cell block opened at line 10; \"symbol\" "
        "is English for \"символ\")"}},
      {"Latin letters in a cell keyword", "клетка\ncимвoл a\n-клетка\n", true,
       {"11: error: неизвестная команда cимвoл [unknown command] (in the cell block opened at line 10; did you mean "
        "\"символ\"? (\"cимвoл\" holds the Latin letters \"c\", \"o\"))"}},
      {"an English block keyword opening a block", "cell\nсимвол a\n-клетка\n", true,
       {"10: error: \"cell\" is no keyword, so the game ignores this line and reads the lines of its block as "
        "top-level lines; \"cell\" is English for \"клетка\""}},
      {"a top-level keyword with a Latin letter", "cлетка\n", true,
       {"10: warning: \"cлетка\" is no keyword, so the line is ignored; did you mean \"клетка\"? (\"cлетка\" holds "
        "the Latin letter \"c\")"}},
      {"a start in English", "Start 1 1\n", true,
       {"10: error: \"Start\" is no keyword, so the game ignores this line and keeps the start position it had; "
        "\"Start\" is English for \"начало\""}},
      {"a short English line at the top level", "item\n", true,
       {"10: warning: \"item\" is no keyword, so the line is ignored; \"item\" is English for \"предмет\""}},
      {"an English comment is no keyword", "Map of the castle, by Vasya\n", true, {}},
      {"an English keyword in an item block", "предмет перо\npicture .\\images\\a.bmp\nприобрести\n-предмет\n", true,
       {"11: warning: \"picture\" is no keyword of an item block, so the line is ignored; \"picture\" is English "
        "for \"картинка\""}},
      {"a map byte in the other letter case", "", false,
       {"12: warning: map byte \"e\" (first at column 1, counted from 0) is no cell kind's symbol; did you mean "
        "\"E\"?"},
       "MAP:EeE"},
      {"a Cyrillic map byte that looks like a symbol", "", false,
       {"12: warning: map byte \"Е\" (first at column 1, counted from 0) is no cell kind's symbol; did you mean "
        "\"E\"? (\"Е\" is Cyrillic, \"E\" Latin)"},
       "MAP:EЕE"},
      {"a map byte nothing is near", "", false,
       {"12: warning: map byte \"Q\" (first at column 1, counted from 0) is no cell kind's symbol"}, "MAP:EQE"},
  };
  for (const Case& c : cases) {
    std::string text = std::string(kBase) + c.body;
    const std::string after = c.after;
    if (after == "SAY" || after == "LATIN")
      text += std::string(action) + (after == "SAY" ? "say Hello\n" : "сkазать Привет\n") + actionEnd + kBaseMap + aMap;
    else if (after.rfind("MAP:", 0) == 0)
      text += "карта\nEEE\n" + after.substr(4) + "\nE.E\nEEE\n-карта\nначало 1 2\n";
    else if (c.withMap)
      text += kBaseMap;
    CheckedFolder game(Level(text), {"a.bmp"});
    EXPECT_EQ(Joined(Lines(game.Check())), Joined(c.expected)) << c.name;
  }
}

// The same checks in Russian: the loader's message stands alone, the rest
// is said in Russian; counted words take their Russian forms.
TEST(LevelCheck, InRussianTheMessagesAreRussian) {
  struct Russian {
    Russian() { SetLanguage(Language::RUSSIAN); }
    ~Russian() { SetLanguage(Language::ENGLISH); }
  } russian;
  const Case cases[] = {
      {"an English script command", "клетка\nсимвол a\nдействие \"попытка пройти\"\nsay Привет\n-действие\n-клетка\n",
       true,
       {"13: warning: неизвестная команда скрипта \"say\": строка ничего не делает; \"say\" — английское слово, в "
        "уровне пишется \"сказать\""},
       "карта\nEaE\n-карта\n"},
      {"an unknown word in a cell block", "клетка\nсимвол a\nПрыг 1\n-клетка\n", true,
       {"12: error: неизвестная команда прыг (в блоке клетки, открытом в строке 10)"}},
      {"a start outside the map", "карта\n.E\n-карта\nначало 2 0\n", false,
       {"13: warning: начальная позиция (столбец 2, строка 0) вне карты; в карте 1 строка"}},
      {"markers that do not pair", "тирва\nподруга\n-тирва\n-подруга\n", true,
       {"11: warning: \"подруга\" открывает раздел подруги, пока раздел тирвы, открытый в строке 10, ещё открыт; "
        "сначала закройте тот",
        "12: warning: \"-тирва\" закрывает раздел подруги, открытый в строке 11",
        "13: warning: \"-подруга\" не закрывает никакого раздела: здесь ни один не открыт"}},
  };
  for (const Case& c : cases) {
    std::string text = std::string(kBase) + c.body;
    if (c.withMap) text += kBaseMap;
    text += c.after;
    CheckedFolder game(Level(text));
    EXPECT_EQ(Joined(Lines(game.Check())), Joined(c.expected)) << c.name;
  }
}

// The start of the levels the map tests below build: "." grass, "#" a wall
// that ends the game when bumped, "w" water that refuses a step but lets
// one through ("пройти"); the map's rows follow from line 19.
const char* const kMapTestHead = R"(клетка
символ .
-клетка
клетка
символ #
действие "попытка пройти"
сказать "Стена."
конец
-действие
-клетка
клетка
символ w
действие "попытка пройти"
сказать Брр
пройти
-действие
-клетка
карта
)";

// What the player meets: the start cell, walking off the map, wide speech.
// Cells: "." grass, "#" a wall, "w" water that refuses a step but lets one
// through ("пройти"), the start on row 1 of the map at line 19.
TEST(LevelCheck, TheStartTheMapsEdgesAndSpeechAreCheckedAsPlayed) {
  // Measures 10 pixels a byte, so that widths are easy to reckon.
  class TenPixelFont : public Font {
   public:
    TextSize Measure(const std::string& text) const override { return {10 * static_cast<int>(text.size()), 16}; }
    void Draw(Frame&, int, int, const std::string&, uint32_t) const override {}
  } font;
  struct PlayCase {
    const char* name;
    const char* rest;  // map rows, "-карта" and "начало", from line 19
    std::vector<std::string> expected;
  };
  const PlayCase cases[] = {
      {"walls all round", "####\n#..#\n####\n-карта\nначало 1 1\n", {}},
      {"a start in the wall", "####\n#..#\n####\n-карта\nначало 0 1\n",
       {"20: warning: the character can walk left off the map from (column 0, row 1), into black",
        "23: warning: the start (column 0, row 1) is on a cell of kind \"#\", which refuses entry"}},
      {"water lets the character through, so it leads off the map", "####\n#.ww\n####\n-карта\nначало 1 1\n",
       {"20: warning: the character can walk right off the map from (column 3, row 1), into black"}},
      {"an open map: each side once, with the count of places",
       "...\n...\n-карта\nначало 1 1\n",
       {"19: warning: the character can walk left off the map from (column 0, row 0) and 1 more place",
        "19: warning: the character can walk right off the map from (column 2, row 0) and 1 more place",
        "19: warning: the character can walk up off the map from (column 0, row 0) and 2 more places",
        "20: warning: the character can walk down off the map from (column 0, row 1) and 2 more places"}},
      {"a row shorter than the one above leaves a way down", "#####\n#...#\n##\n-карта\nначало 1 1\n",
       {"20: warning: the character can walk down off the map from (column 2, row 1) and 1 more place"}},
      {"a place the walls shut off is no way out", "####\n#.##\n####\n#..\n-карта\nначало 1 1\n", {}},
  };
  for (const PlayCase& c : cases) {
    CheckedFolder game(Level(std::string(kMapTestHead) + c.rest));
    ScopedChdir in(game.dir.Path());
    std::vector<std::string> got;
    for (const std::string& line : Lines(CheckLevel(&font)))
      if (line.find("is never used") == std::string::npos) got.push_back(line);  // not what is shown here
    EXPECT_EQ(got.size(), c.expected.size()) << c.name << ":\n" << Joined(got);
    for (size_t i = 0; i < got.size() && i < c.expected.size(); ++i)
      EXPECT_EQ(got[i].compare(0, c.expected[i].size(), c.expected[i]), 0) << c.name << ": " << got[i];
  }

  // 301 pixels fit beside the character in a 640-pixel window, 310 do not;
  // the widths come from the font the check is given.
  const std::string speech = std::string(kMapTestHead) +
                             "###\n#.#\n###\n-карта\nначало 1 1\nклетка\nсимвол e\nдействие \"попытка пройти\"\n"
                             "сказать 123456789012345678901234567890\nсказать \"1234567890 234567890 2345678901\"\n"
                             "конец\n-действие\n-клетка\nкарта\n#ew\n-карта\n";
  CheckedFolder talk(Level(speech));
  ScopedChdir in(talk.dir.Path());
  EXPECT_EQ(Lines(CheckLevel(&font)),
            (std::vector<std::string>{"28: warning: this speech is 310 pixels wide: in a window 640 pixels wide its "
                                      "bubble runs 9 pixels past the right edge (301 fit); say it in two parts"}));
  EXPECT_TRUE(CheckLevel().diagnostics.empty()) << "without a font nothing is measured";
}

// The walk to the map's edges and the scan for bytes of no kind read the map
// 64 cells at a time, as bits: on generated maps wider than that, rows of
// every length, the warnings are those of a plain fill cell by cell. Cells:
// "." grass and "w" water let the character in, "#" refuses, "x" is no kind.
TEST(LevelCheck, TheMapsEdgesAndUnknownBytesOfWideMapsAreThoseOfAPlainFill) {
  uint32_t seed = 12345;
  auto next = [&seed](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % n;
  };
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // Rows of one width or of widths around 64 and 128; walls dense or few.
    const int rows = 1 + static_cast<int>(next(12));
    const uint32_t wallsIn100 = round % 3 == 0 ? 5 : 35;
    std::vector<std::string> map(static_cast<size_t>(rows));
    for (int y = 0; y < rows; ++y) {
      const size_t width = round % 4 == 0 ? 130 : 1 + next(200);
      for (size_t x = 0; x < width; ++x) {
        const uint32_t r = next(100);
        map[static_cast<size_t>(y)] += r < wallsIn100 ? '#' : r < wallsIn100 + 10 ? 'w' : r == 99 ? 'x' : '.';
      }
    }
    const int sy = static_cast<int>(next(static_cast<uint32_t>(rows)));
    const int sx = static_cast<int>(next(static_cast<uint32_t>(map[static_cast<size_t>(sy)].size())));
    std::string rest;
    for (const std::string& row : map) rest += row + "\n";
    rest += "-карта\nначало " + std::to_string(sx) + " " + std::to_string(sy) + "\n";

    // The plain fill: from the start (entered whatever it holds), into every
    // neighbour of grass or water; a side with no cell next to it leads off.
    auto width = [&](long long y) {
      return y < 0 || y >= rows ? 0LL : static_cast<long long>(map[static_cast<size_t>(y)].size());
    };
    std::vector<std::vector<bool>> seen(static_cast<size_t>(rows));
    for (int y = 0; y < rows; ++y) seen[static_cast<size_t>(y)].assign(map[static_cast<size_t>(y)].size(), false);
    std::vector<std::pair<long long, long long>> todo{{sx, sy}};
    seen[static_cast<size_t>(sy)][static_cast<size_t>(sx)] = true;
    struct Way {
      long long count = 0, x = 0, y = 0;
    } ways[4];  // left, right, up, down
    while (!todo.empty()) {
      const auto [x, y] = todo.back();
      todo.pop_back();
      const bool off[4] = {x == 0, x + 1 == width(y), x >= width(y - 1), x >= width(y + 1)};
      for (int side = 0; side < 4; ++side) {
        Way& way = ways[side];
        if (!off[side]) continue;
        if (way.count == 0 || y < way.y || (y == way.y && x < way.x)) way.x = x, way.y = y;
        ++way.count;
      }
      const long long nx[4] = {x - 1, x + 1, x, x}, ny[4] = {y, y, y - 1, y + 1};
      for (int i = 0; i < 4; ++i) {
        if (nx[i] < 0 || nx[i] >= width(ny[i])) continue;
        const char c = map[static_cast<size_t>(ny[i])][static_cast<size_t>(nx[i])];
        if ((c != '.' && c != 'w') || seen[static_cast<size_t>(ny[i])][static_cast<size_t>(nx[i])]) continue;
        seen[static_cast<size_t>(ny[i])][static_cast<size_t>(nx[i])] = true;
        todo.emplace_back(nx[i], ny[i]);
      }
    }
    std::vector<std::string> expected;
    const char* const sideNames[4] = {"left", "right", "up", "down"};
    for (int side = 0; side < 4; ++side) {
      const Way& way = ways[side];
      if (way.count == 0) continue;
      std::string text = std::to_string(19 + way.y) + ": warning: the character can walk " + sideNames[side] +
                         " off the map from (column " + std::to_string(way.x) + ", row " + std::to_string(way.y) + ")";
      if (way.count > 1)
        text += " and " + std::to_string(way.count - 1) + (way.count == 2 ? " more place" : " more places");
      expected.push_back(text + ", into black");
    }
    // The first "x" in reading order, and the rows that hold one.
    int firstRow = -1, xRows = 0;
    for (int y = 0; y < rows; ++y) {
      if (map[static_cast<size_t>(y)].find('x') == std::string::npos) continue;
      if (firstRow < 0) firstRow = y;
      ++xRows;
    }
    if (firstRow >= 0) {
      std::string text = std::to_string(19 + firstRow) + ": warning: map byte \"x\" (first at column " +
                         std::to_string(map[static_cast<size_t>(firstRow)].find('x')) +
                         ", counted from 0) is no cell kind's symbol";
      if (xRows > 1) text += "; " + std::to_string(xRows) + " rows hold it";
      expected.push_back(text);
    }

    CheckedFolder game(Level(std::string(kMapTestHead) + rest));
    ScopedChdir in(game.dir.Path());
    std::vector<std::string> got;
    for (const std::string& line : Lines(CheckLevel()))
      if (line.find("off the map") != std::string::npos || line.find("map byte") != std::string::npos) got.push_back(line);
    std::sort(expected.begin(), expected.end());
    std::sort(got.begin(), got.end());
    ASSERT_EQ(got.size(), expected.size()) << Joined(got) << "expected:\n" << Joined(expected) << rest;
    for (size_t i = 0; i < got.size(); ++i)
      EXPECT_EQ(got[i].compare(0, expected[i].size(), expected[i]), 0) << got[i] << "\nexpected " << expected[i];
  }
}

// One mistake is one error: with any one line of the demo level taken out,
// the check ends and tells at most two errors (a line can hold two
// mistakes' worth, as a "-действие" inside a character section).
TEST(LevelCheck, AnyLineOfTheDemoTakenOutGivesAtMostTwoErrors) {
  std::string demo;
  // Without the demo there are no lines to take out, so the test ends here.
  ASSERT_TRUE(ReadWholeFile(std::string(TIRVA_TEST_DATA) + "/../../demo/level.utf8.txt", size_t{1} << 20, &demo));
  std::vector<std::string> lines;
  // Splits at line feeds. A last line without one is taken up to the end, and `start` is then set
  // to the size to end the loop. A final line feed adds no empty line, while empty lines in
  // between are kept, so that an index plus 1 is the line's number in the file.
  for (size_t start = 0; start < demo.size();) {
    const size_t lf = demo.find('\n', start);
    lines.push_back(demo.substr(start, lf == std::string::npos ? std::string::npos : lf - start));
    start = lf == std::string::npos ? demo.size() : lf + 1;
  }
  int checked = 0;
  for (size_t out = 0; out < lines.size(); out += 4) {
    // Empty lines and those starting with "//" are passed over and do not count as checked.
    if (lines[out].empty() || lines[out].compare(0, 2, "//") == 0) continue;
    std::string text;
    // Puts the other lines back together, each with its line feed, so the lines behind the gap
    // move up by one in the check's numbers.
    for (size_t i = 0; i < lines.size(); ++i)
      if (i != out) text += lines[i] + "\n";
    // Pictures the level may name are not written. One that cannot be loaded is a warning, and the
    // limit below counts errors alone.
    CheckedFolder game(Level(text));
    const LevelCheck check = game.Check();
    // `out` counts from 0 and the lines of the file from 1, hence out + 1 in the message, which
    // names the line as it is numbered in the whole demo.
    EXPECT_LE(check.Count(Diagnostic::ERROR), 2) << "without line " << out + 1 << " (" << lines[out] << "):\n"
                                                 << Joined(Lines(check));
    ++checked;
  }
  // Keeps the test from passing on next to nothing: at a step of 4, more than 60 rounds need a
  // demo of at least 241 lines.
  EXPECT_GT(checked, 60);
}

TEST(LevelCheck, WholeFileProblemsHaveNoLine) {
  // No "конец" anywhere, and no "начало" with a default start off a 1x1 map.
  CheckedFolder game(Level("клетка\nсимвол .\n-клетка\nкарта\n.\n-карта\n"));
  EXPECT_EQ(Lines(game.Check()),
            (std::vector<std::string>{
                "0: warning: there is no \"начало\" line, and the start the game then takes (column 3, row 3) "
                "is outside the map; the map has 1 row",
                "0: warning: no script holds \"конец\", so the game can never end"}));
  TempDir empty;
  ScopedChdir in(empty.Path());
  const LevelCheck missing = CheckLevel();
  ASSERT_EQ(missing.Count(Diagnostic::ERROR), 1);
  EXPECT_EQ(missing.diagnostics[0].text, "Не удалось открыть файл .\\images\\level.txt [could not open the file]");
}

TEST(LevelCheck, ProblemsOfOneCharacterSayWhose) {
  // The hero's "-клетка" hides inside the friend's section: only the hero's
  // load fails. The friend says a misspelt command; both say an unknown one.
  const char* text = R"(клетка
символ .
действие "попытка пройти"
тирва
прыг
-тирва
подруга
сказат x
-подруга
ляг
конец
-действие
подруга
-клетка
-подруга
клетка
символ E
-клетка
карта
...
.E.
...
-карта
начало 1 1
)";
  CheckedFolder game(Level(text));
  EXPECT_EQ(Lines(game.Check()),
            (std::vector<std::string>{
                "5: warning: for the hero: unknown script command \"прыг\": the line does nothing",
                "8: warning: for the friend: unknown script command \"сказат\": the line does nothing; did you "
                "mean \"сказать\"?",
                "10: warning: unknown script command \"ляг\": the line does nothing",
                "16: error: for the hero: неизвестная команда клетка [unknown command] (in the cell block opened at line 1, which "
                "has no \"-клетка\" before this line; the \"-клетка\" at line 14 counts only for the friend)"}));
}

// The shared rows hold "W" before its block defines it at the end of the text. That must raise no
// warning either, so symbols have to be looked up once the whole file is read.
TEST(LevelCheck, ThingsOneCharacterUsesAreNoProblemForTheOther) {
  // Shared lines that only one character needs are no mistake: the shared
  // kind "f" stands only on the friend's map, the shared trigger "нож" and
  // the shared row's "h" belong to the hero's definitions. A hero-only line
  // that acquires the friend's item is one.
  const char* text = R"(клетка
символ .
действие нож Резать
конец
-действие
-клетка
клетка
символ f
-клетка
тирва
предмет нож
-предмет
клетка
символ h
действие "попытка пройти"
приобрести нож
приобрести зеркало
-действие
-клетка
-тирва
подруга
предмет зеркало
приобрести
-предмет
-подруга
карта
WWWW
W.hW
WWWW
-карта
подруга
карта
WfW
-карта
-подруга
начало 1 1
клетка
символ W
действие "попытка пройти"
сказать Стена.
-действие
-клетка
)";
  CheckedFolder game(Level(text));
  EXPECT_EQ(Lines(game.Check()),
            (std::vector<std::string>{"17: warning: for the hero: no item block defines \"зеркало\"; only "
                                      "the friend's lines define it"}));
}

TEST(LevelCheck, PicturesThatDoNotLoadGetTheNearestFileName) {
  const char* text = R"(клетка
символ .
картинка .\images\gras.bmp
картинка .\IMAGES\GRASS.BMP
картинка .\images\broken.bmp
картинка .\pics\a.bmp
картинка .\notes\a.bmp
действие "попытка пройти"
конец
-действие
-клетка
карта
...
.p.
...
-карта
начало 1 1
клетка
символ p
-клетка
)";
  // gras.txt is nearer by spelling, but a picture is meant.
  CheckedFolder game(Level(text), {"Grass.bmp", "stone.bmp", "gras.txt"});
  // A file that is present but no bitmap: its message must differ from the one for a file that is
  // not there.
  game.dir.Write("images/broken.bmp", "not a bitmap");
  game.dir.Write("notes/a.txt", "a");
  EXPECT_EQ(Lines(game.Check()),
            (std::vector<std::string>{
                "3: warning: the picture \".\\images\\gras.bmp\" cannot be loaded: there is no such file; the "
                "nearest is \".\\images\\Grass.bmp\"",
                "5: warning: the picture \".\\images\\broken.bmp\" cannot be loaded: the file is no Windows "
                "bitmap the game reads",
                "6: warning: the picture \".\\pics\\a.bmp\" cannot be loaded: there is no folder \".\\pics\"",
                "7: warning: the picture \".\\notes\\a.bmp\" cannot be loaded: there is no such file, and its "
                "folder holds no \".bmp\" files"}));
}

// The pictures the game loads by fixed names: each case changes one file of
// a correct game and expects one diagnostic, naming the file.
TEST(LevelCheck, ScreensAndSpritesArePresentReadableAndOfTheSizeDrawn) {
  struct PictureCase {
    const char* name;
    // The names lie below images/. A misnamed file takes two entries: one removes the right name,
    // the other writes the wrong one.
    std::vector<std::pair<std::string, std::string>> files;  // written over the correct game; "" removes
    std::string expected;  // "FILE: TEXT", "" for none
  };
  // The figures are differences from the size drawn. A poster of 1280 x 720 loses 1280 - 640 = 640
  // columns and 720 - 480 = 240 rows; a choice screen 600 wide leaves 640 - 600 = 40 columns
  // black. For the end picture the loss is counted in the file's own pixels, before doubling: 640
  // - 320 = 320 columns and 480 - 240 = 240 rows.
  const PictureCase cases[] = {
      {"the correct game", {}, ""},
      {"a missing poster", {{"poster.bmp", ""}},
       "images/poster.bmp: the title poster cannot be loaded: there is no such file; the game shows a black "
       "screen instead"},
      {"a poster too big is cropped", {{"poster.bmp", SolidBmp(1280, 720, 1)}},
       "images/poster.bmp: the title poster is 1280 x 720, not 640 x 480: the game shows its top-left 640 x 480 "
       "pixels, so its right 640 columns are cut off and its bottom 240 rows are cut off"},
      {"a choice screen too small leaves black", {{"choice.bmp", SolidBmp(600, 480, 1)}},
       "images/choice.bmp: the character choice screen is 600 x 480, not 640 x 480: the game shows its top-left "
       "640 x 480 pixels, so the screen's right 40 columns stay black"},
      {"an end picture of the screen's size is doubled and cut", {{"end.bmp", SolidBmp(640, 480, 1)}},
       "images/end.bmp: the end picture is 640 x 480, not 320 x 240: the game shows its top-left 320 x 240 "
       "pixels doubled, so its right 320 columns are cut off and its bottom 240 rows are cut off"},
      {"an end picture that is no bitmap", {{"end.bmp", "GIF89a"}},
       "images/end.bmp: the end picture cannot be loaded: the file is no Windows bitmap the game reads; the game "
       "shows a black screen instead"},
      {"a missing sprite with a misnamed file beside it", {{"tirva_f1.bmp", ""}, {"tirva-f1.bmp", SolidBmp(64, 64, 1)}},
       "images/tirva_f1.bmp: the hero's sprite (walking down, first frame) cannot be loaded: there is no such "
       "file; the nearest is \".\\images\\tirva-f1.bmp\"; the character is invisible in that pose"},
      {"another sprite is no candidate for a missing one", {{"podruga_red.bmp", ""}},
       "images/podruga_red.bmp: the friend's sprite (blushing) cannot be loaded: there is no such file; the "
       "character is invisible in that pose"},
      {"a sprite larger than the game draws", {{"podruga1.bmp", SolidBmp(64, 80, 1)}},
       "images/podruga1.bmp: the friend's sprite (talking, second frame) is 64 x 80: the game draws only its "
       "top-left 64 x 64 pixels"},
      {"a sprite of another size than its character's others", {{"tirva_b2.bmp", SolidBmp(60, 64, 1)}},
       "images/tirva_b2.bmp: the hero's sprite (walking up, second frame) is 60 x 64, while the hero's other "
       "sprites are 64 x 64: the character changes size between poses"},
      // A cell's picture is no toolbar; an unused file of a near name may be.
      {"a missing toolbar is not offered a cell's picture", {{"toolbar.bmp", ""}, {"tolbar.bmp", ""}},
       "0: the toolbar picture \".\\images\\toolbar.bmp\" cannot be loaded: there is no such file"},
      {"a missing toolbar is offered an unused file", {{"toolbar.bmp", ""}, {"toolbar2.bmp", SolidBmp(200, 100, 1)}},
       "0: the toolbar picture \".\\images\\toolbar.bmp\" cannot be loaded: there is no such file; the "
       "nearest is \".\\images\\toolbar2.bmp\""},
  };
  for (const PictureCase& c : cases) {
    // Built anew for each case, so that a file removed or resized in one does not carry over into
    // the next.
    CheckedFolder game(Level(kCorrect), {"grass.bmp", "wall.bmp", "door.bmp", "key.bmp"});
    for (const auto& [name, bytes] : c.files) {
      // Empty contents mean removal, so a case cannot ask for a file of no bytes.
      if (bytes.empty()) std::remove(game.dir.File("images/" + name).c_str());
      else game.dir.Write("images/" + name, bytes);
    }
    std::string got;
    // Each diagnostic adds a line break of its own and the expected text gets exactly one, so a
    // second diagnostic fails the comparison too.
    for (const Diagnostic& d : game.Check().diagnostics)
      got += (d.file.empty() ? std::to_string(d.line) : d.file) + ": " + d.text + "\n";
    EXPECT_EQ(got, c.expected.empty() ? "" : c.expected + "\n") << c.name;
  }
}

TEST(LevelCheck, APictureOfAnotherSizeThanItsUseDrawsIsWarnedWithWhatTheGameShows) {
  struct SizeCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;
    std::string expected;
  };
  const std::vector<SizeCase> cases = {
      {"pictures of the sizes drawn", {}, ""},
      {"a small cell picture is drawn at the cell's top left", {{"wall.bmp", SolidBmp(32, 32, 1)}},
       "7: the picture \".\\images\\wall.bmp\" is 32 x 32, not 128 x 96 (a map cell): the game draws it at the "
       "top left of the cell, so the cell's right 96 columns and bottom 64 rows stay black"},
      {"a large cell picture is cut", {{"wall.bmp", SolidBmp(256, 100, 1)}},
       "7: the picture \".\\images\\wall.bmp\" is 256 x 100, not 128 x 96 (a map cell): the game draws only its "
       "top-left 128 x 96 pixels, so its right 128 columns are cut off and its bottom 4 rows are cut off"},
      {"a cell picture wider and lower than a cell", {{"wall.bmp", SolidBmp(130, 90, 1)}},
       "7: the picture \".\\images\\wall.bmp\" is 130 x 90, not 128 x 96 (a map cell): the game draws it at the "
       "top left of the cell, so its right 2 columns are cut off and the cell's bottom 6 rows stay black"},
      // Every line that names the picture is told; both characters' alike once.
      {"an item picture of a cell's size spills over", {{"key.bmp", SolidBmp(128, 96, 1)}},
       "42: the picture \".\\images\\key.bmp\" is 128 x 96, not 64 x 64 (an item in the toolbar): the game draws "
       "up to its top-left 128 x 96 pixels at the item's place, so it spills over the neighbouring items and the "
       "toolbar\n"
       "50: for the friend: the picture \".\\images\\key.bmp\" is 128 x 96, not 64 x 64 (an item in the toolbar): "
       "the game draws up to its top-left 128 x 96 pixels at the item's place, so it spills over the neighbouring "
       "items and the toolbar"},
      {"a small toolbar shows the map between its tiles", {{"toolbar.bmp", SolidBmp(100, 100, 1)}},
       "images/toolbar.bmp: the toolbar picture is 100 x 100, not 200 x 100 (a tile of the toolbar strip): the "
       "game repeats it every 200 pixels along the bottom, so each tile's right 100 columns show the map through "
       "the strip"},
      {"a large toolbar is cut to its tile", {{"toolbar.bmp", SolidBmp(640, 100, 1)}},
       "images/toolbar.bmp: the toolbar picture is 640 x 100, not 200 x 100 (a tile of the toolbar strip): the "
       "game repeats only its top-left 200 x 100 pixels along the bottom, so its right 440 columns are cut off"},
  };
  for (const SizeCase& c : cases) {
    CheckedFolder game(Level(kCorrect), {"grass.bmp", "wall.bmp", "door.bmp", "key.bmp"});
    for (const auto& [name, bytes] : c.files) game.dir.Write("images/" + name, bytes);
    std::string got;
    for (const Diagnostic& d : game.Check().diagnostics)
      got += (d.file.empty() ? std::to_string(d.line) : d.file) + ": " + d.text + "\n";
    EXPECT_EQ(got, c.expected.empty() ? "" : c.expected + "\n") << c.name;
  }

  // Sprites all smaller than the game draws: each says how the character
  // then stands.
  CheckedFolder small(Level(kCorrect), {"grass.bmp", "wall.bmp", "door.bmp", "key.bmp"});
  for (int i = 0; i < 8; ++i) small.dir.Write(std::string("images/") + (kSpritePaths[i] + 9), SolidBmp(48, 32, 1));
  const LevelCheck check = small.Check();
  ASSERT_EQ(check.diagnostics.size(), 8u);
  EXPECT_EQ(check.diagnostics[0].file, "images/tirva.bmp");
  EXPECT_EQ(check.diagnostics[0].text,
            "the hero's sprite (standing, also the first talking frame) is 48 x 32, not 64 x 64 (a character "
            "sprite): the game draws it at the top left of the sprite's 64 x 64 and leaves the rest transparent, so "
            "the character stands 32 pixels above the lower edge of its cell");
}

TEST(LevelCheck, Utf8CharactersCp1251CannotHoldAreReportedWithTheirLine) {
  // A byte-order mark, CR LF line ends, and two lines with characters the
  // code page lacks; the dash and the euro sign it has.
  const std::string text =
      "\xEF\xBB\xBF"
      "клетка\r\nсимвол .\r\nдействие \"попытка пройти\"\r\nсказать «Привет» — €\r\n"
      "сказать ✓ok\r\nконец\r\n-действие\r\n-клетка\r\nкарта\r\n...\r\n.p.\r\n...\r\n-карта\r\n# 😀 и ✓\r\n"
      "начало 1 1\r\nклетка\r\nсимвол p\r\n-клетка\r\n";
  // Passed without Level(), so the file holds the UTF-8 bytes as they are written above.
  CheckedFolder game(text);
  EXPECT_EQ(Lines(game.Check()),
            (std::vector<std::string>{
                "5: warning: \"✓\" (U+2713) cannot be written in CP1251, the game's code page; the game reads "
                "\"?\" in its place",
                "14: warning: \"😀\" (U+1F600), \"✓\" (U+2713) cannot be written in CP1251, the game's code page; "
                "the game reads \"?\" in its place"}));
}

// A UTF-8 level with one line saved in CP1251: the game reads that line as
// CP1251 (so the level plays as meant) and the check names it.
TEST(LevelCheck, ALineInCp1251InAUtf8LevelIsNamedAndReadAsMeant) {
  std::string text = std::string(kBase) + "клетка\nсимвол a\n" + Level("картинка .\\images\\a.bmp") +
                     "\n-клетка\nкарта\nEEEE\nE.aE\nEEEE\n-карта\nначало 1 1\n";
  CheckedFolder game(text, {"a.bmp"});
  EXPECT_EQ(Lines(game.Check()),
            (std::vector<std::string>{"12: warning: this line is not UTF-8 like the rest of the file; the game reads "
                                      "it as CP1251 (Windows-1251). Save the whole file in one encoding"}));
}

TEST(LevelCheck, PrintsInTheCompilersFormWithASummary) {
  CheckedFolder game(Level(std::string(kBase) + "клетка\nсимвол a\nПрыг\n-клетка\n"));
  std::ostringstream out;
  EXPECT_EQ(PrintLevelCheck(game.Check(), "game/images/level.txt", out), 1);
  // The paths as people read them on the host: backslashes on Windows.
  const std::string shown = DisplayPath("game/images/level.txt");
  EXPECT_EQ(out.str(),
            shown + ":12: error: неизвестная команда прыг [unknown command] (in the cell block opened at line 10)\n" +
            shown + ": 1 error, 0 warnings\n");

  CheckedFolder warned(Level(std::string(kBase) + "клетка\nсимвол u\n-клетка\n" + kBaseMap));
  std::ostringstream out2;
  EXPECT_EQ(PrintLevelCheck(warned.Check(), "images/level.txt", out2), 0);
  EXPECT_EQ(out2.str(),
            DisplayPath("images/level.txt") +
                ":10: warning: cell kind \"u\" is never used: no map row holds it and no "
                "\"изменить\" or \"изменитьрядом\" writes it\n" +
                DisplayPath("images/level.txt") + ": 0 errors, 1 warning\n");
}

// The check loads with section states of its own: a level that leaves a
// section open does not leave the game's state open.
TEST(LevelCheck, TheCheckLeavesTheSectionStateAsItFoundIt) {
  // The level opens the hero's section and ends without closing it.
  CheckedFolder game(Level("тирва\n"));
  // This state is shared by the whole process, so its value is read first and compared afterwards,
  // with no assumption about what ran before.
  const int before = ProcessSectionState().open;
  game.Check();
  EXPECT_EQ(ProcessSectionState().open, before);
}

// Watching a load must not change what it loads: the same world, success or
// failure, with and without an observer.
TEST(LoadObserver, AWatchedLoadLoadsTheSame) {
  // Besides the correct level there are four that fail at different points: in a cell block, at
  // the end of an open item block, at an empty line in a map, and at a second "начало" with one
  // number. The last one gives a start and acquires an item before it fails, so a world loaded
  // halfway is compared as well.
  const char* levels[] = {kCorrect, "клетка\nсимвол a\nПрыг\n-клетка\n", "предмет меч\nприобрести\n",
                          "карта\nab\n\ncd\n-карта\n", "начало 4 6\nпредмет a\nприобрести\n-предмет\nначало 5\n"};
  for (const char* text : levels) {
    CWorld plain, watched;
    // Both loads are the friend's, so the sections of kCorrect count the same way in each and the
    // observer is the one difference.
    LoadedLevel a(plain, Level(text), CHAR_FRIEND);
    // Declared before `b`, which is given its address, and so destroyed after it.
    LoadObserver observer;  // the base reports nowhere
    LoadedLevel b(watched, Level(text), CHAR_FRIEND, &observer);
    const int result = b.result;
    // Success is not asked for: a failed load must leave the same remains in both worlds, so the
    // fields below are compared whatever the result.
    EXPECT_EQ(a.result, result) << text;
    EXPECT_EQ(plain.m_error, watched.m_error) << text;
    EXPECT_EQ(plain.m_map, watched.m_map) << text;
    EXPECT_EQ(plain.m_inventory, watched.m_inventory) << text;
    EXPECT_EQ(plain.m_selected, watched.m_selected) << text;
    // Cells and items are compared by their number alone, not by what they hold.
    EXPECT_EQ(plain.m_cells.size(), watched.m_cells.size()) << text;
    EXPECT_EQ(plain.m_items.size(), watched.m_items.size()) << text;
    EXPECT_EQ(plain.m_x, watched.m_x) << text;
    EXPECT_EQ(plain.m_y, watched.m_y) << text;
  }
}

}  // namespace

// What a message quotes of the level is shown, never obeyed: a control
// character or one that turns the direction of the rest of the line is
// written as an escape, in the check's lines and in the load's failure.
TEST(LevelCheck, WhatAMessageQuotesIsShownEscaped) {
  struct QuoteCase {
    const char* name;
    std::string level;
    std::string expected;  // a part of the check's lines
  };
  const QuoteCase cases[] = {
      {"a right-to-left override in a UTF-8 level",
       "\xEF\xBB\xBF" + std::string(kBase) + "# \xE2\x80\xAE" "abc\n" + kBaseMap,
       "10: warning: \"\\u202E\" (U+202E) cannot be written in CP1251"},
      {"an escape character in an unknown script command",
       Level(std::string(kBase) + "клетка\nсимвол a\nдействие \"попытка пройти\"\nсказат\x1B[2J\n-действие\n-клетка\n" +
             kBaseMap),
       "unknown script command \"сказат\\x1B[2J\""},
      {"a delete character in an unknown keyword of a cell",
       Level(std::string(kBase) + "клетка\nсимвол a\nПрыг\x7F\n-клетка\n" + kBaseMap), "неизвестная команда прыг\\x7F"},
  };
  for (const QuoteCase& c : cases) {
    CheckedFolder game(c.level);
    const std::string lines = Joined(Lines(game.Check()));
    EXPECT_NE(lines.find(c.expected), std::string::npos) << c.name << "\n" << lines;
    for (const char* raw : {"\xE2\x80\xAE", "\x1B", "\x7F"}) EXPECT_EQ(lines.find(raw), std::string::npos) << c.name;
  }
  // The location of a failed load, as the player is shown it, likewise.
  CheckedFolder game(Level(std::string(kBase) + "клетка\nсимвол a\nПрыг\x1B\n-клетка\n" + kBaseMap));
  ScopedChdir in(game.dir.Path());
  Diagnostic failure;
  ASSERT_TRUE(LocateLoadFailure(CHAR_HERO, &failure));
  EXPECT_NE(failure.text.find("прыг\\x1B"), std::string::npos) << failure.text;
}

// A map of more cells than the browser opens: the desktop's checker warns
// at its line and the game plays it; where large maps are refused (the
// browser's module), the load fails with the map's size, before its rows
// are kept.
TEST(LevelCheck, AMapOverTheBrowsersBoundIsWarnedHereAndRefusedThere) {
  const auto mapOf = [](long long columns, long long rows) {
    std::string map = "карта\n";
    for (long long r = 0; r < rows; ++r) map += std::string(static_cast<size_t>(columns), 'E') + "\n";
    return map + "-карта\nначало 0 0\n";
  };
  struct MapCase {
    long long columns, rows;
    const char* warning;  // empty: no word of the map's size
  };
  const MapCase cases[] = {
      {2000, 1000, ""},
      {1415, 1415, "10: warning: the map is 1415 × 1415 = 2002225 cells: the browser's player and studio open maps "
                   "of at most 2000000 cells"},
      {2000001, 1, "10: warning: the map is 2000001 × 1 = 2000001 cells"},
  };
  for (const MapCase& c : cases) {
    CheckedFolder game(Level(std::string(kBase) + mapOf(c.columns, c.rows)));
    const std::string here = Joined(Lines(game.Check()));
    // The size is a warning: the checks of the whole level still run.
    EXPECT_NE(here.find("off the map"), std::string::npos) << here.substr(0, 2000);
    if (*c.warning == '\0') {
      EXPECT_EQ(here.find("cells"), std::string::npos) << here;
    } else {
      EXPECT_NE(here.find(c.warning), std::string::npos) << here;
      EXPECT_EQ(here.find("error"), std::string::npos) << here;
    }
    RefuseLargeMaps(true);
    const LevelCheck refused = game.Check();
    RefuseLargeMaps(false);
    const std::string there = Joined(Lines(refused));
    if (*c.warning == '\0') {
      EXPECT_EQ(there, here);
    } else {
      const std::string size = std::to_string(c.columns) + " × " + std::to_string(c.rows);
      EXPECT_NE(there.find("10: error: Не удалось прочитать карту " + std::to_string(c.columns) + "x" +
                           std::to_string(c.rows)),
                std::string::npos)
          << there;
      EXPECT_NE(there.find("(the map is " + size), std::string::npos) << there;
      EXPECT_NE(there.find("a map may have at most 2000000 cells in the browser"), std::string::npos) << there;
      EXPECT_EQ(refused.Count(Diagnostic::ERROR), 1) << there;
    }
  }
}
