// Recipes for the map cells of the demo: every picture is 128 x 96 and
// drawn from a few shapes over a ground texture, so that a colour, a
// position or a size is one number to change here.
#include <cmath>

#include "recipes.h"

namespace {

// Paints the demo's map cells and appends them to the caller's list under fixed names. AddCells
// calls the recipes; a recipe takes a ground from Grass, Sand or Water, or builds on another
// recipe, and paints over it, so later shapes cover earlier ones and the order of calls is the
// order of depth. Scattered details take their places from Noise. Animated cells take a frame from
// 0 to 2, and those over water pass it on to Water.
constexpr int kW = 128, kH = 96;

constexpr uint32_t kGrass = 0x5da040, kGrassDark = 0x4a8a34, kGrassLight = 0x7cbc54;
constexpr uint32_t kSand = 0xd9bf80, kSandDark = 0xc4a868;
constexpr uint32_t kWater = 0x3a78c8, kWaterDeep = 0x3470b8, kWave = 0x8cc0f0;
constexpr uint32_t kOutline = 0x2a1a10;
constexpr uint32_t kWood = 0xb5834a, kWoodDark = 0x8a5a30, kWoodGap = 0x4a2a12;

Image Grass() {
  Image img(kW, kH, kGrass);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const int n = Noise(x, y, 1);
      if (n < 28) img.Set(x, y, kGrassDark);
      else if (n > 240) img.Set(x, y, kGrassLight);
    }
  // Tufts: small "v" strokes scattered in a fixed pattern.
  for (int i = 0; i < 16; ++i) {
    // The ranges keep x in 6 to 121 and y in 6 to 89, so strokes reaching 3 pixels sideways and 6
    // up stay inside the picture.
    const int x = 6 + Noise(i, 0, 7) % 116, y = 6 + Noise(i, 1, 7) % 84;
    img.Line(x, y, x - 2, y - 4, 1, kGrassDark);
    img.Line(x + 1, y, x + 3, y - 5, 1, kGrassDark);
    img.Set(x + 3, y - 6, kGrassLight);
  }
  return img;
}

Image Sand() {
  Image img(kW, kH, kSand);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      if (Noise(x, y, 2) < 40) img.Set(x, y, kSandDark);
  for (int i = 0; i < 9; ++i) {
    const int x = 8 + Noise(i, 0, 3) % 112, y = 8 + Noise(i, 1, 3) % 80;
    img.Ellipse(x, y + 1, 3, 2, 0x8a7a62);
    img.Ellipse(x, y, 3, 2, 0xa89884);
    img.Set(x - 1, y - 1, 0xd0c4b0);
  }
  return img;
}

// Water tiles seamlessly: waves wrap around the cell's edges. Three waves a
// row, a third of a cell apart, move a third of that gap with each of the
// three frames, so the loop flows on without a jump back.
Image Water(int frame) {
  Image img(kW, kH, kWater);
  // Dividing the coordinates makes patches of 4 x 3 pixels. The frame is not an argument, so the
  // patches hold still while the waves move over them.
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      if (Noise(x / 4, y / 3, 4) < 70) img.Set(x, y, kWaterDeep);
  for (int row = 0; row < 4; ++row) {
    const int y0 = 10 + row * 24;
    for (int i = 0; i < 3; ++i) {
      // In row 0 the waves start at 0, 42 and 85, and the frames shift them by 0, 14 and 28; one
      // more shift would be 42, the next wave's place.
      const int x0 = i * kW / 3 + row * 21 + frame * kW / 9;
      for (int t = 0; t < 14; ++t) {
        const int dy = (t - 7) * (t - 7) / 12;
        img.Set((x0 + t) % kW, y0 - 2 + dy, kWave);
      }
    }
  }
  for (int i = 0; i < 6; ++i) {
    const int x = Noise(i, frame, 5) % kW, y = Noise(i, frame + 9, 5) % kH;
    img.Set(x, y, 0xd8ecff);
    img.Set((x + 1) % kW, y, 0xd8ecff);
  }
  return img;
}

