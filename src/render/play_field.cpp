// The play field below the character: the scrolling animated map, the
// toolbar strip, the selection box, the caption and the inventory pictures.
#include "render/play_field.h"

#include <algorithm>
#include <cstring>

#include "render/text.h"
#include "world/world.h"

namespace {

// Floor division for a positive divisor.
long long FloorDiv(long long a, long long b) {
  const long long q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}

constexpr int kTileWidth = kToolbarTileWidth;
constexpr int kTileHeight = kToolbarTileHeight;
constexpr int kSlotStep = kSelectionBoxWidth;

}  // namespace

int AnimationFrame(int tick, int period, int frameCount) {
  if (period == 0 || frameCount <= 0) return 0;
  // 64-bit so that |INT_MIN| and a wrapped tick stay defined.
  const long long p = period < 0 ? -static_cast<long long>(period) : period;
  const long long q = static_cast<long long>(tick) / p;
  long long index = q % frameCount;
  if (index < 0) index += frameCount;
  return static_cast<int>(index);
}

void BuildSymbolTable(const CWorld& world, SymbolTable& table) {
  table.fill(-1);
  const int count = static_cast<int>(world.m_cells.size());
  for (int i = 0; i < count; ++i) {
    const CCellDef& def = world.m_cells[i];
    // A kind without frames is passed over, so a later kind of the same
    // symbol answers; symbol 0 means "no symbol" and never matches.
    if (def.m_symbol == 0 || def.m_frames.empty()) continue;
    if (table[def.m_symbol] < 0) table[def.m_symbol] = i;
  }
}

namespace {

// Whether the picture is blitted whole into a w x h block: Blit copies
// min(w, width) x min(h, height) and nothing at all from a picture whose
// pixels are short.
bool CoversBlock(const Image* picture, int w, int h) {
  return picture != nullptr && picture->width >= w && picture->height >= h &&
         picture->pixels.size() >= static_cast<size_t>(picture->width) * picture->height;
}

}  // namespace

int ToolbarTop(const CWorld& world, const Frame& frame) {
  if (!CoversBlock(world.m_toolbar.get(), kTileWidth, kTileHeight)) return frame.Height();
  return std::max(0, frame.Height() - kTileHeight);
}

void DrawMap(const CWorld& world, Frame& frame, const Camera& camera, int bottom) {
  bottom = std::min(bottom, frame.Height());
  if (frame.Empty() || bottom <= 0) return;
  const int width = frame.Width();
  SymbolTable table;
  BuildSymbolTable(world, table);

  // Rows of cells that touch [0, bottom); above and below the map is black.
  const long long rows = static_cast<long long>(world.m_map.size());
  const long long firstRow = std::max(0LL, FloorDiv(camera.originY, kCellHeight));
  const long long endRow = std::min(rows, FloorDiv(camera.originY + bottom - 1, kCellHeight) + 1);
  const long long mapTop = std::clamp<long long>(-camera.originY, 0, bottom);
  const long long mapBottom =
      firstRow < endRow ? std::clamp<long long>(endRow * kCellHeight - camera.originY, 0, bottom) : mapTop;
  frame.FillRect(0, 0, width, static_cast<int>(mapTop), kBlack);
  frame.FillRect(0, static_cast<int>(mapBottom), width, bottom, kBlack);

  // Every column that touches the frame, the map's own or not, gets its
  // cell picture where it has one and black elsewhere, row by row across the
  // whole band of cells: each pixel is written once, and the frame's rows in
  // order, which is what makes a large frame cheap to fill. Columns go in
  // groups, which bounds the table.
  const long long firstCol = FloorDiv(camera.originX, kCellWidth);
  const long long endCol = FloorDiv(camera.originX + width - 1, kCellWidth) + 1;
  constexpr int kGroup = 64;
  struct Column {
    int left, right;          // the frame's columns [left, right) of this cell
    const Image* picture;     // null: black
    int copyRight;            // the picture covers [left, copyRight) of them
    int copyRows;             // and the cell's first copyRows rows
    int sourceX;              // picture column drawn at `left`
  };
  Column columns[kGroup];
  for (long long r = firstRow; r < endRow; ++r) {
    const std::string& row = world.m_map[static_cast<size_t>(r)];
    const long long rowLength = static_cast<long long>(row.size());
    const long long cellTop = r * kCellHeight - camera.originY;
    const int top = static_cast<int>(std::max(0LL, cellTop));
    const int end = static_cast<int>(std::min<long long>(bottom, cellTop + kCellHeight));
    for (long long group = firstCol; group < endCol; group += kGroup) {
      const int count = static_cast<int>(std::min<long long>(kGroup, endCol - group));
      for (int i = 0; i < count; ++i) {
        const long long k = group + i;
        const long long cellLeft = k * kCellWidth - camera.originX;
        Column& c = columns[i];
        c.left = static_cast<int>(std::max(0LL, cellLeft));
        c.right = static_cast<int>(std::min<long long>(width, cellLeft + kCellWidth));
        c.sourceX = static_cast<int>(c.left - cellLeft);
        c.picture = nullptr;
        c.copyRight = c.left;
        c.copyRows = 0;
        if (k < 0 || k >= rowLength) continue;
        const int def = table[static_cast<unsigned char>(row[static_cast<size_t>(k)])];
        if (def < 0) continue;
        const CCellDef& cell = world.m_cells[def];
        const int frames = static_cast<int>(cell.m_frames.size());
        const Image* picture = cell.m_frames[AnimationFrame(world.m_tick, cell.m_period, frames)].get();
        // What Blit would copy: the picture's top-left 128 x 96 block, cut
        // to the picture, and nothing from a picture with short pixel data.
        if (picture == nullptr ||
            picture->pixels.size() < static_cast<size_t>(picture->width) * picture->height) {
          continue;
        }
        c.picture = picture;
        c.copyRight = static_cast<int>(
            std::clamp<long long>(cellLeft + std::min(kCellWidth, picture->width), c.left, c.right));
        c.copyRows = std::min(kCellHeight, picture->height);
      }
      for (int y = top; y < end; ++y) {
        uint32_t* out = frame.Row(y);
        const int cellRow = static_cast<int>(y - cellTop);
        for (int i = 0; i < count; ++i) {
          const Column& c = columns[i];
          int black = c.left;
          if (cellRow < c.copyRows && c.copyRight > c.left) {
            std::memcpy(out + c.left, c.picture->Row(cellRow) + c.sourceX,
                        static_cast<size_t>(c.copyRight - c.left) * sizeof(uint32_t));
            black = c.copyRight;
          }
          if (black < c.right) {
            FillPixels(out + black, static_cast<size_t>(c.right - black), kBlack);
          }
        }
      }
    }
  }
}

