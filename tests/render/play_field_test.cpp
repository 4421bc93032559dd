// The play field at 1024 x 768 with solid and patterned fixture pictures:
// the frame's life cycle, camera and walk slide, the map and its animation,
// the toolbar strip, the selection box, the caption and the inventory.
#include <gtest/gtest.h>

#include "render/camera.h"
#include "render/play_field.h"
#include "render/render_fixture.h"

namespace {

constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kBlue = 0x0000FF;

class PlayField : public testing::Test {
 protected:
  PlayField() {
    SetUpPlay(world);
    surface.font = std::make_shared<RecordingFont>(100, 16);
  }
  const Frame& Draw(int w = 1024, int h = 768) {
    world.Draw(surface, w, h);
    return surface.frame;
  }
  CWorld world;
  DrawSurface surface;
};

TEST_F(PlayField, FrameIsTheClientSizeReusedAndClearedEveryCall) {
  world.m_cells.push_back(CellKind('a', {SolidPicture(128, 96, kRed)}));
  world.m_map = {"aaaaaaaaaa", "aaaaaaaaaa", "aaaaaaaaaa", "aaaaaaaaaa"};
  Draw();
  ASSERT_EQ(surface.frame.Width(), 1024);
  ASSERT_EQ(surface.frame.Height(), 768);
  const uint32_t* pixels = surface.frame.Pixels();
  EXPECT_GT(BoxOf(surface.frame, kRed).count, 0);

  // Nothing of the earlier frame survives: with the map gone only black and
  // the selection box remain.
  world.m_map.clear();
  Draw();
  EXPECT_EQ(surface.frame.Pixels(), pixels);  // same size, same buffer
  EXPECT_EQ(BoxOf(surface.frame, kRed).count, 0);
  EXPECT_EQ(BoxOf(surface.frame, kBlack).count + BoxOf(surface.frame, kYellow).count, 1024 * 768);

  // A zero-sized client area draws nothing at all.
  Draw(0, 768);
  EXPECT_TRUE(surface.frame.Empty());
  Draw(-3, -3);
  EXPECT_TRUE(surface.frame.Empty());
  Draw(640, 480);
  EXPECT_EQ(surface.frame.Width(), 640);
}

TEST_F(PlayField, MapCellZeroAndThePlayerCellLandWhereTheCameraPutsThem) {
  world.m_cells.push_back(CellKind('a', {SolidPicture(128, 96, kRed)}));
  world.m_cells.push_back(CellKind('b', {SolidPicture(128, 96, kBlue)}));
  world.m_map = {"a", "", "", "...b"};
  const Frame& frame = Draw();
  EXPECT_EQ(BoxOf(frame, kRed), (PixelBox{64, 48, 192, 144, 128 * 96}));
  EXPECT_EQ(BoxOf(frame, kBlue), (PixelBox{448, 336, 576, 432, 128 * 96}));
}

struct CameraCase {
  int x, y, state, counter, dx, dy;
  long long deltaX, deltaY;  // the walk's slide from the idle origin
};

TEST(Camera, OriginAndWalkSlide) {
  const CameraCase cases[] = {
      {3, 3, STATE_IDLE, 0, 1, 0, 0, 0},
      {3, 3, STATE_WALK, 256, 1, 0, 0, 0},
      {3, 3, STATE_WALK, 224, 1, 0, 16, 0},
      {3, 3, STATE_WALK, 128, 1, 0, 64, 0},
      {3, 3, STATE_WALK, 0, 1, 0, 128, 0},
      {3, 3, STATE_WALK, -32, 1, 0, 128, 0},
      {3, 3, STATE_WALK, -64, 1, 0, 128, 0},
      {3, 3, STATE_WALK, 224, 0, -1, 0, -12},
      {3, 3, STATE_WALK, 224, -1, 0, -16, 0},
      {3, 3, STATE_WALK, 32, 0, 1, 0, 84},
      {3, 3, STATE_WALK, 32, -1, 1, -112, 84},
      // Multiplying before dividing: 56 * 96 / 256 = 21, where 56 / 256 * 96 would be 0.
      {3, 3, STATE_WALK, 200, 0, 1, 0, 21},
      {3, 3, STATE_WALK, 200, 0, -1, 0, -21},  // truncation toward zero
      {3, 3, STATE_JUMP, 3, 1, 0, 0, 0},        // only a walk slides
      {-2000000000, 2000000000, STATE_IDLE, 0, 0, 0, 0, 0},
  };
  for (const CameraCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.state << " counter " << c.counter << " facing " << c.dx
                                    << "," << c.dy);
    CWorld world;
    SetUpPlay(world);
    world.m_x = c.x;
    world.m_y = c.y;
    world.m_state = c.state;
    world.m_counter = c.counter;
    world.m_dx = c.dx;
    world.m_dy = c.dy;
    const Camera camera = ComputeCamera(world, 1024, 768);
    EXPECT_EQ(camera.cellX, 448);
    EXPECT_EQ(camera.cellY, 336);
    EXPECT_EQ(camera.originX, c.x * 128LL - 448 + c.deltaX);
    EXPECT_EQ(camera.originY, c.y * 96LL - 336 + c.deltaY);
  }
  CWorld world;
  SetUpPlay(world);
  EXPECT_EQ(ComputeCamera(world, 1024, 768).originX, -64);
  EXPECT_EQ(ComputeCamera(world, 1024, 768).originY, -48);
  EXPECT_EQ(ComputeCamera(world, 1023, 767).cellX, 447);
  EXPECT_EQ(ComputeCamera(world, 1023, 767).cellY, 335);
  EXPECT_EQ(ComputeCamera(world, 100, 50).cellX, -14);  // truncation toward zero
  EXPECT_EQ(ComputeCamera(world, 100, 50).cellY, -23);
}

