// Host paths: Windows paths in CP1251 found on a case-sensitive UTF-8 file
// system, whatever the letter case of the files and folders on disk.
#include "platform/host_path.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <string>

#include "platform/cp1251.h"
#include "support/test_support.h"

namespace {

// Level files hold CP1251; writing the tests' paths in UTF-8 keeps them readable.
std::string Win(const std::string& utf8) { return Utf8ToCp1251(utf8); }

TEST(HostPathTest, ConvertsSeparatorsAndEncodingWhenNothingExists) {
  TempDir dir;
  ScopedChdir inside(dir.Path());
  struct Case {
    std::string windows;
    std::string host;
  };
  const Case cases[] = {
      {".\\images\\x.bmp", "./images/x.bmp"},
      {"images\\sub\\\\x.bmp", "images/sub//x.bmp"},
      {Win(".\\картинки\\Ключ.bmp"), "./картинки/Ключ.bmp"},
      {"plain.bmp", "plain.bmp"},
      {"", ""},
      // The byte CP1251 leaves unassigned still gives a valid UTF-8 name.
      {"a\x98.bmp", "a\xEF\xBF\xBD.bmp"},
  };
  for (const Case& c : cases) EXPECT_EQ(HostPath(c.windows), c.host) << c.host;
}

class HostPathOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir.Write("images/Grass.BMP", "g");
    m_dir.Write("images/ключ.bmp", "k");
    m_dir.Write("images/ёлка.bmp", "e");
    m_dir.Write("Картинки/Дверь.bmp", "d");
    m_dir.Write("both/a.bmp", "lower");
    m_dir.Write("both/A.bmp", "upper");
    m_dir.Write("foreign/グ.bmp", "j");
    m_dir.Write("sub/file.bmp", "f");
    m_dir.Write("Sub/other.bmp", "o");
  }
  TempDir m_dir;
};

TEST_F(HostPathOnDisk, FindsFilesAndFoldersInAnotherLetterCase) {
  ScopedChdir inside(m_dir.Path());
  struct Case {
    std::string windows;
    std::string host;
  };
  const Case cases[] = {
      {".\\images\\Grass.BMP", "./images/Grass.BMP"},  // exact
      {".\\images\\grass.bmp", "./images/Grass.BMP"},
      {".\\IMAGES\\GRASS.bmp", "./images/Grass.BMP"},
      {"Images\\gRaSs.BmP", "images/Grass.BMP"},
      {Win(".\\images\\КЛЮЧ.BMP"), "./images/ключ.bmp"},
      {Win(".\\images\\Ключ.bmp"), "./images/ключ.bmp"},
      {Win(".\\images\\ЁЛКА.bmp"), "./images/ёлка.bmp"},
      {Win(".\\КАРТИНКИ\\дверь.BMP"), "./Картинки/Дверь.bmp"},
      {Win("картинки\\"), "Картинки/"},
      {".\\images", "./images"},
  };
  for (const Case& c : cases) EXPECT_EQ(HostPath(c.windows), c.host) << c.host;
}

TEST_F(HostPathOnDisk, PrefersTheExactNameAndOtherwisePicksOneMatch) {
  ScopedChdir inside(m_dir.Path());
  EXPECT_EQ(HostPath("both\\a.bmp"), "both/a.bmp");
  EXPECT_EQ(HostPath("both\\A.bmp"), "both/A.bmp");
  const std::string either = HostPath("BOTH\\a.BMP");
  EXPECT_TRUE(either == "both/a.bmp" || either == "both/A.bmp") << either;
  EXPECT_EQ(HostPath("BOTH\\a.BMP"), either) << "the choice must not change between calls";
  // The exact folder wins over one that differs in case, even when a later
  // component needs the case-insensitive search.
  EXPECT_EQ(HostPath("sub\\FILE.bmp"), "sub/file.bmp");
  EXPECT_EQ(HostPath("Sub\\OTHER.bmp"), "Sub/other.bmp");
}

TEST_F(HostPathOnDisk, MissingPathsComeBackConverted) {
  ScopedChdir inside(m_dir.Path());
  EXPECT_EQ(HostPath(".\\images\\nothing.bmp"), "./images/nothing.bmp");
  EXPECT_EQ(HostPath(".\\NOFOLDER\\grass.bmp"), "./NOFOLDER/grass.bmp");
  // A file cannot stand for a folder.
  EXPECT_EQ(HostPath(".\\images\\grass.bmp\\x"), "./images/grass.bmp/x");
  // A name the code page cannot hold ("グ" would turn into "?") never
  // matches what a level file wrote.
  EXPECT_EQ(HostPath("foreign\\?.BMP"), "foreign/?.BMP");
}

TEST_F(HostPathOnDisk, AbsolutePathsAndParentFolders) {
  const std::string root = m_dir.Path();
  EXPECT_EQ(HostPath(root + "/IMAGES/grass.bmp"), root + "/images/Grass.BMP");
  std::string backslashed = root + "\\Images\\GRASS.BMP";
  EXPECT_EQ(HostPath(backslashed), root + "/images/Grass.BMP");

  // A component right below the root in another case ("/TMP" for "/tmp").
  const size_t second = root.find('/', 1);
  if (second != std::string::npos) {
    std::string upper = root;
    for (size_t i = 1; i < second; ++i) upper[i] = static_cast<char>(std::toupper(upper[i]));
    if (upper != root && !HostPathExists(upper.substr(0, second))) {
      EXPECT_EQ(HostPath(upper + "/images/GRASS.bmp"), root + "/images/Grass.BMP");
    }
  }

  ScopedChdir inside(m_dir.File("images"));
  EXPECT_EQ(HostPath("..\\IMAGES\\grass.bmp"), "../images/Grass.BMP");
  EXPECT_EQ(HostPath(Win(".\\..\\картинки\\ДВЕРЬ.bmp")), "./../Картинки/Дверь.bmp");
}

TEST_F(HostPathOnDisk, ExistsAndRegularFile) {
  const std::string fifo = m_dir.File("pipe");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::string path;
    bool exists;
    bool regular;
  };
  const Case cases[] = {
      {m_dir.File("images/Grass.BMP"), true, true},
      {m_dir.File("images"), true, false},
      {fifo, true, false},
      {"/dev/null", true, false},
      {m_dir.File("images/grass.bmp"), false, false},  // no case folding here
      {m_dir.File("missing/x.bmp"), false, false},
      {"", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HostPathExists(c.path), c.exists) << c.path;
    EXPECT_EQ(IsRegularFile(c.path), c.regular) << c.path;
  }
}

}  // namespace
