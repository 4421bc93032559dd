// The checks of the pictures the game loads by fixed names, and the reasons
// a picture does not load, with suggestions kept to files of the same role.
#include "check/level_check_pictures.h"

#include <algorithm>
#include <map>

#include "check/check_messages.h"
#include "check/check_text.h"
#include "check/nearest_name.h"
#include "platform/cp1251.h"
#include "platform/display_path.h"
#include "platform/host_path.h"
#include "platform/picture.h"
#include "render/camera.h"
#include "render/picture_sizes.h"
#include "render/screens.h"
#include "render/sprite_bank.h"

namespace {

// What each sprite shows, in the order of kSpritePaths.
const Message* const kSpritePoses[kSpriteCount] = {
    &kPoseStanding, &kPoseDown1,     &kPoseDown2, &kPoseLeft1, &kPoseLeft2, &kPoseUp1, &kPoseUp2,      &kPoseTalking2,
    &kPoseStanding, &kPoseDown1,     &kPoseDown2Kick, &kPoseLeft1, &kPoseLeft2, &kPoseUp1, &kPoseUp2,
    &kPoseBlushing, &kPoseTalking2,
};

std::string Leaf(const std::string& path) {
  const size_t cut = path.find_last_of("\\/");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string Extension(const std::string& name) {
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : Cp1251Lower(name.substr(dot));
}

// The host path of a fixed picture, relative to the game folder as the
// checker prints it ("images/poster.bmp"), as the file on disk is spelt
// when one matches.
std::string ShownPath(const std::string& windowsPath) {
  std::string host = HostPath(windowsPath);
  if (host.compare(0, 2, "./") == 0) host.erase(0, 2);
  return host;
}

std::string Size(int w, int h) { return std::to_string(w) + " x " + std::to_string(h); }

// What a picture of w x h loses, or leaves of its place (`rest`, with the
// place's parts as {1}), when the game draws its top-left `want` block;
// `scale` is how many pixels of the place one picture pixel becomes.
std::string Fit(int w, int h, int wantW, int wantH, int scale, const Message& rest) {
  std::vector<std::string> parts;
  if (w > wantW) parts.push_back(Fill(kPartCutOff, {Fill(kRightPart, {Counted(kColumns, w - wantW)})}));
  if (h > wantH) parts.push_back(Fill(kPartCutOff, {Fill(kBottomPart, {Counted(kRows, h - wantH)})}));
  const std::string columns = Fill(kRightPart, {Counted(kColumns, (wantW - w) * scale)});
  const std::string rows = Fill(kBottomPart, {Counted(kRows, (wantH - h) * scale)});
  if (w < wantW && h < wantH) parts.push_back(Fill(rest, {Fill(kBothParts, {columns, rows})}));
  else if (w < wantW) parts.push_back(Fill(rest, {columns}));
  else if (h < wantH) parts.push_back(Fill(rest, {rows}));
  std::string text;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i == 0) text = parts[i];
    else if (i + 1 == parts.size()) text = Fill(kBothParts, {text, parts[i]});
    else text += ", " + parts[i];
  }
  return text;
}

}  // namespace

const char* PictureUseWhat(const PictureUseSize& row) {
  switch (row.use) {
    case PictureUse::CELL: return Text(kUseCell);
    case PictureUse::ITEM: return Text(kUseItem);
    case PictureUse::SPRITE: return Text(kUseSprite);
    case PictureUse::TOOLBAR: return Text(kUseToolbar);
    case PictureUse::SCREEN: break;
  }
  return Text(row.path != nullptr ? kUseEnd : kUseScreen);
}

