// The sizes the game draws each kind of picture at, taken from the drawing
// code's constants so that the table cannot drift from what is drawn.
#include "render/picture_sizes.h"

#include "platform/cp1251.h"
#include "render/camera.h"
#include "render/play_field.h"
#include "render/screens.h"
#include "render/sprite_bank.h"
#include "world/world.h"

// Both lookups below scan this table from the top. Each use has a row with a null path, which
// answers for pictures without a size of their own. A row with a path overrides it for that one
// picture and must repeat the use's name.
const PictureUseSize kPictureUseSizes[] = {
    {PictureUse::CELL, "cell", nullptr, kCellWidth, kCellHeight},
    {PictureUse::ITEM, "item", nullptr, kItemSide, kItemSide},
    {PictureUse::SPRITE, "sprite", nullptr, kSpriteSide, kSpriteSide},
    {PictureUse::SCREEN, "screen", nullptr, kCanvasWidth, kCanvasHeight},
    // Doubled to the screen's 640 x 480 (screens.cpp).
    {PictureUse::SCREEN, "screen", kEndPath, kCanvasWidth / 2, kCanvasHeight / 2},
    {PictureUse::TOOLBAR, "toolbar", nullptr, kToolbarTileWidth, kToolbarTileHeight},
};
// The header declares the array without a bound, so other files cannot take its sizeof and need
// this count.
const int kPictureUseSizeCount = static_cast<int>(sizeof kPictureUseSizes / sizeof kPictureUseSizes[0]);

namespace {

// ".\images\End.BMP" and "images/end.bmp" name the same picture.
std::string Comparable(const std::string& path) {
  std::string s = Cp1251Lower(path);
  // Slashes are unified first so that one prefix test catches both spellings: ".\.\a.bmp" ends as
  // "a.bmp". A "./" further inside the path stays.
  for (char& c : s)
    if (c == '\\') c = '/';
  while (s.compare(0, 2, "./") == 0) s.erase(0, 2);
  return s;
}

}  // namespace

const PictureUseSize& PictureUseSizeFor(PictureUse use, const std::string& windowsPath) {
  const std::string wanted = Comparable(windowsPath);
  const PictureUseSize* general = &kPictureUseSizes[0];
  for (int i = 0; i < kPictureUseSizeCount; ++i) {
    const PictureUseSize& row = kPictureUseSizes[i];
    if (row.use != use) continue;
    // The scan goes on after a general row, since a row for the exact path may follow: end.bmp as
    // SCREEN passes 640 x 480 and returns 320 x 240.
    if (row.path == nullptr) general = &row;
    else if (Comparable(row.path) == wanted) return row;
  }
  return *general;
}

bool PictureUseNamed(const std::string& name, PictureUse* use) {
  // "screen" stands in two rows, but both carry the same use, so the first match is enough.
  for (int i = 0; i < kPictureUseSizeCount; ++i)
    if (name == kPictureUseSizes[i].name) {
      *use = kPictureUseSizes[i].use;
      return true;
    }
  return false;
}

bool FixedPictureUse(const std::string& windowsPath, PictureUse* use) {
  const std::string wanted = Comparable(windowsPath);
  // The comma expression stores the use, then returns true; without a match `*use` keeps its old
  // value.
  for (const char* path : kSpritePaths)
    if (Comparable(path) == wanted) return *use = PictureUse::SPRITE, true;
  for (const char* path : {kPosterPath, kChoicePath, kEndPath})
    if (Comparable(path) == wanted) return *use = PictureUse::SCREEN, true;
  if (Comparable(kToolbarPath) == wanted) return *use = PictureUse::TOOLBAR, true;
  return false;
}
