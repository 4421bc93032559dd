// One problem the level checker found: where, how bad, and what.
#pragma once

#include <string>

struct Diagnostic {
  enum Severity { ERROR, WARNING };
  Diagnostic() = default;
  Diagnostic(int at, Severity how, std::string what, std::string about = std::string())
      : line(at), severity(how), text(std::move(what)), file(std::move(about)) {}

  int line = 0;  // 1-based line of the level file; 0 for the file as a whole
  Severity severity = WARNING;
  std::string text;  // UTF-8
  // The file it is about, relative to the game folder ("images/poster.bmp");
  // empty for the level file.
  std::string file;
};
