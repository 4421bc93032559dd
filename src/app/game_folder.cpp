// Finding the game to play without --data: the current folder first, so an
// author's game is never passed over, then the game installed or unpacked
// with the program.
#include "app/game_folder.h"

#include "platform/host_fs.h"
#include "platform/host_path.h"
#include "world/world.h"

std::vector<std::string> BundledGameFolders(const std::string& programFolder) {
  if (programFolder.empty()) return {};
  return {programFolder, JoinPath(programFolder, "demo"),
          JoinPath(programFolder, "../share/games/tirva/demo")};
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
