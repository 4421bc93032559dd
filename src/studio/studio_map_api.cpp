// The studio's map, palette and bitmap functions, exported from the
// WebAssembly module. Every rule is the game's own C++: the map picture is
// --map's drawing and edits are the checked text rewrites of check/map_edit.
// (The explorer's calls are the explorer module's, studio_explore_api.cpp.)
//
// Text and bytes come in as pointer and length; what a call makes is read
// back with tirva_studio_text() (UTF-8 or JSON) and tirva_studio_bytes() /
// tirva_studio_bytes_size() (a new level text, or RGBA pixels).
#include <emscripten.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_messages.h"
#include "app/headless_replay.h"
#include "check/explore_command.h"
#include "check/explore_lines.h"
#include "check/explore_overlay.h"
#include "check/explore_report.h"
#include "check/explore_search.h"
#include "check/load_record.h"
#include "check/map_edit.h"
#include "check/map_picture.h"
#include "check/pinned_solution.h"
#include "check/solution_script.h"
#include "platform/bmp_encode.h"
#include "platform/cp1251.h"
#include "platform/frame.h"
#include "platform/host_fs.h"
#include "platform/json.h"
#include "platform/picture.h"
#include "render/screens.h"
#include "render/sprite_bank.h"
#include "world/world.h"
#include "render/play_field.h"
#include "studio/studio_result.h"

namespace {

std::string& g_text = StudioText();
std::vector<uint8_t>& g_bytes = StudioBytes();

// The level loaded for the map picture, one per character, kept until the
// next load: the panel draws parts of it as the author scrolls and zooms.
std::unique_ptr<CharacterLoad> g_maps[2];

std::string Bytes(const char* data, int length) {
  return length > 0 ? std::string(data, static_cast<size_t>(length)) : std::string();
}

int Character(int c) { return c == CHAR_FRIEND ? CHAR_FRIEND : CHAR_HERO; }

int EditResult(const MapEditResult& r) {
  if (!r.ok) {
    g_text = r.error;
    g_bytes.clear();
    return 0;
  }
  g_text.clear();
  g_bytes.assign(r.text.begin(), r.text.end());
  return 1;
}

void ToRgba(const Frame& frame) { StudioRgba(frame); }


}  // namespace

