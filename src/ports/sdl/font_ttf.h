// The desktop's font renderer, for the tool that writes the glyph file.
#pragma once

#include <string>

#include "platform/glyph_font.h"

// Renders a TrueType file at `pixelSize` into a glyph table; false with
// *why set when the font library or the file cannot be opened.
bool RenderGlyphTable(const std::string& hostPath, int pixelSize, GlyphTable* table, std::string* why);
// The same for the default font, DejaVu Sans at 13 px found through fontconfig.
bool RenderDefaultGlyphTable(GlyphTable* table, std::string* why);
