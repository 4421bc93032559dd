// The least a game like ours can cost on a desktop: a full-screen window that
// shows a software-made frame 20 times a second through SDL's window surface
// (no GL, no renderer), and nothing else. Each frame is a gradient that moves
// from frame to frame, every pixel written once, made in a buffer of its own
// and copied into the window's surface (--direct: made in the surface
// itself); the next one is due 50 ms after the last was shown, as the game's
// tick timer is. scripts/bench-window.sh measures the game against it. Ends
// on Escape, on closing the window, or after --seconds N.
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
  double seconds = 0;  // 0: until closed
  bool direct = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) seconds = std::atof(argv[++i]);
    if (std::strcmp(argv[i], "--direct") == 0) direct = true;
  }
  // The native window surface; without this SDL would make a GL texture of it.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare_present: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Rect bounds;
  if (SDL_GetDisplayBounds(0, &bounds) != 0) {
    std::fprintf(stderr, "bare_present: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("", bounds.x, bounds.y, bounds.w, bounds.h,
                                        SDL_WINDOW_BORDERLESS | SDL_WINDOW_FULLSCREEN_DESKTOP);
  if (!window) {
    std::fprintf(stderr, "bare_present: %s\n", SDL_GetError());
    return 1;
  }
  SDL_ShowCursor(SDL_DISABLE);
  const Uint64 start = SDL_GetTicks64();
  const Uint64 end = seconds > 0 ? SDL_GetTicks64() + static_cast<Uint64>(seconds * 1000) : 0;
  Uint64 next = SDL_GetTicks64();
  uint32_t frameNumber = 0;
  std::vector<uint32_t> frame;
  for (;;) {
    const Uint64 now = SDL_GetTicks64();
    if (end != 0 && now >= end) break;
    if (now >= next) {
      SDL_Surface* surface = SDL_GetWindowSurface(window);
      if (surface && SDL_LockSurface(surface) == 0) {
        const int w = surface->w;
        const int h = surface->h;
        if (!direct) frame.resize(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y) {
          uint32_t* surfaceRow = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                                             static_cast<size_t>(y) * surface->pitch);
          uint32_t* row = direct ? surfaceRow : frame.data() + static_cast<size_t>(y) * w;
          const uint32_t colour = ((y + frameNumber) & 0xFF) * 0x010101u;
          for (int x = 0; x < w; ++x) row[x] = colour;
        }
        if (!direct) {
          for (int y = 0; y < h; ++y) {
            std::memcpy(static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
                        frame.data() + static_cast<size_t>(y) * w, static_cast<size_t>(w) * 4);
          }
        }
        SDL_UnlockSurface(surface);
        SDL_UpdateWindowSurface(window);
      }
      ++frameNumber;
      next = SDL_GetTicks64() + 50;
      continue;
    }
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, static_cast<int>(next - now))) {
      if (e.type == SDL_QUIT) break;
      if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_ESCAPE) break;
    }
  }
  // Its own rate, as a measure of how punctual the machine's timers are.
  const Uint64 ran = SDL_GetTicks64() - start;
  SDL_DestroyWindow(window);
  SDL_Quit();
  std::printf("frames %u in %llu ms\n", frameNumber, static_cast<unsigned long long>(ran));
  return 0;
}
