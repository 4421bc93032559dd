// Recipes for the sprites, the item tiles, the toolbar strip and the three
// full-screen pictures (poster, choice, end).
#include <cmath>

#include "recipes.h"

namespace {

// Paints the demo's pictures and appends them to the output list under their file names. Sprites
// and items are sheet pictures doubled in size, the toolbar is pure drawing code, and the three
// screens combine both with text. Screens are painted back to front: sky, stars, water, land, then
// figures and titles, each layer covering the last. Some helpers blend with the pixels already
// there, so their background has to be drawn before them. Scattered details come from Noise with
// fixed seeds, which keeps the result the same on each run.
const char* const kHeroSprites[] = {"tirva", "tirva_f1", "tirva_f2", "tirva_l1",
                                    "tirva_l2", "tirva_b1", "tirva_b2", "tirva1"};
const char* const kFriendSprites[] = {"podruga", "podruga_f1", "podruga_f2",
                                      "podruga_l1", "podruga_l2", "podruga_b1",
                                      "podruga_b2", "podruga_red", "podruga1"};

constexpr uint32_t kInk = 0x101010;

void Gradient(Image& img, int top, int bottom, uint32_t from, uint32_t to) {
  // Each row is one flat colour. The last row stops just short of the end colour: with 250 rows,
  // row 249 is mixed at 99 percent. An empty range never enters the loop, so nothing is divided by
  // zero.
  for (int y = top; y < bottom; ++y) img.Rect(0, y, img.W(), y + 1, Mix(from, to, (y - top) * 100 / (bottom - top)));
}

void Stars(Image& img, int bottom, int count, int seed) {
  for (int i = 0; i < count; ++i) {
    // Noise is at most 255, so dividing by 256 keeps the star inside: on a 640-wide picture the
    // largest x is 637.
    const int x = Noise(i, 0, seed) * img.W() / 256, y = Noise(i, 1, seed) * bottom / 256;
    img.Set(x, y, i % 4 ? 0xd8d8ff : 0xffffe0);
    // Every seventh star gets four dimmer arms; those that fall off the picture are clipped by
    // Set.
    if (i % 7 == 0) {
      img.Set(x + 1, y, 0xb0b0e0);
      img.Set(x - 1, y, 0xb0b0e0);
      img.Set(x, y + 1, 0xb0b0e0);
      img.Set(x, y - 1, 0xb0b0e0);
    }
  }
}

// A lake: horizontal bands with light streaks.
void Lake(Image& img, int top, int bottom, uint32_t from, uint32_t to, uint32_t streak, int seed) {
  Gradient(img, top, bottom, from, to);
  // The number of streaks follows the area: 150 rows of 640 pixels give 160.
  for (int i = 0; i < (bottom - top) * img.W() / 600; ++i) {
    // The offsets keep streaks at least two rows away from both edges of the lake, between top + 2
    // and bottom - 3.
    const int y = top + 2 + Noise(i, 0, seed) * (bottom - top - 4) / 256;
    const int x = Noise(i, 1, seed) * img.W() / 256, len = 4 + Noise(i, 2, seed) % 14;
    // The streak is blended with the water colour at its left end, so it follows the gradient.
    // This needs the Gradient call above to have run.
    img.Rect(x, y, x + len, y + 1, Mix(img.Get(x, y), streak, 45));
  }
}

// A lighthouse of scalable size standing with its foot at (cx, foot).
void Lighthouse(Image& img, int cx, int foot, int height, bool lit) {
  // All sizes derive from the height: 90 gives a tower 22 wide at the foot and 15 at the top, with
  // a lantern 18 high.
  const int wBottom = height / 4, wTop = height / 6;
  const int top = foot - height;
  if (lit) {
    // This is the middle of the lantern, whose height is height / 5, so the beam leaves from the
    // lamp drawn further down.
    const int ly = top - height / 10;
    for (int y = ly - height / 2; y < ly + height / 2; ++y)
      for (int x = 0; x < img.W(); ++x) {
        const int dx = std::abs(x - cx), dy = std::abs(y - ly);
        // Two wedges open to the left and right, starting height / 10 from the axis. At dx = 50 a
        // pixel is lit while dy is below 10. The tint is 20 percent over what is there, so the sky
        // must already be painted, and the tower is drawn afterwards on top.
        if (dx > height / 10 && dy * 5 < dx) img.Set(x, y, Mix(img.Get(x, y), 0xffe27a, 20));
      }
  }
  for (int y = top; y < foot; ++y) {
    const int w = wTop + (wBottom - wTop) * (y - top) / height;
    // The height is cut into five bands, numbered 0 to 4 from the top; the even ones are red, so
    // the tower starts and ends in red.
    const bool red = ((y - top) * 5 / height) % 2 == 0;
    img.Rect(cx - w / 2 - 1, y, cx + w / 2 + 1, y + 1, kInk);
    img.Rect(cx - w / 2, y, cx + w / 2, y + 1, red ? 0xb82a2a : 0xe0dcd4);
    // The right-hand quarter is repainted darker to make the tower look round.
    img.Rect(cx + w / 4, y, cx + w / 2, y + 1, red ? 0x8a2020 : 0xb8b0a4);
  }
  const int lh = height / 5, lw = wTop + 2;
  img.Rect(cx - lw / 2 - 3, top - 2, cx + lw / 2 + 3, top + 1, 0x303030);
  img.Rect(cx - lw / 2 - 1, top - lh - 1, cx + lw / 2 + 1, top - 1, kInk);
  img.Rect(cx - lw / 2, top - lh, cx + lw / 2, top - 1, lit ? 0xffe070 : 0x304050);
  if (lit) img.Ellipse(cx, top - lh / 2, lw / 4 + 1, lh / 4 + 1, 0xfffff0);
  img.Polygon({{cx - lw / 2 - 3, top - lh}, {cx, top - lh - lh * 3 / 4}, {cx + lw / 2 + 3, top - lh}}, 0xa82020);
}

// The order matters: the dark rim lies two rows lower and reaches further out, then the land
// covers its middle, then a lighter patch goes up and to the left.
void Island(Image& img, int cx, int cy, int rx, int ry) {
  img.Ellipse(cx, cy + 2, rx + 4, ry + 2, 0x1a2a40);
  img.Ellipse(cx, cy, rx, ry, 0x2c5a26);
  img.Ellipse(cx - rx / 4, cy - ry / 3, rx / 2, ry / 2, 0x3a7030);
}

// Everything is measured in units of s from the waterline; with s = 2 the hull is 40 pixels wide.
// The fisher's body ends one unit below the hull's upper edge, so the hull has to be painted after
// it to hide the join.
void Boat(Image& img, int cx, int waterline, int s) {
  img.Rect(cx - 2 * s, waterline - 9 * s, cx + 2 * s, waterline - 2 * s, 0x28406a);
  img.Ellipse(cx, waterline - 11 * s, 2 * s, 2 * s, 0xf0c29a);
  img.Ellipse(cx, waterline - 9 * s, 2 * s, s + 1, 0xf0f0f0);
  img.Rect(cx - 3 * s, waterline - 13 * s, cx + 3 * s, waterline - 12 * s, 0x4a3a2a);
  img.Rect(cx + 6 * s, waterline - 12 * s, cx + 6 * s + 2, waterline - 2 * s, 0x4a2a12);
  img.Rect(cx + 5 * s, waterline - 14 * s, cx + 7 * s + 2, waterline - 12 * s, 0xffe070);
  img.Polygon({{cx - 10 * s, waterline - 3 * s}, {cx + 10 * s, waterline - 3 * s}, {cx + 7 * s, waterline + s},
               {cx - 7 * s, waterline + s}},
              0x9a6030);
  img.Rect(cx - 10 * s, waterline - 3 * s, cx + 10 * s, waterline - 2 * s, 0xc08850);
}

void Shore(Image& img, int top) {
  // The outline is written for a 640 x 480 picture, the size both callers use. The left edge is
  // the lowest point, 20 rows below top.
  img.Polygon({{0, top + 20}, {180, top}, {420, top + 14}, {640, top + 4}, {640, 480}, {0, 480}}, 0x2f6a26);
  for (int i = 0; i < 220; ++i) {
    // Some tufts land below the last row: with top = 380, y can reach 503. Clipping drops them.
    const int x = Noise(i, 0, 21) * img.W() / 256, y = top + 24 + Noise(i, 1, 21) * (480 - top) / 256;
    img.Line(x, y, x - 2, y - 5, 1, 0x24521e);
    img.Line(x + 1, y, x + 3, y - 6, 1, 0x4a8a38);
  }
}

void DarkTrees(Image& img, int baseline) {
  for (int i = 0; i < 6; ++i) {
    const int x = i * 26 - 10, h = 60 + Noise(i, 0, 22) % 50;
    // The crowns are 26 pixels apart with a radius of 26, so neighbours overlap into one mass.
    // Each ellipse ends at the baseline whatever its height.
    img.Ellipse(x + 20, baseline - h / 2, 26, h / 2, 0x1a3a1c);
  }
}

// The hero sheet wins when both sheets have the name. A name in neither gives an empty image, and
// drawing that changes nothing.
const Image& Sprite(const ArtSources& art, const std::string& name) {
  return art.hero.Has(name) ? art.hero.Get(name) : art.friendSheet.Get(name);
}

Image Poster(const ArtSources& art) {
  Image img(640, 480, 0);
  Gradient(img, 0, 250, 0x262658, 0xf08a50);
  Stars(img, 120, 40, 30);
  img.Ellipse(500, 250, 44, 44, 0xf8c060);
  img.Ellipse(500, 250, 38, 38, 0xffd880);
  Lake(img, 250, 400, 0x3a4a88, 0x1c2c58, 0xf0a060, 31);
  Island(img, 420, 262, 90, 14);
  Lighthouse(img, 430, 258, 88, false);
  Boat(img, 180, 300, 2);
  DarkTrees(img, 262);
  // The shore's left edge starts at row 400, exactly where the lake stops, so moving one of them
  // means moving the other.
  Shore(img, 380);
  img.Draw(Sprite(art, "tirva"), 210, 330, 3);
  img.Draw(Sprite(art, "podruga"), 320, 330, 3);
  art.font.DrawCentred(img, 320, 34, "МАЯК НА ОЗЕРЕ", 6, 0xffd84a, kInk);
  art.font.DrawCentred(img, 320, 100, "ДЕДУШКА РЫБАЧИТ НА ОЗЕРЕ,", 2, 0xf8f0e0, kInk);
  art.font.DrawCentred(img, 320, 120, "А МАЯК НА ОСТРОВЕ ПОГАС...", 2, 0xf8f0e0, kInk);
  art.font.DrawCentred(img, 320, 450, "НАЖМИ ЛЮБУЮ КЛАВИШУ", 2, 0xfff0b0, kInk);
  return img;
}

// The engine draws the blinking marker on the outline of each box, so the
// boxes' places are fixed: (15, 220)-(121, 330) and (315, 220)-(421, 330).
void ChoicePanel(const ArtSources& art, Image& img, int left, const std::string& sprite,
                 const std::string& name, const std::vector<std::string>& lines) {
  img.Rect(left + 4, 224, left + 103, 327, 0x1c2440);
  // The fill stays a few pixels inside the box outline, leaving room for the marker.
  for (int y = 224; y < 327; ++y) img.Rect(left + 4, y, left + 103, y + 1, Mix(0x3a4a80, 0x6a5a90, (y - 224) * 100 / 103));
  img.Ellipse(left + 53, 320, 40, 6, 0x2a3460);
  img.Draw(Sprite(art, sprite), left + 5, 228, 3);
  art.font.DrawOutlined(img, left + 122, 228, name, 3, 0xffd84a, kInk);
  for (size_t i = 0; i < lines.size(); ++i)
    art.font.DrawOutlined(img, left + 122, 262 + static_cast<int>(i) * 20, lines[i], 2, 0xf8f0e0, kInk);
}

Image Choice(const ArtSources& art) {
  Image img(640, 480, 0);
  Gradient(img, 0, 300, 0x1e2050, 0xc07060);
  Stars(img, 160, 30, 40);
  // The lake reaches under the shore's lowest (left) edge, so no sky shows
  // between them.
  Lake(img, 300, 400, 0x30407a, 0x1c2c58, 0xf0a060, 41);
  Island(img, 560, 352, 50, 7);
  Lighthouse(img, 566, 349, 40, false);
  Shore(img, 372);
  art.font.DrawCentred(img, 320, 60, "КТО ЗАЖЖЁТ МАЯК?", 5, 0xffd84a, kInk);
  art.font.DrawCentred(img, 320, 130, "ВЫБЕРИ ГЕРОЯ", 3, 0xf8f0e0, kInk);
  ChoicePanel(art, img, 15, "tirva", "ТИРВА", {"ВНУК РЫБАКА.", "ЗНАЕТ ТУТ", "КАЖДЫЙ КУСТ."});
  ChoicePanel(art, img, 315, "podruga", "ПОДРУГА", {"ПРИШЛА В ГОСТИ.", "НЕ БОИТСЯ", "ТЕМНОТЫ."});
  art.font.DrawCentred(img, 320, 420, "← →  ВЫБРАТЬ     ENTER  В ПУТЬ!", 2, 0xfff0b0, kInk);
  return img;
}

Image End(const ArtSources& art) {
  Image img(320, 240, 0);
  Gradient(img, 0, 150, 0x080c28, 0x24306a);
  Stars(img, 140, 50, 50);
  img.Ellipse(60, 40, 12, 12, 0xf0f0d0);
  // A second disc, shifted right and up, cuts the moon to a crescent. Its colour is close to the
  // sky behind it: the gradient is at 24 percent on row 37.
  img.Ellipse(65, 37, 11, 11, Mix(0x080c28, 0x24306a, 25));
  Lake(img, 150, 240, 0x1c2c60, 0x0c1430, 0xfff0a0, 51);
  Island(img, 262, 160, 56, 9);
  Lighthouse(img, 266, 156, 90, true);
  for (int y = 162; y < 240; y += 3) {
    // The lamp's reflection is a dash on every third row, widening from 4 pixels at row 162 to 28
    // at row 237. It is mixed with the pixel on the tower's axis, so the lake must exist first.
    const int w = (y - 150) / 3;
    img.Rect(266 - w / 2, y, 266 + w / 2, y + 1, Mix(img.Get(266, y), 0xfff0a0, 50));
  }
  Boat(img, 110, 190, 2);
  img.Draw(Sprite(art, "tirva"), 214, 126, 1);
  img.Draw(Sprite(art, "podruga"), 282, 126, 1);
  art.font.DrawCentred(img, 160, 22, "КОНЕЦ", 4, 0xffd84a, kInk);
  art.font.DrawCentred(img, 160, 62, "МАЯК ГОРИТ,", 2, 0xf8f0e0, kInk);
  art.font.DrawCentred(img, 160, 80, "ДЕДУШКА ДОМА!", 2, 0xf8f0e0, kInk);
  art.font.DrawCentred(img, 160, 222, "СПАСИБО ЗА ИГРУ!", 1, 0xfff0b0, kInk);
  return img;
}

}  // namespace