struct ViewCase {
  int x, y, state, counter, dx, dy, w, h;
};

// Every pixel above the strip against the map as the camera sees it: cells
// of several patterned kinds, rows of different lengths, views at the map's
// corners, inside it and beyond it.
TEST_F(PlayField, MapMatchesTheCameraEverywhereAboveTheStrip) {
  for (int tag = 1; tag <= 15; ++tag)
    world.m_cells.push_back(CellKind(static_cast<unsigned char>('A' + tag - 1), {PatternPicture(128, 96, tag)}));
  auto kindAt = [](int r, int k) { return (r * 7 + k) % 15; };
  for (int r = 0; r < 20; ++r) {
    std::string row;
    for (int k = 0; k < 20 - r % 4; ++k) row += static_cast<char>('A' + kindAt(r, k));
    world.m_map.push_back(row);
  }
  const ViewCase cases[] = {
      {3, 3, STATE_IDLE, 0, 0, 0, 1024, 768},     {0, 0, STATE_IDLE, 0, 0, 0, 1024, 768},
      {10, 7, STATE_WALK, 224, 1, 0, 1024, 768},  {10, 7, STATE_WALK, 160, 0, -1, 1024, 768},
      {19, 19, STATE_WALK, -32, 0, 1, 1023, 767}, {-5, -4, STATE_IDLE, 0, 0, 0, 1024, 768},
      {30, 3, STATE_IDLE, 0, 0, 0, 1024, 768},    {12, 9, STATE_WALK, 96, -1, 0, 300, 250},
  };
  for (const ViewCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "at " << c.x << "," << c.y << " counter " << c.counter << " size " << c.w
                                    << "x" << c.h);
    world.m_x = c.x;
    world.m_y = c.y;
    world.m_state = c.state;
    world.m_counter = c.counter;
    world.m_dx = c.dx;
    world.m_dy = c.dy;
    const Frame& frame = Draw(c.w, c.h);
    const Camera camera = ComputeCamera(world, c.w, c.h);
    for (int y = 0; y < c.h - 100; ++y)
      for (int x = 0; x < c.w; ++x) {
        const long long wx = x + camera.originX;
        const long long wy = y + camera.originY;
        uint32_t expected = kBlack;
        if (wx >= 0 && wy >= 0) {
          const long long r = wy / 96, k = wx / 128;
          if (r < 20 && k < 20 - r % 4)
            expected = PatternAt(static_cast<int>(wx - k * 128), static_cast<int>(wy - r * 96),
                                 kindAt(static_cast<int>(r), static_cast<int>(k)) + 1);
        }
        ASSERT_EQ(frame.At(x, y), expected) << "pixel " << x << "," << y;
      }
  }
}

