// Finding the game to play without --data: the current folder first, so an
// author's game is never passed over, then the game installed or unpacked
// with the program.
#include "app/game_folder.h"

#include <algorithm>

#include "platform/display_path.h"
#include "platform/executable_folder.h"
#include "platform/host_fs.h"
#include "platform/host_path.h"
#include "world/world.h"

std::vector<std::string> BundledGameFolders(const std::string& programFolder) {
  if (programFolder.empty()) return {};
  std::vector<std::string> folders;
  for (const std::string& place : BundledGamePlaces())
    folders.push_back(place.empty() ? programFolder : JoinPath(programFolder, place));
  return folders;
}

std::string FindBundledGame(const std::string& programFolder) {
  for (const std::string& folder : BundledGameFolders(programFolder)) {
    // The bundled layouts are ours, so the exact letter case is looked for.
    if (IsRegularFile(JoinPath(folder, "images/level.txt"))) return folder;
  }
  return std::string();
}

std::string DefaultGameFolder(const std::string& programFolder) {
  // The level file as the game itself will look for it here.
  if (IsRegularFile(HostPath(kLevelPath))) return std::string();
  return FindBundledGame(programFolder);
}

namespace {

// The part of `path` before its last separator ("" when there is none), and
// the name after it.
void SplitLast(const std::string& path, std::string* folder, std::string* name) {
  size_t end = path.size();
  while (end > 1 && (path[end - 1] == '/' || path[end - 1] == '\\')) --end;
  const size_t cut = path.find_last_of("/\\", end - 1);
  if (cut == std::string::npos) {
    folder->clear();
    *name = path.substr(0, end);
  } else {
    *folder = path.substr(0, cut);
    *name = path.substr(cut + 1, end - cut - 1);
  }
}

std::string AsciiLower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

}  // namespace

std::string DroppedGameFolder(const std::vector<std::string>& args) {
  if (args.size() != 1 || args[0].empty() || args[0][0] == '-') return std::string();
  const std::string& path = args[0];
  if (IsFolder(path)) return path;
  if (!IsRegularFile(path)) return std::string();
  std::string images, name, game, imagesName;
  SplitLast(path, &images, &name);
  if (AsciiLower(name) != "level.txt" || images.empty()) return std::string();
  SplitLast(images, &game, &imagesName);
  if (AsciiLower(imagesName) != "images") return std::string();
  if (game.empty()) return images[0] == '/' || images[0] == '\\' ? images.substr(0, 1) : ".";
  // "C:" alone is the drive's current folder; its root is meant.
  if (game.size() == 2 && game[1] == ':') game += '\\';
  return game;
}

namespace {

// A folder as a person reads it: the host's separators, and "x/.." left out
// (the installed layout's "../share" seen from the program's folder).
std::string Shown(const std::string& hostPath) {
  const std::string path = DisplayPath(hostPath);
  std::vector<std::string> parts;
  std::string part;
  auto separator = [](char c) { return c == '/' || c == '\\'; };
  char sep = '/';
  for (size_t i = 0; i <= path.size(); ++i) {
    if (i < path.size() && !separator(path[i])) {
      part += path[i];
      continue;
    }
    if (i < path.size()) sep = path[i];
    if (part == ".." && !parts.empty() && parts.back() != ".." && !parts.back().empty() &&
        parts.back().back() != ':') {
      parts.pop_back();
    } else {
      parts.push_back(part);
    }
    part.clear();
  }
  std::string shown;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) shown += sep;
    shown += parts[i];
  }
  return shown.empty() ? path : shown;
}

// The folder of `programFolder` that Windows' Explorer unpacked a zip into
// to start a program inside it ("Temp1_tirva-windows.zip" in the temporary
// folder): only the program's own file is there. Empty when it is not one.
std::string ZipPreviewFolder(const std::string& programFolder) {
  std::string part;
  for (size_t i = 0; i <= programFolder.size(); ++i) {
    if (i < programFolder.size() && programFolder[i] != '/' && programFolder[i] != '\\') {
      part += programFolder[i];
      continue;
    }
    std::string lower = part;
    for (char& c : lower) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    size_t digits = 4;
    while (digits < lower.size() && lower[digits] >= '0' && lower[digits] <= '9') ++digits;
    if (lower.compare(0, 4, "temp") == 0 && digits > 4 && digits < lower.size() && lower[digits] == '_' &&
        lower.size() > digits + 5 && lower.compare(lower.size() - 4, 4, ".zip") == 0)
      return part.substr(digits + 1);
    part.clear();
  }
  return std::string();
}

}  // namespace

std::string NoGameMessage(const std::string& currentFolder, const std::string& programFolder) {
  const std::string level = DisplayPath("images/level.txt");
  const std::string images = DisplayPath("images");
  const std::string program = ProgramName();
  // Each folder once: started in its own folder, the program's folder is
  // the current one too.
  std::vector<std::string> shown;
  auto add = [&](const std::string& folder) {
    if (std::find(shown.begin(), shown.end(), folder) == shown.end()) shown.push_back(folder);
  };
  add(currentFolder.empty() ? std::string(".") : Shown(currentFolder));
  for (const std::string& folder : BundledGameFolders(programFolder)) add(Shown(folder));
  std::string folders;
  for (const std::string& folder : shown) folders += "  " + folder + "\n";

  std::string text;
  const std::string zip = ZipPreviewFolder(programFolder);
  if (!zip.empty()) {
    text += "tirva: the program was started from inside the zip " + zip +
            ", which has not been unpacked: Windows took out only the program. Unpack the whole zip first "
            "(right-click it, \"Extract All...\"), then start " + program + " in the folder it makes.\n";
    text += "tirva: программа запущена прямо из архива " + zip +
            ", который не распакован: Windows извлекла только саму программу. Сначала распакуйте весь архив "
            "(правой кнопкой мыши, «Извлечь все...»), затем запустите " + program + " в получившейся папке.\n\n";
  }
  text += "tirva: there is no game here to play: no folder it looked in holds " + level + ".\n";
  text += "It looked in the current folder and beside the program:\n" + folders;
  text += "Put the game's " + images + " folder beside the program, or start it with\n";
  text += "  " + program + " --data FOLDER\n";
  text += "where FOLDER is the game folder, the one that holds " + images + ".\n";
  text += "\n";
  text += "tirva: здесь нет игры: ни в одной из папок, где искала программа, нет файла " + level + ".\n";
  text += "Программа искала в текущей папке и рядом с собой:\n" + folders;
  text += "Положите папку " + images + " с игрой рядом с программой или запустите её так:\n";
  text += "  " + program + " --data ПАПКА\n";
  text += "где ПАПКА — папка игры, та, в которой лежит " + images + ".\n";
  return text;
}
