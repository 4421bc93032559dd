// The demo's pictures: each recipe adds named images to the list that
// main() writes as bitmaps.
#pragma once

#include <string>
#include <vector>

#include "image.h"
#include "sheet.h"
#include "text.h"

struct Output {
  std::string name;  // file name without ".bmp"
  Image image;
  uint32_t background = 0;  // written where the image has no pixel
  // Sprites: the game takes pure black and pure white as transparent, so
  // no drawn pixel may have either colour.
  bool sprite = false;
};

// The art sources read from the art folder.
struct ArtSources {
  Sheet hero, friendSheet, items;
  PixelFont font;
};

void AddCells(std::vector<Output>& out);
void AddSprites(const ArtSources& art, std::vector<Output>& out);
void AddItems(const ArtSources& art, std::vector<Output>& out);
void AddToolbar(std::vector<Output>& out);
void AddScreens(const ArtSources& art, std::vector<Output>& out);

// The template game's own pictures (characters, cells, item, toolbar and
// screens), drawn with the given font for the screens' titles.
void AddTemplatePictures(const PixelFont& font, std::vector<Output>& out);
