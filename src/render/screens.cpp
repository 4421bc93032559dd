// The poster, choice and end screens. A screen's picture is read from its
// file once, when the screen is entered, and composed at 640 x 480; each
// frame then only stretches it (the choice marker drawn over it, on the
// pixels it covered put back first). Play releases it, and the next screen
// reads its file anew, so
// a picture replaced on disk shows the next time its screen comes up, and
// a missing one shows black.
#include "render/screens.h"

#include <algorithm>
#include <vector>

#include "platform/picture.h"
#include "world/world.h"

const char* const kPosterPath = ".\\images\\poster.bmp";
const char* const kChoicePath = ".\\images\\choice.bmp";
const char* const kEndPath = ".\\images\\end.bmp";

uint32_t MarkerColour(int tick) { return (tick / 2) % 2 == 0 ? kWhite : kYellow; }

namespace {

// The marker's outline: a closed 106 x 110 path from (left, 220), pen 3.
constexpr int kMarkerTop = 220;
constexpr int kMarkerWidth = 106;
constexpr int kMarkerHeight = 110;
constexpr int kHeroMarkerLeft = 15;
constexpr int kFriendMarkerLeft = 315;

void DrawMarker(const CWorld& world, Frame& canvas) {
  const int x0 = world.m_character == CHAR_HERO ? kHeroMarkerLeft : kFriendMarkerLeft;
  const int x1 = x0 + kMarkerWidth;
  const int y0 = kMarkerTop, y1 = kMarkerTop + kMarkerHeight;
  const Point path[5] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
  canvas.Polyline(path, 5, 3, MarkerColour(world.m_tick));
}

// The blocks the marker can cover at its two places (the pen reaches one
// pixel past the path; one more for good measure), top-left corners.
constexpr int kBoxWidth = kMarkerWidth + 5;
constexpr int kBoxHeight = kMarkerHeight + 5;
constexpr int kBoxTop = kMarkerTop - 2;
constexpr int kBoxLefts[2] = {kHeroMarkerLeft - 2, kFriendMarkerLeft - 2};

// Keeps the composed choice screen's pixels under both marker places, or
// puts them back over the marker of an earlier frame.
void SaveMarkerBoxes(const Frame& screen, std::vector<uint32_t>& saved) {
  saved.resize(2 * kBoxWidth * kBoxHeight);
  uint32_t* out = saved.data();
  for (const int left : kBoxLefts)
    for (int y = kBoxTop; y < kBoxTop + kBoxHeight; ++y, out += kBoxWidth)
      std::copy(screen.Row(y) + left, screen.Row(y) + left + kBoxWidth, out);
}

void RestoreMarkerBoxes(const std::vector<uint32_t>& saved, Frame& screen) {
  const uint32_t* in = saved.data();
  for (const int left : kBoxLefts)
    for (int y = kBoxTop; y < kBoxTop + kBoxHeight; ++y, in += kBoxWidth)
      std::copy(in, in + kBoxWidth, screen.Row(y) + left);
}

// The screen of `state` as its picture makes it, at 640 x 480: black where
// the picture is missing or smaller.
void ComposeScreen(int state, Frame& screen) {
  screen.Resize(kCanvasWidth, kCanvasHeight);
  screen.FillRect(0, 0, kCanvasWidth, kCanvasHeight, kBlack);
  if (state == STATE_END) {
    const Picture picture = LoadPicture(kEndPath);
    if (picture != nullptr) {
      // Each of the picture's top-left 320 x 240 pixels becomes a 2 x 2
      // block; what a smaller picture lacks stays black.
      const PixelView view{picture->pixels.data(), picture->width, picture->height, picture->width};
      screen.StretchBlit(view, 0, 0, kCanvasWidth / 2, kCanvasHeight / 2, 0, 0, kCanvasWidth,
                         kCanvasHeight);
    }
  } else {
    const Picture picture = LoadPicture(state == STATE_POSTER ? kPosterPath : kChoicePath);
    screen.Blit(picture.get(), 0, 0, kCanvasWidth, kCanvasHeight);
  }
}

}  // namespace

bool ShowsScreen(const CWorld& world) {
  return world.m_state == STATE_POSTER || world.m_state == STATE_CHOICE || world.m_state == STATE_END;
}

PixelRect ScreenBox(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  int w = width, h = height;
  // Wider than the shape: as high as the canvas; otherwise as wide.
  if (static_cast<long long>(width) * kCanvasHeight > static_cast<long long>(height) * kCanvasWidth) {
    w = static_cast<int>(static_cast<long long>(height) * kCanvasWidth / kCanvasHeight);
  } else {
    h = static_cast<int>(static_cast<long long>(width) * kCanvasHeight / kCanvasWidth);
  }
  return {(width - w) / 2, (height - h) / 2, w, h};
}

void DrawScreen(const CWorld& world, DrawSurface& surface) {
  // The screen is always composed whole, so a window smaller than 640 x 480
  // shows the whole screen shrunk rather than its top-left corner.
  Frame& screen = surface.screen;
  if (surface.screenState != world.m_state || screen.Empty()) {
    ComposeScreen(world.m_state, screen);
    surface.screenState = world.m_state;
    if (world.m_state == STATE_CHOICE) SaveMarkerBoxes(screen, surface.underMarker);
    else surface.underMarker.clear();
  } else if (world.m_state == STATE_CHOICE) {
    // The marker moves and blinks: its places get their own pixels back first.
    RestoreMarkerBoxes(surface.underMarker, screen);
  }
  if (world.m_state == STATE_CHOICE) DrawMarker(world, screen);
  Frame& frame = surface.frame;
  frame.StretchBlit(screen.View(), 0, 0, kCanvasWidth, kCanvasHeight, 0, 0, frame.Width(),
                    frame.Height());
}

void ReleaseScreens(DrawSurface& surface) {
  if (surface.screenState == -1 && surface.screen.Empty()) return;
  surface.screen = Frame();
  std::vector<uint32_t>().swap(surface.underMarker);
  surface.screenState = -1;
}
