// What a studio call made, for the page to read back (studio_result.h):
// one text and one byte buffer for every call of a module.
#include <emscripten.h>

#include "platform/frame.h"
#include "studio/studio_result.h"

std::string& StudioText() {
  static std::string text;
  return text;
}

std::vector<uint8_t>& StudioBytes() {
  static std::vector<uint8_t> bytes;
  return bytes;
}

void StudioRgba(const Frame& frame) {
  std::vector<uint8_t>& out = StudioBytes();
  const size_t n = static_cast<size_t>(frame.Width()) * static_cast<size_t>(frame.Height());
  out.resize(n * 4);
  const uint32_t* p = frame.Pixels();
  for (size_t i = 0; i < n; ++i) {
    out[i * 4] = static_cast<uint8_t>(RedOf(p[i]));
    out[i * 4 + 1] = static_cast<uint8_t>(GreenOf(p[i]));
    out[i * 4 + 2] = static_cast<uint8_t>(BlueOf(p[i]));
    out[i * 4 + 3] = 255;
  }
}

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* tirva_studio_text() { return StudioText().c_str(); }
EMSCRIPTEN_KEEPALIVE const uint8_t* tirva_studio_bytes() { return StudioBytes().data(); }
EMSCRIPTEN_KEEPALIVE int tirva_studio_bytes_size() { return static_cast<int>(StudioBytes().size()); }

}  // extern "C"
