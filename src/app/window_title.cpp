// The window's title from the game folder's name.
#include "app/window_title.h"

#include "platform/cp1251.h"

std::string WindowTitle(const std::string& folder) {
  size_t end = folder.size();
  while (end > 0 && (folder[end - 1] == '/' || folder[end - 1] == '\\')) --end;
  size_t start = end;
  while (start > 0 && folder[start - 1] != '/' && folder[start - 1] != '\\') --start;
  std::string name = folder.substr(start, end - start);
  // "C:" alone is a drive, not a folder's name.
  if (name.size() == 2 && name[1] == ':') name.clear();
  if (name.empty()) return "tirva";
  // A folder named in another encoding (Latin-1 on an old disk) still gives
  // a title the window system takes.
  std::string text;
  for (size_t i = 0; i < name.size();) {
    const Utf8Char c = DecodeUtf8Char(name, i);
    AppendUtf8(text, c.valid ? c.codePoint : 0xFFFD);
    i += static_cast<size_t>(c.length);
  }
  return text + " \xC2\xB7 tirva";
}
