// The poster, choice and end screens. Each frame reads its picture from the
// file again, so a picture replaced on disk shows at once and a missing one
// shows black.
#include "render/screens.h"

#include "platform/picture.h"
#include "world/world.h"

const char* const kPosterPath = ".\\images\\poster.bmp";
const char* const kChoicePath = ".\\images\\choice.bmp";
const char* const kEndPath = ".\\images\\end.bmp";

uint32_t MarkerColour(int tick) { return (tick / 2) % 2 == 0 ? kWhite : kYellow; }

namespace {

// The marker frames the chosen picture: a closed 106 x 110 outline, pen 3.
void DrawMarker(const CWorld& world, Frame& canvas) {
  const int x0 = world.m_character == CHAR_HERO ? 15 : 315;
  const int x1 = x0 + 106;
  const Point path[5] = {{x0, 220}, {x0, 330}, {x1, 330}, {x1, 220}, {x0, 220}};
  canvas.Polyline(path, 5, 3, MarkerColour(world.m_tick));
}

}  // namespace

void DrawScreen(const CWorld& world, DrawSurface& surface) {
  // The canvas is always composed whole, so a window smaller than 640 x 480
  // shows the whole screen shrunk rather than its top-left corner.
  Frame& canvas = surface.canvas;
  canvas.Resize(kCanvasWidth, kCanvasHeight);
  canvas.FillRect(0, 0, kCanvasWidth, kCanvasHeight, kBlack);
  if (world.m_state == STATE_END) {
    const Picture picture = LoadPicture(kEndPath);
    if (picture != nullptr) {
      // Each of the picture's top-left 320 x 240 pixels becomes a 2 x 2
      // block; what a smaller picture lacks stays black.
      const PixelView view{picture->pixels.data(), picture->width, picture->height, picture->width};
      canvas.StretchBlit(view, 0, 0, kCanvasWidth / 2, kCanvasHeight / 2, 0, 0, kCanvasWidth,
                         kCanvasHeight);
    }
  } else {
    const Picture picture = LoadPicture(world.m_state == STATE_POSTER ? kPosterPath : kChoicePath);
    canvas.Blit(picture.get(), 0, 0, kCanvasWidth, kCanvasHeight);
    if (world.m_state == STATE_CHOICE) DrawMarker(world, canvas);
  }
  Frame& frame = surface.frame;
  frame.StretchBlit(canvas.View(), 0, 0, kCanvasWidth, kCanvasHeight, 0, 0, frame.Width(),
                    frame.Height());
}
