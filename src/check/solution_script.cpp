// Writing the shortest solution as a headless script.
#include "check/solution_script.h"

#include <vector>

#include "check/check_messages.h"
#include "check/explore_report.h"
#include "check/tool_messages.h"

namespace {

// "tick N" lines for `ticks` ticks; the driver takes at most 2^31 - 1 a line.
void AddTicks(std::string& script, long long ticks) {
  constexpr long long kMostPerLine = 2147483647LL;
  while (ticks > 0) {
    const long long n = ticks < kMostPerLine ? ticks : kMostPerLine;
    script += "tick " + std::to_string(n) + "\n";
    ticks -= n;
  }
}

}  // namespace

std::string SolutionScript(LevelExplorer& explorer, uint32_t end) {
  std::vector<uint32_t> path;
  for (uint32_t s = end; s != 0 && s != LevelExplorer::kNone; s = explorer.Parent(s)) path.push_back(s);
  const int character = explorer.Character();
  std::string script;
  const std::string presses = Counted(kPresses, static_cast<long long>(path.size()));
  script += Fill(kSolutionFound, {Text(character == CHAR_HERO ? kEditHero : kEditFriend), presses}) + "\n";
  script += std::string(Text(kSolutionReplay)) + "\n";
  script += "key ENTER\n";  // the poster
  if (character != CHAR_HERO) script += "key RIGHT\n";
  script += "key ENTER\n";  // the choice: play starts
  for (size_t i = path.size(); i-- > 0;) {
    const uint32_t s = path[i];
    const int key = explorer.KeyInto(s);
    const MoveTrace trace = explorer.Replay(explorer.Parent(s), key);
    script += std::string("key ") + ExploreKeyName(key) + "\n";
    AddTicks(script, trace.ticks);
  }
  return script;
}
