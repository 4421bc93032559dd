// A start-up error on POSIX hosts: standard error, where a terminal or the
// desktop's log shows it.
#include "platform/startup_error.h"

#include <iostream>

void ShowStartupError(const std::string& utf8Text) {
  std::cerr << utf8Text;
  if (!utf8Text.empty() && utf8Text.back() != '\n') std::cerr << "\n";
  std::cerr.flush();
}

void ShowErrorBox(const std::string&) {}