// Paints from back to front: trunk, shadow, outline, crown, then the lighter clumps. The outline
// ellipse is 2 pixels larger than the crown, which leaves a rim.
void TreeCrown(Image& img, uint32_t dark, uint32_t mid, uint32_t light) {
  img.Rect(56, 58, 72, 92, 0x6a4424);
  img.Rect(66, 58, 72, 92, 0x4e3018);
  img.Ellipse(64, 92, 14, 3, 0x3f7a2c);
  img.Ellipse(64, 40, 60, 38, kOutline);
  img.Ellipse(64, 40, 58, 36, dark);
  img.Ellipse(44, 34, 24, 20, mid);
  img.Ellipse(84, 30, 24, 20, mid);
  img.Ellipse(64, 22, 26, 16, mid);
  img.Ellipse(40, 26, 10, 7, light);
  img.Ellipse(76, 18, 12, 7, light);
  for (int i = 0; i < 40; ++i) {
    const int x = 14 + Noise(i, 2, 11) % 100, y = 10 + Noise(i, 3, 11) % 60;
    // Testing for the exact mid colour confines the specks to the clumps; the outline, the
    // highlights and the ground keep theirs. So mid must differ from those colours.
    if (img.Get(x, y) == mid) img.Set(x, y, dark);
  }
}

void Apples(Image& img) {
  static const Point kAt[] = {{30, 40}, {52, 52}, {90, 46}, {70, 32}, {104, 34}, {40, 18}};
  for (const Point& p : kAt) {
    img.Ellipse(p.x, p.y, 5, 5, 0x601010);
    img.Ellipse(p.x, p.y, 4, 4, 0xd82a2a);
    img.Set(p.x - 2, p.y - 2, 0xffb0a0);
  }
}

Image Fence() {
  Image img = Grass();
  img.Rect(0, 30, kW, 88, 0x505048);
  for (int row = 0; row < 4; ++row) {
    const int y = 36 + row * 13;
    // Odd rows shift by 12, half a stone. Counting from -1 to 5 fills both edges, for example x 0
    // in an odd row and x 132 in an even one, so Ellipse and Set also get coordinates outside the
    // picture.
    for (int i = -1; i < 6; ++i) {
      const int x = i * 24 + (row % 2) * 12 + 12;
      img.Ellipse(x, y, 11, 6, 0x7a7a72);
      img.Ellipse(x - 1, y - 1, 10, 5, 0x9a9a92);
      img.Set(x - 5, y - 3, 0xc0c0b8);
    }
  }
  img.Rect(0, 26, kW, 32, 0x6e6e66);
  img.Rect(0, 26, kW, 27, 0xb8b8b0);
  img.Rect(0, 88, kW, 91, 0x3f6e2c);
  return img;
}

Image House() {
  Image img = Grass();
  img.Rect(12, 40, 116, 92, 0x5a3418);
  for (int y = 42; y < 90; y += 8) {
    img.Rect(14, y, 114, y + 7, 0xa8703e);
    img.Rect(14, y + 6, 114, y + 7, 0x7a4a24);
  }
  // The chimney comes before the roof so that the slope covers its foot.
  img.Rect(90, 8, 102, 30, 0x7a3a2a);
  img.Rect(88, 6, 104, 10, 0x5a2a1a);
  img.Polygon({{2, 46}, {64, 6}, {126, 46}}, 0x6a1a12);
  img.Polygon({{8, 44}, {64, 10}, {120, 44}}, 0xb83a2a);
  // The roof widens by 56 pixels a side over 34 rows, about 11.5 for 7 rows, so lines growing by
  // 11 end just inside it.
  for (int i = 1; i < 5; ++i) img.Line(64 - i * 11, 10 + i * 7, 64 + i * 11, 10 + i * 7, 1, 0x8a2a1a);
  img.Rect(46, 52, 82, 80, 0xe8d8b0);
  img.Rect(50, 56, 78, 76, 0x2a3a5a);
  img.Rect(63, 56, 65, 76, 0xe8d8b0);
  img.Rect(50, 65, 78, 67, 0xe8d8b0);
  img.Rect(52, 58, 56, 62, 0x4a6a9a);
  return img;
}

