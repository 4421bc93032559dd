// Replaying a pinned solution on a game session, move by move.
#include "check/pinned_solution.h"

#include <cstdlib>
#include <memory>

#include "check/check_messages.h"
#include "check/check_text.h"
#include "check/explore_report.h"
#include "check/explore_search.h"
#include "check/script_replay.h"
#include "check/solution_script.h"
#include "platform/host_fs.h"
#include "platform/host_path.h"
#include "platform/json.h"
#include "platform/script_words.h"
#include "platform/text_writer.h"
#include "world/world.h"

namespace {

// The read limit for a pinned file, 4 MiB.
constexpr size_t kMaxPinnedBytes = 4u << 20;
// Ticks a replay runs at most: far more than any solution waits, far fewer
// than would keep the check busy for long.
constexpr long long kMaxReplayTicks = 1000000;

// The end state counts as play here; only the poster and the choice screen do not.
bool InPlay(const CWorld& world) { return world.m_state != STATE_POSTER && world.m_state != STATE_CHOICE; }

// Written and matched byte for byte, the trailing space included, so files already pinned depend
// on this exact text.
constexpr const char* kThen = "# then: ";

}  // namespace

const char* PinnedSolutionPath(int character) {
  return character == CHAR_HERO ? "images/solution-hero.txt" : "images/solution-friend.txt";
}

// Replays compare this text as a whole string, so any change to its format makes the comments in
// existing pinned files differ.
std::string MoveOutcome(const CWorld& world) {
  std::string outcome = "(";
  outcome += std::to_string(world.m_x) + ", " + std::to_string(world.m_y) + ") ";
  outcome += GameStateName(world.m_state);
  outcome += ' ';
  return outcome + JsonStringArray(world.m_inventory);
}

std::string PinnedSolutionScript(LevelExplorer& explorer, uint32_t end, ReplayHost& replays) {
  return AnnotatePinnedScript(SolutionScript(explorer, end), replays);
}

// The outcome of a key is written late, just before the next key or at the end of the script, so
// that the ticks waited after the key are part of it. For "key RIGHT", "tick 10", "key UP", the
// comment lands between the tick and the second key.
std::string AnnotatePinnedScript(const std::string& script, ReplayHost& replays) {
  const std::unique_ptr<ReplaySession> game = replays.NewSession();
  TextReader in(script);
  std::string line, annotated;
  int number = 0;
  long long ticks = 0;
  bool replaying = true;
  bool moved = false;  // a key of play ran since the last "then" line
  // Does nothing unless a key of play has run, so it can be called before every key.
  auto then = [&] {
    if (moved) annotated += std::string(kThen) + MoveOutcome(game->World()) + "\n";
    moved = false;
  };
  while (in.ReadLine(&line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.compare(0, std::string(kThen).size(), kThen) == 0) continue;  // pinned before: said anew
    const std::vector<std::string> w = ScriptWords(line);
    // Must come before the line is run, while the world still shows where the previous key led.
    if (replaying && !w.empty() && w[0] == "key") then();
    annotated += line + "\n";
    // Other lines are copied but not run, and once replaying has stopped the rest of the script is
    // only copied.
    if (!replaying || w.empty() || (w[0] != "key" && w[0] != "tick")) continue;
    // A wait past the replay's bound: the rest is kept as it is, unannotated.
    if (w[0] == "tick" && w.size() == 2 && (ticks += std::strtoll(w[1].c_str(), nullptr, 10)) > kMaxReplayTicks) {
      replaying = moved = false;
      continue;
    }
    // Read before the key runs: the key that leaves the choice screen starts play but is not
    // itself a move, and gets no comment.
    const bool playing = InPlay(game->World());
    std::string why;
    // The line that stops the session also stops the annotating, so the last move gets no comment
    // after it.
    if (game->RunLine(line, number, &why) != ReplaySession::GOES_ON) replaying = false;
    if (w[0] == "key" && playing) moved = true;
  }
  if (replaying) then();
  return annotated;
}

