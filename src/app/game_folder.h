// The game a player gets when they name none: the one in the current folder,
// or else the one bundled beside the program.
#pragma once

#include <string>
#include <vector>

// The folders, in the order they are tried, where a game may be bundled with
// the program whose file lies in `programFolder` on this host
// (BundledGamePlaces):
//   programFolder                          images/ beside the program (the Windows zip)
//   programFolder/demo                     the unpacked Linux folder (POSIX hosts)
//   programFolder/../share/games/tirva/demo   an installed game (/usr/games/tirva; POSIX hosts)
// None when programFolder is empty (the host cannot say where the program is).
std::vector<std::string> BundledGameFolders(const std::string& programFolder);

// The first of BundledGameFolders that holds images/level.txt as a regular
// file; empty when none does.
std::string FindBundledGame(const std::string& programFolder);

// The game folder to play when the command line names none: empty (the
// current folder) when the current folder holds the level file, else the
// bundled game, else empty again, so the load fails with its usual message.
std::string DefaultGameFolder(const std::string& programFolder);

// The game folder that the command line names by itself, as a folder
// dropped onto the program's icon arrives (or a shortcut's one argument):
// `args` is one existing folder, played as --data FOLDER, or the level file
// of a game (FOLDER/images/level.txt, in any letter case), played as its
// FOLDER. Empty for anything else, which is read as options.
std::string DroppedGameFolder(const std::vector<std::string>& args);

// What a person is told when the game is played without --data and neither
// the current folder nor any of BundledGameFolders holds images/level.txt:
// the folders looked in, and what to do (put the game's images folder beside
// the program, or name the game folder with --data), in English and then in
// Russian, as UTF-8 lines. Paths and the program's name are written as
// people on this host read and type them.
std::string NoGameMessage(const std::string& currentFolder, const std::string& programFolder);
