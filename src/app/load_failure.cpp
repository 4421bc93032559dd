// Locating a failed load for the author, after the game's own message.
#include "app/load_failure.h"


#include "app/app_messages.h"
#include "check/check_text.h"
#include "app/start_messages.h"
#include "check/level_check.h"
#include "platform/cp1251.h"
#include "platform/display_path.h"
#include "world/world.h"

std::string LoadFailureLocation(int character, bool forPerson) {
  Diagnostic failure;
  if (!LocateLoadFailure(character, &failure)) return std::string();
  std::string line = failure.file.empty() ? LevelHostPath() : failure.file;
  if (forPerson) line = DisplayPath(line);
  // Appended piece by piece: GCC 12 at -O3 warns (-Wrestrict, wrongly)
  // about "literal" + std::string temporaries.
  if (failure.line > 0) {
    // A line of 0 or less means no known line, and gives "FILE: error: TEXT".
    line += ':';
    line += std::to_string(failure.line);
  }
  line += ": error: ";
  return line + failure.text;
}

std::string ShortenedForShow(std::string line) {
  constexpr size_t kMaxShown = 300;
  if (line.size() <= kMaxShown) return line;
  // The cut moves back while the first byte to be dropped is a UTF-8 continuation byte (10xxxxxx),
  // so no character is split. With a two-byte letter at bytes 299 and 300, the cut goes from 300
  // to 299 and the whole letter is left out.
  size_t cut = kMaxShown;
  while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
  line.resize(cut);
  return line + "...";
}

namespace {

std::string Hint(const std::string& program) {
  return "tirva: " + Fill(kLoadRunCheck, {program});
}

// "FILE:LINE: error: " and what the checker says beyond the game's message,
// which the box has just shown: the message's meaning, unbracketed, and
// where its block began.
std::string LocationAfter(const std::string& where, const std::string& utf8Message) {
  // With the message "Bad", the line "f:3: error: Bad [meaning] more" becomes "f:3: error: meaning
  // more".
  const std::string marker = ": error: ";
  const size_t at = where.find(marker);
  if (at == std::string::npos) return where;
  std::string message = utf8Message;
  while (!message.empty() && message.back() == ' ') message.pop_back();
  const size_t textAt = at + marker.size();
  // If the checker's text does not begin with the message, nothing has been repeated and the line
  // is kept whole.
  if (message.empty() || where.compare(textAt, message.size(), message) != 0) return where;
  std::string rest = where.substr(textAt + message.size());
  while (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
  if (rest.size() >= 2 && rest.front() == '[') {
    const size_t close = rest.find(']');
    if (close != std::string::npos) rest = rest.substr(1, close - 1) + rest.substr(close + 1);
  }
  std::string line = where.substr(0, at) + ": error";
  // When the checker adds nothing to the message, the line ends at "error", with no colon left
  // hanging.
  if (!rest.empty()) line += ": " + rest;
  return line;
}

// Anything outside this plain ASCII set asks for quotes, including spaces and the bytes of
// non-Latin letters.
bool NeedsQuotes(const std::string& path) {
  if (path.empty()) return true;
  for (const char c : path) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                       c == '_' || c == '-' || c == '/' || c == '\\' || c == ':';
    if (!plain) return true;
  }
  return false;
}

}  // namespace

std::string TypedProgramName() {
  std::string program = ProgramName();
  // A name that is nothing but the suffix is kept, so the result is not cut to nothing. Only the
  // copy is lowered: "Game.EXE" becomes "Game", its own case intact.
  if (program.size() > 4) {
    std::string suffix = program.substr(program.size() - 4);
    for (char& c : suffix) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    if (suffix == ".exe" || suffix == ".com") program.resize(program.size() - 4);
  }
  return program;
}

std::string CheckCommand(const std::string& dataDir) {
  std::string command = TypedProgramName() + " --check";
  if (dataDir.empty()) return command;
  const std::string shown = DisplayPath(dataDir);
  command += " --data ";
  command += NeedsQuotes(shown) ? "\"" + shown + "\"" : shown;
  return command;
}

std::vector<std::string> LoadFailureLines(const CWorld& world, const std::string& cp1251Message,
                                          const std::string& checkCommand) {
  std::vector<std::string> lines;
  const std::string message = EscapedForMessage(Cp1251ToUtf8(cp1251Message));
  lines.push_back(cp1251Message.empty() ? std::string(Text(kLoadDidNotLoad)) : ShortenedForShow(message));
  const std::string where = LoadFailureLocation(world.GetCharacter(), true);
  // LocationAfter gets the full message, not the shortened one from the first line, because a
  // message ending in "..." would no longer match the checker's text.
  if (!where.empty()) lines.push_back(ShortenedForShow(LocationAfter(where, message)));
  // Without a ready command there is only the general hint with the program's name; with one, the
  // hint is given in English and then in Russian.
  if (checkCommand.empty()) {
    lines.push_back(Hint(ProgramName()));
  } else {
    lines.push_back(Fill(kLoadCheckHint, Language::ENGLISH, {checkCommand}));
    lines.push_back(Fill(kLoadCheckHint, Language::RUSSIAN, {checkCommand}));
  }
  return lines;
}

// The message itself is left to the caller: the driver's ShowWarning writes it first. Here the
// path stays in its host form, not the one meant for people.
void ReportLoadFailure(const CWorld& world, TextWriter err) {
  const std::string where = LoadFailureLocation(world.GetCharacter(), false);
  if (!where.empty()) err << where << "\n";
  err << Hint("tirva") << "\n";
  err.Flush();
}