// The shed is three cells wide: a left wall, the door and a right wall.
Image ShedWall(bool postLeft, bool postRight) {
  Image img = Grass();
  img.Rect(0, 16, kW, 90, kWoodGap);
  for (int x = 0; x < kW; x += 12) {
    img.Rect(x + 1, 18, x + 12, 90, (x / 12) % 2 ? kWoodDark : 0x9a6a3a);
    img.Set(x + 5, 30, kWoodGap);
    img.Set(x + 5, 80, kWoodGap);
  }
  img.Rect(0, 0, kW, 20, 0x4a1c14);
  img.Rect(0, 2, kW, 18, 0x7a2e22);
  for (int x = 0; x < kW; x += 16) img.Rect(x, 2, x + 2, 18, 0x5e2218);
  img.Rect(0, 18, kW, 22, 0x3a140e);
  // A post closes an outer end; the inner sides stay bare so that the three cells read as one
  // building.
  if (postLeft) img.Rect(0, 0, 8, 92, 0x5a3418);
  if (postRight) img.Rect(120, 0, 128, 92, 0x5a3418);
  img.Rect(0, 88, kW, 92, 0x3f6e2c);
  return img;
}

// The closed door returns early, since the dark inside and the swung leaf belong to the open
// kinds. A kind other than 0 and 1 gets the empty shed.
Image ShedDoor(int kind) {  // 0 closed, 1 open with planks, 2 open and empty
  Image img = ShedWall(false, false);
  img.Rect(34, 26, 94, 90, kWoodGap);
  if (kind == 0) {
    for (int x = 36; x < 92; x += 8) img.Rect(x, 28, x + 7, 90, 0x7a4a24);
    img.Line(38, 84, 88, 32, 4, 0x5a3418);
    img.Rect(36, 32, 92, 37, 0x5a3418);
    img.Rect(36, 78, 92, 83, 0x5a3418);
    img.Rect(80, 54, 90, 66, 0x302010);
    img.Rect(81, 58, 89, 66, 0xe8b830);
    img.Rect(83, 52, 87, 58, 0x808080);
    return img;
  }
  img.Rect(36, 28, 92, 90, 0x1c140c);
  img.Rect(36, 80, 92, 90, 0x2a2016);
  // The door leaf swung open to the left, seen edge on.
  img.Polygon({{22, 24}, {36, 28}, {36, 90}, {22, 94}}, 0x7a4a24);
  img.Line(22, 24, 22, 94, 1, kWoodGap);
  if (kind == 1) {
    for (int i = 0; i < 4; ++i) {
      const int x = 46 + i * 11;
      img.Polygon({{x, 88}, {x + 8, 88}, {x + 16, 34}, {x + 9, 34}}, i % 2 ? 0xd8a868 : 0xc89050);
      img.Line(x + 1, 88, x + 9, 34, 1, 0x8a5a30);
    }
  } else {
    img.Line(38, 30, 56, 44, 1, 0x9a9a9a);
    img.Line(38, 42, 52, 30, 1, 0x9a9a9a);
    img.Line(40, 36, 48, 36, 1, 0x9a9a9a);
    img.Line(44, 32, 44, 42, 1, 0x9a9a9a);
  }
  return img;
}

