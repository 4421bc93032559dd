// The table of picture sizes against the drawing itself: a picture of a
// use's size fills exactly what the game draws for that use, and the
// fixed names and use names find their rows.
#include "render/picture_sizes.h"

#include <gtest/gtest.h>

#include "render/play_field.h"
#include "render/render_fixture.h"
#include "render/sprite_bank.h"

namespace {

constexpr uint32_t kRed = 0xFF0000;

const PictureUseSize& Row(PictureUse use, const char* path = "") { return PictureUseSizeFor(use, path); }

class PictureSizes : public testing::Test {
 protected:
  PictureSizes() {
    SetUpPlay(world);
    world.m_tick = 1;  // the selection box is drawn
    surface.font = std::make_shared<RecordingFont>(0, 16);
  }
  const Frame& Draw() {
    world.Draw(surface, 1024, 768);
    return surface.frame;
  }
  CWorld world;
  DrawSurface surface;
};

TEST_F(PictureSizes, ACellPictureOfTheTableSizeFillsItsCellAndALargerOneIsCutToIt) {
  const PictureUseSize& cell = Row(PictureUse::CELL);
  world.m_map = {"....", "....", "....", "...a"};
  for (int grow : {0, 50}) {
    world.m_cells = {CellKind('a', {SolidPicture(cell.width + grow, cell.height + grow, kRed)})};
    const PixelBox box = BoxOf(Draw(), kRed);
    EXPECT_EQ(box.right - box.left, cell.width) << grow;
    EXPECT_EQ(box.bottom - box.top, cell.height) << grow;
    EXPECT_EQ(box.count, cell.width * cell.height) << grow;
  }
}

TEST_F(PictureSizes, AnItemPictureOfTheTableSizeSitsInsideTheSelectionBoxWithEqualMargins) {
  const PictureUseSize& item = Row(PictureUse::ITEM);
  world.m_items = {ItemKind("key", SolidPicture(item.width, item.height, kRed))};
  world.m_inventory = {"key"};
  const Frame& frame = Draw();
  const PixelBox red = BoxOf(frame, kRed);
  ASSERT_EQ(red.count, item.width * item.height);
  // The yellow left of it and right of it are as wide; none above or below.
  const PixelBox yellow = BoxOf(frame, kYellow);
  EXPECT_EQ(red.left - yellow.left, yellow.right - red.right);
  EXPECT_GT(red.left - yellow.left, 0);
  EXPECT_EQ(red.top, yellow.top);
  EXPECT_EQ(red.bottom, yellow.bottom);
}

TEST_F(PictureSizes, TheToolbarTileIsTheTableSize) {
  const PictureUseSize& toolbar = Row(PictureUse::TOOLBAR);
  // A picture twice the tile's size: red in the tile, blue beyond it.
  auto image = std::make_shared<Image>();
  image->width = toolbar.width * 2;
  image->height = toolbar.height * 2;
  image->pixels.assign(static_cast<size_t>(image->width) * image->height, 0x0000FF);
  for (int y = 0; y < toolbar.height; ++y)
    for (int x = 0; x < toolbar.width; ++x) image->pixels[static_cast<size_t>(y) * image->width + x] = kRed;
  world.m_toolbar = image;
  const Frame& frame = Draw();
  EXPECT_EQ(BoxOf(frame, 0x0000FF).count, 0);
  const PixelBox red = BoxOf(frame, kRed);
  EXPECT_EQ(red.bottom - red.top, toolbar.height);
  EXPECT_EQ(frame.At(toolbar.width - 1, 767), kRed);
  EXPECT_EQ(frame.At(toolbar.width, 767), kRed);  // the next tile starts again
}

TEST(PictureSizeTable, FixedNamesAndUseNamesFindTheirRows) {
  EXPECT_EQ(Row(PictureUse::SPRITE).width, kSpriteSide);
  // The end picture is half a screen (doubled), the others a whole one.
  const PictureUseSize& end = Row(PictureUse::SCREEN, ".\\images\\end.bmp");
  const PictureUseSize& poster = Row(PictureUse::SCREEN, "images/Poster.BMP");
  EXPECT_EQ(end.width * 2, poster.width);
  EXPECT_EQ(end.height * 2, poster.height);
  EXPECT_EQ(&Row(PictureUse::SCREEN, "IMAGES/END.BMP"), &end);

  struct Case {
    const char* path;
    bool fixed;
    PictureUse use;
  };
  const Case cases[] = {
      {".\\images\\tirva_l2.bmp", true, PictureUse::SPRITE}, {"images/podruga_red.bmp", true, PictureUse::SPRITE},
      {".\\images\\choice.bmp", true, PictureUse::SCREEN},   {"images/Toolbar.bmp", true, PictureUse::TOOLBAR},
      {".\\images\\grass.bmp", false, PictureUse::CELL},     {"toolbar.bmp", false, PictureUse::CELL},
  };
  for (const Case& c : cases) {
    PictureUse use = PictureUse::CELL;
    EXPECT_EQ(FixedPictureUse(c.path, &use), c.fixed) << c.path;
    if (c.fixed) {
      EXPECT_EQ(use, c.use) << c.path;
    }
  }
  PictureUse use = PictureUse::CELL;
  for (const char* name : {"cell", "item", "sprite", "screen", "toolbar"}) {
    ASSERT_TRUE(PictureUseNamed(name, &use)) << name;
    EXPECT_STREQ(Row(use).name, name);
  }
  EXPECT_FALSE(PictureUseNamed("Cell", &use));
  EXPECT_FALSE(PictureUseNamed("", &use));
}

}  // namespace
