// A program linked against the game library alone, with no host layer: it
// loads a level, plays a few ticks and draws them. That it links at all shows
// the library needs nothing from a port for the rules and the drawing.
#include <cstdio>

#include "platform/glyph_font.h"
#include "render/surface.h"
#include "world/world.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tirva_game_only LEVEL\n");
    return 2;
  }
  CWorld world;
  if (!world.LoadLevel(argv[1])) {
    std::fprintf(stderr, "tirva_game_only: the level did not load\n");
    return 1;
  }
  DrawSurface surface;
  surface.font = MakeNullFont();
  for (int i = 0; i < 20; ++i) {
    world.Tick();
    world.Draw(surface, 320, 240);
  }
  std::printf("%dx%d\n", surface.frame.Width(), surface.frame.Height());
  return surface.frame.Width() == 320 && surface.frame.Height() == 240 ? 0 : 1;
}
