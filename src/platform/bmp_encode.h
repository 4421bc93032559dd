// Windows bitmap encoder: the one writer of 24-bit BMP files, for the
// screenshots, the tests' and benchmarks' fixture pictures and the demo's
// art generator. It needs nothing but the pixels, so any program can use it.
#pragma once

#include <cstdint>
#include <string>

// A 24-bit bottom-up bitmap (BITMAPINFOHEADER, 72 dpi) of `width` x `height`
// top-down 0x00RRGGBB pixels, `stride` pixels apart from row to row. Empty
// when a size is negative or the file would not fit the format's 32-bit
// sizes.
std::string EncodeBmp(const uint32_t* pixels, int width, int height, int stride);
