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
  // but every call starts it all black: nothing of an earlier frame shows.
  Frame& frame = surface.frame;
  frame.Resize(width, height);
  if (frame.Empty()) return;

  if (m_state == STATE_POSTER || m_state == STATE_CHOICE || m_state == STATE_END) {
    // The black canvas, stretched over the whole frame, covers every pixel,
    // so the frame itself needs no fill first.
    DrawScreen(*this, surface);
    return;
  }
  frame.FillRect(0, 0, frame.Width(), frame.Height(), kBlack);

  const Camera camera = ComputeCamera(*this, frame.Width(), frame.Height());
  DrawMap(*this, frame, camera);
  DrawToolbar(*this, frame);
  DrawSelectionBox(*this, frame);
  DrawCaption(*this, surface);
  DrawInventory(*this, frame);
  DrawCharacter(*this, surface);
  DrawSpeechBubble(surface, m_speech);
}