// Draws from left to the right edge at fixed heights, so the bank's deck, starting at 96, meets
// the bridge's, starting at 0. The long rails come last and cover the board ends.
void Deck(Image& img, int left) {
  img.Rect(left, 74, kW, 79, 0x2a5a98);
  img.Rect(left, 28, kW, 74, kWoodGap);
  for (int x = left; x < kW; x += 10) {
    img.Rect(x + 1, 32, x + 10, 70, (x / 10) % 2 ? kWood : 0xa5733a);
    img.Set(x + 5, 36, kWoodGap);
    img.Set(x + 5, 65, kWoodGap);
  }
  img.Rect(left, 28, kW, 33, 0x7a5028);
  img.Rect(left, 69, kW, 74, 0x7a5028);
}

Image Bridge(int frame) {
  Image img = Water(frame);
  Deck(img, 0);
  return img;
}

Image Bank(bool withDeck) {
  Image img = Sand();
  // The deck goes under the posts, which stand across both its rails and are there without it too.
  if (withDeck) Deck(img, 96);
  for (int y : {22, 66}) {
    img.Rect(104, y, 114, y + 22, 0x4a2a12);
    img.Rect(105, y, 112, y + 20, 0x8a5a30);
    img.Ellipse(109, y, 5, 2, 0xb5834a);
  }
  return img;
}

// The lighthouse stands on two cells: the tower with its door below, the
// lantern above. Both halves share the tower's width where they meet.
void Stripes(Image& img, int yTop, int yBottom, int wTop, int wBottom, int phase) {
  for (int y = yTop; y < yBottom; ++y) {
    // An empty range skips the loop, so the divisor is above zero here. With widths 48 and 60 over
    // 92 rows, row 46 is 48 + 12 * 46 / 92 = 54 wide.
    const int w = wTop + (wBottom - wTop) * (y - yTop) / (yBottom - yTop);
    // Bands are 24 rows tall. Phase 4 in Lantern makes rows 92 to 95 red, since 96 / 24 = 4 is
    // even, which meets the red that starts the base at row 0.
    const bool red = ((y + phase) / 24) % 2 == 0;
    const uint32_t c = red ? 0xc83030 : 0xf0ece4, shade = red ? 0x962222 : 0xc8c0b4;
    img.Rect(64 - w / 2 - 2, y, 64 - w / 2, y + 1, kOutline);
    img.Rect(64 - w / 2, y, 64 + w / 2 - w / 5, y + 1, c);
    img.Rect(64 + w / 2 - w / 5, y, 64 + w / 2, y + 1, shade);
    img.Rect(64 + w / 2, y, 64 + w / 2 + 2, y + 1, kOutline);
  }
}

Image LighthouseBase() {
  Image img = Grass();
  img.Ellipse(64, 90, 40, 6, 0x3f6e2c);
  Stripes(img, 0, 92, 48, 60, 0);
  img.Rect(52, 58, 76, 92, kOutline);
  img.Rect(54, 60, 74, 92, 0x5a3418);
  img.Ellipse(64, 60, 10, 6, 0x5a3418);
  img.Rect(70, 74, 72, 78, 0xe8b830);
  img.Rect(58, 20, 70, 34, kOutline);
  img.Rect(60, 22, 68, 32, 0x2a3a5a);
  img.Rect(30, 90, 98, 94, 0x808078);
  return img;
}