std::string PictureSizeProblem(PictureUse use, const std::string& windowsPath, int w, int h) {
  const PictureUseSize& want = PictureUseSizeFor(use, windowsPath);
  const int W = want.width, H = want.height;
  if (w == W && h == H) return std::string();
  const bool covers = w >= W && h >= H;
  const std::string wanted = Size(W, H);
  std::string shows;
  switch (use) {
    case PictureUse::CELL:
      shows = covers ? Fill(kDrawsOnly, {wanted, Fit(w, h, W, H, 1, kCellRestBlack)})
                     : Fill(kDrawsAtCellTopLeft, {Fit(w, h, W, H, 1, kCellRestBlack)});
      break;
    case PictureUse::ITEM:
      // The inventory copies up to a cell's block of an item's picture:
      // what is past its place covers its neighbours and the toolbar.
      shows = covers ? Fill(kItemSpills, {Size(kCellWidth, kCellHeight)})
                     : Fill(kDrawsAtItemTopLeft, {Fit(w, h, W, H, 1, kItemRestToolbar)});
      break;
    case PictureUse::TOOLBAR:
      shows = covers ? Fill(kToolbarRepeatsOnly, {wanted, Fit(w, h, W, H, 1, kToolbarRestMap)})
                     : Fill(kToolbarRepeatsEvery, {std::to_string(W), Fit(w, h, W, H, 1, kToolbarRestMap)});
      break;
    case PictureUse::SPRITE:
      shows = covers ? Fill(kSpriteDrawsOnly, {wanted})
                     : Fill(kSpriteAtTopLeft, {wanted, h < H ? Fill(kSpriteStandsHigh, {std::to_string(H - h)}) : ""});
      break;
    case PictureUse::SCREEN: {
      // A screen's name says what it is already.
      const int scale = kCanvasWidth / W;
      return Fill(kScreenSizeNot, {Size(w, h), wanted,
                                   Fill(scale > 1 ? kScreenShowsDoubled : kScreenShows,
                                        {wanted, Fit(w, h, W, H, scale, kScreenRestBlack)})});
    }
  }
  return Fill(kSizeNot, {Size(w, h), wanted, PictureUseWhat(want), shows});
}

PictureRoles::PictureRoles() {
  for (const char* path : kSpritePaths) Add(path, PictureRole::SPRITE);
  for (const char* path : {kPosterPath, kChoicePath, kEndPath}) Add(path, PictureRole::SCREEN);
  Add(kToolbarPath, PictureRole::TOOLBAR);
  Add(kLevelPath, PictureRole::SCREEN);  // no picture, but no candidate either
}

void PictureRoles::Add(const std::string& windowsPath, PictureRole role) {
  std::vector<std::string>& names = m_names[static_cast<int>(role)];
  const std::string leaf = Cp1251Lower(Leaf(windowsPath));
  if (!Contains(names, leaf)) names.push_back(leaf);
}

bool PictureRoles::MayStandFor(const std::string& lowerLeaf, PictureRole role) const {
  const bool fixedName = role == PictureRole::SPRITE || role == PictureRole::SCREEN || role == PictureRole::TOOLBAR;
  bool own = false, other = false;
  for (int r = 0; r < 5; ++r) {
    if (!Contains(m_names[r], lowerLeaf)) continue;
    (r == static_cast<int>(role) ? own : other) = true;
  }
  // A fixed name is its own file: another of the same role is no candidate.
  if (fixedName) return !own && !other;
  return own || !other;
}

std::string WhyPictureFails(const std::string& path, PictureRole role, const PictureRoles& roles) {
  const std::string host = HostPath(path);
  if (IsRegularFile(host)) return Text(kNoBitmap);
  if (HostPathExists(host)) return Text(kNotAFile);
  const size_t cut = path.find_last_of("\\/");
  const std::string folderPath = cut == std::string::npos ? std::string() : path.substr(0, cut);
  const std::string leaf = Leaf(path);
  const std::string folder = folderPath.empty() ? std::string(".") : HostPath(folderPath);
  if (!HostPathExists(folder)) return Fill(kNoFolder, {Quoted(folderPath)});
  std::vector<std::string> files, candidates;  // as CP1251, comparable with the level's bytes
  for (const std::string& f : FilesInFolder(folder)) {
    files.push_back(Utf8ToCp1251(f));
    // Only a file of the same kind (extension) and role can be what was meant.
    if (Extension(files.back()) == Extension(leaf) && roles.MayStandFor(Cp1251Lower(files.back()), role))
      candidates.push_back(files.back());
  }
  if (files.empty()) return Text(kNoFileEmptyFolder);
  if (std::none_of(files.begin(), files.end(), [&](const std::string& f) { return Extension(f) == Extension(leaf); }) &&
      !Extension(leaf).empty())
    return Fill(kNoFileOfKind, {Quoted(Extension(leaf))});
  // A slip of two or three letters; a name further off was hardly meant.
  const std::string near = NearestName(leaf, candidates, leaf.size() >= 12 ? 3 : 2);
  if (near.empty()) return Text(kNoFile);
  const std::string suggestion = cut == std::string::npos ? near : path.substr(0, cut + 1) + near;
  return Fill(kNoFileNearest, {Quoted(suggestion)});
}

