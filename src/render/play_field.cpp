// The play field below the character: the scrolling animated map, the
// toolbar strip, the selection box, the caption and the inventory pictures.
#include "render/play_field.h"

#include <algorithm>

#include "render/text.h"
#include "world/world.h"

namespace {

// Floor division for a positive divisor.
long long FloorDiv(long long a, long long b) {
  const long long q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}

constexpr int kTileWidth = 200;
constexpr int kTileHeight = 100;
constexpr int kSlotStep = 74;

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

  // Every column that touches the frame, the map's own or not, gets either
  // a picture covering its whole cell or black first: so every pixel is
  // written once (twice only under a picture smaller than its cell).
  const long long firstCol = FloorDiv(camera.originX, kCellWidth);
  const long long endCol = FloorDiv(camera.originX + width - 1, kCellWidth) + 1;
  for (long long r = firstRow; r < endRow; ++r) {
    const std::string& row = world.m_map[static_cast<size_t>(r)];
    const long long rowLength = static_cast<long long>(row.size());
    const int y = static_cast<int>(r * kCellHeight - camera.originY);
    // The cell's rows that lie above `bottom`; Blit clips the top itself.
    const int h = static_cast<int>(std::min<long long>(kCellHeight, bottom - static_cast<long long>(y)));
    for (long long k = firstCol; k < endCol; ++k) {
      const int x = static_cast<int>(k * kCellWidth - camera.originX);
      const Image* picture = nullptr;
      if (k >= 0 && k < rowLength) {
        const int def = table[static_cast<unsigned char>(row[static_cast<size_t>(k)])];
        if (def >= 0) {
          const CCellDef& cell = world.m_cells[def];
          const int count = static_cast<int>(cell.m_frames.size());
          picture = cell.m_frames[AnimationFrame(world.m_tick, cell.m_period, count)].get();
        }
      }
      if (!CoversBlock(picture, kCellWidth, kCellHeight)) frame.FillRect(x, y, x + kCellWidth, y + h, kBlack);
      frame.Blit(picture, x, y, kCellWidth, h);
    }
  }
}

void DrawToolbar(const CWorld& world, Frame& frame) {
  const int width = frame.Width();
  const int height = frame.Height();
  for (int t = 0; t <= width / kTileWidth; ++t) {
    frame.Blit(world.m_toolbar.get(), kTileWidth * t, height - kTileHeight, kTileWidth, kTileHeight);
  }
}

void DrawSelectionBox(const CWorld& world, Frame& frame) {
  if (world.m_state == STATE_ACQUIRE && (world.m_tick & 1) == 0) return;
  const int mid = frame.Width() / 2;
  const int height = frame.Height();
  frame.FillRect(mid - 37, height - 90, mid + 37, height - 26, kYellow);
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
  const int top = frame.Height() - 90;
  const long long count = static_cast<long long>(world.m_inventory.size());
  for (long long i = 0; i < count; ++i) {
    const long long x = mid + (i - world.m_selected) * kSlotStep - 32;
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
