// Fuzz target: any bytes as a picture file, decoded from memory and, now and
// then, loaded from a file the way the level's pictures are.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz_game.h"
#include "platform/frame.h"
#include "platform/picture.h"

namespace {

void CheckPicture(const Picture& p, size_t fileSize) {
  if (!p) return;
  FuzzCheck(p->width > 0 && p->height > 0, "a picture has pixels");
  FuzzCheck(p->width <= kMaxPictureSide && p->height <= kMaxPictureSide, "sides within the bound");
  FuzzCheck(p->pixels.size() == static_cast<size_t>(p->width) * p->height, "pixel count is w x h");
  for (uint32_t px : p->pixels) FuzzCheck((px >> 24) == 0, "pixels are 0x00RRGGBB");
  FuzzCheck(fileSize >= 14 + 12, "nothing decodes from less than the headers");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A private copy: any read past the end lands outside a heap block.
  const std::vector<uint8_t> copy(data, data + size);
  const Picture p = DecodeBmp(copy.data(), copy.size());
  CheckPicture(p, size);
  const Picture again = DecodeBmp(copy.data(), copy.size());
  FuzzCheck((p == nullptr) == (again == nullptr), "decoding is repeatable");
  if (p) FuzzCheck(p->width == again->width && p->height == again->height && p->pixels == again->pixels,
                   "decoding gives the same pixels twice");

  // The decoded picture drawn into a small frame, clipped at both ends.
  if (p) {
    Frame frame(40, 30);
    frame.FillRect(0, 0, 40, 30, kBlack);
    frame.Blit(p.get(), -3, -2, 128, 96);
    frame.Blit(p.get(), 35, 25, 128, 96);
    const PixelView view{p->pixels.data(), p->width, p->height, p->width};
    frame.StretchBlit(view, 0, 0, 320, 240, 0, 0, 40, 30);
  }

  // The file path: one input in sixteen, so most execs stay in memory.
  if (size % 16 == 0) {
    static const std::string path = FixtureGameDir() + "/images/fuzz.bmp";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f) {
      std::fwrite(data, 1, size, f);
      std::fclose(f);
      const Picture loaded = LoadPicture(path);
      FuzzCheck((loaded == nullptr) == (p == nullptr), "a file loads as its bytes decode");
    }
  }
  return 0;
}