// The map and the strip write each pixel once instead of clearing the frame
// first; what they draw is still exactly "all black, then every cell, then
// the strip" (drawn here the plain way), and nothing of what the frame held
// before survives. Cell pictures that cover their cell, overhang it, fall
// short of it, are missing or have short pixel data; strips that cover the
// bottom, have gaps or are missing; views inside, across and beyond a
// ragged map; frames shorter than the strip.
TEST_F(PlayField, MapAndStripWriteWhatClearingThenDrawingWould) {
  Picture broken = SolidPicture(128, 96, kRed);
  std::const_pointer_cast<Image>(broken)->pixels.resize(10);
  world.m_cells = {CellKind('a', {PatternPicture(128, 96, 1)}),
                   CellKind('b', {PatternPicture(200, 120, 2)}),
                   CellKind('c', {PatternPicture(100, 50, 3)}),
                   CellKind('d', {nullptr}),
                   CellKind('e', {broken}),
                   CellKind('f', {PatternPicture(128, 95, 4), PatternPicture(128, 96, 5)}, 1)};
  world.m_map = {"abcdef?a", "fedcba", "", "aaaaaaaaaaaa", "b", "cafe", "fabcadeb"};
  const Picture strips[] = {PatternPicture(200, 100, 6), PatternPicture(300, 120, 7),
                            PatternPicture(150, 80, 8), nullptr, broken};
  struct View {
    long long originX, originY;
    int w, h;
  } views[] = {{-64, -48, 1024, 768},  {0, 0, 1024, 768},     {-1000, -700, 1024, 768},
               {500, 300, 1024, 768},  {2000, 2000, 640, 480}, {-37, 11, 301, 250},
               {130, 100, 129, 97},    {-5, -5, 300, 90},      {0, 0, 1, 1},
               {7, 3, 800, 600},       {0, 0, 150, 120}};
  for (int s = 0; s < 5; ++s) {
    world.m_toolbar = strips[s];
    for (const View& v : views) {
      for (int tick : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "strip " << s << " origin " << v.originX << "," << v.originY << " size "
                                        << v.w << "x" << v.h << " tick " << tick);
        world.m_tick = tick;
        Camera camera;
        camera.originX = v.originX;
        camera.originY = v.originY;

        Frame expected(v.w, v.h);
        expected.FillRect(0, 0, v.w, v.h, kBlack);
        SymbolTable table;
        BuildSymbolTable(world, table);
        for (size_t r = 0; r < world.m_map.size(); ++r)
          for (size_t k = 0; k < world.m_map[r].size(); ++k) {
            const int def = table[static_cast<unsigned char>(world.m_map[r][k])];
            if (def < 0) continue;
            const CCellDef& cell = world.m_cells[def];
            const Picture& picture =
                cell.m_frames[AnimationFrame(tick, cell.m_period, static_cast<int>(cell.m_frames.size()))];
            expected.Blit(picture.get(), static_cast<int>(k * 128 - v.originX),
                          static_cast<int>(r * 96 - v.originY), 128, 96);
          }
        for (int t = 0; t <= v.w / 200; ++t) expected.Blit(world.m_toolbar.get(), 200 * t, v.h - 100, 200, 100);

        Frame frame(v.w, v.h);
        frame.FillRect(0, 0, v.w, v.h, 0x123456);  // an earlier frame's pixels
        DrawMap(world, frame, camera, ToolbarTop(world, frame));
        DrawToolbar(world, frame);
        for (int y = 0; y < v.h; ++y)
          for (int x = 0; x < v.w; ++x) ASSERT_EQ(frame.At(x, y), expected.At(x, y)) << "pixel " << x << "," << y;
      }
    }
  }
}

// Through the world's Draw, too, a frame reused at the same size keeps
// nothing of what it held.
TEST_F(PlayField, NothingOfAnEarlierFrameSurvivesAtTheSameSize) {
  world.m_cells.push_back(CellKind('a', {SolidPicture(100, 50, kRed)}));
  world.m_map = {"a?a", "", "aaaa"};
  world.m_toolbar = SolidPicture(150, 100, kGreen);
  surface.frame.Resize(1024, 768);
  surface.frame.FillRect(0, 0, 1024, 768, 0x123456);
  const Frame& frame = Draw();
  EXPECT_EQ(BoxOf(frame, 0x123456).count, 0);
  EXPECT_GT(BoxOf(frame, kBlack).count, 0);
}

