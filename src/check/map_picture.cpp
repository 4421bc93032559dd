// The whole-map picture of --map: the level loaded as the game loads it for
// one character, then every cell drawn at its grid place, scaled down.
#include "check/map_picture.h"

#include <algorithm>
#include <memory>

#include "check/level_check.h"
#include "check/tool_messages.h"
#include "level/level_file.h"
#include "platform/cp1251.h"
#include "platform/display_path.h"
#include "platform/frame.h"
#include "platform/image_file.h"
#include "render/camera.h"
#include "render/play_field.h"
#include "world/world.h"

// Each side multiplies before it divides, so rounding down happens once for the side and not once
// per cell. Ten columns of 128 pixels at scale 3 give 1280 / 3 = 426, where ten cells of 42 would
// give only 420. An empty map still gets a side of 1. The scale must not be 0.
void MapPictureSize(long long columns, long long rows, int scale, long long* width,
                    long long* height) {
  *width = std::max(1LL, columns * kCellWidth / scale);
  *height = std::max(1LL, rows * kCellHeight / scale);
}

bool MapPictureFits(long long columns, long long rows, int scale) {
  long long w = 0, h = 0;
  MapPictureSize(columns, rows, scale, &w, &h);
  // Testing the sides first keeps the product below small. The byte bound still matters for
  // pictures that pass here: 16384 x 8192 at 4 bytes a pixel is exactly 512 MiB and fits, while
  // 16384 x 16384 would need twice that.
  if (w > kMaxMapPictureSide || h > kMaxMapPictureSide) return false;
  return w * h * static_cast<long long>(sizeof(uint32_t)) <= kMaxMapPictureBytes;
}

namespace {

// The last scale tried when a map is too big. At 128 a cell is one pixel wide, and one row in four
// gets no height at all, since 96 / 128 rounds down to 0.
constexpr int kMaxScale = 128;

// The left (or top) edge of cell `index` on a grid of `cell` pixels scaled
// down by `scale`; consecutive edges tile the picture with no gap.
long long Edge(long long index, int cell, int scale) { return index * cell / scale; }

// Right and bottom are one past the last pixel. The pen is a quarter of the shorter side, held
// between 1 and 3: a 96-pixel side gives 3, an 8-pixel side 2, a 3-pixel side 1.
void DrawOutline(Frame& frame, int left, int top, int right, int bottom) {
  const int side = std::min(right - left, bottom - top);
  const int pen = std::max(1, std::min(3, side / 4));
  frame.FillRect(left, top, right, top + pen, kStartOutline);
  frame.FillRect(left, bottom - pen, right, bottom, kStartOutline);
  frame.FillRect(left, top, left + pen, bottom, kStartOutline);
  frame.FillRect(right - pen, top, right, bottom, kStartOutline);
}

}  // namespace

bool DrawMapPicture(const CWorld& world, int scale, long long column0, long long row0, Frame& frame) {
  frame.FillRect(0, 0, frame.Width(), frame.Height(), kBlack);
  const long long rows = static_cast<long long>(world.m_map.size());
  // The origin is rounded by the same Edge as the cells, so differences between the two keep
  // neighbours touching. At scale 3 the column edges are 0, 42, 85, 128: widths differ by a pixel,
  // but no gap opens.
  const long long x0 = Edge(column0, kCellWidth, scale), y0 = Edge(row0, kCellHeight, scale);
  // Only the cells that touch the frame are drawn.
  const long long lastRow = std::min(rows, row0 + (frame.Height() + 1) * scale / kCellHeight + 2);
  // The extra 1 and 2 make up for divisions that round down. A frame 100 pixels wide at scale 3
  // gives 101 * 3 / 128 = 2, plus 2, so four columns are tried although the frame ends inside the
  // third.
  const long long lastColumn = column0 + (frame.Width() + 1) * scale / kCellWidth + 2;
  SymbolTable table;
  BuildSymbolTable(world, table);
  // A view may begin above or left of the map; the negative cells are skipped and stay black.
  for (long long r = std::max(0LL, row0); r < lastRow; ++r) {
    const std::string& row = world.m_map[static_cast<size_t>(r)];
    const int top = static_cast<int>(Edge(r, kCellHeight, scale) - y0);
    const int bottom = static_cast<int>(Edge(r + 1, kCellHeight, scale) - y0);
    // Rows can differ in length, so each one stops at its own end.
    const long long end = std::min(lastColumn, static_cast<long long>(row.size()));
    for (long long c = std::max(0LL, column0); c < end; ++c) {
      const int def = table[static_cast<unsigned char>(row[static_cast<size_t>(c)])];
      // A negative entry means that no kind has this byte, and the cell keeps the black
      // background.
      if (def < 0) continue;
      const Image* picture = world.m_cells[static_cast<size_t>(def)].m_frames[0].get();
      if (picture == nullptr) continue;
      const int left = static_cast<int>(Edge(c, kCellWidth, scale) - x0);
      const int right = static_cast<int>(Edge(c + 1, kCellWidth, scale) - x0);
      // At scale 1 the edges are exact multiples of the cell size, so a plain copy is enough.
      if (scale == 1) {
        frame.Blit(picture, left, top, kCellWidth, kCellHeight);
      } else {
        // The game shows a picture's top-left 128 x 96 block; a smaller
        // picture leaves the rest of its cell black, as in play.
        const PixelView view{picture->pixels.data(), picture->width, picture->height, picture->width};
        frame.StretchBlit(view, 0, 0, kCellWidth, kCellHeight, left, top, right - left, bottom - top);
      }
    }
  }
  const long long sx = world.m_x, sy = world.m_y;
  // The row is checked before it is used as an index, and the column against that row's own
  // length. A map without rows ends here too, with the cells already drawn.
  if (sy < 0 || sy >= rows || sx < 0 || sx >= static_cast<long long>(world.m_map[static_cast<size_t>(sy)].size()))
    return false;
  // Drawn after the cells so that no picture covers the outline.
  DrawOutline(frame, static_cast<int>(Edge(sx, kCellWidth, scale) - x0), static_cast<int>(Edge(sy, kCellHeight, scale) - y0),
              static_cast<int>(Edge(sx + 1, kCellWidth, scale) - x0), static_cast<int>(Edge(sy + 1, kCellHeight, scale) - y0));
  return true;
}

