// What each word of the level language means, in English and Russian: one
// entry per keyword, closing line, character marker, script command and the
// "попытка пройти" trigger, with its arguments, where it may stand and one
// line of a level as an example. The studio shows these on hover and beside
// each completion; `tirva --explain WORD` prints one.
//
// Each entry also lists the English words an author may type for it
// ("cell" for "клетка"): completion offers the word for them and the
// checker names it where one stands instead.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "level/level_words.h"
#include "level/messages.h"

#define TIRVA_WORD_MESSAGES(M)                                                              \
  M(kExplainArguments, "explain.arguments", "Arguments: {1}", "Аргументы: {1}")            \
  M(kExplainWhere, "explain.where", "Where: {1}", "Где: {1}")                                \
  M(kExplainExample, "explain.example", "Example: {1}", "Пример: {1}")                       \
  M(kExplainUnknown, "explain.unknown", "{1} is no word of the level language",             \
    "{1} — не слово языка уровня")                                                          \
  M(kExplainNearest, "explain.nearest", "the nearest: {1}", "ближайшие: {1}")                \
  M(kExplainNone, "explain.none", "nothing is near it; docs/levels.md lists every word",     \
    "близких слов нет; все они перечислены в docs/levels.md")
TIRVA_WORD_MESSAGES(TIRVA_MESSAGE)
MessageList WordMessages();

struct WordDescription {
  const char* word;     // UTF-8, as a level writes it ("клетка")
  const char* english;  // the English words for it, blank-separated ("cell")
  Message what;         // what it does
  Message arguments;    // what follows it on its line
  Message where;        // where it may stand
  const char* example;  // one line of a level, UTF-8
};

// Every word, in the order of the language's description: top-level
// blocks, their lines, the script commands, the markers.
const WordDescription* WordDescriptionsBegin();
const WordDescription* WordDescriptionsEnd();

// The entry for a word of the level (UTF-8, any letter case) or one of
// its English words; null for none.
const WordDescription* DescribeWord(std::string_view utf8);
// The words (UTF-8) nearest to `utf8` by edit distance, nearest first, at
// most `count` of them and none farther than a third of the word's length
// (rounded up) or 2, whichever is more.
std::vector<std::string> NearestWords(std::string_view utf8, size_t count);

// What --explain prints for an entry: the word and its English words, then
// what it does, its arguments, where it stands and the example.
std::string ExplainText(const WordDescription& d, Language language);
// Every entry as JSON for the studio: [{"word","english","what",
// "arguments","where","example"}, ...] in `language`.
std::string WordDescriptionsJson(Language language);
