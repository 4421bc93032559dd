// tirva --explore for one character or both.
#include "check/explore_command.h"


#include "check/diagnostic.h"
#include "check/explore_lines.h"
#include "check/explore_report.h"
#include "check/explore_search.h"
#include "check/level_check.h"
#include "check/pinned_solution.h"
#include "check/tool_messages.h"
#include "platform/cp1251.h"
#include "platform/terminal.h"
#include "platform/window.h"

namespace {

// A line on standard error, rewritten in place about four times a second:
// states found, the depth in key presses, and states per second.
class TerminalProgress : public ExploreProgress {
  static constexpr uint64_t kShownEvery = 250;  // milliseconds

 public:
  TerminalProgress(TextWriter err, const char* who) : m_err(err), m_who(who), m_start(MonotonicMilliseconds()) {}
  ~TerminalProgress() override {
    if (m_shown) {
      m_err << "\r" << std::string(m_width, ' ') << "\r";
      m_err.Flush();
    }
  }
  void OnProgress(size_t states, int depth) override {
    const uint64_t now = MonotonicMilliseconds();
    if (now < m_next) return;
    m_next = now + kShownEvery;
    const uint64_t ms = now - m_start;
    const uint64_t rate = ms > 0 ? states * 1000 / ms : 0;
    const std::string line =
        Fill(kExploreProgress, {m_who, std::to_string(states), std::to_string(depth), std::to_string(rate)});
    m_err << "\r" << line;
    if (line.size() < m_width) m_err << std::string(m_width - line.size(), ' ');
    m_err.Flush();
    if (line.size() > m_width) m_width = line.size();
    m_shown = true;
  }

 private:
  TextWriter m_err;
  const char* m_who;
  uint64_t m_start;
  uint64_t m_next = 0;
  size_t m_width = 0;
  bool m_shown = false;
};

}  // namespace

bool ExploreCharacter(LevelExplorer& explorer, uint32_t maxStates, const std::string& shownPath, TextWriter out,
                      ExploreProgress* progress, ExploreReport* report, ExploreLines* linesOut) {
  const int character = explorer.Character();
  ExploreLines own;
  ExploreLines& lines = linesOut ? *linesOut : own;
  if (!explorer.Load(&lines)) {
    std::string message = Cp1251ToUtf8(explorer.LoadError());
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    // With the line the load stopped at, as the checker places it, so that
    // an editor can go there.
    Diagnostic failure;
    std::string where = shownPath;
    if (LocateLoadFailure(character, &failure) && failure.file.empty() && failure.line > 0) {
      where += ':';
      where += std::to_string(failure.line);
    }
    out << Fill(kExploreNotLoading, {CharacterWord(character), where, message}) << "\n";
    *report = ExploreReport{};
    return false;
  }
  ExploreLimits limits;
  limits.maxStates = maxStates;
  explorer.Search(limits, progress);
  *report = ReportExploration(explorer, lines, limits);
  PrintExploreReport(*report, shownPath, out);
  return report->reachable;
}

int RunExplore(const ExploreOptions& options, const std::string& shownPath, TextWriter out, TextWriter err,
               std::string* solution) {
  const bool terminal = StandardErrorIsTerminal();
  bool allReachable = true;
  for (int character : {CHAR_HERO, CHAR_FRIEND}) {
    if (options.character >= 0 && options.character != character) continue;
    LevelExplorer explorer(character);
    ExploreReport report;
    bool reachable;
    {
      TerminalProgress progress(err, CharacterWord(character));
      reachable = ExploreCharacter(explorer, options.maxStates, shownPath, out, terminal ? &progress : nullptr, &report);
    }
    if (!reachable) allReachable = false;
    // Written as the studio pins a solution: with the place after each move,
    // so that a later check says at which move the way broke.
    if (options.wantSolution && solution && reachable && options.replays)
      *solution = PinnedSolutionScript(explorer, explorer.FirstEnd(), *options.replays);
  }
  return allReachable ? 0 : 1;
}
