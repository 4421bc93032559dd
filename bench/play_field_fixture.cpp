// Building the demo-like worlds and the sprite bank the benchmarks draw.
#include "play_field_fixture.h"

#include <string>
#include <vector>

#include "bench_support.h"
#include "platform/cp1251.h"
#include "platform/font.h"
#include "render/sprite_bank.h"

namespace {

struct KindSpec {
  char symbol;
  std::vector<uint32_t> colours;  // one frame per colour
  int period;
};

// The demo's kinds: grass, wall, animated water, a spot where a key is
// used, a door, trees, sand and a three-frame fire.
const std::vector<KindSpec>& DemoKinds() {
  static const std::vector<KindSpec> kinds = {
      {'.', {0x3C8C3C}, 0},
      {'X', {0x7F7F7F}, 0},
      {'w', {0x2040C0, 0x3050D0}, 4},
      {'k', {0x3C8C3C}, 0},
      {'D', {0x8B4513}, 0},
      {'T', {0x206020}, 0},
      {'s', {0xD8C890}, 0},
      {'f', {0xFF4000, 0xFF8000, 0xFFC000}, 2},
  };
  return kinds;
}

// Walls round the edge, grass with water, trees, sand and the odd fire,
// key spot and door inside.
char MapByte(int side, int r, int k) {
  if (r == 0 || k == 0 || r == side - 1 || k == side - 1) return 'X';
  const unsigned v = static_cast<unsigned>(r * 31 + k * 17 + (r * k) % 7) % 23;
  static const char kInside[] = "....w.T..s..w.f..T.k.D.";
  return kInside[v];
}

std::string Cp(const char* utf8) { return Utf8ToCp1251(utf8); }

}  // namespace

const CSpriteBank& BenchSprites() {
  static TempDir dir;
  static const CSpriteBank bank = [] {
    // A figure in the left half of each sprite on a white (transparent)
    // ground, so the transparency test meets both kinds of pixel.
    for (int i = 0; i < 17; ++i) {
      std::vector<uint32_t> pixels(64 * 64, 0xFFFFFF);
      for (int y = 8; y < 64; ++y)
        for (int x = 8; x < 40; ++x) pixels[y * 64 + x] = 0x102030u * (i + 1);
      std::string name = kSpritePaths[i];
      name = "images/" + name.substr(name.rfind('\\') + 1);
      dir.Write(name, BmpFromPixels(64, 64, pixels));
    }
    EnterFolder(dir.Path());
    CSpriteBank b;
    for (const char* path : kSpritePaths) b.Load(path);
    return b;
  }();
  return bank;
}

DrawSurface MakeBenchSurface() {
  static const std::shared_ptr<const Font> font = Font::OpenDefault();
  DrawSurface surface;
  surface.font = font;
  surface.sprites = &BenchSprites();
  return surface;
}

std::unique_ptr<CWorld> MakeDemoLikeWorld(int side, int extraKinds) {
  auto world = std::make_unique<CWorld>();
  CWorld& w = *world;

  // Kinds no map byte names: Cyrillic symbols, one frame each.
  const Picture filler = SolidPicture(128, 96, 0x404040);
  for (int i = 0; i < extraKinds; ++i) {
    CCellDef def;
    def.m_symbol = static_cast<unsigned char>(0xC0 + i % 64);
    def.m_frames.push_back(filler);
    w.m_cells.push_back(def);
  }
  for (const KindSpec& spec : DemoKinds()) {
    CCellDef def;
    def.m_symbol = static_cast<unsigned char>(spec.symbol);
    for (uint32_t colour : spec.colours) def.m_frames.push_back(SolidPicture(128, 96, colour));
    def.m_period = spec.period;
    if (spec.symbol == 'X' || spec.symbol == 'D') {
      CAction a;
      a.m_trigger = Cp("попытка пройти");
      a.m_lines.push_back(Cp("сказать Заперто."));
      def.m_actions.push_back(a);
    }
    w.m_cells.push_back(def);
  }

  w.m_map.assign(static_cast<size_t>(side), std::string(static_cast<size_t>(side), '.'));
  for (int r = 0; r < side; ++r)
    for (int k = 0; k < side; ++k) w.m_map[r][k] = MapByte(side, r, k);

  for (int i = 0; i < 64; ++i) {
    CItemDef item;
    item.m_name = Cp("вещь") + std::to_string(i + 1);
    item.m_picture = SolidPicture(128, 96, 0x101010u * (i % 15 + 1));
    item.m_action.m_caption = Cp("Осмотреть");
    item.m_action.m_lines.push_back(Cp("сказать Обычная вещь."));
    w.m_items.push_back(item);
    w.m_inventory.push_back(item.m_name);
  }
  w.m_selected = 32;
  w.m_toolbar = SolidPicture(200, 100, 0x604020);

  w.m_x = side / 2;
  w.m_y = side / 2;
  w.m_map[w.m_y][w.m_x] = '.';
  w.m_state = STATE_WALK;
  w.m_counter = 128;
  w.m_dx = 1;
  w.m_dy = 0;
  w.m_tick = 7;
  w.m_line = -1;
  w.m_character = CHAR_HERO;
  w.m_speech = Cp("Смотри, здесь кто-то оставил ключ от двери!");
  return world;
}
