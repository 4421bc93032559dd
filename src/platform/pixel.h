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

template <PixelLayout L = kPixels>
constexpr uint32_t MakePixel(uint32_t r, uint32_t g, uint32_t b) {
  return L.fixed | (r & 0xFFu) << L.redShift | (g & 0xFFu) << L.greenShift | (b & 0xFFu) << L.blueShift;
}
template <PixelLayout L = kPixels>
constexpr uint32_t RedOf(uint32_t p) { return p >> L.redShift & 0xFFu; }
template <PixelLayout L = kPixels>
constexpr uint32_t GreenOf(uint32_t p) { return p >> L.greenShift & 0xFFu; }
template <PixelLayout L = kPixels>
constexpr uint32_t BlueOf(uint32_t p) { return p >> L.blueShift & 0xFFu; }
// A colour written 0xRRGGBB as a pixel, and back.
template <PixelLayout L = kPixels>
constexpr uint32_t PixelOf(uint32_t rgb) { return MakePixel<L>(rgb >> 16, rgb >> 8, rgb); }
template <PixelLayout L = kPixels>
constexpr uint32_t RgbOf(uint32_t p) { return RedOf<L>(p) << 16 | GreenOf<L>(p) << 8 | BlueOf<L>(p); }
// A pixel word with its top byte as the layout has it (whatever it held).
constexpr uint32_t Opaque(uint32_t p) { return (p & kColourBits) | kPixels.fixed; }

constexpr uint32_t kBlack = PixelOf(0x000000);
constexpr uint32_t kWhite = PixelOf(0xFFFFFF);
constexpr uint32_t kYellow = PixelOf(0xFFFF00);
