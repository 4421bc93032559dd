// The shared test levels in tests/data/ (UTF-8 text; the tests store them
// as CP1251 the way levels are).
#pragma once

#include <string>

#include "platform/host_fs.h"

// The text of tests/data/NAME; empty when it cannot be read (the test then
// fails on what it loads).
inline std::string TestData(const std::string& name) {
  std::string text;
  if (!ReadWholeFile(std::string(TIRVA_TEST_DATA) + "/" + name, size_t{1} << 20, &text)) text.clear();
  return text;
}
