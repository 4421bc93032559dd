// The pixel word that every picture and frame holds: one colour in 32 bits,
// laid out the way the host shows it, so that showing a frame needs no pass
// over its pixels. The desktop windows' surfaces and the Windows bitmaps take
// 0x00RRGGBB words (the bytes B, G, R, 0); the browser's canvas takes the
// bytes R, G, B, 255. The browser build defines TIRVA_CANVAS_PIXELS (its
// CMakeLists); everything that makes a pixel from a colour or reads one
// goes through the functions here. In both layouts the colour is the low 24
// bits of the word and the top byte is fixed.
#pragma once

#include <cstdint>

struct PixelLayout {
  int redShift, greenShift, blueShift;
  uint32_t fixed;  // the top byte, the same in every pixel
  bool operator==(const PixelLayout&) const = default;
};

constexpr PixelLayout kDesktopPixels{16, 8, 0, 0};
constexpr PixelLayout kCanvasPixels{0, 8, 16, 0xFF000000u};
#ifdef TIRVA_CANVAS_PIXELS
constexpr PixelLayout kPixels = kCanvasPixels;
#else
constexpr PixelLayout kPixels = kDesktopPixels;
#endif

// The colour's bits of a pixel word, in either layout.
constexpr uint32_t kColourBits = 0x00FFFFFFu;

constexpr uint32_t MakePixel(uint32_t r, uint32_t g, uint32_t b, PixelLayout l = kPixels) {
  return l.fixed | (r & 0xFFu) << l.redShift | (g & 0xFFu) << l.greenShift | (b & 0xFFu) << l.blueShift;
}
constexpr uint32_t RedOf(uint32_t p, PixelLayout l = kPixels) { return p >> l.redShift & 0xFFu; }
constexpr uint32_t GreenOf(uint32_t p, PixelLayout l = kPixels) { return p >> l.greenShift & 0xFFu; }
constexpr uint32_t BlueOf(uint32_t p, PixelLayout l = kPixels) { return p >> l.blueShift & 0xFFu; }
// A colour written 0xRRGGBB as a pixel, and back.
constexpr uint32_t PixelOf(uint32_t rgb, PixelLayout l = kPixels) {
  return MakePixel(rgb >> 16, rgb >> 8, rgb, l);
}
constexpr uint32_t RgbOf(uint32_t p, PixelLayout l = kPixels) {
  return RedOf(p, l) << 16 | GreenOf(p, l) << 8 | BlueOf(p, l);
}
// A pixel word with its top byte as the layout has it (whatever it held).
constexpr uint32_t Opaque(uint32_t p) { return (p & kColourBits) | kPixels.fixed; }

constexpr uint32_t kBlack = PixelOf(0x000000);
constexpr uint32_t kWhite = PixelOf(0xFFFFFF);
constexpr uint32_t kYellow = PixelOf(0xFFFF00);
