// What a studio call made, for the page to read back: text (UTF-8 or JSON)
// through tirva_studio_text(), bytes (a level text, RGBA pixels, a bitmap)
// through tirva_studio_bytes(). One pair for every call of the module.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Frame;

std::string& StudioText();
std::vector<uint8_t>& StudioBytes();
// The frame's pixels as RGBA bytes (alpha 255) into StudioBytes().
void StudioRgba(const Frame& frame);