void AddSprites(const ArtSources& art, std::vector<Output>& out) {
  for (const char* n : kHeroSprites) {
    Image img(64, 64, kClear);
    // The doubled picture leaves its unused pixels clear. They pass the check for pure black and
    // white because kClear is neither, and are written with background 0, the black that the game
    // shows as transparent.
    img.Draw(art.hero.Get(n), 0, 0, 2);
    out.push_back({n, img, 0, true});
  }
  for (const char* n : kFriendSprites) {
    Image img(64, 64, kClear);
    img.Draw(art.friendSheet.Get(n), 0, 0, 2);
    out.push_back({n, img, 0, true});
  }
}

// Item pictures are 64 x 64 tiles: the toolbar's yellow box (74 x 64) then
// frames the selected one on both sides.
void AddItems(const ArtSources& art, std::vector<Output>& out) {
  for (const std::string& n : art.items.Names()) {
    // The tile is opaque, so it is not marked as a sprite. The nested rectangles leave two borders
    // of 2 pixels each around the light middle.
    Image img(64, 64, 0x6a4424);
    img.Rect(2, 2, 62, 62, 0xc8a060);
    img.Rect(4, 4, 60, 60, 0xeedcaa);
    img.Rect(4, 56, 60, 60, 0xd8c490);
    img.Draw(art.items.Get(n), 0, 0, 2);
    out.push_back({n, img, 0});
  }
}

