// CWorld::Draw: the frame's life cycle and the order of its layers.
#include <algorithm>
#include <string>

#include "platform/frame.h"
#include "render/camera.h"
#include "render/character.h"
#include "render/play_field.h"
#include "render/screens.h"
#include "render/surface.h"
#include "world/world.h"

void CWorld::Draw(DrawSurface& surface, int width, int height) const {
  // The frame is kept between calls (no allocation while the size stays),
  // but every call covers all of it: nothing of an earlier frame shows.
  Frame& frame = surface.frame;
  frame.Resize(width, height);
  if (frame.Empty()) return;

  if (ShowsScreen(*this)) {
    // The black canvas, stretched over the whole frame, covers every pixel,
    // so the frame itself needs no fill first.
    DrawScreen(*this, surface);
    return;
  }
  // Play needs nothing of the screens.
  ReleaseScreens(surface);
  // The map and the toolbar strip write every pixel once between them: the
  // map, black where it has no picture, down to where the strip covers the
  // frame, and the whole frame when the strip has gaps.
  const Camera camera = ComputeCamera(*this, frame.Width(), frame.Height());
  DrawMap(*this, frame, camera, ToolbarTop(*this, frame));
  DrawToolbar(*this, frame);
  DrawSelectionBox(*this, frame);
  DrawCaption(*this, surface);
  DrawInventory(*this, frame);
  DrawCharacter(*this, surface);
  DrawSpeechBubble(surface, m_speech);
}

namespace {

template <typename T>
void Put(std::string& out, const T& value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void PutText(std::string& out, const std::string& text) {
  Put(out, text.size());
  out += text;
}

long long FloorDiv(long long a, long long b) {
  const long long q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}

}  // namespace

// Each layer's inputs, in the order Draw draws them; a layer added to Draw
// adds what it reads here (tests/render/draw_inputs_test.cpp plays the demo
// and holds every two frames of equal inputs to equal pixels).
void CWorld::DrawInputs(const DrawSurface& surface, int width, int height, std::string& out) const {
  out.clear();
  Put(out, width);
  Put(out, height);
  Put(out, m_state);
  if (width <= 0 || height <= 0) return;
  if (ShowsScreen(*this)) {
    // The screen's picture is read as it comes up (a change of state); the
    // choice adds its marker's place and colour.
    if (m_state == STATE_CHOICE) {
      Put(out, m_character);
      Put(out, MarkerColour(m_tick));
    }
    return;
  }
  // The map: the picture each cell in view shows, and where the view is.
  const Camera camera = ComputeCamera(*this, width, height);
  Put(out, camera.originX);
  Put(out, camera.originY);
  SymbolTable table;
  BuildSymbolTable(*this, table);
  // The cells any pixel of the frame shows (the map draws no more).
  const long long rows = static_cast<long long>(m_map.size());
  const long long firstRow = std::max(0LL, FloorDiv(camera.originY, kCellHeight));
  const long long endRow = std::min(rows, FloorDiv(camera.originY + height - 1, kCellHeight) + 1);
  const long long firstCol = std::max(0LL, FloorDiv(camera.originX, kCellWidth));
  const long long endCol = FloorDiv(camera.originX + width - 1, kCellWidth) + 1;
  for (long long r = firstRow; r < endRow; ++r) {
    const std::string& row = m_map[static_cast<size_t>(r)];
    for (long long k = firstCol; k < std::min<long long>(endCol, static_cast<long long>(row.size())); ++k) {
      const int def = table[static_cast<unsigned char>(row[static_cast<size_t>(k)])];
      const Image* picture = nullptr;
      if (def >= 0) {
        const CCellDef& cell = m_cells[static_cast<size_t>(def)];
        picture = cell.m_frames[AnimationFrame(m_tick, cell.m_period, static_cast<int>(cell.m_frames.size()))].get();
      }
      Put(out, picture);
    }
    Put(out, static_cast<const Image*>(nullptr));  // the row's end
  }
  // The strip, the selection box, the caption and the items.
  Put(out, m_toolbar.get());
  Put(out, static_cast<char>(m_state == STATE_ACQUIRE && (m_tick & 1) == 0));
  Put(out, m_selected);
  Put(out, m_line >= 0);
  for (const std::string& name : m_inventory) PutText(out, name);
  if (m_selected >= 0 && m_selected < static_cast<int>(m_inventory.size()) && m_line < 0) {
    PutText(out, CaptionFor(m_inventory[static_cast<size_t>(m_selected)]));
  }
  // The character and what it says.
  const SpritePose pose = ChooseSprite(*this);
  Put(out, pose.index);
  Put(out, pose.lift);
  Put(out, pose.mirror);
  Put(out, surface.sprites);
  PutText(out, m_speech);
}