TEST_F(PlayField, MapBytesWithoutAUsableKindStayBlack) {
  world.m_cells.push_back(CellKind('a', {SolidPicture(128, 96, kRed)}));
  world.m_cells.push_back(CellKind('\xE0', {SolidPicture(128, 96, kGreen)}));  // a CP1251 letter
  world.m_map = {"a?\xE0 a"};
  const Frame& frame = Draw();
  EXPECT_EQ(frame.At(64, 48), kRed);
  EXPECT_EQ(frame.At(64 + 128, 48), kBlack);
  EXPECT_EQ(frame.At(64 + 256, 48), kGreen);
  EXPECT_EQ(frame.At(64 + 384, 48), kBlack);
  EXPECT_EQ(frame.At(64 + 512, 48), kRed);
  // A picture that failed to load (a null frame) draws nothing.
  world.m_cells[0].m_frames[0] = nullptr;
  EXPECT_EQ(Draw().At(64, 48), kBlack);
}

TEST_F(PlayField, AKindWithoutPicturesIsPassedOverForTheNextOfItsSymbol) {
  world.m_cells.push_back(CellKind('a', {}));
  world.m_cells.push_back(CellKind('a', {SolidPicture(128, 96, kGreen)}));
  world.m_cells.push_back(CellKind('a', {SolidPicture(128, 96, kRed)}));
  world.m_map = {"a"};
  EXPECT_EQ(Draw().At(100, 100), kGreen);
}

TEST(AnimationFrame, TickOverPeriodModuloFrames) {
  struct Case {
    int tick, period, frames, expected;
  };
  const Case cases[] = {
      {0, 3, 2, 0},  {2, 3, 2, 0},  {3, 3, 2, 1},   {5, 3, 2, 1},   {6, 3, 2, 0},   {8, 3, 2, 0},
      {9, 3, 2, 1},  {7, 1, 3, 1},  {123, 0, 4, 0}, {-7, 0, 4, 0},  {5, 3, 0, 0},
      // A negative period animates like its absolute value.
      {3, -3, 2, 1}, {6, -3, 2, 0},
      // Huge and negative ticks and periods stay within the frames.
      {2147483647, 1, 7, 2147483647 % 7}, {-2147483647 - 1, -1, 3, 1}, {-2147483647 - 1, -2147483647 - 1, 3, 2},
      {-1, 1, 3, 2}, {-4, 3, 2, 1},
  };
  for (const Case& c : cases) {
    const int got = AnimationFrame(c.tick, c.period, c.frames);
    EXPECT_EQ(got, c.expected) << "tick " << c.tick << " period " << c.period << " frames " << c.frames;
  }
}

TEST_F(PlayField, AnimatedCellsShowTheFrameOfTheTick) {
  world.m_cells.push_back(CellKind('a', {SolidPicture(128, 96, kRed), SolidPicture(128, 96, kGreen)}, 3));
  world.m_cells.push_back(CellKind('b', {SolidPicture(128, 96, kBlue), SolidPicture(128, 96, kGreen)}, 0));
  world.m_cells.push_back(CellKind('c', {SolidPicture(128, 96, kRed), SolidPicture(128, 96, kBlue)}, -3));
  world.m_map = {"abc"};
  const uint32_t expectedA[9] = {kRed, kRed, kRed, kGreen, kGreen, kGreen, kRed, kRed, kRed};
  for (int tick = 0; tick < 9; ++tick) {
    world.m_tick = tick;
    const Frame& frame = Draw();
    EXPECT_EQ(frame.At(64, 48), expectedA[tick]) << "period 3, tick " << tick;
    EXPECT_EQ(frame.At(64 + 128, 48), kBlue) << "period 0, tick " << tick;
    EXPECT_EQ(frame.At(64 + 256, 48), tick / 3 % 2 == 0 ? kRed : kBlue) << "period -3, tick " << tick;
  }
}

