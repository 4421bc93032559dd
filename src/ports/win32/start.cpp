// The start shared by tirva.exe and tirva.com: the wide command line as
// UTF-8 strings, the standard streams, then the same start-up as on every
// other host.
#include "ports/win32/start.h"

#include "platform/window.h"  // before <windows.h>: it defines VK_* as macros

#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/run.h"
#include "platform/wide_text_win32.h"
#include "ports/win32/console.h"

int StartTirva(bool console) {
  // The narrow command line would have been through the ANSI code page, and
  // Cyrillic folder names would arrive as question marks.
  std::vector<std::string> args;
  int argc = 0;
  if (LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc)) {
    for (int i = 1; i < argc; ++i) args.push_back(WideToUtf8(argv[i]));
    LocalFree(argv);
  }
  if (!console) {
    // What writes to the terminal (the headless driver, the checks, the help
    // and usage messages) gets the console of whoever started it. Playing
    // does not: a window started from a console leaves the console alone.
    CommandLine cl;
    std::string error;
    if (!ParseCommandLine(args, &cl, &error) || cl.mode != CommandLine::PLAY) ConnectParentConsole();
  }
  UseBinaryStandardStreams();
  UseLineStreams();
  return RunTirva(args);
}
