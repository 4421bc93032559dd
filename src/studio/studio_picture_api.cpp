// The studio's picture calls: the size each use of a picture draws (the
// game's one table), the pictures the level or the game asks for that are
// missing, a bitmap decoded whole for the picture editor, and the map's
// flood fill. Bitmaps are written by tirva_bmp_encode (studio_map_api.cpp),
// the game's own encoder, and read back by the game's own decoder.
#include <emscripten.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "platform/json.h"
#include "check/level_check_pictures.h"
#include "check/load_record.h"
#include "check/map_edit.h"
#include "check/tool_messages.h"
#include "platform/bmp_encode.h"
#include "platform/cp1251.h"
#include "platform/host_fs.h"
#include "platform/host_path.h"
#include "platform/picture.h"
#include "render/picture_sizes.h"
#include "render/screens.h"
#include "render/sprite_bank.h"
#include "studio/studio_result.h"
#include "world/world.h"

namespace {

// The largest picture the editor opens: 16 million pixels (64 MB of RGBA).
constexpr long long kMaxEditorPixels = 1LL << 24;

// "images/end.bmp" for ".\images\end.bmp", as the file in the game folder
// is spelt when there is one (UTF-8).
std::string GamePath(const std::string& windowsPath) {
  std::string host = HostPath(windowsPath);
  while (host.compare(0, 2, "./") == 0) host.erase(0, 2);
  return host;
}

std::string SizeJson(const PictureUseSize& row) {
  std::ostringstream json;
  json << "{\"use\":\"" << row.name << "\",\"path\":" << (row.path ? JsonString(GamePath(row.path)) : "null")
       << ",\"width\":" << row.width << ",\"height\":" << row.height << ",\"what\":" << JsonString(Utf8ToCp1251(PictureUseWhat(row)))
       << "}";
  return json.str();
}

const char* UseName(PictureUse use) { return PictureUseSizeFor(use, "").name; }

}  // namespace