Image Lantern(int frame, bool lit) {
  Image img = Water(frame);
  if (lit) {
    const uint32_t beam = 0xfff0a0;
    // A narrower beam in the middle frame makes the light pulse.
    const int spread = frame == 1 ? 10 : 16;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const int dy = y - 34, dx = x < 64 ? 64 - x : x - 64;
        // A wedge opens from row 34 to both sides: with spread 16 it holds rows less than 16 away
        // at dx 64 and less than 8 at dx 32. The lamp room takes up the columns to dx 20. Mixing
        // with the pixel below keeps the waves visible.
        if (dx > 20 && std::abs(dy) * 64 < spread * dx) img.Set(x, y, Mix(img.Get(x, y), beam, 55));
      }
  }
  Stripes(img, 58, 96, 44, 48, 4);
  img.Rect(26, 52, 102, 58, kOutline);
  img.Rect(28, 53, 100, 57, 0x404040);
  for (int x = 30; x < 100; x += 8) img.Rect(x, 44, x + 2, 53, 0x303030);
  img.Rect(28, 44, 100, 46, 0x303030);
  img.Rect(42, 20, 86, 52, kOutline);
  img.Rect(44, 22, 84, 50, lit ? 0xffe070 : 0x304050);
  if (lit) img.Ellipse(64, 36, 10, 10, 0xfffff0);
  for (int x = 54; x < 84; x += 10) img.Rect(x, 22, x + 2, 50, 0x202020);
  img.Polygon({{38, 22}, {64, 2}, {90, 22}}, 0xa82020);
  img.Polygon({{64, 2}, {90, 22}, {70, 22}}, 0x801818);
  img.Ellipse(64, 3, 3, 3, 0x303030);
  return img;
}

Image Flag(int frame) {
  Image img = Grass();
  img.Ellipse(32, 92, 10, 3, 0x3f6e2c);
  img.Rect(29, 6, 35, 92, 0x404040);
  img.Rect(30, 6, 33, 92, 0xb0b0b0);
  img.Ellipse(32, 6, 4, 4, 0xe8b830);
  for (int x = 35; x < 100; ++x) {
    // 2.1 is close to a third of a full turn, 2.094, so three frames close the loop; subtracting
    // it moves the wave away from the pole.
    const int off = static_cast<int>(std::lround(4 * std::sin((x - 35) / 9.0 - frame * 2.1)));
    // The lower edge rises by 1 for 8 columns, so the cloth is 32 high at the pole and 24 at the
    // tip.
    const int t = 12 + off, b = 44 + off - (x - 35) / 8;
    img.Rect(x, t, x + 1, b, 0xd83030);
    img.Rect(x, t + (b - t) / 3, x + 1, t + 2 * (b - t) / 3, 0xf0d040);
    img.Set(x, t - 1, 0x601010);
    img.Set(x, b, 0x601010);
  }
  return img;
}

Image Sign() {
  Image img = Grass();
  img.Rect(58, 40, 70, 92, 0x4a2a12);
  img.Rect(60, 40, 68, 92, 0x8a5a30);
  img.Rect(24, 12, 104, 52, 0x4a2a12);
  img.Rect(26, 14, 102, 50, 0xd8b070);
  img.Rect(26, 46, 102, 50, 0xb08850);
  for (int y = 20; y < 44; y += 7) {
    int x = 32;
    for (int w = 0; w < 6; ++w) {
      const int len = 4 + Noise(w, y, 12) % 9;
      // A word that would pass 96 ends the row, which keeps a margin inside the board and leaves
      // the rows uneven.
      if (x + len > 96) break;
      img.Rect(x, y, x + len, y + 2, 0x3a2414);
      x += len + 3;
    }
  }
  return img;
}

Image Flowers() {
  Image img = Grass();
  for (int i = 0; i < 12; ++i) {
    const int x = 10 + Noise(i, 4, 13) % 108, y = 10 + Noise(i, 5, 13) % 78;
    if (i % 3 == 0) {
      img.Ellipse(x, y, 3, 3, 0x4a60d8);
      img.Set(x, y, 0xf0f0ff);
      continue;
    }
    for (int k = 0; k < 6; ++k) {
      const double a = k * 3.14159 / 3;
      img.Ellipse(x + static_cast<int>(4 * std::cos(a)), y + static_cast<int>(3 * std::sin(a)), 2, 2, 0xf8f8f0);
    }
    img.Ellipse(x, y, 2, 2, 0xf0c020);
  }
  return img;
}

