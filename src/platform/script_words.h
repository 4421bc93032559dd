// The words of a headless script's line: blanks separate them, and a line
// whose first word starts with '#' is a comment.
#pragma once

#include <string>
#include <vector>

// The words of `line`; none for a blank line or a comment.
std::vector<std::string> ScriptWords(const std::string& line);
