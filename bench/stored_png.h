// The uncompressed PNG writer map_bench compares the game's with.
#pragma once

#include <string>

#include "platform/frame.h"

// Writes the frame as an 8-bit RGB PNG whose image data is not compressed.
bool WriteStoredPng(const Frame& frame, const std::string& path);
