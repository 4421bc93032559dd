// CWorld::Draw: the frame's life cycle and the order of its layers.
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
