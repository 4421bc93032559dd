// The fuzz targets' fixture game folder, written once per process.
#include "fuzz_game.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/cp1251.h"
#include "support/test_support.h"

namespace {

// The start `1 2` counts from 0: column 1 of row 2, `X.S.k.S.X`, so the S at column 2 is one step
// right. The map is uneven on purpose of coverage: its fourth row has 13 symbols against 9 in the
// others, and no cell block defines `k`.
const char* const kLevelUtf8 =
    "клетка\n"
    "символ .\n"
    "картинка .\\images\\grass.bmp\n"
    "-клетка\n"
    "клетка\n"
    "символ X\n"
    "картинка .\\images\\WALL.bmp\n"
    "действие \"попытка пройти\"\n"
    "тирва\n"
    "сказать Ой!\n"
    "-тирва\n"
    "подруга\n"
    "сказать Стена.\n"
    "покраснеть 3\n"
    "-подруга\n"
    "-действие\n"
    "-клетка\n"
    "клетка\n"
    "символ w\n"
    "картинка .\\images\\water1.bmp\n"
    "картинка .\\images\\water2.bmp\n"
    "анимация 3\n"
    "-клетка\n"
    "клетка\n"
    "символ S\n"
    "картинка .\\images\\grass.bmp\n"
    "картинка .\\images\\water1.bmp\n"
    "анимация -2\n"
    "действие \"попытка пройти\" Войти\n"
    "сказать Скрип\n"
    "ждать 2\n"
    "-действие\n"
    "действие ключ Отпереть\n"
    "потерять ключ\n"
    "изменитьрядом 1 0 .\n"
    "-действие\n"
    "-клетка\n"
    "предмет ключ\n"
    "картинка .\\images\\Ключ.bmp\n"
    "приобрести\n"
    "действие Осмотреть\n"
    "сказать Старый.\n"
    "-действие\n"
    "-предмет\n"
    "тирва\n"
    "предмет шарф\n"
    "картинка .\\images\\missing.bmp\n"
    "приобрести\n"
    "-предмет\n"
    "-тирва\n"
    "карта\n"
    "XXXXXXXXX\n"
    "X...w...X\n"
    "X.S.k.S.X\n"
    "X...w...XXXXX\n"
    "XXXXXXXXX\n"
    "-карта\n"
    "начало 1 2\n";

// Expects bare LF endings: a CR already before an LF would be doubled.
std::string CrLf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

std::unique_ptr<TempDir> MakeGame() {
  auto dir = std::make_unique<TempDir>();
  dir->Write("images/level.txt", FixtureLevel());
  // Small pictures keep each exec fast; blits clip to the picture anyway.
  dir->Write("images/grass.bmp", SolidBmp(16, 12, 0x2E8B57));
  // The level spells this one WALL.bmp, and likewise water2.bmp and Ключ.bmp differ in case from
  // the files written below, while its missing.bmp is never written.
  dir->Write("images/wall.bmp", SolidBmp(24, 20, 0x808080));
  dir->Write("images/water1.bmp", SolidBmp(8, 8, 0x1E90FF));
  dir->Write("images/Water2.BMP", SolidBmp(8, 8, 0x4682B4));
  dir->Write("images/ключ.bmp", SolidBmp(12, 10, 0xDAA520));
  dir->Write("images/toolbar.bmp", SolidBmp(20, 10, 0x654321));
  dir->Write("images/poster.bmp", SolidBmp(32, 24, 0x112233));
  dir->Write("images/choice.bmp", SolidBmp(32, 24, 0x332211));
  dir->Write("images/end.bmp", SolidBmp(16, 12, 0x445566));
  // Every other sprite is missing: those draw nothing.
  const char* const sprites[] = {"tirva",     "tirva_f2",   "tirva_l2",   "tirva_b2",
                                 "podruga",   "podruga_f2", "podruga_l2", "podruga_b2",
                                 "podruga_red"};
  // Each sprite gets its own flat colour: 0x102030, then 0x1A2B3C, up to 0x607890 for the ninth,
  // with no carry from one channel into the next.
  uint32_t colour = 0x102030;
  for (const char* name : sprites) {
    dir->Write(std::string("images/") + name + ".bmp", SolidBmp(64, 64, colour));
    colour += 0x0A0B0C;
  }
  return dir;
}

}  // namespace

// Built from the constant on each call, so it is unaffected by a target overwriting
// images/level.txt.
std::string FixtureLevel() { return CrLf(Utf8ToCp1251(kLevelUtf8)); }

const std::string& FixtureGameDir() {
  // The static owner keeps the folder, and the returned reference, alive until exit. The files are
  // not restored between inputs, so what one input changes the next one sees.
  static const std::unique_ptr<TempDir> game = MakeGame();
  return game->Path();
}

void FuzzCheck(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
  // Unlike assert, this still stops the process in a build with NDEBUG.
  std::abort();
}