TEST_F(PlayField, ToolbarTilesTheTopLeftBlockAlongTheBottom) {
  world.m_toolbar = PatternPicture(250, 120, 2);
  // A map reaching under the strip: the strip hides it.
  world.m_cells.push_back(CellKind('a', {SolidPicture(128, 96, kRed)}));
  world.m_map.assign(20, std::string(20, 'a'));
  for (int w : {1024, 1000}) {
    const Frame& frame = Draw(w, 768);
    for (int y = 668; y < 768; ++y)
      for (int x = 0; x < w; ++x) {
        if (x >= w / 2 - 37 && x < w / 2 + 37 && y >= 678 && y < 742) continue;  // the box
        ASSERT_EQ(frame.At(x, y), PatternAt(x % 200, y - 668, 2)) << "width " << w << " at " << x << "," << y;
      }
    EXPECT_EQ(frame.At(100, 667), kRed);
  }
  // A toolbar smaller than its tile leaves the map showing around it.
  world.m_toolbar = SolidPicture(150, 50, kGreen);
  const Frame& frame = Draw();
  EXPECT_EQ(frame.At(200 + 149, 668 + 49), kGreen);
  EXPECT_EQ(frame.At(200 + 150, 668), kRed);
  EXPECT_EQ(frame.At(200, 668 + 50), kRed);
}

TEST_F(PlayField, SelectionBoxBlinksOnlyWhileAcquiring) {
  const PixelBox box{475, 678, 549, 742, 74 * 64};
  struct Case {
    int state, tick;
    bool shown;
  };
  const Case cases[] = {
      {STATE_IDLE, 1, true},    {STATE_IDLE, 2, true},     {STATE_WALK, 4, true},
      {STATE_ACQUIRE, 1, true}, {STATE_ACQUIRE, 2, false}, {STATE_ACQUIRE, 3, true},
      {STATE_ACQUIRE, 0, false}, {STATE_WAIT, 2, true},
  };
  for (const Case& c : cases) {
    world.m_state = c.state;
    world.m_tick = c.tick;
    world.m_counter = 5;
    const PixelBox got = BoxOf(Draw(), kYellow);
    EXPECT_EQ(got, c.shown ? box : PixelBox{}) << "state " << c.state << " tick " << c.tick;
  }
  // Odd width: W/2 = 511.
  world.m_state = STATE_IDLE;
  EXPECT_EQ(BoxOf(Draw(1023, 700), kYellow), (PixelBox{474, 610, 548, 674, 74 * 64}));
}

TEST_F(PlayField, InventoryPicturesEvery74PixelsFromTheSelectedOne) {
  for (int i = 0; i < 5; ++i) {
    const std::string name = "item" + std::to_string(i);
    world.m_items.push_back(ItemKind(name, PatternPicture(140, 100, i + 1)));
    world.m_inventory.push_back(name);
  }
  world.m_selected = 2;
  const Frame& frame = Draw();
  const int left[5] = {512 - 180, 512 - 106, 512 - 32, 512 + 42, 512 + 116};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    // Each picture's first 74 columns stay visible; the next one covers the rest.
    EXPECT_EQ(frame.At(left[i], 678), PatternAt(0, 0, i + 1));
    EXPECT_EQ(frame.At(left[i] + 73, 767), PatternAt(73, 89, i + 1));
    EXPECT_EQ(frame.At(left[i] - 1, 700), i == 0 ? kBlack : PatternAt(73, 22, i));
  }
  EXPECT_EQ(left[2], 480);
  // The last entry shows its whole 128 x 96 block (cut from 140 x 100), and
  // nothing below row 677.
  EXPECT_EQ(frame.At(left[4] + 127, 700), PatternAt(127, 22, 5));
  EXPECT_EQ(frame.At(left[4] + 128, 700), kBlack);
  EXPECT_EQ(frame.At(left[2] + 10, 677), kBlack);
}