extern "C" {

// Loads the level text (the file's bytes) of the game in `folder` for the
// character's map. 1 when it loads; tirva_studio_text() is then
// {"columns","rowCount","startX","startY"} as JSON, else the load's message.
// (The rows are not handed over each time: a map of a million cells would
// be copied at every change; tirva_map_cell reads one cell.)
EMSCRIPTEN_KEEPALIVE int tirva_map_load(const char* folder, const char* level, int length, int character) {
  const int c = Character(character);
  if (!EnterFolder(folder)) {
    g_text = Text(kLoadFolderNotEntered);
    return 0;
  }
  const std::string text = Bytes(level, length);
  auto load = std::make_unique<CharacterLoad>();
  LoadForCharacter(*load, c, &text);
  if (!load->ok) {
    g_text = Cp1251ToUtf8(load->world.m_error);
    g_maps[c].reset();
    return 0;
  }
  const CWorld& w = load->world;
  size_t columns = 0;
  for (const std::string& row : w.m_map) columns = std::max(columns, row.size());
  std::ostringstream json;
  json << "{\"columns\":" << columns << ",\"rowCount\":" << w.m_map.size() << ",\"startX\":" << w.m_x
       << ",\"startY\":" << w.m_y << "}";
  g_text = json.str();
  g_maps[c] = std::move(load);
  return 1;
}

// The cell byte (CP1251) at (column, row) of the character's loaded map;
// -1 off the map or with no map loaded.
EMSCRIPTEN_KEEPALIVE int tirva_map_cell(int character, int column, int row) {
  const CharacterLoad* load = g_maps[Character(character)].get();
  if (!load || column < 0 || row < 0) return -1;
  const std::vector<std::string>& map = load->world.m_map;
  const size_t r = static_cast<size_t>(row), c = static_cast<size_t>(column);
  return r < map.size() && c < map[r].size() ? static_cast<unsigned char>(map[r][c]) : -1;
}

// The rows of the character's loaded map as a JSON array of strings ([]
// with no map loaded).
EMSCRIPTEN_KEEPALIVE const char* tirva_map_rows(int character) {
  const CharacterLoad* load = g_maps[Character(character)].get();
  g_text = load ? JsonStringArray(load->world.m_map) : "[]";
  return g_text.c_str();
}

// The part of the loaded map that a width x height picture shows from cell
// (column0, row0) at `scale` (each cell 128/scale x 96/scale pixels), as
// RGBA bytes; 0 when no map is loaded for the character or the size is
// absurd.
EMSCRIPTEN_KEEPALIVE int tirva_map_picture(int character, int scale, int column0, int row0, int width, int height) {
  const CharacterLoad* load = g_maps[Character(character)].get();
  if (!load || scale < 1 || scale > 128 || width < 1 || height < 1 || width > 8192 || height > 8192) return 0;
  Frame frame(width, height);
  DrawMapPicture(load->world, scale, column0, row0, frame);
  ToRgba(frame);
  return 1;
}

// The first picture of the cell kind the map draws for `symbol` (a CP1251
// byte), its top-left 128 x 96 scaled to width x height, as RGBA; 0 when the
// kind has no picture.
EMSCRIPTEN_KEEPALIVE int tirva_map_cell_picture(int character, int symbol, int width, int height) {
  const CharacterLoad* load = g_maps[Character(character)].get();
  if (!load || width < 1 || height < 1 || width > 512 || height > 512) return 0;
  SymbolTable table;
  BuildSymbolTable(load->world, table);
  const int def = table[static_cast<unsigned char>(symbol)];
  if (def < 0) return 0;
  const Image* picture = load->world.m_cells[static_cast<size_t>(def)].m_frames[0].get();
  if (!picture) return 0;
  Frame frame(width, height);
  frame.FillRect(0, 0, width, height, kBlack);
  const PixelView view{picture->pixels.data(), picture->width, picture->height, picture->width};
  frame.StretchBlit(view, 0, 0, kCellWidth, kCellHeight, 0, 0, width, height);
  ToRgba(frame);
  return 1;
}

// The palette as JSON: [{"symbol","line","hero","friend","frames","picture"}].
EMSCRIPTEN_KEEPALIVE const char* tirva_map_palette(const char* folder, const char* level, int length) {
  EnterFolder(folder);
  std::ostringstream json;
  json << "[";
  bool first = true;
  for (const PaletteEntry& e : MapPalette(Bytes(level, length))) {
    json << (first ? "" : ",") << "{\"symbol\":" << JsonString(std::string(1, static_cast<char>(e.symbol)))
         << ",\"code\":" << static_cast<int>(e.symbol) << ",\"line\":" << e.line
         << ",\"hero\":" << (e.forHero ? "true" : "false") << ",\"friend\":" << (e.forFriend ? "true" : "false")
         << ",\"frames\":" << e.frames << ",\"picture\":" << JsonUtf8String(e.picturePath) << ",\"period\":" << e.period
         << ",\"framePaths\":[";
    for (size_t i = 0; i < e.framePaths.size(); ++i) json << (i ? "," : "") << JsonUtf8String(e.framePaths[i]);
    json << "]}";
    first = false;
  }
  json << "]";
  g_text = json.str();
  return g_text.c_str();
}

// One paint stroke: `count` cells as (column, row) pairs at `cells`. 1 with
// the new level in tirva_studio_bytes(), 0 with the reason in
// tirva_studio_text().
EMSCRIPTEN_KEEPALIVE int tirva_map_paint(const char* folder, const char* level, int length, int character,
                                         const int* cells, int count, int symbol) {
  EnterFolder(folder);
  std::vector<MapCell> list;
  for (int i = 0; i < count && i < 1 << 20; ++i) list.push_back({cells[2 * i], cells[2 * i + 1]});
  return EditResult(PaintMapCells(Bytes(level, length), Character(character), list, static_cast<unsigned char>(symbol)));
}

EMSCRIPTEN_KEEPALIVE int tirva_map_start(const char* folder, const char* level, int length, int character, int column,
                                         int row) {
  EnterFolder(folder);
  return EditResult(MoveMapStart(Bytes(level, length), Character(character), column, row));
}

// edge: 0 top, 1 bottom, 2 left, 3 right; add 1 puts a row or column of
// `fill` there, add 0 takes one away.
EMSCRIPTEN_KEEPALIVE int tirva_map_edge(const char* folder, const char* level, int length, int character, int edge,
                                        int add, int fill) {
  EnterFolder(folder);
  if (edge < 0 || edge > 3) {
    g_text = "no such edge";
    return 0;
  }
  const MapEdge e = static_cast<MapEdge>(edge);
  const std::string text = Bytes(level, length);
  return EditResult(add ? AddMapEdge(text, Character(character), e, static_cast<unsigned char>(fill))
                        : RemoveMapEdge(text, Character(character), e));
}

// A Windows bitmap as the game reads it: 1 with {"width","height",
// "thumbWidth","thumbHeight"} in
// tirva_studio_text() and a thumbnail of at most maxWidth x maxHeight (its
// shape kept, nearest pixels) as RGBA in tirva_studio_bytes(); 0 when the
// game would not read it.
EMSCRIPTEN_KEEPALIVE int tirva_bmp_decode(const uint8_t* data, int size, int maxWidth, int maxHeight) {
  const Picture picture = size > 0 ? DecodeBmp(data, static_cast<size_t>(size)) : nullptr;
  if (!picture || maxWidth < 1 || maxHeight < 1 || maxWidth > 1024 || maxHeight > 1024) return 0;
  const int w = picture->width, h = picture->height;
  int tw = std::min(w, maxWidth), th = static_cast<int>(static_cast<long long>(h) * tw / std::max(1, w));
  if (th > maxHeight) {
    th = maxHeight;
    tw = static_cast<int>(static_cast<long long>(w) * th / std::max(1, h));
  }
  tw = std::max(1, tw);
  th = std::max(1, th);
  Frame frame(tw, th);
  const PixelView view{picture->pixels.data(), w, h, w};
  frame.StretchBlit(view, 0, 0, w, h, 0, 0, tw, th);
  ToRgba(frame);
  g_text = "{\"width\":" + std::to_string(w) + ",\"height\":" + std::to_string(h) + ",\"thumbWidth\":" +
           std::to_string(tw) + ",\"thumbHeight\":" + std::to_string(th) + "}";
  return 1;
}

// RGBA pixels (alpha left out) as a 24-bit Windows bitmap in
// tirva_studio_bytes(); 0 for an impossible size.
EMSCRIPTEN_KEEPALIVE int tirva_bmp_encode(const uint8_t* rgba, int width, int height) {
  if (width < 1 || height < 1 || width > 16384 || height > 16384) return 0;
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = MakePixel(rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2]);
  const std::string bmp = EncodeBmp(pixels.data(), width, height, width);
  if (bmp.empty()) return 0;
  g_bytes.assign(bmp.begin(), bmp.end());
  return 1;
}

