// Fuzz target: the level checker (--check) on a game folder made from the
// fuzzer's bytes. The input is the level file, then any number of files for
// images/, each after a separator "\0--file NAME\n" (NAME one file name, at
// most 40 bytes, no slash); so the pictures the level names are as likely
// to be garbage, missing, or in the wrong letter case as the level itself,
// and a pinned solution (solution-hero.txt) as likely to be any script.
// The check runs as `tirva --check` runs it: the game's font, the level
// checked in the current folder, the report printed.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>

#include "app/headless_replay.h"
#include "check/level_check.h"
#include "fuzz_game.h"
#include "level/line_reader.h"
#include "platform/font.h"
#include "world/world.h"

namespace {

const std::string kSeparator("\0--file ", 8);
constexpr size_t kMaxFiles = 12;
constexpr size_t kMaxName = 40;

std::string g_game;

void ClearImages() {
  const std::string images = g_game + "/images";
  if (DIR* dir = opendir(images.c_str())) {
    while (const dirent* e = readdir(dir)) {
      const std::string name = e->d_name;
      if (name != "." && name != "..") unlink((images + "/" + name).c_str());
    }
    closedir(dir);
  }
  mkdir(images.c_str(), 0755);
}

bool Write(const std::string& path, const std::string& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  return std::fclose(f) == 0;
}

bool UsableName(const std::string& name) {
  if (name.empty() || name.size() > kMaxName || name == "." || name == "..") return false;
  for (unsigned char c : name)
    if (c < 0x20 || c == '/') return false;
  return true;
}

// Writes the game folder the input describes; false when it describes none.
bool MakeGame(const std::string& input, std::string* level) {
  ClearImages();
  size_t end = input.find(kSeparator);
  *level = input.substr(0, end);
  if (!Write(g_game + "/images/level.txt", *level)) return false;
  size_t files = 0;
  while (end != std::string::npos && files < kMaxFiles) {
    const size_t nameStart = end + kSeparator.size();
    const size_t nameEnd = input.find('\n', nameStart);
    if (nameEnd == std::string::npos) break;
    const std::string name = input.substr(nameStart, nameEnd - nameStart);
    end = input.find(kSeparator, nameEnd + 1);
    const std::string bytes =
        input.substr(nameEnd + 1, end == std::string::npos ? std::string::npos : end - nameEnd - 1);
    // The level file is the input's first part; a second one is ignored.
    if (!UsableName(name) || name == "level.txt") continue;
    Write(g_game + "/images/" + name, bytes);
    ++files;
  }
  return true;
}

bool ValidUtf8(const std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const size_t more = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 4;
    if (more == 4 || i + more >= s.size() + (more == 0)) return more == 0;
    for (size_t k = 1; k <= more; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
    i += more + 1;
  }
  return true;
}

size_t LineCount(const std::string& text) {
  size_t lines = 1;
  for (char c : text)
    if (c == '\n' || c == '\r') ++lines;
  return lines;
}

std::string Report(const LevelCheck& check, int* status) {
  std::ostringstream out;
  *status = PrintLevelCheck(check, "images/level.txt", out);
  return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_game = FixtureGameDir();
  // The checker reads the level of the current folder, as --check does
  // after --data.
  return chdir(g_game.c_str()) == 0 ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string level;
  if (!MakeGame(std::string(reinterpret_cast<const char*>(data), size), &level)) return 0;
  static const std::shared_ptr<const Font> font = Font::OpenDefault();

  static HeadlessReplays replays;
  const LevelCheck check = CheckLevel(font.get(), &replays);
  int status = -1;
  const std::string report = Report(check, &status);
  FuzzCheck(status == 0 || status == 1, "the check exits with 0 or 1");
  FuzzCheck((status == 1) == (check.Count(Diagnostic::ERROR) > 0), "the status is 1 exactly when there are errors");
  // Every line a CR or LF could start counts: the checker numbers lines the
  // way the level's reader does, which is never more than that.
  const size_t lines = LineCount(level);
  int previous = 0;
  bool inLevel = true;
  for (const Diagnostic& d : check.diagnostics) {
    FuzzCheck(!d.text.empty(), "a diagnostic says something");
    FuzzCheck(d.text.find('\n') == std::string::npos, "a diagnostic is one line");
    FuzzCheck(ValidUtf8(d.text), "a diagnostic is UTF-8");
    FuzzCheck(d.line >= 0, "a diagnostic's line is 0 or a line");
    FuzzCheck(!d.file.empty() || static_cast<size_t>(d.line) <= lines, "a diagnostic's line is in the level");
    if (!d.file.empty()) {
      // Another file: a picture (line 0), or a pinned solution (its line).
      inLevel = false;
    } else {
      FuzzCheck(inLevel, "the level's diagnostics come before the other files'");
      FuzzCheck(d.line >= previous, "the level's diagnostics are in line order");
      previous = d.line;
    }
  }
  FuzzCheck(ValidUtf8(report), "the report is UTF-8");

  // A level the game cannot load never passes the check, and the check's
  // account of the failure agrees with the game's.
  for (int character : {CHAR_HERO, CHAR_FRIEND}) {
    CWorld world;
    world.SetCharacter(character);
    SectionState sections;
    const int loaded = world.LoadLevel(kLevelPath, nullptr, &sections);
    Diagnostic failure;
    const bool failed = LocateLoadFailure(character, &failure);
    FuzzCheck(failed == (loaded == 0), "the check's load fails exactly when the game's does");
    if (loaded == 0) {
      FuzzCheck(status == 1, "a level the game cannot load fails the check");
      FuzzCheck(failure.severity == Diagnostic::ERROR, "a load failure is an error");
    }
  }

  // The check reads and changes nothing it could see again: a second run
  // says the same.
  int again = -1;
  FuzzCheck(Report(CheckLevel(font.get(), &replays), &again) == report && again == status, "checking is repeatable");
  return 0;
}
