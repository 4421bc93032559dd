// The lines that follow a failed load's message on stderr: where in the
// level file the load failed, and the hint to run the checker.
#pragma once

#include <iosfwd>

class CWorld;

// Writes "images/level.txt:LINE: error: TEXT" for the failure of the world's
// character, then the hint. The message box or first stderr line with the
// game's own message comes before; this only adds to it.
void ReportLoadFailure(const CWorld& world, std::ostream& err);
