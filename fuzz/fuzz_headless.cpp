// Fuzz target: any bytes as a headless script, run by the headless driver
// over the fixture game. Before it runs, the script is kept from doing what
// only costs time or disk: counts are cut down, big surfaces shrunk, and
// screenshots go to one file inside the fixture folder. Everything else,
// malformed lines included, reaches the driver as written.
#include <unistd.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless.h"
#include "fuzz_game.h"
#include "level/line_reader.h"

namespace {

// Words as the driver splits them.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

bool AllDigits(const std::string& s) {
  if (s.empty() || s.size() > 10) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Cuts a count the driver would accept to at most 40 (0 stays 0).
std::string SmallCount(const std::string& count) {
  if (!AllDigits(count)) return count;
  const long long v = std::stoll(count);
  return std::to_string(v % 41);
}

// The script with its costly commands tamed; *ticks counts the ticks it asks for.
std::string Tame(const std::string& script, int* ticks) {
  std::string out;
  size_t start = 0;
  while (start <= script.size()) {
    size_t end = script.find('\n', start);
    if (end == std::string::npos) end = script.size();
    std::string line = script.substr(start, end - start);
    start = end + 1;
    const std::vector<std::string> w = Words(line);
    if (!w.empty()) {
      if (w[0] == "tick" && w.size() == 2) {
        line = "tick " + SmallCount(w[1]);
        if (AllDigits(w[1])) *ticks += std::stoi(SmallCount(w[1]));
      } else if (w[0] == "key" && w.size() == 3) {
        line = "key " + w[1] + " " + SmallCount(w[2]);
      } else if (w[0] == "size" && w.size() == 3 && AllDigits(w[1]) && AllDigits(w[2])) {
        // Any accepted size, folded into at most 700 x 700.
        line = "size " + std::to_string(std::stoll(w[1]) % 701) + " " +
               std::to_string(std::stoll(w[2]) % 701);
      } else if (w[0] == "shot" && w.size() == 2) {
        const bool png = w[1].size() >= 4 && w[1].compare(w[1].size() - 4, 4, ".png") == 0;
        line = "shot " + FixtureGameDir() + (png ? "/shot.png" : "/shot.bmp");
      }
      if (w[0] == "tick" && w.size() == 1) *ticks += 1;
    }
    out += line;
    out += '\n';
    if (end == script.size()) break;
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  return chdir(FixtureGameDir().c_str()) == 0 ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int ticks = 0;
  const std::string script = Tame(std::string(reinterpret_cast<const char*>(data), size), &ticks);
  // Every tick draws a frame: keep the ticks of one input bounded.
  if (ticks > 300) return 0;
  std::ostringstream out, err;
  HeadlessDriver driver(320, 240, FixtureGameDir(), out, err);
  std::istringstream in(script);
  const int status = driver.Run(in);
  FuzzCheck(status == 0 || status == 1 || status == 2, "exit status 0, 1 or 2");
  if (status == 2) FuzzCheck(err.str().find("script line ") != std::string::npos, "a bad script names its line");
  return 0;
}
