// The play field of a failed reload: the message and its place in the file,
// wrapped to the window.
#include "app/load_failure_view.h"

#include "app/app_messages.h"
#include "app/load_failure.h"
#include "check/level_check.h"
#include "platform/cp1251.h"
#include "platform/display_path.h"
#include "render/screens.h"
#include "render/text.h"

std::vector<std::string> DescribeLoadFailure(const std::string& cp1251Message, int character,
                                             const std::string& cp1251Hint, bool forPerson) {
  std::vector<std::string> lines;
  lines.push_back(cp1251Message.empty() ? Utf8ToCp1251(Text(kLoadDidNotLoad))
                                        : ShortenedForShow(cp1251Message));
  // The checker reads the level as the game does for this character and
  // knows the line the load stopped at.
  const std::string where = LoadFailureLocation(character, forPerson);
  if (!where.empty()) {
    lines.push_back(Utf8ToCp1251(ShortenedForShow(where)));
  } else {
    const std::string level = forPerson ? DisplayPath(LevelHostPath()) : LevelHostPath();
    lines.push_back(Utf8ToCp1251(level + ": error: " + Text(kLoadDoesNotLoad)));
  }
  if (!cp1251Hint.empty()) lines.push_back(cp1251Hint);
  return lines;
}

std::vector<std::string> DescribeOversizedLevel(const std::string& hostPath, size_t maxBytes,
                                                const std::string& cp1251Hint, bool forPerson) {
  std::string shown = hostPath;
  if (shown.compare(0, 2, "./") == 0) shown.erase(0, 2);
  if (forPerson) shown = DisplayPath(shown);
  std::vector<std::string> lines;
  lines.push_back(Utf8ToCp1251(shown + ": error: " + Fill(kLoadTooLarge, {std::to_string(maxBytes >> 20)})));
  if (!cp1251Hint.empty()) lines.push_back(cp1251Hint);
  return lines;
}

namespace {

// Splits one line into pieces no wider than `room`, at blanks where it can
// and inside a word only when the word alone is too wide.
std::vector<std::string> Wrap(const DrawSurface& surface, const std::string& text, int room) {
  std::vector<std::string> out;
  std::string current;
  size_t i = 0;
  while (i < text.size()) {
    size_t end = text.find(' ', i);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(i, end - i);
    i = end + 1;
    std::string candidate = current.empty() ? word : current + " " + word;
    if (MeasureLine(surface, candidate).width <= room) {
      current = std::move(candidate);
      continue;
    }
    if (!current.empty()) out.push_back(std::move(current));
    current.clear();
    // A word wider than the room is cut where it no longer fits.
    while (!word.empty() && MeasureLine(surface, word).width > room) {
      size_t fit = 1;
      while (fit < word.size() && MeasureLine(surface, word.substr(0, fit + 1)).width <= room) ++fit;
      out.push_back(word.substr(0, fit));
      word.erase(0, fit);
    }
    current = std::move(word);
  }
  if (!current.empty() || out.empty()) out.push_back(current);
  return out;
}

}  // namespace

void DrawLoadFailure(DrawSurface& surface, int width, int height,
                     const std::vector<std::string>& lines) {
  // The failure takes the place of play, which holds nothing of the screens.
  ReleaseScreens(surface);
  Frame& frame = surface.frame;
  frame.Resize(width, height);
  frame.FillRect(0, 0, width, height, kBlack);
  constexpr int kMargin = 16;
  const int room = width - 2 * kMargin > 16 ? width - 2 * kMargin : 16;
  int y = kMargin;
  for (const std::string& line : lines) {
    for (const std::string& piece : Wrap(surface, line, room)) {
      if (y >= height) return;
      const int lineHeight = MeasureLine(surface, piece).height;
      DrawLine(surface, kMargin, y, piece, kWhite);
      y += lineHeight > 0 ? lineHeight : 16;
    }
    y += 8;
  }
}
