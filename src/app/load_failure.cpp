// Locating a failed load for the author, after the game's own message.
#include "app/load_failure.h"

#include <ostream>

#include "check/check_text.h"
#include "check/level_check.h"
#include "platform/cp1251.h"
#include "platform/display_path.h"
#include "world/world.h"

namespace {

// The location line, or empty when the checker cannot place the failure.
// For a person the file is written the host's way.
std::string Location(const CWorld& world, bool forPerson) {
  Diagnostic failure;
  if (!LocateLoadFailure(world.GetCharacter(), &failure)) return std::string();
  std::string line = failure.file.empty() ? LevelHostPath() : failure.file;
  if (forPerson) line = DisplayPath(line);
  if (failure.line > 0) line += ":" + std::to_string(failure.line);
  return line + ": error: " + failure.text;
}

// A message can quote a word of the level, and a word can be megabytes
// long; a box shows the start of such a line, cut between characters.
std::string Shortened(std::string line) {
  constexpr size_t kMaxShown = 300;
  if (line.size() <= kMaxShown) return line;
  size_t cut = kMaxShown;
  while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
  line.resize(cut);
  return line + "...";
}

std::string Hint(const std::string& program) {
  return "tirva: run \"" + program + " --check\" in the game folder to list every problem of the level";
}

}  // namespace

std::vector<std::string> LoadFailureLines(const CWorld& world, const std::string& cp1251Message) {
  std::vector<std::string> lines;
  lines.push_back(cp1251Message.empty() ? std::string("The level did not load.")
                                        : Shortened(EscapedForMessage(Cp1251ToUtf8(cp1251Message))));
  const std::string where = Location(world, true);
  if (!where.empty()) lines.push_back(Shortened(where));
  lines.push_back(Hint(ProgramName()));
  return lines;
}

void ReportLoadFailure(const CWorld& world, std::ostream& err) {
  const std::string where = Location(world, false);
  if (!where.empty()) err << where << "\n";
  err << Hint("tirva") << "\n";
  err.flush();
}
