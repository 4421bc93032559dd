// The program as every port runs it: a port's main() turns its command line
// into UTF-8 strings (without the program name) and returns what this returns.
#pragma once

#include <string>
#include <vector>

int RunTirva(const std::vector<std::string>& args);