Image Boat(int frame) {
  Image img = Water(frame);
  const int b = frame % 2;  // the boat bobs on the waves
  // b is 0, 1, 0 over the frames, and every shape from here on adds it to y; one without it would
  // slide against the boat.
  img.Ellipse(64, 82 + b, 52, 5, 0x2a5a98);
  // Grandfather: hat, face, white beard, a blue coat.
  img.Rect(52, 44 + b, 76, 70 + b, 0x28406a);
  img.Ellipse(64, 36 + b, 10, 10, 0xf0c29a);
  img.Ellipse(64, 44 + b, 9, 7, 0xf0f0f0);
  img.Rect(58, 33 + b, 61, 36 + b, 0x202020);
  img.Rect(67, 33 + b, 70, 36 + b, 0x202020);
  img.Rect(50, 26 + b, 78, 30 + b, 0x4a3a2a);
  img.Rect(55, 16 + b, 73, 27 + b, 0x5a4a34);
  // The lantern on its pole at the bow.
  img.Rect(98, 30 + b, 100, 64 + b, 0x4a2a12);
  img.Rect(94, 22 + b, 104, 32 + b, 0x303030);
  img.Rect(96, 24 + b, 102, 30 + b, 0xffe070);
  // The hull comes after the figure and the pole, hiding their lower ends, and before the oar.
  img.Polygon({{14, 60 + b}, {114, 60 + b}, {100, 82 + b}, {28, 82 + b}}, 0x4a2a12);
  img.Polygon({{18, 62 + b}, {110, 62 + b}, {98, 80 + b}, {30, 80 + b}}, 0x9a6030);
  img.Rect(18, 62 + b, 110, 66 + b, 0xc08850);
  img.Line(20, 50 + b, 44, 72 + b, 2, 0x6a4424);  // an oar
  return img;
}

}  // namespace

void AddCells(std::vector<Output>& out) {
  auto add = [&](const std::string& name, const Image& img) { out.push_back({name, img}); };
  add("grass", Grass());
  add("path", Sand());
  add("fence", Fence());
  Image tree = Grass();
  TreeCrown(tree, 0x23621f, 0x2f7a2a, 0x4a9a38);
  add("tree", tree);
  Image apple = Grass();
  TreeCrown(apple, 0x2c7424, 0x3a8a30, 0x5aaa40);
  Apples(apple);
  // Added before the key is painted on the same image; the other way round both cells would show
  // it.
  add("appletree", apple);
  // The key hangs from a low branch on a string, with a glint.

  apple.Line(24, 52, 24, 62, 1, 0x303030);
  apple.Ellipse(24, 67, 6, 6, 0x6a4a10);
  apple.Ellipse(24, 67, 5, 5, 0xe8b830);
  // The hole repeats the value of kGrass, so changing that colour means changing this one too.
  apple.Ellipse(24, 67, 2, 2, 0x5da040);
  apple.Rect(22, 72, 26, 90, 0x6a4a10);
  apple.Rect(23, 72, 25, 89, 0xe8b830);
  apple.Rect(25, 82, 30, 85, 0xe8b830);
  apple.Rect(25, 86, 29, 89, 0xe8b830);
  apple.Line(32, 60, 38, 54, 1, 0xfffff0);
  apple.Line(32, 54, 38, 60, 1, 0xfffff0);
  add("appletree_key", apple);
  add("house", House());
  add("shed_left", ShedWall(true, false));
  add("shed_right", ShedWall(false, true));
  add("shed_door", ShedDoor(0));
  add("shed_open", ShedDoor(1));
  add("shed_empty", ShedDoor(2));
  for (int f = 0; f < 3; ++f) {
    const std::string n = std::to_string(f + 1);
    add("water" + n, Water(f));
    add("bridge" + n, Bridge(f));
    add("lamp_dark" + n, Lantern(f, false));
    add("lamp_lit" + n, Lantern(f, true));
    add("flag" + n, Flag(f));
    add("boat" + n, Boat(f));
  }
  add("bank", Bank(false));
  add("bank_bridge", Bank(true));
  add("lighthouse", LighthouseBase());
  add("sign", Sign());
  add("flowers", Flowers());
}
