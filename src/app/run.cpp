// What every port's main() does: the command line, the game folder, then the
// window, the headless driver or the level check.
#include "app/run.h"

#include <iostream>
#include <memory>

#include "app/command_line.h"
#include "app/game_folder.h"
#include "app/headless.h"
#include "app/headless_replay.h"
#include "app/window_loop.h"
#include "check/explore_command.h"
#include "check/level_check.h"
#include "check/map_picture.h"
#include "level/messages.h"
#include "level/word_descriptions.h"
#include "platform/display_path.h"
#include "platform/executable_folder.h"
#include "platform/font.h"
#include "platform/host_fs.h"
#include "platform/host_path.h"
#include "platform/json.h"
#include "platform/startup_error.h"
#include "platform/user_language.h"
#include "platform/window.h"
#include "level/line_reader.h"
#include "platform/cp1251.h"
#include "world/play_place.h"
#include "world/world.h"

namespace {

// --explain WORD: the word's description; for a word the language does not
// have, the nearest ones and status 1.
int ExplainWord(const std::string& word, std::ostream& out, std::ostream& err) {
  if (const WordDescription* d = DescribeWord(word)) {
    out << ExplainText(*d, CurrentLanguage());
    return 0;
  }
  const std::string quoted = JsonUtf8String(word);
  err << "tirva: " << Fill(kExplainUnknown, {quoted});
  std::string nearest;
  for (const std::string& w : NearestWords(word, 3)) nearest += (nearest.empty() ? "" : ", ") + w;
  err << "; " << (nearest.empty() ? Text(kExplainNone) : Fill(kExplainNearest, {nearest})) << "\n";
  return 1;
}

// Why play cannot start at the command line's place: the level is read as
// the character's start would read it, in a world of its own. A level that
// does not load says nothing here; the start that follows tells it.
std::string StartPlaceProblem(int character, const PlayPlace& place) {
  CWorld probe;
  SectionState sections;
  probe.SetCharacter(character);
  if (!probe.LoadLevel(kLevelPath, nullptr, &sections)) return {};
  return PlayPlaceProblem(probe, place);
}

}  // namespace

int RunTirva(const std::vector<std::string>& args) {
  // What tirva says to a person is in the user's language when it has it.
  SetLanguage(LanguageOrEnglish(UserLanguageTag()));
  CommandLine cl;
  std::string error;
  if (!ParseCommandLine(args, &cl, &error)) {
    std::cerr << "tirva: " << error << "\n" << kUsage;
    return 2;
  }
  if (cl.mode == CommandLine::HELP) {
    std::cout << HelpText();
    return 0;
  }
  if (cl.mode == CommandLine::EXPLAIN) return ExplainWord(cl.explainWord, std::cout, std::cerr);
  if (cl.mode == CommandLine::VERSION) {
    std::cout << "tirva " << TIRVA_VERSION << "\n" << HostLibraryVersions();
    return 0;
  }

  const std::string startDir = CurrentFolder();

  // The script is opened before moving into the game folder, so its path
  // means what the user typed.
  std::unique_ptr<std::istream> scriptFile;
  if (cl.mode == CommandLine::HEADLESS && cl.scriptPath != "-") {
    scriptFile = OpenInputStream(cl.scriptPath);
    if (!scriptFile) {
      std::cerr << "tirva: cannot read script '" << cl.scriptPath << "'\n";
      return 2;
    }
  }
  // The record, too, goes where the user said, not into the game folder.
  if (!cl.recordPath.empty()) cl.recordPath = JoinPath(startDir, cl.recordPath);
  if (!cl.solutionPath.empty()) cl.solutionPath = JoinPath(startDir, cl.solutionPath);
  // Played without --data where there is no game, the game bundled with the
  // program (the installed or unpacked demo) starts instead. The author's
  // tools look only where they are told, so an author in the wrong folder
  // hears so.
  if (cl.dataDir.empty() && cl.mode == CommandLine::HEADLESS)
    cl.dataDir = DefaultGameFolder(ExecutableFolder());
  if (cl.dataDir.empty() && cl.mode == CommandLine::PLAY) {
    const std::string programFolder = ExecutableFolder();
    if (!IsRegularFile(HostPath(kLevelPath))) {
      cl.dataDir = FindBundledGame(programFolder);
      // A player with the program and no game (the program copied alone,
      // or started from inside its zip) hears so at once, before a window
      // shows a black screen and the load fails at Enter.
      if (cl.dataDir.empty()) {
        ShowStartupError(NoGameMessage(startDir, programFolder));
        return 1;
      }
    }
  }
  // Every path the game uses is relative to the game folder.
  if (!cl.dataDir.empty() && !EnterFolder(cl.dataDir)) {
    std::cerr << "tirva: cannot enter game folder '" << cl.dataDir << "'\n";
    return 2;
  }

  if ((cl.mode == CommandLine::PLAY || cl.mode == CommandLine::HEADLESS) && cl.place.Any()) {
    const std::string problem = StartPlaceProblem(cl.startCharacter, cl.place);
    if (!problem.empty()) {
      std::cerr << "tirva: " << problem << "\n" << kUsage;
      return 2;
    }
  }

  if (cl.mode == CommandLine::CHECK) {
    // The level file is named as the user reaches it from where they are,
    // so that an editor can jump to the lines.
    const std::shared_ptr<const Font> font = Font::OpenDefault();
    HeadlessReplays replays;
    const LevelCheck check = CheckLevel(font.get(), &replays);
    const std::string shown = JoinPath(cl.dataDir, check.levelPath);
    return PrintLevelCheck(check, shown, std::cout);
  }
  if (cl.mode == CommandLine::EXPLORE) {
    ExploreOptions options;
    options.character = cl.character;
    options.maxStates = cl.maxStates;
    options.wantSolution = !cl.solutionPath.empty();
    HeadlessReplays replays;
    options.replays = &replays;
    // The level file as it was found (its letter case may differ), named as
    // the user reaches it from where they are, as --check names it.
    std::string level = HostPath(kLevelPath);
    if (level.compare(0, 2, "./") == 0) level.erase(0, 2);
    const std::string shown = DisplayPath(JoinPath(cl.dataDir, level));
    std::string solution;
    const int status = RunExplore(options, shown, std::cout, std::cerr, &solution);
    if (options.wantSolution) {
      if (solution.empty()) {
        std::cerr << "tirva: no solution written: the end was not reached\n";
      } else {
        std::unique_ptr<std::ostream> file = OpenOutputStream(cl.solutionPath);
        if (file) *file << solution;
        if (!file || !file->flush()) {
          std::cerr << "tirva: cannot write the solution to '" << DisplayPath(cl.solutionPath) << "'\n";
          return 1;
        }
      }
    }
    return status;
  }
  if (cl.mode == CommandLine::MAP) {
    // The picture goes where the user said, not into the game folder.
    return WriteMapPicture(JoinPath(startDir, cl.mapPath), cl.character, cl.mapScale, std::cerr);
  }
  if (cl.mode == CommandLine::HEADLESS) {
    HeadlessDriver driver(cl.sizeWidth, cl.sizeHeight, startDir, std::cout, std::cerr);
    if (cl.startCharacter >= 0) {
      const HeadlessDriver::Status started = driver.StartAs(cl.startCharacter, cl.place);
      if (started != HeadlessDriver::CONTINUE) return HeadlessDriver::ExitCode(started);
    }
    return driver.Run(cl.scriptPath == "-" ? std::cin : *scriptFile);
  }
  return RunWindowed(cl);
}
