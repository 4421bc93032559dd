// tirva's entry point: the command line, the game folder, then the window, the
// headless driver or the level check.
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/headless.h"
#include "app/window_loop.h"
#include "level/level_check.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  CommandLine cl;
  std::string error;
  if (!ParseCommandLine(args, &cl, &error)) {
    std::cerr << "tirva: " << error << "\n" << kUsage;
    return 2;
  }
  if (cl.mode == CommandLine::HELP) {
    std::cout << kUsage;
    return 0;
  }
  if (cl.mode == CommandLine::VERSION) {
    std::cout << "tirva " << TIRVA_VERSION << "\n";
    return 0;
  }

  char cwd[PATH_MAX];
  const std::string startDir = getcwd(cwd, sizeof cwd) ? cwd : "";

  // The script is opened before moving into the game folder, so its path
  // means what the user typed.
  std::ifstream scriptFile;
  if (cl.mode == CommandLine::HEADLESS && cl.scriptPath != "-") {
    // A folder opens as a stream that reads nothing; it is no script.
    std::error_code ec;
    if (!std::filesystem::is_directory(cl.scriptPath, ec)) scriptFile.open(cl.scriptPath, std::ios::binary);
    if (!scriptFile.is_open()) {
      std::cerr << "tirva: cannot read script '" << cl.scriptPath << "'\n";
      return 2;
    }
  }
  // The record, too, goes where the user said, not into the game folder.
  if (!cl.recordPath.empty() && cl.recordPath[0] != '/' && !startDir.empty())
    cl.recordPath = startDir + "/" + cl.recordPath;
  // Every path the game uses is relative to the game folder.
  if (!cl.dataDir.empty() && chdir(cl.dataDir.c_str()) != 0) {
    std::cerr << "tirva: cannot enter game folder '" << cl.dataDir << "'\n";
    return 2;
  }

  if (cl.mode == CommandLine::CHECK) {
    // The level file is named as the user reaches it from where they are,
    // so that an editor can jump to the lines.
    const LevelCheck check = CheckLevel();
    const std::string shown = cl.dataDir.empty() ? check.levelPath
                              : cl.dataDir.back() == '/' ? cl.dataDir + check.levelPath
                                                         : cl.dataDir + "/" + check.levelPath;
    return PrintLevelCheck(check, shown, std::cout);
  }
  if (cl.mode == CommandLine::HEADLESS) {
    HeadlessDriver driver(cl.sizeWidth, cl.sizeHeight, startDir, std::cout, std::cerr);
    return driver.Run(cl.scriptPath == "-" ? std::cin : scriptFile);
  }
  return RunWindowed(cl);
}
