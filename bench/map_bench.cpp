// The PNG writer on a large map picture (what --map of a big level writes),
// against the uncompressed writer it replaced (stored_png.cpp), both writing
// the file, in the same run. The map is the demo's, repeated 3 x 3 times
// (81 x 51 cells: 10368 x 4896 pixels at --scale 1), drawn once by --map's
// own code; the argument is the --scale.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "check/map_picture.h"
#include "platform/frame.h"
#include "platform/host_fs.h"
#include "platform/image_file.h"
#include "platform/picture.h"
#include "stored_png.h"
#include "world/world.h"

namespace {

// The demo's game folder with its map repeated `times` x `times`.
void WriteBigDemo(const TempDir& dir, int times) {
  const std::string images = std::string(TIRVA_DEMO_GAME) + "/images";
  std::vector<FolderEntry> entries;
  if (!ListFolder(images, &entries)) return;
  for (const FolderEntry& e : entries) {
    std::string bytes;
    if (e.isFile && ReadWholeFile(images + "/" + e.name, 64 << 20, &bytes)) dir.Write("images/" + e.name, bytes);
  }
  std::string level;
  ReadWholeFile(images + "/level.txt", 64 << 20, &level);
  // The map block: "карта" to "-карта", in CP1251.
  const std::string open = "\xEA\xE0\xF0\xF2\xE0", close = "-\xEA\xE0\xF0\xF2\xE0";
  std::vector<std::string> lines;
  for (size_t at = 0; at <= level.size();) {
    size_t end = level.find('\n', at);
    if (end == std::string::npos) end = level.size();
    std::string line = level.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    at = end + 1;
  }
  std::string out;
  std::vector<std::string> map;
  bool inMap = false;
  for (const std::string& line : lines) {
    if (line == open) {
      inMap = true;
      out += line + "\r\n";
      continue;
    }
    if (inMap && line == close) {
      for (int t = 0; t < times; ++t)
        for (const std::string& row : map) {
          std::string wide;
          for (int k = 0; k < times; ++k) wide += row;
          out += wide + "\r\n";
        }
      inMap = false;
    }
    if (inMap) map.push_back(line);
    else out += line + "\r\n";
  }
  dir.Write("images/level.txt", out);
}

// The map picture at `scale`, drawn by --map and read back from its BMP.
Frame BigMapFrame(int scale) {
  static TempDir dir;
  static const bool written = (WriteBigDemo(dir, 3), true);
  (void)written;
  ScopedChdir here(dir.Path());
  std::ostringstream err;
  Frame frame;
  if (WriteMapPicture("map.bmp", CHAR_HERO, scale, err) != 0) return frame;
  std::string bmp;
  if (!ReadWholeFile("map.bmp", 1u << 30, &bmp)) return frame;
  const Picture picture = DecodeBmp(reinterpret_cast<const uint8_t*>(bmp.data()), bmp.size());
  if (!picture) return frame;
  frame.Resize(picture->width, picture->height);
  for (int y = 0; y < picture->height; ++y)
    std::copy(picture->Row(y), picture->Row(y) + picture->width, frame.Row(y));
  return frame;
}

size_t FileSize(const std::string& path) {
  std::string bytes;
  return ReadWholeFile(path, 1u << 30, &bytes) ? bytes.size() : 0;
}

void BM_MapPng(benchmark::State& state) {
  const Frame frame = BigMapFrame(static_cast<int>(state.range(0)));
  if (frame.Empty()) {
    state.SkipWithError("the demo's map picture could not be made");
    return;
  }
  TempDir out;
  const std::string png = out.File("map.png"), stored = out.File("stored.png");
  for (auto _ : state) benchmark::DoNotOptimize(WriteImageFile(frame, png));
  ReportPaired(state, MeasurePaired([&] { WriteImageFile(frame, png); },
                                    [&] { WriteStoredPng(frame, stored); }, 5));
  state.counters["width"] = frame.Width();
  state.counters["height"] = frame.Height();
  state.counters["png_bytes"] = static_cast<double>(FileSize(png));
  state.counters["stored_bytes"] = static_cast<double>(FileSize(stored));
}
BENCHMARK(BM_MapPng)->Arg(1)->Arg(2)->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
