// The game's font: one line of CP1251 text measured and drawn antialiased.
// Where the default font comes from is the port's business (the desktop
// renders DejaVu Sans at 13 px; other builds read the same glyphs from a
// file), so the two functions below are defined by each port.
#pragma once

#include <memory>
#include <string>

#include "platform/frame.h"

struct TextSize {
  int width = 0;
  int height = 0;
};

class Font {
 public:
  // Always gives a font. When no font file can be found or opened, the font
  // measures every text as (0, 16), draws nothing, and one warning is
  // written to stderr.
  static std::shared_ptr<const Font> OpenDefault();
  // A font from a given file (host path) at `pixelSize`; a file that cannot
  // be opened gives the same measuring-only font as above, with a warning.
  static std::shared_ptr<const Font> OpenFile(const std::string& hostPath, int pixelSize);

  virtual ~Font() = default;
  // Width and height of one line of text; the height is the line height, 16.
  virtual TextSize Measure(const std::string& cp1251) const = 0;
  // Draws one line with its top-left corner at (x, y), blended over the
  // frame (transparent background), clipped to the frame.
  virtual void Draw(Frame& frame, int x, int y, const std::string& cp1251,
                    uint32_t colour) const = 0;
};
