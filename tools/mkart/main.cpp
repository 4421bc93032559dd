// mkart: makes the demo game's pictures from the readable sources in
// demo/art, the template game's pictures, and turns a UTF-8 level source
// into the level file: in Windows-1251 with CR LF (the repository's
// demo/level.txt), or as the releases ship the demo's (UTF-8 with a
// byte-order mark, CR LF).
//
//   mkart pictures ART_DIR OUT_DIR            every bitmap the demo needs
//   mkart template FONT.txt OUT_DIR           every bitmap the template game needs
//   mkart level IN.utf8.txt OUT.txt           the level file in Windows-1251
//   mkart shipped-level IN.utf8.txt OUT.txt   the level file the demo's game folder gets
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "recipes.h"

namespace {

int Usage() {
  std::cerr << "usage: mkart pictures ART_DIR OUT_DIR\n"
               "       mkart template FONT.txt OUT_DIR\n"
               "       mkart level IN.utf8.txt OUT.txt\n"
               "       mkart shipped-level IN.utf8.txt OUT.txt\n";
  return 2;
}

bool CheckSprite(const Output& o) {
  for (int y = 0; y < o.image.H(); ++y)
    for (int x = 0; x < o.image.W(); ++x) {
      const uint32_t c = o.image.Get(x, y);
      if (c == 0x000000 || c == 0xFFFFFF) {
        std::cerr << "mkart: " << o.name << ": pixel (" << x << ", " << y
                  << ") is pure black or white, which the game draws as transparent\n";
        return false;
      }
    }
  return true;
}

bool WriteAll(const std::vector<Output>& out, const std::string& outDir) {
  for (const Output& o : out) {
    if (o.sprite && !CheckSprite(o)) return false;
    const std::string path = outDir + "/" + o.name + ".bmp";
    if (!WriteBmp(path, o.image, o.background)) {
      std::cerr << "mkart: cannot write " << path << "\n";
      return false;
    }
  }
  return true;
}

int Template(const std::string& fontPath, const std::string& outDir) {
  PixelFont font;
  std::string error;
  if (!font.Load(fontPath, &error)) {
    std::cerr << "mkart: " << error << "\n";
    return 1;
  }
  std::vector<Output> out;
  AddTemplatePictures(font, out);
  return WriteAll(out, outDir) ? 0 : 1;
}

int Pictures(const std::string& artDir, const std::string& outDir) {
  ArtSources art;
  std::string error;
  if (!art.hero.Load(artDir + "/hero.txt", &error) || !art.friendSheet.Load(artDir + "/friend.txt", &error) ||
      !art.items.Load(artDir + "/items.txt", &error) || !art.font.Load(artDir + "/font.txt", &error)) {
    std::cerr << "mkart: " << error << "\n";
    return 1;
  }
  std::vector<Output> out;
  AddSprites(art, out);
  AddCells(out);
  AddItems(art, out);
  AddToolbar(out);
  AddScreens(art, out);
  return WriteAll(out, outDir) ? 0 : 1;
}

int Level(const std::string& in, const std::string& outPath, bool shipped) {
  std::ifstream src(in, std::ios::binary);
  if (!src) {
    std::cerr << "mkart: cannot open " << in << "\n";
    return 1;
  }
  std::stringstream text;
  text << src.rdbuf();
  std::string level, error;
  const bool converted = shipped ? Utf8ToShippedLevel(text.str(), &level, &error)
                                 : Utf8ToLevelText(text.str(), &level, &error);
  if (!converted) {
    std::cerr << "mkart: " << in << ": " << error << "\n";
    return 1;
  }
  std::ofstream out(outPath, std::ios::binary);
  out << level;
  if (!out) {
    std::cerr << "mkart: cannot write " << outPath << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return Usage();
  const std::string command = argv[1];
  if (command == "pictures") return Pictures(argv[2], argv[3]);
  if (command == "template") return Template(argv[2], argv[3]);
  if (command == "level") return Level(argv[2], argv[3], false);
  if (command == "shipped-level") return Level(argv[2], argv[3], true);
  return Usage();
}
