// The level file's Russian keywords and script command words, as CP1251
// bytes. They are written in UTF-8 in the source and converted once.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct Keywords {
  // character sections
  std::string hero, friendChar, heroEnd, friendEnd;
  // top level
  std::string cell, cellEnd, item, itemEnd, map, mapEnd, start;
  // inside blocks
  std::string picture, symbol, animation, action, actionEnd, acquire;
  // script commands
  std::string say, silence, lose, walk, wait, blush, kick, jump, change, changeNear, end;
  // the event fired before every step
  std::string tryPass;
  // messages
  std::string errOpen, errMap, errStart, errUnknown, errScript, errItem, errItemAction;
};

const Keywords& Kw();

// Where the first word of a line is read, which decides the keywords it may
// be and whether they are compared in small letters or exactly as written
// (an item block's words, a map's and an action's closing lines are exact:
// "-Действие" does not close an action).
enum class KeywordPlace {
  kSection,  // any line: the character sections
  kTop,      // outside blocks
  kCell,     // a cell block
  kItem,     // an item block
  kMap,      // a map block: its closing line
  kAction,   // an action's body as it is read: its closing line
  kScript,   // an action's lines as they run: the script commands
};

// A word a line may begin with, and what follows it: blank-separated kinds
// of argument, empty for none: "item" (an item of the level), "symbol" (a
// cell's symbol), "picture", "event" (an item or the step's event),
// "number", "text", and the two that name something new: "item-name" (the
// item a block defines) and "cell-symbol" (the symbol of the cell block).
struct KeywordWord {
  const std::string* word;  // CP1251
  const char* arguments;
};

struct KeywordPlaceRule {
  KeywordPlace place;
  const char* name;  // "section", "top", "cell", "item", "map", "action", "script"
  bool foldsCase;
  std::vector<KeywordWord> words;
  // The words of `words` that open a block, with the place inside it.
  std::vector<std::pair<const std::string*, KeywordPlace>> opens;
  // The line that closes the place's block (null where none does).
  const std::string* closer;
};

// Every place with its words, in the order above.
const std::vector<KeywordPlaceRule>& KeywordPlaces();
bool FoldsCase(KeywordPlace place);
// `word` as the place compares it: in small letters where the place folds
// case, else as written.
std::string KeywordOf(const std::string& word, KeywordPlace place);
// Whether `word` is `keyword` (in small letters) by the place's rule,
// without a copy of the word (a map row can be long).
bool IsKeyword(const std::string& word, KeywordPlace place, const std::string& keyword);
