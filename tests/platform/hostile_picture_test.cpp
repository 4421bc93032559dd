// Hostile picture files beyond the decoder's own tests: paths that name a
// folder, a device, a pipe, a missing or unreadable file; headers that claim
// huge pictures, which must be refused before the pixels are allocated; and
// the sprites and screen pictures read from such paths.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>

#include "platform/picture.h"
#include "render/screens.h"
#include "render/sprite_bank.h"
#include "render/surface.h"
#include "support/test_support.h"
#include "world/world.h"

namespace {

void Put16(std::string& s, uint32_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void Put32(std::string& s, uint32_t v) {
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}

// A file header and info header claiming width x height, then `data`.
std::string Claiming(int32_t width, int32_t height, uint32_t bits, uint32_t compression,
                     const std::string& palette, const std::string& data) {
  std::string s = "BM";
  Put32(s, static_cast<uint32_t>(54 + palette.size() + data.size()));
  Put32(s, 0);
  Put32(s, static_cast<uint32_t>(54 + palette.size()));
  Put32(s, 40);
  Put32(s, static_cast<uint32_t>(width));
  Put32(s, static_cast<uint32_t>(height));
  Put16(s, 1);
  Put16(s, bits);
  Put32(s, compression);
  Put32(s, static_cast<uint32_t>(data.size()));
  Put32(s, 2835);
  Put32(s, 2835);
  Put32(s, 0);
  Put32(s, 0);
  return s + palette + data;
}

Picture Decode(const std::string& bytes) {
  return DecodeBmp(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

long StatusKb(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  const std::string key = std::string(field) + ":";
  while (std::getline(in, line)) {
    if (line.compare(0, key.size(), key) == 0) return std::stol(line.substr(key.size()));
  }
  return -1;
}

// How far the process's peak resident memory rises while `work` runs, in
// kB; -1 where the peak cannot be reset (no /proc).
long PeakGrowthKb(const std::function<void()>& work) {
  {
    std::ofstream reset("/proc/self/clear_refs");
    reset << "5";  // sets the peak back to what is resident now
    if (!reset) return -1;
  }
  const long before = StatusKb("VmHWM");
  work();
  const long after = StatusKb("VmHWM");
  return before < 0 || after < 0 ? -1 : after - before;
}

constexpr long kSmallGrowthKb = 32 * 1024;

TEST(HostilePicture, HugeClaimsAreRefusedBeforeThePixelsAreAllocated) {
  struct Case {
    const char* name;
    std::string file;
  };
  const std::string palette(256 * 4, '\x7F');
  const Case cases[] = {
      {"100000 x 100000, 24 bits", Claiming(100000, 100000, 24, 0, "", std::string(64, '\x11'))},
      {"100000 x 100000 top-down, 8 bits", Claiming(100000, -100000, 8, 0, palette, std::string(64, '\x01'))},
      // Within the side bound, and 64 Mi pixels: the data is not there, so
      // 256 MB must never be asked for.
      {"16384 x 4096, 24 bits, 64 bytes of data", Claiming(16384, 4096, 24, 0, "", std::string(64, '\x11'))},
      {"16384 x 4096, 1 bit, 64 bytes of data", Claiming(16384, 4096, 1, 0, std::string(8, '\x22'),
                                                         std::string(64, '\x55'))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Picture p;
    const long growth = PeakGrowthKb([&] { p = Decode(c.file); });
    EXPECT_FALSE(p);
    if (growth < 0) GTEST_SKIP() << "no /proc/self/clear_refs here";
    EXPECT_LT(growth, kSmallGrowthKb);
  }
}

// A run-length picture claiming 16384 x 4096 whose codes stop after one row:
// it is damaged, so it gives no picture, and it should be found damaged
// before a 256 MB pixel buffer is made for it.
TEST(HostilePicture, TruncatedRunLengthClaimIsRefusedBeforeAllocating) {
  const std::string palette(256 * 4, '\x7F');
  for (uint32_t compression : {1u, 2u}) {
    SCOPED_TRACE(compression == 1 ? "RLE8" : "RLE4");
    const std::string file = Claiming(16384, 4096, compression == 1 ? 8 : 4, compression,
                                      palette.substr(0, compression == 1 ? 1024 : 64),
                                      std::string("\xFF\x01\x00\x00", 4));
    Picture p;
    const long growth = PeakGrowthKb([&] { p = Decode(file); });
    EXPECT_FALSE(p);
    if (growth < 0) GTEST_SKIP() << "no /proc/self/clear_refs here";
    EXPECT_LT(growth, kSmallGrowthKb);
  }
}

class HostilePictureFiles : public ::testing::Test {
 protected:
  TempDir dir;
  std::string Images(const std::string& name) const { return dir.File("images/" + name); }
  void SetUp() override {
    dir.Write("images/good.bmp", SolidBmp(2, 2, 0x123456));
    dir.Write("images/folder/inner.bmp", SolidBmp(2, 2, 0x123456));
    dir.Write("images/empty.bmp", "");
    dir.Write("images/magic.bmp", "BM");
    dir.Write("images/text.bmp", "just some text, not a picture\n");
    dir.Write("images/locked.bmp", SolidBmp(2, 2, 0x654321));
    ASSERT_EQ(chmod(Images("locked.bmp").c_str(), 0), 0);
    ASSERT_EQ(symlink("/dev/zero", Images("zero.bmp").c_str()), 0);
    ASSERT_EQ(symlink("/dev/urandom", Images("random.bmp").c_str()), 0);
    ASSERT_EQ(symlink("missing.bmp", Images("dangling.bmp").c_str()), 0);
    ASSERT_EQ(symlink("good.bmp", Images("linked.bmp").c_str()), 0);
    // Nobody ever writes to this pipe: opening it for reading would wait.
    ASSERT_EQ(mkfifo(Images("pipe.bmp").c_str(), 0644), 0);
  }
};

TEST_F(HostilePictureFiles, PathsThatAreNoPictureFileGiveNoPicture) {
  ScopedChdir in(dir.Path());
  const char* const none[] = {
      ".\\images\\folder",   ".\\images",           ".",                  "",
      ".\\images\\zero.bmp", ".\\images\\random.bmp", ".\\images\\pipe.bmp", ".\\images\\missing.bmp",
      ".\\images\\dangling.bmp", ".\\images\\empty.bmp", ".\\images\\magic.bmp", ".\\images\\text.bmp",
      "/dev/zero",           "/dev/null",           "/proc/self",         "/",
  };
  for (const char* path : none) EXPECT_FALSE(LoadPicture(path)) << path;
  // Root may read a file without permissions; anyone else may not.
  EXPECT_EQ(LoadPicture(".\\images\\locked.bmp") != nullptr, geteuid() == 0);
  // A link to a good picture is that picture.
  const Picture linked = LoadPicture(".\\images\\linked.bmp");
  ASSERT_TRUE(linked);
  EXPECT_EQ(linked->pixels, std::vector<uint32_t>(4, 0x123456));
}

TEST_F(HostilePictureFiles, SpritesFromSuchPathsKeepTheirPlaceAndDrawNothing) {
  ScopedChdir in(dir.Path());
  CSpriteBank bank;
  for (const char* path : {".\\images\\pipe.bmp", ".\\images\\zero.bmp", ".\\images\\folder",
                           ".\\images\\text.bmp", ".\\images\\good.bmp"})
    bank.Load(path);
  ASSERT_EQ(bank.Count(), 5);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(bank.Sprite(i), std::vector<uint32_t>(kSpriteSide * kSpriteSide, 0));
  EXPECT_EQ(bank.Sprite(4)[0], 0x123456u);
}

TEST_F(HostilePictureFiles, ScreenPicturesFromSuchPathsShowBlack) {
  // The poster a pipe, the choice a folder, the end picture the zero device.
  ASSERT_EQ(mkfifo(Images("poster.bmp").c_str(), 0644), 0);
  ASSERT_EQ(mkdir(Images("choice.bmp").c_str(), 0755), 0);
  ASSERT_EQ(symlink("/dev/zero", Images("end.bmp").c_str()), 0);
  ScopedChdir in(dir.Path());
  for (int state : {STATE_POSTER, STATE_CHOICE, STATE_END}) {
    SCOPED_TRACE(GameStateName(state));
    CWorld w;
    w.m_state = state;
    DrawSurface surface;
    w.Draw(surface, 320, 240);
    ASSERT_EQ(surface.frame.Width(), 320);
    long nonBlack = 0;
    for (int y = 0; y < 240; ++y)
      for (int x = 0; x < 320; ++x) nonBlack += surface.frame.At(x, y) != kBlack;
    // Only the choice marker is drawn over the black.
    if (state == STATE_CHOICE) EXPECT_GT(nonBlack, 0);
    else EXPECT_EQ(nonBlack, 0);
  }
}

}  // namespace

namespace {

// A run-length file that ends at once with end-of-bitmap is a valid, black
// picture; but a few bytes claiming the largest size would let a level of a
// handful of such files demand gigabytes. Claims far beyond what the file
// could hold are refused, while a real small picture that stops early loads.
TEST(HostilePicture, TinyRunLengthFilesCannotClaimHugePictures) {
  const std::string palette(256 * 4, '\x20');
  const std::string endOfBitmap("\x00\x01", 2);
  EXPECT_FALSE(Decode(Claiming(16384, 4096, 8, 1, palette, endOfBitmap)));
  EXPECT_FALSE(Decode(Claiming(4096, 4096, 4, 2, palette.substr(0, 64), endOfBitmap)));
  const Picture small = Decode(Claiming(640, 480, 8, 1, palette, endOfBitmap));
  ASSERT_TRUE(small);
  EXPECT_EQ(small->width, 640);
  EXPECT_EQ(small->pixels[0], 0u);  // nothing drawn: black
}

}  // namespace