void CheckFixedPictures(const PictureRoles& roles, std::vector<Diagnostic>& out) {
  auto add = [&](const std::string& windowsPath, std::string text) {
    Diagnostic d{0, Diagnostic::WARNING, std::move(text)};
    d.file = ShownPath(windowsPath);
    out.push_back(std::move(d));
  };
  struct Screen {
    const char* path;
    const Message& what;
  };
  const Screen screens[] = {
      {kPosterPath, kPosterName},
      {kChoicePath, kChoiceName},
      {kEndPath, kEndName},
  };
  for (const Screen& s : screens) {
    const Picture picture = LoadPicture(s.path);
    if (!picture) {
      add(s.path, Fill(kScreenCannotLoad, {Text(s.what), WhyPictureFails(s.path, PictureRole::SCREEN, roles)}));
      continue;
    }
    const std::string problem = PictureSizeProblem(PictureUse::SCREEN, s.path, picture->width, picture->height);
    if (!problem.empty()) add(s.path, Fill(kScreenIs, {Text(s.what), problem}));
  }
  // The toolbar: a missing one is the level's problem (its load asks for it).
  if (const Picture toolbar = LoadPicture(kToolbarPath)) {
    const std::string problem = PictureSizeProblem(PictureUse::TOOLBAR, kToolbarPath, toolbar->width, toolbar->height);
    if (!problem.empty()) add(kToolbarPath, Fill(kToolbarOfSize, {problem}));
  }

  // Sprites: each character's should share one size (the most common one
  // among them), which is at most 64 x 64.
  for (int character = 0; character < 2; ++character) {
    const int first = character == 0 ? 0 : kHeroSpriteCount, last = character == 0 ? kHeroSpriteCount : kSpriteCount;
    std::map<std::pair<int, int>, int> sizes;
    std::vector<Picture> pictures;
    for (int i = first; i < last; ++i) {
      pictures.push_back(LoadPicture(kSpritePaths[i]));
      if (pictures.back()) ++sizes[{pictures.back()->width, pictures.back()->height}];
    }
    if (sizes.empty()) {
      // None at all is one problem, not eight or nine.
      add(kSpritePaths[first], Fill(character == CHAR_HERO ? kNoHeroSprites : kNoFriendSprites,
                                    {std::to_string(last - first), DisplayPath(ShownPath(kSpritePaths[first])),
                                     DisplayPath(ShownPath(kSpritePaths[last - 1]))}));
      continue;
    }
    std::pair<int, int> common{0, 0};
    int most = 0;
    for (const auto& [size, count] : sizes)
      if (count > most) most = count, common = size;
    for (int i = first; i < last; ++i) {
      const Picture& p = pictures[static_cast<size_t>(i - first)];
      const bool hero = character == CHAR_HERO;
      const std::string what = Fill(hero ? kHeroSprite : kFriendSprite, {Text(*kSpritePoses[i])});
      if (!p) {
        add(kSpritePaths[i], Fill(kSpriteCannotLoad, {what, WhyPictureFails(kSpritePaths[i], PictureRole::SPRITE, roles)}));
      } else if (p->width > kSpriteSide || p->height > kSpriteSide) {
        add(kSpritePaths[i], Fill(kSpriteTooLarge, {what, Size(p->width, p->height)}));
      } else if (std::make_pair(p->width, p->height) != common) {
        add(kSpritePaths[i], Fill(hero ? kHeroSpriteOtherSize : kFriendSpriteOtherSize,
                                  {what, Size(p->width, p->height), Size(common.first, common.second)}));
      } else if (p->width != kSpriteSide || p->height != kSpriteSide) {
        add(kSpritePaths[i],
            Fill(kScreenIs, {what, PictureSizeProblem(PictureUse::SPRITE, kSpritePaths[i], p->width, p->height)}));
      }
    }
  }
}
