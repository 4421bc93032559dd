// The desktop program's entry point.
#include <string>
#include <vector>

#include "app/run.h"

int main(int argc, char** argv) { return RunTirva(std::vector<std::string>(argv + 1, argv + argc)); }
