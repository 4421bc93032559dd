// Loading level text written in UTF-8 in a test as the CP1251 file it stands
// for, in a temporary game folder.
#pragma once

#include <string>

#include "level/line_reader.h"
#include "level/load_observer.h"
#include "platform/cp1251.h"
#include "support/test_support.h"
#include "world/world.h"

// UTF-8 test text as CP1251 bytes, with LF turned into CR LF when asked.
inline std::string Level(const std::string& utf8, bool crlf = false) {
  std::string text = Utf8ToCp1251(utf8);
  if (!crlf) return text;
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// A game folder with images/level.txt; loads it into `world` as `character`.
struct LoadedLevel {
  TempDir dir;
  int result = -1;
  SectionState sections;  // closed, as in a fresh game; open after the load as it left it

  LoadedLevel(CWorld& world, const std::string& cp1251, int character,
              LoadObserver* observer = nullptr) {
    dir.Write("images/level.txt", cp1251);
    ScopedChdir in(dir.Path());
    world.SetCharacter(character);
    result = world.LoadLevel(kLevelPath, observer, &sections);
  }
};