int WriteMapPicture(const std::string& hostPath, int character, int scale, TextWriter err) {
  // The world is large (the whole map); it lives on the heap.
  auto world = std::make_unique<CWorld>();
  // The character is chosen before loading, because the map that is loaded depends on it.
  world->SetCharacter(character);
  SectionState sections;  // as in a fresh game
  if (!world->LoadLevel(kLevelPath, nullptr, &sections)) {
    err << Cp1251ToUtf8(world->GetError()) << "\n";
    // The checker knows the line the load stopped at for this character.
    Diagnostic failure;
    if (LocateLoadFailure(character, &failure)) {
      err << DisplayPath(LevelHostPath());
      if (failure.line > 0) err << ":" << failure.line;
      err << ": error: " << failure.text << "\n";
    }
    return 1;
  }

  const long long rows = static_cast<long long>(world->m_map.size());
  long long columns = 0;
  // The longest row sets the width; shorter rows leave black at their right.
  for (const std::string& row : world->m_map) columns = std::max(columns, static_cast<long long>(row.size()));
  long long width = 0, height = 0;
  MapPictureSize(columns, rows, scale, &width, &height);
  // Checked before the frame is made, so an oversized picture is never allocated.
  if (!MapPictureFits(columns, rows, scale)) {
    err << "tirva: "
        << Fill(kMapTooBig, {std::to_string(columns), std::to_string(rows), std::to_string(scale), std::to_string(width),
                             std::to_string(height), std::to_string(kMaxMapPictureSide),
                             std::to_string(kMaxMapPictureBytes >> 20)});
    int fits = 0;
    // The given scale has just failed, so the search starts one above it and stops at the first
    // fit, the least reduction that works. A map of 200 x 10 cells is 25600 wide at scale 1 and
    // 12800 at scale 2, so 2 is named.
    for (int s = scale + 1; s <= kMaxScale && !fits; ++s)
      if (MapPictureFits(columns, rows, s)) fits = s;
    if (fits) {
      MapPictureSize(columns, rows, fits, &width, &height);
      err << Fill(kMapScaleFits, {std::to_string(fits), std::to_string(width), std::to_string(height)}) << "\n";
    } else {
      err << Fill(kMapNoScaleFits, {std::to_string(kMaxScale)}) << "\n";
    }
    return 1;
  }
  // Only a warning: a black 1 x 1 picture is still written, and the start is then reported as
  // outside as well.
  if (rows == 0) err << "tirva: warning: " << Text(kMapNoMap) << "\n";

  Frame frame(static_cast<int>(width), static_cast<int>(height));
  // A start outside the map does not change the exit status.
  if (!DrawMapPicture(*world, scale, 0, 0, frame))
    err << "tirva: warning: " << Fill(kMapStartOutside, {std::to_string(world->m_x), std::to_string(world->m_y)})
        << "\n";
  std::string why;
  if (!WriteImageFile(frame, hostPath, &why)) {
    err << "tirva: " << Fill(kMapCannotWrite, {DisplayPath(hostPath)});
    if (!why.empty()) err << ": " << why;
    err << "\n";
    return 1;
  }
  return 0;
}
