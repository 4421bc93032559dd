// Reading the level file line by line: the word splitter, the two line
// readers and the character sections that keep lines for one character only.
#pragma once

#include <string>
#include <vector>

#include "level/level_file.h"
#include "platform/text_file.h"

using WordList = std::vector<std::string>;

// The character-section markers a line can start with.
enum class SectionMarker { kNone, kHero, kFriend, kHeroEnd, kFriendEnd };

// The marker a line is, by its first word in any letter case; kNone for a
// line without words or with another first word.
SectionMarker MarkerOf(const WordList& words);

// The character a marker names: CHAR_HERO for the hero's two, CHAR_FRIEND
// for the friend's two, -1 for kNone.
int MarkerCharacter(SectionMarker marker);

// Whether a marker opens a section; the other markers close one.
inline bool OpensSection(SectionMarker marker) {
  return marker == SectionMarker::kHero || marker == SectionMarker::kFriend;
}

// What a marker line does to the section state: an opening marker opens its
// character's section in place of any open one, a closing marker closes
// whatever section is open (or none). Sections do not nest.
void ApplyMarker(SectionMarker marker, SectionState& sections);

// Reads the next line of a level file's text: its text ends at its first 0
// byte (the rest of the line is dropped). False only when already at the end.
bool ReadLevelLine(TextFile& text, std::string& line);

// Empties `words` and fills it with the words of `line`: blanks and tabs
// separate words, a double quote at the start of a word groups up to the next
// double quote (or the end of the line).
void SplitWords(WordList& words, const std::string& line);
// Where SplitWords meets a double quote that opens a word and finds none to
// close it on the line (the word then runs to the line's end); npos when
// every quote that opens a word is closed.
size_t UnclosedQuoteAt(const std::string& line);
// Both in one walk, for a line read to be split once: the words of `line`
// go to `words` and the unclosed quote's place is returned. A line that is
// one word whole (a map row, thousands of bytes) is moved into the list
// instead of copied.
size_t SplitWordsTaking(WordList& words, std::string&& line);

// Reads the next line, splits it and applies the character sections (the
// file's section state); the list is empty for an empty or removed line.
void ReadWordLine(WordList& words, LevelFile& file);

// Reads the next line as raw text and applies the character sections; the
// string is empty for a removed line.
void ReadRawLine(std::string& line, LevelFile& file);