// Runs the script and remembers the first pinned comment that disagrees with the game, but plays
// on, since a way that differs in the middle may still reach the end. If it does, the caller
// ignores the difference.
PinnedReplay ReplayPinnedSolution(const std::string& script, ReplayHost& replays) {
  PinnedReplay replay;
  replay.present = true;
  const std::unique_ptr<ReplaySession> game = replays.NewSession();
  TextReader in(script);
  std::string line;
  int number = 0, keyLine = 0;
  std::string keyName;
  long long ticks = 0;
  bool mismatch = false;
  while (in.ReadLine(&line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.compare(0, std::string(kThen).size(), kThen) == 0) {
      const std::string then = line.substr(std::string(kThen).size());
      const std::string now = MoveOutcome(game->World());
      // Only the first difference is kept, as later ones may just follow from it. A comment
      // standing before any key has no move to blame and is passed over.
      if (!mismatch && keyLine && then != now) {
        mismatch = true;
        replay.failLine = keyLine;
        replay.failKey = keyName;
        replay.now = now;
        replay.then = then;
      }
      continue;
    }
    const std::vector<std::string> w = ScriptWords(line);
    if (w.empty()) continue;
    // Only keys and time change the game; drawing, sizes, shots and reports
    // are left out, so a pinned file never writes anything. Anything else
    // goes to the driver, which refuses what is no command.
    if (w[0] == "shot" || w[0] == "size" || w[0] == "paint" || w[0] == "state" || w[0] == "dump") continue;
    if (w[0] == "tick" && w.size() == 2) {
      ticks += std::strtoll(w[1].c_str(), nullptr, 10);
      // The total is tested before the wait is run, so a single huge tick cannot hold up the
      // check. Exactly 1000000 ticks are still allowed.
      if (ticks > kMaxReplayTicks) {
        replay.problem = Fill(kPinWaitsPast, {std::to_string(number), std::to_string(kMaxReplayTicks)});
        break;
      }
    }
    const bool playing = InPlay(game->World());
    // Keys pressed after the game has ended are not recorded as the place of failure.
    if (w[0] == "key" && game->World().m_state != STATE_END) {
      keyLine = number;
      keyName = w.size() > 1 ? w[1] : "";
      // A third word is a repeat count: "key RIGHT 3" adds 3, "key RIGHT" adds 1.
      if (playing) replay.keysInPlay += w.size() == 3 ? std::atoi(w[2].c_str()) : 1;
    }
    const ReplaySession::Result result = game->RunLine(line, number, &replay.problem);
    if (result != ReplaySession::GOES_ON) break;
  }
  replay.finishes = game->World().m_state == STATE_END;
  // Every comment agreed, yet the game did not end: the last key is blamed and "then" stays empty,
  // which is how the caller tells this case apart. Without any key the line stays 0.
  if (!replay.finishes && !mismatch) {
    replay.failLine = keyLine;
    replay.failKey = keyName;
    replay.now = MoveOutcome(game->World());
  }
  return replay;
}

std::vector<Diagnostic> CheckPinnedSolutions(const bool loads[2], ReplayHost& replays) {
  std::vector<Diagnostic> found;
  for (int character : {CHAR_HERO, CHAR_FRIEND}) {
    // A level that does not load is said already; its replay adds nothing.
    if (!loads[character]) continue;
    const char* path = PinnedSolutionPath(character);
    std::string script;
    // Pinning is optional: a file that cannot be read gives no warning.
    if (!ReadWholeFile(HostPath(path), kMaxPinnedBytes, &script)) continue;
    const PinnedReplay r = ReplayPinnedSolution(script, replays);
    const bool hero = character == CHAR_HERO;
    if (!r.problem.empty()) {
      found.emplace_back(0, Diagnostic::WARNING,
                         Fill(hero ? kPinCannotReplayHero : kPinCannotReplayFriend, {Utf8ForMessage(r.problem)}), path);
      continue;
    }
    if (r.finishes) continue;
    std::string why;
    // Three cases: no key at all, a move that ended elsewhere than pinned, and a script that ran
    // out before the end.
    if (r.failLine == 0) {
      why = Text(kPinNoKey);
    } else if (!r.then.empty()) {
      why = Fill(kPinElsewhere, {r.failKey, Text(hero ? kPinHeroWord : kPinFriendWord), r.now, r.then});
    } else {
      why = Fill(kPinAfterLast, {r.failKey, Text(hero ? kPinHeroIs : kPinFriendIs), r.now});
    }
    found.emplace_back(r.failLine, Diagnostic::WARNING, Fill(hero ? kPinBrokenHero : kPinBrokenFriend, {why}), path);
  }
  return found;
}
