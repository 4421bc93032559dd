// The camera: the player cell stays in the middle of the frame and the map
// slides under it while a step is walked.
#include "render/camera.h"

#include "world/world.h"

Camera ComputeCamera(const CWorld& world, int width, int height) {
  Camera camera;
  camera.cellX = (width - kCellWidth) / 2;
  camera.cellY = (height - kCellHeight) / 2;
  camera.originX = static_cast<long long>(world.m_x) * kCellWidth - camera.cellX;
  camera.originY = static_cast<long long>(world.m_y) * kCellHeight - camera.cellY;
  if (world.m_state == STATE_WALK) {
    const long long c = world.m_counter;
    if (c >= 0) {
      // Multiply first, divide last, so the slide is 16 px (12 px) a tick.
      camera.originX += static_cast<long long>(world.m_dx) * (kStepCounter - c) * kCellWidth / kStepCounter;
      camera.originY += static_cast<long long>(world.m_dy) * (kStepCounter - c) * kCellHeight / kStepCounter;
    } else {
      // Past the end of the slide the view rests on the next cell.
      camera.originX += static_cast<long long>(world.m_dx) * kCellWidth;
      camera.originY += static_cast<long long>(world.m_dy) * kCellHeight;
    }
  }
  return camera;
}