TEST_F(PlayField, InventoryEntriesWithoutADefinitionKeepTheirSlotEmpty) {
  world.m_items.push_back(ItemKind("a", SolidPicture(128, 96, kRed)));
  world.m_items.push_back(ItemKind("c", SolidPicture(128, 96, kGreen)));
  world.m_items.push_back(ItemKind("c", SolidPicture(128, 96, kBlue)));  // the first "c" wins
  world.m_items.push_back(ItemKind("d", nullptr));                        // a picture that failed to load
  world.m_inventory = {"a", "b", "c", "d"};
  world.m_selected = 0;
  const Frame& frame = Draw();
  // a at 480, b (no definition) at 554, c at 628, d at 702.
  EXPECT_EQ(frame.At(480, 760), kRed);
  EXPECT_EQ(frame.At(554 + 53, 760), kRed);  // a's picture shows through b's slot
  EXPECT_EQ(frame.At(554 + 54, 760), kBlack);
  EXPECT_EQ(frame.At(628, 760), kGreen);
  EXPECT_EQ(frame.At(628 + 127, 760), kGreen);
  EXPECT_EQ(BoxOf(frame, kBlue).count, 0);
  // Scrolled far to one side: entries off the frame are clipped away.
  world.m_selected = 100;
  EXPECT_EQ(BoxOf(Draw(), kRed).count, 0);
}

// A font whose "text" is a solid block of the measured size, so the caption's
// placement and layering can be seen in the frame.
class BlockFont : public RecordingFont {
 public:
  using RecordingFont::RecordingFont;
  void Draw(Frame& frame, int x, int y, const std::string& text, uint32_t colour) const override {
    RecordingFont::Draw(frame, x, y, text, colour);
    const TextSize size = Measure(text);
    frame.FillRect(x, y, x + size.width, y + size.height, colour);
  }
};

class Caption : public PlayField {
 protected:
  Caption() {
    font = std::make_shared<BlockFont>(100, 16);
    surface.font = font;
    world.m_cells.push_back(CellKind('a', {}));
    world.m_map = {"aaaa", "aaaa", "aaaa", "aaaa"};
    world.m_items.push_back(ItemKind("key", SolidPicture(128, 96, kRed), "\xCA\xEB\xFE\xF7"));
    world.m_inventory = {"key"};
  }
  std::shared_ptr<BlockFont> font;
};

TEST_F(Caption, WhiteTextWithAOnePixelBlackOutlineAboveTheBottomEdge) {
  const Frame& frame = Draw();
  ASSERT_EQ(font->calls.size(), 5u);
  const int xs[5] = {463, 461, 462, 462, 462};
  const int ys[5] = {747, 747, 748, 746, 747};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(font->calls[i].x, xs[i]) << i;
    EXPECT_EQ(font->calls[i].y, ys[i]) << i;
    EXPECT_EQ(font->calls[i].colour, i < 4 ? kBlack : kWhite) << i;
    EXPECT_EQ(font->calls[i].text, "\xCA\xEB\xFE\xF7") << i;
  }
  // Drawn before the inventory picture, which covers it from x = 480 on.
  EXPECT_EQ(frame.At(470, 750), kWhite);
  EXPECT_EQ(frame.At(462, 747), kWhite);
  EXPECT_EQ(frame.At(500, 750), kRed);
}

TEST_F(Caption, AbsentWhileAScriptRunsOrWhenNothingIsSelected) {
  world.m_line = 0;
  Draw();
  EXPECT_TRUE(font->calls.empty());
  EXPECT_EQ(BoxOf(surface.frame, kYellow).count, 5 * 64);  // columns 475..479; the picture covers the rest
  world.m_line = -1;
  for (int selected : {-1, 1, 7}) {
    world.m_selected = selected;
    Draw();
    EXPECT_TRUE(font->calls.empty()) << selected;
  }
  world.m_inventory.clear();
  world.m_selected = 0;
  Draw();
  EXPECT_TRUE(font->calls.empty());
  EXPECT_EQ(BoxOf(surface.frame, kYellow).count, 74 * 64);  // the box is there all the same
}

TEST_F(Caption, IsCenteredOnItsMeasuredWidth) {
  surface.font = std::make_shared<BlockFont>(37, 20);
  Draw(801, 600);
  const auto& calls = static_cast<const BlockFont&>(*surface.font).calls;
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[4].x, 400 - 18);
  EXPECT_EQ(calls[4].y, 600 - 20 - 5);
}

}  // namespace
