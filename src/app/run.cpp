// What every port's main() does: the command line, the game folder, then the
// window, the headless driver or the level check.
#include "app/run.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/app_messages.h"
#include "app/command_line.h"
#include "app/game_folder.h"
#include "app/headless.h"
#include "app/load_failure.h"
#include "app/headless_replay.h"
#include "app/start_messages.h"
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
int ExplainWord(const std::string& word, TextWriter out, TextWriter err) {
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

// Why the program ends before play: `said` on standard error, as always,
// and a box for a person who may have no console to read it (a double
// click, a shortcut, a folder dropped onto the program), in English and
// then in Russian.
void SayBeforePlay(const std::string& said, const std::string& english, const std::string& russian,
                   const std::string& more = std::string()) {
  std::cerr << said;
  if (!said.empty() && said.back() != '\n') std::cerr << "\n";
  std::cerr.flush();
  std::string box = english + "\n\n" + russian;
  if (!more.empty()) box += "\n\n" + more;
  ShowErrorBox(box);
}

// True when the command line, whatever is wrong with it, was meant to play
// (no tool named in it): a shortcut or a drop, whose box is all the person
// sees. A tool is run from a console, which shows its stderr.
bool MeantToPlay(const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    if (arg == "--headless" || arg == "--check" || arg == "--explore" || arg == "--map" || arg == "--explain" ||
        arg == "--help" || arg == "-h" || arg == "--version")
      return false;
  }
  return true;
}

}  // namespace

int RunTirva(const std::vector<std::string>& givenArgs) {
  // What tirva says to a person is in the user's language when it has it.
  SetLanguage(LanguageOrEnglish(UserLanguageTag()));
  // A game folder dropped onto the program (or its level file) is played.
  std::vector<std::string> args = givenArgs;
  const std::string dropped = DroppedGameFolder(givenArgs);
  if (!dropped.empty()) args = {"--data", dropped};
  CommandLine cl;
  std::string error;
  if (!ParseCommandLine(args, &cl, &error)) {
    const std::string said = "tirva: " + error + "\n" + Usage();
    if (!MeantToPlay(args)) {
      std::cerr << said;
      return 2;
    }
    const std::string level = DisplayPath("images/level.txt");
    const std::string program = ProgramName();
    SayBeforePlay(said,
                  Fill(kStartCannotStart, Language::ENGLISH, {error}) + "\n" +
                      Fill(kStartDrop, Language::ENGLISH, {level, program}),
                  Fill(kStartCannotStart, Language::RUSSIAN, {error}) + "\n" +
                      Fill(kStartDrop, Language::RUSSIAN, {level, program}),
                  std::string(Text(kStartUsage, Language::ENGLISH)) + " / " + Text(kStartUsage, Language::RUSSIAN) +
                      "\n" + Usage());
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
      std::cerr << "tirva: " << Fill(kRunCannotReadScript, {cl.scriptPath}) << "\n";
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
    const std::string shown = DisplayPath(cl.dataDir);
    if (cl.mode != CommandLine::PLAY && cl.mode != CommandLine::MAP) {
      std::cerr << "tirva: " << Fill(kRunCannotEnterFolder, {cl.dataDir}) << "\n";
      return 2;
    }
    const Message& what = IsFolder(cl.dataDir) ? kStartCannotEnter : kStartNoFolder;
    SayBeforePlay("tirva: " + Fill(what, {shown}), Fill(what, Language::ENGLISH, {shown}),
                  Fill(what, Language::RUSSIAN, {shown}));
    return 2;
  }
  // A game folder named with --data that holds no game is said at once, in
  // play and by the check, naming the folder (not at Enter, as a load that
  // fails; not as the check's lines about every file that is missing).
  if (!cl.dataDir.empty() && (cl.mode == CommandLine::PLAY || cl.mode == CommandLine::CHECK) &&
      !HostPathExists(HostPath(kLevelPath))) {
    const std::string folder = DisplayPath(cl.dataDir);
    const std::string level = DisplayPath("images/level.txt");
    // The check's hint is what to type in the console (the same on every
    // host); play's names the program as it was started.
    const std::string program = cl.mode == CommandLine::CHECK ? TypedProgramName() + " --check" : ProgramName();
    const std::string english = Fill(kStartNoLevel, Language::ENGLISH, {folder, level}) + "\n" +
                                Fill(kStartNoLevelHint, Language::ENGLISH, {DisplayPath("images"), program});
    const std::string russian = Fill(kStartNoLevel, Language::RUSSIAN, {folder, level}) + "\n" +
                                Fill(kStartNoLevelHint, Language::RUSSIAN, {DisplayPath("images"), program});
    const std::string said = "tirva: " + Fill(kStartNoLevel, {folder, level}) + "\n" +
                             Fill(kStartNoLevelHint, {DisplayPath("images"), program}) + "\n";
    if (cl.mode == CommandLine::CHECK) {
      std::cout << said;
      return 1;
    }
    SayBeforePlay(said, english, russian);
    return 1;
  }

  if ((cl.mode == CommandLine::PLAY || cl.mode == CommandLine::HEADLESS) && cl.place.Any()) {
    const std::string problem = StartPlaceProblem(cl.startCharacter, cl.place);
    if (!problem.empty()) {
      std::cerr << "tirva: " << problem << "\n" << Usage();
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
        std::cerr << "tirva: " << Text(kRunNoSolution) << "\n";
      } else {
        std::string why;
        std::unique_ptr<std::ostream> file = OpenOutputStream(cl.solutionPath, &why);
        if (file) *file << solution;
        if (!file || !file->flush()) {
          if (why.empty()) why = std::strerror(errno);
          std::cerr << "tirva: " << Fill(kStartCannotWriteSolution, {DisplayPath(cl.solutionPath), why}) << "\n";
          return 1;
        }
      }
    }
    return status;
  }
  if (cl.mode == CommandLine::MAP) {
    // The picture goes where the user said, not into the game folder.
    std::ostringstream said;
    const int status = WriteMapPicture(JoinPath(startDir, cl.mapPath), cl.character, cl.mapScale, said);
    if (status == 0) {
      std::cerr << said.str();
      return 0;
    }
    SayBeforePlay(said.str(), Text(kStartNoMap, Language::ENGLISH), Text(kStartNoMap, Language::RUSSIAN),
                  said.str());
    return status;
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
