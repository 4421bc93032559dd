// Writing a frame to an image file (the headless driver's screenshots).
#pragma once

#include <string>

#include "platform/frame.h"

// PNG when the path ends in ".png" (any case), otherwise a 24-bit BMP.
// The path is a host path (UTF-8). False when the file cannot be written,
// with the system's reason in *why when given (see WriteWholeFile).
bool WriteImageFile(const Frame& frame, const std::string& hostPath, std::string* why = nullptr);
