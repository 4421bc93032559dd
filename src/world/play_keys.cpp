// The keys of play.
#include "world/play_keys.h"

#include "platform/window.h"
#include "world/world.h"

// Turns a key code into one call on the world, with y growing downwards, so Up passes -1; whether
// the key has effect is decided by the called method.
void PressPlayKey(CWorld& world, int virtualKey) {
  switch (virtualKey) {
    case VK_ENTER:
      world.UseSelected();
      break;
    case VK_LEFT:
      world.Move(-1, 0);
      break;
    case VK_UP:
      world.Move(0, -1);
      break;
    case VK_RIGHT:
      world.Move(1, 0);
      break;
    case VK_DOWN:
      world.Move(0, 1);
      break;
    case VK_LBRACKET:
      world.SelectItem(-1);
      break;
    case VK_RBRACKET:
      world.SelectItem(1);
      break;
    default:
      break;
  }
}
