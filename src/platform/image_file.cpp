// Screenshots: a frame written as PNG (through SDL2_image) or as a 24-bit BMP of our own.
#include "platform/image_file.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <string>

namespace {

bool EndsWithPng(const std::string& path) {
  if (path.size() < 4) return false;
  std::string tail = path.substr(path.size() - 4);
  for (char& c : tail) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return tail == ".png";
}

void Put16(std::string& s, uint32_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void Put32(std::string& s, uint32_t v) {
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}

bool WritePng(const Frame& frame, const std::string& path) {
  // The frame's 0x00RRGGBB words are SDL's RGB888 (the top byte ignored);
  // converting to RGB24 first keeps the PNG free of an alpha channel.
  SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint32_t*>(frame.Pixels()), frame.Width(), frame.Height(), 32,
      frame.Width() * 4, SDL_PIXELFORMAT_RGB888);
  if (!view) return false;
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(view, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(view);
  if (!rgb) return false;
  const bool ok = IMG_SavePNG(rgb, path.c_str()) == 0;
  SDL_FreeSurface(rgb);
  return ok;
}

bool WriteBmp(const Frame& frame, const std::string& path) {
  const uint64_t width = static_cast<uint64_t>(frame.Width());
  const uint64_t height = static_cast<uint64_t>(frame.Height());
  const uint64_t rowBytes = (width * 3 + 3) & ~3ULL;
  const uint64_t imageBytes = rowBytes * height;
  if (54 + imageBytes > 0xFFFFFFFFULL) return false;
  std::string bytes;
  bytes.reserve(static_cast<size_t>(54 + imageBytes));
  bytes += "BM";
  Put32(bytes, static_cast<uint32_t>(54 + imageBytes));
  Put32(bytes, 0);
  Put32(bytes, 54);
  Put32(bytes, 40);
  Put32(bytes, static_cast<uint32_t>(width));
  Put32(bytes, static_cast<uint32_t>(height));  // positive: bottom-up rows
  Put16(bytes, 1);
  Put16(bytes, 24);
  Put32(bytes, 0);  // BI_RGB
  Put32(bytes, static_cast<uint32_t>(imageBytes));
  Put32(bytes, 2835);  // 72 dpi
  Put32(bytes, 2835);
  Put32(bytes, 0);
  Put32(bytes, 0);
  for (int y = frame.Height() - 1; y >= 0; --y) {
    const uint32_t* row = frame.Row(y);
    for (int x = 0; x < frame.Width(); ++x) {
      bytes.push_back(static_cast<char>(row[x] & 0xFF));
      bytes.push_back(static_cast<char>((row[x] >> 8) & 0xFF));
      bytes.push_back(static_cast<char>((row[x] >> 16) & 0xFF));
    }
    bytes.append(static_cast<size_t>(rowBytes - width * 3), '\0');
  }
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool wrote = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  const bool closed = std::fclose(f) == 0;
  return wrote && closed;
}

}  // namespace

bool WriteImageFile(const Frame& frame, const std::string& hostPath) {
  // A bitmap of no pixels is not a valid file of either kind.
  if (frame.Empty() || hostPath.empty()) return false;
  return EndsWithPng(hostPath) ? WritePng(frame, hostPath) : WriteBmp(frame, hostPath);
}
