// The explorer's shortest solution as a headless script: from the poster,
// through the choice, every key of the solution with the ticks the world
// needs after it to be idle again.
#pragma once

#include <cstdint>
#include <string>

#include "check/explore_search.h"

// The script that plays from the poster to end state `end` of a finished
// search (replaying each move to count its ticks).
std::string SolutionScript(LevelExplorer& explorer, uint32_t end);