// The strip is tiled every 200 pixels, so the grain repeats with that period.
void AddToolbar(std::vector<Output>& out) {
  Image img(200, 100, 0x8a5a30);
  const uint32_t boards[] = {0x9a6a3a, 0x8e6034, 0xa07040};
  for (int b = 0; b < 3; ++b) {
    // Each board takes 30 rows and a one-row seam, so they start at 8, 39 and 70. The last seam
    // falls on row 100 and is clipped.
    const int top = 8 + b * 31;
    img.Rect(0, top, 200, top + 30, boards[b]);
    for (int line = 0; line < 4; ++line) {
      for (int x = 0; x < 200; ++x) {
        const double phase = x * 2 * 3.14159265 / 200;
        // A grain line makes line + 1 whole waves in 200 pixels, which is what lets its ends meet
        // when the strip repeats. Adding b shifts the waves from board to board.
        const int y = top + 5 + line * 6 + static_cast<int>(std::lround(2 * std::sin(phase * (line + 1) + b)));
        img.Set(x, y, Mix(boards[b], 0x4a2a12, 30));
      }
    }
    img.Rect(0, top + 30, 200, top + 31, 0x3a200c);
    // The nails are half a period apart, so they stay evenly spaced across repeated strips.
    for (int nx : {12, 112}) {
      img.Ellipse(nx, top + 15, 2, 2, 0x303030);
      img.Set(nx - 1, top + 14, 0xa0a0a0);
    }
  }
  img.Rect(0, 0, 200, 8, 0x5a3418);
  img.Rect(0, 1, 200, 2, 0xc09060);
  img.Rect(0, 7, 200, 8, 0x2a1608);
  out.push_back({"toolbar", img, 0});
}

void AddScreens(const ArtSources& art, std::vector<Output>& out) {
  out.push_back({"poster", Poster(art), 0});
  out.push_back({"choice", Choice(art), 0});
  out.push_back({"end", End(art), 0});
}