// Where the game uses the picture at `path` (UTF-8, relative to the game
// folder, "images/x.bmp"): JSON [{"line","character"}] for each line of the
// level that names it, for the hero (0) and the friend (1), and line 0 for
// a picture the game loads by its own name (sprites, screens, toolbar).
EMSCRIPTEN_KEEPALIVE const char* tirva_picture_uses(const char* folder, const char* level, int length,
                                                    const char* path) {
  EnterFolder(folder);
  auto same = [](std::string a, std::string b) {
    // The level's own form (".\images\x.bmp") against the folder's path.
    for (std::string* s : {&a, &b}) {
      for (char& c : *s) if (c == '\\') c = '/';
      if (s->compare(0, 2, "./") == 0) s->erase(0, 2);
      *s = Cp1251Lower(*s);
    }
    return a == b;
  };
  const std::string wanted = Utf8ToCp1251(path);
  const std::string text = Bytes(level, length);
  std::ostringstream json;
  json << "[";
  bool first = true;
  std::vector<std::string> fixed(std::begin(kSpritePaths), std::end(kSpritePaths));
  for (const char* p : {kToolbarPath, kPosterPath, kChoicePath, kEndPath}) fixed.push_back(p);
  for (const std::string& f : fixed)
    if (same(f, wanted)) {
      json << "{\"line\":0,\"character\":-1}";
      first = false;
      break;
    }
  for (int c = 0; c < 2; ++c) {
    auto load = std::make_unique<CharacterLoad>();
    LoadForCharacter(*load, c, &text);
    for (const LoadRecord::PictureUse& use : load->record.pictures)
      if (use.line > 0 && same(use.path, wanted)) {
        json << (first ? "" : ",") << "{\"line\":" << use.line << ",\"character\":" << c << "}";
        first = false;
      }
  }
  json << "]";
  g_text = json.str();
  return g_text.c_str();
}

}  // extern "C"
