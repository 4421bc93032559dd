// Where the running program's own file lies, so that it can find what was
// installed or unpacked beside it (the bundled demo).
#pragma once

#include <string>

// The folder holding the running executable, as an absolute host path with
// links resolved and no trailing separator; empty when the host cannot say.
std::string ExecutableFolder();
