// The game's pictures for the checker: the ones the game loads by fixed
// names (the three screens and the 17 character sprites) checked for being
// there, readable and of the size the game draws, and what to say of a
// picture that does not load, with a suggestion only from files that could
// have been meant for its role.
#pragma once

#include <string>
#include <vector>

#include "check/diagnostic.h"
#include "render/picture_sizes.h"

enum class PictureRole { SPRITE, SCREEN, TOOLBAR, CELL, ITEM };

// Which file names (lower-case CP1251, without folder) serve which role: the
// fixed names, and the pictures the level names in cell and item blocks.
class PictureRoles {
 public:
  PictureRoles();
  void Add(const std::string& windowsPath, PictureRole role);
  // True when a file of this name can be what a missing picture of `role`
  // was meant to be: a name no other role uses, or, for the level's own
  // pictures, one of the same role.
  bool MayStandFor(const std::string& lowerLeaf, PictureRole role) const;

 private:
  std::vector<std::string> m_names[5];
};

// Why the picture at `windowsPath` (as the level or the game writes it)
// does not load, for a message: "there is no such file; the nearest is ...".
std::string WhyPictureFails(const std::string& windowsPath, PictureRole role, const PictureRoles& roles);

// What the game shows of a w x h picture used as `use` ("32 x 32, not
// 128 x 96 (a map cell): the game draws it at the top left of the cell,
// so ..."), to follow "is"; empty when it is the size the use draws.
std::string PictureSizeProblem(PictureUse use, const std::string& windowsPath, int w, int h);
// What a row of the size table stands for, for people ("a map cell").
const char* PictureUseWhat(const PictureUseSize& row);

// Checks the screens (poster and choice 640 x 480, end 320 x 240) and the
// sprites (64 x 64 at most, of one size per character). Each diagnostic
// names the file the game looks for.
void CheckFixedPictures(const PictureRoles& roles, std::vector<Diagnostic>& out);