extern "C" {

// The whole table: [{"use","path","width","height","what"}], "path" the
// one picture a row is for (the end picture) or null.
EMSCRIPTEN_KEEPALIVE const char* tirva_picture_sizes() {
  std::string& out = StudioText();
  out = "[";
  for (int i = 0; i < kPictureUseSizeCount; ++i) out += (i ? "," : "") + SizeJson(kPictureUseSizes[i]);
  out += "]";
  return out.c_str();
}

// The size a new picture at `path` (UTF-8, "images/x.bmp") for `use`
// ("cell", "item", "sprite", "screen", "toolbar") is made at, as one row of
// the table; "null" for no such use.
EMSCRIPTEN_KEEPALIVE const char* tirva_picture_size(const char* use, const char* path) {
  PictureUse u;
  StudioText() = PictureUseNamed(use, &u) ? SizeJson(PictureUseSizeFor(u, Utf8ToCp1251(path))) : "null";
  return StudioText().c_str();
}

// The use of a picture the game loads by its own name ("sprite", "screen",
// "toolbar"), or "" for any other path.
EMSCRIPTEN_KEEPALIVE const char* tirva_picture_fixed_use(const char* path) {
  PictureUse use;
  StudioText() = FixedPictureUse(Utf8ToCp1251(path), &use) ? UseName(use) : "";
  return StudioText().c_str();
}

// A Windows bitmap decoded whole, as the game reads it: 1 with
// {"width","height"} as text and the pixels as RGBA bytes; 0 with the
// reason as text when the game would not read it or it is too large to
// edit here.
EMSCRIPTEN_KEEPALIVE int tirva_bmp_pixels(const uint8_t* data, int size) {
  const Picture picture = size > 0 ? DecodeBmp(data, static_cast<size_t>(size)) : nullptr;
  if (!picture) {
    StudioText() = Text(kPictureNotRead);
    return 0;
  }
  const long long n = static_cast<long long>(picture->width) * picture->height;
  if (n > kMaxEditorPixels) {
    StudioText() = std::to_string(picture->width) + " x " + std::to_string(picture->height) +
                   " pixels is more than the editor opens (16 million pixels)";
    return 0;
  }
  std::vector<uint8_t>& bytes = StudioBytes();
  bytes.resize(static_cast<size_t>(n) * 4);
  for (size_t i = 0; i < static_cast<size_t>(n); ++i) {
    const uint32_t p = picture->pixels[i];
    bytes[i * 4] = static_cast<uint8_t>(RedOf(p));
    bytes[i * 4 + 1] = static_cast<uint8_t>(GreenOf(p));
    bytes[i * 4 + 2] = static_cast<uint8_t>(BlueOf(p));
    bytes[i * 4 + 3] = 255;
  }
  StudioText() = "{\"width\":" + std::to_string(picture->width) + ",\"height\":" + std::to_string(picture->height) + "}";
  return 1;
}

// A picture's 0x00RRGGBB pixels (row by row, as the editor holds them) as
// the game's 24-bit bitmap in the studio's bytes; 0 for an impossible size.
EMSCRIPTEN_KEEPALIVE int tirva_bmp_encode_pixels(const uint32_t* pixels, int width, int height) {
  if (width < 1 || height < 1 || width > kMaxPictureSide || height > kMaxPictureSide) return 0;
  std::vector<uint32_t> words(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (size_t i = 0; i < words.size(); ++i) words[i] = PixelOf(pixels[i]);
  const std::string bmp = EncodeBmp(words.data(), width, height, width);
  if (bmp.empty()) return 0;
  StudioBytes().assign(bmp.begin(), bmp.end());
  return 1;
}

// The pictures the game asks for and finds no file for, each once, in the
// order the check names them: [{"path" (in the game folder), "windowsPath"
// (as the level writes it), "use", "line" (0: a name the game loads by
// itself), "width","height" (the size its use draws)}].
EMSCRIPTEN_KEEPALIVE const char* tirva_missing_pictures(const char* folder) {
  std::string& out = StudioText();
  out = "[";
  if (!EnterFolder(folder)) return (out = "[]").c_str();
  std::set<std::string> said;
  bool first = true;
  auto add = [&](const std::string& windowsPath, PictureUse use, int line) {
    const std::string path = GamePath(windowsPath);
    if (HostPathExists(path) || !said.insert(Cp1251Lower(Utf8ToCp1251(path))).second) return;
    const PictureUseSize& size = PictureUseSizeFor(use, windowsPath);
    std::ostringstream json;
    json << (first ? "" : ",") << "{\"path\":" << JsonString(Utf8ToCp1251(path))
         << ",\"windowsPath\":" << JsonString(windowsPath) << ",\"use\":\"" << size.name << "\",\"line\":" << line
         << ",\"width\":" << size.width << ",\"height\":" << size.height << "}";
    out += json.str();
    first = false;
  };
  for (int c = 0; c < 2; ++c) {
    auto load = std::make_unique<CharacterLoad>();
    // No picture is read: a file that is there is no missing picture.
    LoadForCharacter(*load, c, nullptr, nullptr, false);
    for (const LoadRecord::PictureUse& p : load->record.pictures) {
      if (p.loaded) continue;
      add(p.path, p.line == 0 ? PictureUse::TOOLBAR : p.block == LoadRecord::ITEM ? PictureUse::ITEM : PictureUse::CELL,
          p.line);
    }
  }
  for (const char* path : {kPosterPath, kChoicePath, kEndPath}) add(path, PictureUse::SCREEN, 0);
  for (const char* path : kSpritePaths) add(path, PictureUse::SPRITE, 0);
  out += "]";
  return out.c_str();
}

// A flood fill of the character's map from (column, row) with `symbol`: 1
// with the new level as bytes, 0 with the reason as text.
EMSCRIPTEN_KEEPALIVE int tirva_map_fill(const char* folder, const char* level, int length, int character, int column,
                                        int row, int symbol) {
  EnterFolder(folder);
  const MapEditResult r = FillMapRegion(length > 0 ? std::string(level, static_cast<size_t>(length)) : std::string(),
                                        character == CHAR_FRIEND ? CHAR_FRIEND : CHAR_HERO, column, row,
                                        static_cast<unsigned char>(symbol));
  if (!r.ok) {
    StudioText() = r.error;
    StudioBytes().clear();
    return 0;
  }
  StudioText().clear();
  StudioBytes().assign(r.text.begin(), r.text.end());
  return 1;
}

}  // extern "C"
