// One problem the level checker found: where, how bad, and what.
#pragma once

#include <string>

struct Diagnostic {
  enum Severity { ERROR, WARNING };
  int line = 0;  // 1-based line of the level file; 0 for the file as a whole
  Severity severity = WARNING;
  std::string text;  // UTF-8
};
