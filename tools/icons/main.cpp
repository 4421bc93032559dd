// tirva_icons OUTDIR SIZE...: writes the program's icon drawn at each SIZE as
// OUTDIR/SIZExSIZE/apps/tirva.png, the layout of a hicolor icon theme, so the
// installed desktop entry shows the very icon the game's window carries.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/icon.h"
#include "platform/frame.h"
#include "platform/image_file.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: tirva_icons OUTDIR SIZE...\n";
    return 2;
  }
  const std::filesystem::path out = argv[1];
  for (int i = 2; i < argc; ++i) {
    char* end = nullptr;
    const long side = std::strtol(argv[i], &end, 10);
    if (*argv[i] == '\0' || *end != '\0' || side < 16 || side > 1024) {
      std::cerr << "tirva_icons: bad size '" << argv[i] << "' (16 to 1024)\n";
      return 2;
    }
    const Image icon = MakeProgramIcon(static_cast<int>(side));
    Frame frame(icon.width, icon.height);
    frame.Blit(&icon, 0, 0, icon.width, icon.height);

    const std::string name = std::to_string(side) + "x" + std::to_string(side);
    const std::filesystem::path folder = out / name / "apps";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path file = folder / "tirva.png";
    if (ec || !WriteImageFile(frame, file.string())) {
      std::cerr << "tirva_icons: cannot write " << file.string() << "\n";
      return 1;
    }
  }
  return 0;
}
