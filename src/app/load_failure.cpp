// Locating a failed load for the author, after the game's own message.
#include "app/load_failure.h"

#include <ostream>

#include "check/check_text.h"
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
    line += ':';
    line += std::to_string(failure.line);
  }
  line += ": error: ";
  return line + failure.text;
}

std::string ShortenedForShow(std::string line) {
  constexpr size_t kMaxShown = 300;
  if (line.size() <= kMaxShown) return line;
  size_t cut = kMaxShown;
  while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
  line.resize(cut);
  return line + "...";
}

namespace {

std::string Hint(const std::string& program) {
  return "tirva: run \"" + program + " --check\" in the game folder to list every problem of the level";
}

}  // namespace

std::vector<std::string> LoadFailureLines(const CWorld& world, const std::string& cp1251Message) {
  std::vector<std::string> lines;
  lines.push_back(cp1251Message.empty() ? std::string("The level did not load.")
                                        : ShortenedForShow(EscapedForMessage(Cp1251ToUtf8(cp1251Message))));
  const std::string where = LoadFailureLocation(world.GetCharacter(), true);
  if (!where.empty()) lines.push_back(ShortenedForShow(where));
  lines.push_back(Hint(ProgramName()));
  return lines;
}

void ReportLoadFailure(const CWorld& world, std::ostream& err) {
  const std::string where = LoadFailureLocation(world.GetCharacter(), false);
  if (!where.empty()) err << where << "\n";
  err << Hint("tirva") << "\n";
  err.flush();
}
