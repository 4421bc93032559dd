// The template game's pictures: a small garden with a key, a locked door and
// a chest, made of shapes alone so that a new author can read each picture
// as a few lines here. The two characters are drawn in code too (no sheet):
// a figure seen from the front, the side and the back, with two steps each.
#include "recipes.h"

namespace {

// Draws the template game's whole picture set from rectangles, ellipses, polygons and lines.
// Figures come from one routine that combines a Look (colours and clothing) with a Pose (view and
// step). Cells start from the shared meadow or wall and add their object, and the screens reuse
// the finished figures, door and chest. Outlines are mostly made by painting a slightly larger
// shape in kInk first and the coloured one over it, so the order of the calls decides what is
// seen. AddTemplatePictures runs it all and appends the results to the list.
constexpr int kW = 128, kH = 96;
constexpr uint32_t kInk = 0x1a1a22;  // outlines: near black, never pure black

constexpr uint32_t kMeadow = 0x78b84e, kMeadowDark = 0x62a03e, kMeadowLight = 0x9ad06a;
constexpr uint32_t kBrick = 0xa8503a, kBrickDark = 0x7a3424, kMortar = 0xc8b8a0;
constexpr uint32_t kPlank = 0xb07840, kPlankDark = 0x7a4e24;
constexpr uint32_t kGold = 0xf0c030, kGoldDark = 0xb08010;

// ------------------------------------------------------------ the characters

struct Look {
  uint32_t skin, hair, top, topShade, legs, shoes;
  bool dress;  // the friend wears a dress and braids, the hero a cap
  // Read only when dress is false, which is why kFriend can leave it at 0.
  uint32_t cap;
};

constexpr Look kHero = {0xf0c8a0, 0x6a3a1a, 0x3a9a5a, 0x2a7444, 0x34407a, 0x4a2c18, false, 0xe0a020};
constexpr Look kFriend = {0xf4d0b0, 0xc86a20, 0x9a4ab8, 0x76348e, 0xe8d8c0, 0x8a2a4a, true, 0};

enum class View { kFront, kSide, kBack };

struct Pose {
  View view = View::kFront;
  int step = 0;  // 0 standing, 1 and 2 the two walking frames
  bool talking = false;
  bool blushing = false;
};

// With top 46 and bottom 61 the trouser fills rows 46 to 57, the shoe 58 to 60 and the outline row
// 61. The top has no outline because Body is drawn over it.
void Leg(Image& img, int x0, int top, int bottom, const Look& look) {
  img.Rect(x0 - 1, top, x0 + 8, bottom + 1, kInk);
  img.Rect(x0, top, x0 + 7, bottom - 3, look.legs);
  img.Rect(x0, bottom - 3, x0 + 7, bottom, look.shoes);
}

// Must follow the legs, since it hides their upper ends. The dress widens by five pixels on each
// side from shoulder to hem, while the shirt is a plain box with a shaded lower part and a belt.
void Body(Image& img, int left, int right, const Look& look) {
  if (look.dress) {
    img.Polygon({{left + 2, 28}, {right - 2, 28}, {right + 3, 50}, {left - 3, 50}}, kInk);
    img.Polygon({{left + 3, 29}, {right - 3, 29}, {right + 2, 49}, {left - 2, 49}}, look.top);
    img.Rect(left + 4, 44, right - 4, 49, look.topShade);
  } else {
    img.Rect(left - 1, 27, right + 1, 48, kInk);
    img.Rect(left, 28, right, 47, look.top);
    img.Rect(left, 42, right, 47, look.topShade);
    img.Rect(left, 44, right, 46, 0x6a4a2a);  // a belt
  }
}

// The hand is the last four rows, so a smaller bottom shortens the sleeve and the arm looks
// raised.
void Arm(Image& img, int x, int top, int bottom, const Look& look) {
  img.Rect(x - 1, top - 1, x + 6, bottom + 1, kInk);
  img.Rect(x, top, x + 5, bottom - 4, look.top);
  img.Rect(x, bottom - 4, x + 5, bottom, look.skin);
}

// Paints from the skull outwards: face, then hair or cap over its upper part, then eyes and mouth.
// The view decides which parts appear, and the back and side views return early. Talking changes
// the mouth in the front and side views, blushing only the front view.
void Head(Image& img, int cx, const Look& look, const Pose& pose) {
  img.Ellipse(cx, 17, 12, 12, kInk);
  img.Ellipse(cx, 17, 11, 11, look.skin);
  if (look.dress) {
    // Hair over the top of the head, braids down both sides.
    img.Ellipse(cx, 11, 12, 7, look.hair);
    if (pose.view != View::kSide) {
      img.Rect(cx - 14, 12, cx - 9, 32, look.hair);
      img.Rect(cx + 9, 12, cx + 14, 32, look.hair);
      img.Rect(cx - 14, 30, cx - 9, 33, 0x3a8ad8);
      img.Rect(cx + 9, 30, cx + 14, 33, 0x3a8ad8);
    } else {
      // Facing left, the back of the head is on the right, so a single braid hangs there.
      img.Rect(cx + 6, 10, cx + 12, 32, look.hair);
      img.Rect(cx + 6, 30, cx + 12, 33, 0x3a8ad8);
    }
  } else {
    img.Ellipse(cx, 10, 12, 6, look.cap);
    img.Rect(cx - 12, 10, cx + 13, 13, look.cap);
    if (pose.view == View::kFront) img.Rect(cx - 13, 12, cx + 14, 15, Mix(look.cap, kInk, 30));
    // The cap's peak sticks out five pixels past the face towards the left, the way the figure
    // walks. From the back neither peak is drawn.
    if (pose.view == View::kSide) img.Rect(cx - 17, 12, cx, 15, Mix(look.cap, kInk, 30));
    img.Rect(cx - 11, 14, cx - 8, 20, look.hair);
    img.Rect(cx + 8, 14, cx + 11, 20, look.hair);
  }
  if (pose.view == View::kBack) {
    // Hair covers the face, and returning here leaves out the eyes and mouth.
    img.Ellipse(cx, 19, 10, 9, look.hair);
    return;
  }
  if (pose.view == View::kSide) {  // facing left
    img.Rect(cx - 7, 17, cx - 4, 20, 0x202838);
    img.Rect(cx - 13, 21, cx - 10, 23, Mix(look.skin, kInk, 25));
    // The open mouth is two rows high instead of one.
    img.Rect(cx - 9, 26, cx - 5, pose.talking ? 28 : 27, 0x9a3a32);
    return;
  }
  img.Rect(cx - 6, 17, cx - 3, 20, 0x202838);
  img.Rect(cx + 3, 17, cx + 6, 20, 0x202838);
  if (pose.talking)
    img.Rect(cx - 3, 23, cx + 3, 28, 0x7a1e1e);
  else
    img.Rect(cx - 3, 24, cx + 3, 26, 0x9a3a32);
  if (pose.blushing) {
    img.Ellipse(cx - 7, 23, 3, 2, 0xf06a7a);
    img.Ellipse(cx + 7, 23, 3, 2, 0xf06a7a);
  }
}

// Returns a 64 x 64 figure on a clear ground. Legs go first, then body, arms and head, so that
// each part covers the joints of the one before. In the side view a single arm is drawn across the
// body.
Image Figure(const Look& look, const Pose& pose) {
  Image img(64, 64, kClear);
  const int cx = 32;
  if (pose.view == View::kSide) {
    // Seen from the right-hand side walking left: legs apart on the first
    // step, crossing on the second.
    if (pose.step == 1) {
      img.Line(30, 48, 22, 60, 7, kInk);
      img.Line(34, 48, 42, 60, 7, kInk);
      // Both outlines are laid before both fills. The legs overlap at the hip, and finishing one
      // leg at a time would draw the second outline across the first leg. Pens of 7 and 5 pixels
      // leave a border of one.
      img.Line(30, 48, 22, 59, 5, look.legs);
      img.Line(34, 48, 42, 59, 5, look.legs);
      img.Rect(17, 58, 26, 62, look.shoes);
      img.Rect(38, 58, 47, 62, look.shoes);
    } else {
      Leg(img, 28, 46, 61, look);
    }
    Body(img, 24, 40, look);
    // The arm swings forward to x = 24 on the first step and back to 36 otherwise, always from the
    // shoulder at (32, 32).
    img.Line(32, 32, pose.step == 1 ? 24 : 36, 44, 6, kInk);
    img.Line(32, 32, pose.step == 1 ? 24 : 36, 44, 4, look.top);
    Head(img, cx - 1, look, pose);
    return img;
  }
  const int lift = 3;
  // On step 1 the left leg in the picture ends at 58 instead of 61, and on step 2 the right one
  // does. The arm on the opposite side is shortened in the same frame, which gives the walk its
  // swing.
  Leg(img, 23, 46, pose.step == 1 ? 61 - lift : 61, look);
  Leg(img, 34, 46, pose.step == 2 ? 61 - lift : 61, look);
  Body(img, 20, 44, look);
  Arm(img, 14, 30, pose.step == 2 ? 42 : 45, look);
  Arm(img, 45, 30, pose.step == 1 ? 42 : 45, look);
  Head(img, cx, look, pose);
  return img;
}

// names[i] belongs to poses[i], so the name table must follow this order and be at least as long.
// The hero has 8 poses. The friend has 9, with the blushing one at index 7 and the talking one at
// 8.
void AddFigures(const char* const names[], const Look& look, bool friendSet, std::vector<Output>& out) {
  std::vector<Pose> poses = {{View::kFront, 0},
                             {View::kFront, 1},
                             {View::kFront, 2},
                             {View::kSide, 1},
                             {View::kSide, 2},
                             {View::kBack, 1},
                             {View::kBack, 2}};
  if (friendSet) poses.push_back({View::kFront, 0, false, true});
  poses.push_back({View::kFront, 0, true});
  for (size_t i = 0; i < poses.size(); ++i) out.push_back({names[i], Figure(look, poses[i]), 0, true});
}

const char* const kHeroSprites[] = {"tirva", "tirva_f1", "tirva_f2", "tirva_l1",
                                    "tirva_l2", "tirva_b1", "tirva_b2", "tirva1"};
const char* const kFriendSprites[] = {"podruga", "podruga_f1", "podruga_f2",
                                      "podruga_l1", "podruga_l2", "podruga_b1",
                                      "podruga_b2", "podruga_red", "podruga1"};

// ------------------------------------------------------------ the cells

Image Meadow() {
  Image img(kW, kH, kMeadow);
  for (int y = 0; y < kH; y += 2)
    for (int x = 0; x < kW; x += 2) {
      // Noise below 30 darkens about 12 percent of the 2 x 2 blocks, and values above 246 lighten
      // about 3 percent. The seed is fixed, so every cell built on Meadow has the same grass as
      // the plain one.
      const int n = Noise(x, y, 61);
      if (n < 30) img.Rect(x, y, x + 2, y + 2, kMeadowDark);
      else if (n > 246) img.Rect(x, y, x + 2, y + 2, kMeadowLight);
    }
  return img;
}

Image Wall() {
  Image img(kW, kH, kMortar);
  for (int row = 0; row < 6; ++row) {
    // Six rows of 16 fill the 96 pixels. Odd rows move left by half a brick, so the cut bricks at
    // the two edges complete each other when wall cells stand side by side.
    const int y = row * 16, shift = (row % 2) * 16;
    for (int x = -shift; x < kW; x += 32) {
      // The brick is 29 x 13 inside its 32 x 16 place, which leaves three pixels of mortar between
      // neighbours.
      img.Rect(x + 2, y + 2, x + 31, y + 15, kBrick);
      img.Rect(x + 2, y + 12, x + 31, y + 15, kBrickDark);
    }
  }
  return img;
}

Image Doorway(bool open) {
  Image img = Wall();
  img.Rect(30, 8, 98, 96, kInk);
  if (open) {
    img.Rect(34, 12, 94, 96, 0x2a2018);
    img.Rect(34, 84, 94, 96, Meadow().Get(0, 0));
    // The opened leaf is painted over the bricks to the left of the opening, slanted as if seen at
    // an angle.
    img.Polygon({{18, 10}, {34, 12}, {34, 96}, {18, 94}}, kPlank);
    return img;
  }
  // Six planks of ten pixels span 34 to 93. Each is nine wide with a dark last column, and the
  // tenth pixel keeps the ink beneath as a gap.
  for (int x = 34; x < 94; x += 10) {
    img.Rect(x, 12, x + 9, 96, kPlank);
    img.Rect(x + 8, 12, x + 9, 96, kPlankDark);
  }
  img.Rect(34, 26, 94, 31, kPlankDark);
  img.Rect(34, 74, 94, 79, kPlankDark);
  // The padlock.
  img.Ellipse(80, 48, 6, 7, 0x707070);
  // Filling the ring's middle with plank colour makes it look open. The lock's body comes next and
  // hides the lower part of the ring.
  img.Ellipse(80, 48, 3, 4, kPlank);
  img.Rect(72, 50, 89, 64, kInk);
  img.Rect(73, 51, 88, 63, kGold);
  img.Rect(79, 54, 82, 60, kInk);
  return img;
}

// A small key for the ground and the item tile, its bow at (x, y).
void Key(Image& img, int x, int y, int scale) {
  // Measured from the middle of the bow, the key reaches 5 * scale to the left and 16 * scale to
  // the right. With x = 52 and scale 2 it spans columns 42 to 83.
  img.Ellipse(x, y, 5 * scale, 5 * scale, kGoldDark);
  img.Ellipse(x, y, 4 * scale, 4 * scale, kGold);
  img.Ellipse(x, y, 2 * scale, 2 * scale, kGoldDark);
  img.Rect(x + 4 * scale, y - scale, x + 16 * scale, y + scale, kGoldDark);
  img.Rect(x + 12 * scale, y + scale, x + 14 * scale, y + 4 * scale, kGoldDark);
  img.Rect(x + 15 * scale, y + scale, x + 16 * scale, y + 3 * scale, kGoldDark);
}

Image KeyOnGrass() {
  Image img = Meadow();
  img.Ellipse(64, 60, 26, 8, kMeadowDark);
  Key(img, 52, 54, 2);
  img.Line(56, 44, 60, 40, 1, 0xfff8d0);
  return img;
}

Image Doorstep() {
  Image img = Meadow();
  img.Rect(20, 30, 108, 80, 0x8a8a80);
  img.Rect(22, 32, 106, 78, 0xb0b0a4);
  img.Rect(22, 70, 106, 78, 0x9a9a90);
  return img;
}

// The two frames differ in the glint alone, so switching between them makes the chest sparkle
// without moving it.
Image Chest(int frame) {
  Image img = Meadow();
  img.Ellipse(64, 82, 44, 8, kMeadowDark);
  img.Rect(22, 40, 106, 84, kInk);
  img.Rect(24, 42, 104, 82, kPlank);
  img.Rect(24, 42, 104, 56, kPlankDark);
  img.Rect(22, 54, 106, 58, kInk);
  // The straps are drawn after the lid's lower edge so that they run across it, and the lock plate
  // follows on top.
  for (int x : {34, 90}) img.Rect(x, 42, x + 6, 82, kGoldDark);
  img.Rect(58, 52, 70, 66, kGold);
  img.Rect(62, 57, 66, 63, kInk);
  // A glint that moves from one corner of the lid to the other.
  const int gx = frame == 0 ? 36 : 92, gy = frame == 0 ? 36 : 44;
  img.Line(gx - 6, gy, gx + 6, gy, 1, 0xfff8d0);
  img.Line(gx, gy - 6, gx, gy + 6, 1, 0xfff8d0);
  return img;
}

Image KeyTile() {
  Image img(64, 64, 0x4a5a7a);
  img.Rect(2, 2, 62, 62, 0x8aa0c8);
  img.Rect(4, 4, 60, 60, 0xd8e4f4);
  Key(img, 18, 32, 2);
  return img;
}

Image Toolbar() {
  Image img(200, 100, 0x4a5a7a);
  for (int y = 8; y < 100; y += 23) img.Rect(0, y, 200, y + 21, 0x5c6e94);
  img.Rect(0, 0, 200, 6, 0x2a3450);
  img.Rect(0, 2, 200, 3, 0x9ab0d8);
  // 50 divides 200, so the posts keep their spacing when strips are laid side by side.
  for (int x = 0; x < 200; x += 50) img.Rect(x, 6, x + 2, 100, 0x3a4866);
  return img;
}

// ------------------------------------------------------------ the screens

void Sky(Image& img, int bottom, uint32_t top, uint32_t low) {
  // Going by percent, the last row stops just short of the low colour: row 299 of 300 is mixed at
  // 99.
  for (int y = 0; y < bottom; ++y) img.Rect(0, y, img.W(), y + 1, Mix(top, low, y * 100 / bottom));
}

void Hills(Image& img, int top) {
  img.Polygon({{0, top + 30}, {160, top}, {330, top + 24}, {500, top + 4}, {img.W(), top + 20},
               {img.W(), img.H()}, {0, img.H()}},
              kMeadowDark);
  // The darker hills run to the bottom of the picture, so the nearer grass can start lower down
  // without leaving a gap.
  img.Rect(0, top + 60, img.W(), img.H(), kMeadow);
}

Image Poster(const PixelFont& font, const Image& hero, const Image& friendFigure) {
  Image img(640, 480, 0);
  Sky(img, 300, 0x4a78c8, 0xb8d8f0);
  Hills(img, 280);
  Image wall = Doorway(false);
  img.Draw(wall, 440, 250, 1);
  img.Draw(Chest(0), 60, 300, 1);
  // At scale 2 each 64-pixel figure takes 128 pixels. The friend's area starts at 330 and reaches
  // past the door's left edge at 440, so she is drawn after the door to stand in front of it.
  img.Draw(hero, 230, 300, 2);
  img.Draw(friendFigure, 330, 300, 2);
  font.DrawCentred(img, 320, 50, "КЛЮЧ И КЛАД", 6, kGold, kInk);
  font.DrawCentred(img, 320, 120, "НАЙДИ КЛЮЧ, ОТОПРИ ДВЕРЬ", 2, 0xf8f8f0, kInk);
  font.DrawCentred(img, 320, 140, "И ОТКРОЙ СУНДУК!", 2, 0xf8f8f0, kInk);
  font.DrawCentred(img, 320, 450, "НАЖМИ ЛЮБУЮ КЛАВИШУ", 2, 0xfff0b0, kInk);
  return img;
}

// The engine draws its marker on the outline of each box, so the boxes sit
// where the engine expects them: (15, 220)-(121, 330) and (315, 220)-(421, 330).
void ChoiceBox(const PixelFont& font, Image& img, int left, const Image& sprite, const std::string& name,
               const std::string& line) {
  img.Rect(left + 4, 224, left + 103, 327, 0x2a3a5a);
  // The sprite is 64 wide in a fill of 99, so an offset of 22 leaves 18 pixels on its left and 17
  // on its right.
  img.Draw(sprite, left + 22, 248, 1);
  font.DrawOutlined(img, left + 122, 240, name, 3, kGold, kInk);
  font.DrawOutlined(img, left + 122, 276, line, 2, 0xf8f8f0, kInk);
}

Image Choice(const PixelFont& font, const Image& hero, const Image& friendFigure) {
  Image img(640, 480, 0);
  Sky(img, 360, 0x3a5aa0, 0x9ac0e8);
  Hills(img, 350);
  font.DrawCentred(img, 320, 60, "КТО ПОЙДЁТ?", 5, kGold, kInk);
  ChoiceBox(font, img, 15, hero, "ТИРВА", "В КЕПКЕ.");
  ChoiceBox(font, img, 315, friendFigure, "ПОДРУГА", "С КОСИЧКАМИ.");
  font.DrawCentred(img, 320, 420, "← →  ВЫБРАТЬ     ENTER  ИДТИ", 2, 0xfff0b0, kInk);
  return img;
}

Image End(const PixelFont& font) {
  Image img(320, 240, 0);
  Sky(img, 160, 0x203a78, 0x6a8ac8);
  Hills(img, 150);
  // The crop trims the meadow around the chest but keeps its outline and glint. Its width of 96
  // placed at 112 is centred on the 320-pixel screen.
  img.Draw(Chest(1).Crop(16, 30, 96, 60), 112, 150, 1);
  font.DrawCentred(img, 160, 30, "КОНЕЦ", 4, kGold, kInk);
  font.DrawCentred(img, 160, 80, "КЛАД НАЙДЕН!", 2, 0xf8f8f0, kInk);
  return img;
}

}  // namespace

void AddTemplatePictures(const PixelFont& font, std::vector<Output>& out) {
  // The list may already hold pictures, so the figures are found relative to its size on entry.
  const size_t first = out.size();
  AddFigures(kHeroSprites, kHero, false, out);
  AddFigures(kFriendSprites, kFriend, true, out);
  // These are copies because the calls below append to out, which can move its elements and leave
  // references dangling. Offset 8 is the friend's standing picture, right after the hero's 8;
  // adding a hero pose means changing it.
  const Image hero = out[first].image, friendFigure = out[first + 8].image;
  // The remaining fields keep their defaults, so these pictures are not checked for pure black and
  // white as the figures are.
  auto add = [&](const std::string& name, const Image& img) { out.push_back({name, img}); };
  add("meadow", Meadow());
  add("wall", Wall());
  add("door", Doorway(false));
  add("door_open", Doorway(true));
  add("doorstep", Doorstep());
  add("key_on_grass", KeyOnGrass());
  add("chest1", Chest(0));
  add("chest2", Chest(1));
  add("key", KeyTile());
  add("toolbar", Toolbar());
  add("poster", Poster(font, hero, friendFigure));
  add("choice", Choice(font, hero, friendFigure));
  add("end", End(font));
}