void DrawToolbar(const CWorld& world, Frame& frame) {
  // What a Blit of each tile would copy (the picture's top-left block, cut
  // to the picture and to the frame; nothing from short pixel data), done a
  // row of the frame at a time across all tiles.
  const Image* toolbar = world.m_toolbar.get();
  if (toolbar == nullptr || frame.Empty() ||
      toolbar->pixels.size() < static_cast<size_t>(toolbar->width) * toolbar->height) {
    return;
  }
  const int width = frame.Width();
  const int height = frame.Height();
  const int tileWidth = std::min(kTileWidth, toolbar->width);
  const int tileRows = std::min(kTileHeight, toolbar->height);
  if (tileWidth <= 0) return;
  const int stripTop = height - kTileHeight;
  for (int y = std::max(0, stripTop); y < std::min(height, stripTop + tileRows); ++y) {
    const uint32_t* source = toolbar->Row(y - stripTop);
    uint32_t* out = frame.Row(y);
    for (int x = 0; x < width; x += kTileWidth) {
      const int count = std::min(tileWidth, width - x);
      std::memcpy(out + x, source, static_cast<size_t>(count) * sizeof(uint32_t));
    }
  }
}

void DrawSelectionBox(const CWorld& world, Frame& frame) {
  if (world.m_state == STATE_ACQUIRE && (world.m_tick & 1) == 0) return;
  const int mid = frame.Width() / 2;
  const int height = frame.Height();
  const int left = mid - kSelectionBoxWidth / 2, top = height - kSelectionBoxRise;
  frame.FillRect(left, top, left + kSelectionBoxWidth, top + kSelectionBoxHeight, kYellow);
}

void DrawCaption(const CWorld& world, DrawSurface& surface) {
  const int selected = world.m_selected;
  if (selected < 0 || selected >= static_cast<int>(world.m_inventory.size())) return;
  if (world.m_line >= 0) return;
  const std::string text = world.CaptionFor(world.m_inventory[static_cast<size_t>(selected)]);
  const TextSize size = MeasureLine(surface, text);
  const int x = surface.frame.Width() / 2 - size.width / 2;
  const int y = surface.frame.Height() - size.height - 5;
  // Four black copies around the white one make its outline.
  DrawLine(surface, x + 1, y, text, kBlack);
  DrawLine(surface, x - 1, y, text, kBlack);
  DrawLine(surface, x, y + 1, text, kBlack);
  DrawLine(surface, x, y - 1, text, kBlack);
  DrawLine(surface, x, y, text, kWhite);
}

void DrawInventory(const CWorld& world, Frame& frame) {
  const int mid = frame.Width() / 2;
  const int top = frame.Height() - kSelectionBoxRise;
  const long long count = static_cast<long long>(world.m_inventory.size());
  for (long long i = 0; i < count; ++i) {
    const long long x = mid + (i - world.m_selected) * kSlotStep - kSelectionBoxWidth / 2 + kItemInset;
    // Slots wholly outside the frame need no lookup at all.
    if (x >= frame.Width() || x + kCellWidth <= 0) continue;
    const std::string& name = world.m_inventory[static_cast<size_t>(i)];
    for (const CItemDef& item : world.m_items) {
      if (item.m_name == name) {
        frame.Blit(item.m_picture.get(), static_cast<int>(x), top, kCellWidth, kCellHeight);
        break;
      }
    }
  }
}
