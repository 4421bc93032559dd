// A build-time tool, compiled for the build machine: writes the program's
// icon, drawn by the same code as the window's icon, as a Windows .ico file
// with 16, 24, 32, 48 and 256 pixel pictures, for the exe's resources.
// Usage: write_icon OUT.ico
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/icon.h"

namespace {

void Put16(std::string& out, uint32_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void Put32(std::string& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// One icon picture: a 32-bit bitmap of twice the height (the colour rows
// bottom-up, then an all-zero 1-bit mask), opaque everywhere.
std::string IconBitmap(const Image& image) {
  std::string out;
  const uint32_t maskRow = static_cast<uint32_t>((image.width + 31) / 32 * 4);
  Put32(out, 40);
  Put32(out, static_cast<uint32_t>(image.width));
  Put32(out, static_cast<uint32_t>(image.height * 2));
  Put16(out, 1);
  Put16(out, 32);
  Put32(out, 0);
  Put32(out, static_cast<uint32_t>(image.width * image.height * 4) + maskRow * image.height);
  for (int i = 0; i < 4; ++i) Put32(out, 0);
  for (int y = image.height - 1; y >= 0; --y) {
    for (int x = 0; x < image.width; ++x) Put32(out, image.Row(y)[x] | 0xFF000000u);
  }
  out.append(static_cast<size_t>(maskRow) * image.height, '\0');
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_icon OUT.ico\n");
    return 2;
  }
  const int sides[] = {16, 24, 32, 48, 256};
  const int count = sizeof sides / sizeof sides[0];
  std::vector<std::string> pictures;
  for (int side : sides) pictures.push_back(IconBitmap(MakeProgramIcon(side)));

  std::string file;
  Put16(file, 0);
  Put16(file, 1);  // an icon, not a cursor
  Put16(file, count);
  uint32_t offset = 6 + 16 * count;
  for (int i = 0; i < count; ++i) {
    file.push_back(static_cast<char>(sides[i] == 256 ? 0 : sides[i]));  // 0 means 256
    file.push_back(static_cast<char>(sides[i] == 256 ? 0 : sides[i]));
    file.push_back(0);  // no palette
    file.push_back(0);
    Put16(file, 1);
    Put16(file, 32);
    Put32(file, static_cast<uint32_t>(pictures[i].size()));
    Put32(file, offset);
    offset += static_cast<uint32_t>(pictures[i].size());
  }
  for (const std::string& picture : pictures) file += picture;

  FILE* out = std::fopen(argv[1], "wb");
  if (!out || std::fwrite(file.data(), 1, file.size(), out) != file.size() || std::fclose(out) != 0) {
    std::fprintf(stderr, "write_icon: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
