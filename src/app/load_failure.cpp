// Locating a failed load for the author, after the game's own message.
#include "app/load_failure.h"

#include <ostream>

#include "check/level_check.h"
#include "world/world.h"

void ReportLoadFailure(const CWorld& world, std::ostream& err) {
  Diagnostic failure;
  if (LocateLoadFailure(world.GetCharacter(), &failure)) {
    err << (failure.file.empty() ? LevelHostPath() : failure.file);
    if (failure.line > 0) err << ":" << failure.line;
    err << ": error: " << failure.text << "\n";
  }
  err << "tirva: run \"tirva --check\" in the game folder to list every problem of the level\n";
  err.flush();
}
