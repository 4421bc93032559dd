// What size of picture each use draws: a map cell, an item in the toolbar,
// a character sprite, the full-screen pictures and the toolbar strip. The
// one table of it, made from the drawing code's own constants, for the
// checker's size warnings and for the studio's new pictures.
#pragma once

#include <string>

enum class PictureUse { CELL, ITEM, SPRITE, SCREEN, TOOLBAR };

struct PictureUseSize {
  PictureUse use;
  const char* name;  // "cell", "item", "sprite", "screen", "toolbar"
  // A picture the game loads by this name has a size of its own (the end
  // picture is half a screen, doubled); null for the rest of the use.
  const char* path;
  int width, height;
};

extern const PictureUseSize kPictureUseSizes[];
extern const int kPictureUseSizeCount;

// The row for a picture of `use` at `windowsPath` (as the game or the level
// writes it: ".\images\end.bmp"; letter case and slashes do not matter).
const PictureUseSize& PictureUseSizeFor(PictureUse use, const std::string& windowsPath);
// The use called `name` ("cell", ...); false for no such use.
bool PictureUseNamed(const std::string& name, PictureUse* use);
// The use of a picture the game loads by its fixed name (a sprite, a
// screen, the toolbar); false for any other path.
bool FixedPictureUse(const std::string& windowsPath, PictureUse* use);
