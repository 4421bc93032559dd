// The folder watches on Windows, the host's (ReadDirectoryChangesW) and the
// polling one it falls back to: each sees a level written, a picture
// replaced the way Windows editors save (a new file moved over the old one
// with MoveFileEx), a picture removed, Cyrillic names, and the folder going
// and coming back; each is quiet in between. The host's watch hears a file
// change before its clock has moved on by a poll's second: it is told, not
// polling.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/file_watch.h"
#include "platform/wide_text_win32.h"
#include "support/test_support.h"

namespace {

struct Kind {
  const char* name;
  std::unique_ptr<FileWatch> (*open)(const std::string& hostPath);
  // How far the watch's clock moves at each ask while a file change is
  // awaited: the polling watch looks once a second of it; the host's watch
  // must hear the change while its clock has moved well under a second.
  uint64_t fileStepMs;
};

const Kind kKinds[] = {
    {"host", &OpenFileWatch, 1},
    {"polling", &OpenPollingFileWatch, 1000},
};

class FolderWatchWin32 : public ::testing::TestWithParam<Kind> {
 protected:
  // Asks the watch every 10 ms (real time) for up to five seconds, its clock
  // moving `stepMs` at each ask. What it saw as "KIND NAMES" ("changed
  // level.txt", "gone FOLDER"), or "" when it said nothing.
  static std::string Said(const FileChange& change) {
    static const char* const kKinds[] = {"changed", "removed", "gone", "back"};
    return std::string(kKinds[change.kind]) + " " + change.names;
  }
  std::string Await(FileWatch& watch, uint64_t stepMs) {
    FileChange what;
    const ULONGLONG start = GetTickCount64();
    const uint64_t clockStart = m_now;
    for (int i = 0; i < 500; ++i) {
      m_now += stepMs;
      if (watch.Changed(m_now, &what)) {
        m_lastLatencyMs = GetTickCount64() - start;
        m_lastClockMs = m_now - clockStart;
        // A save is several notifications; the rest of this one are taken
        // here, as the reloader's settling time takes them.
        FileChange more;
        for (int j = 0; j < 10; ++j) {
          Sleep(10);
          m_now += stepMs == 1000 ? 0 : 1;
          watch.Changed(m_now, &more);
        }
        return Said(what);
      }
      Sleep(10);
    }
    return "";
  }
  std::string AwaitFile(FileWatch& watch) { return Await(watch, GetParam().fileStepMs); }
  // The folder itself is checked once a second of the watch's clock.
  std::string AwaitFolder(FileWatch& watch) { return Await(watch, 250); }

  void Quiet(FileWatch& watch) {
    FileChange what;
    for (int i = 0; i < 20; ++i) {
      m_now += GetParam().fileStepMs == 1000 ? 1000 : 100;
      EXPECT_FALSE(watch.Changed(m_now, &what)) << Said(what);
      Sleep(10);
    }
  }

  // The host's watch heard a file change before a second of its clock.
  void ExpectTold() {
    if (GetParam().fileStepMs == 1000) return;
    EXPECT_LT(m_lastClockMs, 1000u) << "the change was seen only when a poll would have seen it";
    std::printf("[ heard after %llu ms ]\n", static_cast<unsigned long long>(m_lastLatencyMs));
  }

  uint64_t m_now = 1000;
  uint64_t m_lastLatencyMs = 0, m_lastClockMs = 0;
};

bool Move(const std::string& from, const std::string& to) {
  return MoveFileExW(Utf8ToWide(from).c_str(), Utf8ToWide(to).c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

TEST_P(FolderWatchWin32, SeesSavesReplacementsRemovalsAndTheFolder) {
  TempDir dir;
  dir.Write("images/level.txt", "one");
  dir.Write("images/Трава.bmp", "pixels");
  const std::string images = dir.File("images");
  std::unique_ptr<FileWatch> watch = GetParam().open(images);
  ASSERT_TRUE(watch);
  Quiet(*watch);

  dir.Write("images/level.txt", "two");
  EXPECT_NE(AwaitFile(*watch).find("level.txt"), std::string::npos);
  ExpectTold();
  Quiet(*watch);

  dir.Write("images/Трава.bmp.tmp", "new pixels");
  ASSERT_TRUE(Move(images + "/Трава.bmp.tmp", images + "/Трава.bmp"));
  EXPECT_NE(AwaitFile(*watch).find("Трава.bmp"), std::string::npos);
  ExpectTold();
  Quiet(*watch);

  ASSERT_TRUE(DeleteFileW(Utf8ToWide(images + "/Трава.bmp").c_str()));
  EXPECT_NE(AwaitFile(*watch).find("Трава.bmp"), std::string::npos);
  ExpectTold();
  Quiet(*watch);

  ASSERT_TRUE(Move(images, dir.File("away")));
  EXPECT_EQ(AwaitFolder(*watch).rfind("gone ", 0), 0u);
  Quiet(*watch);
  // Changes in the folder while it is away are not this watch's.
  dir.Write("away/level.txt", "three");
  Quiet(*watch);
  ASSERT_TRUE(Move(dir.File("away"), images));
  EXPECT_EQ(AwaitFolder(*watch).rfind("back ", 0), 0u);
  Quiet(*watch);
  // Watched again once back.
  dir.Write("images/level.txt", "four");
  EXPECT_NE(AwaitFile(*watch).find("level.txt"), std::string::npos);
  ExpectTold();
}

TEST_P(FolderWatchWin32, WaitsForAFolderThatIsNotThereYet) {
  TempDir dir;
  const std::string images = dir.File("images");
  std::unique_ptr<FileWatch> watch = GetParam().open(images);
  ASSERT_TRUE(watch);
  Quiet(*watch);
  dir.Write("images/level.txt", "one");
  EXPECT_EQ(AwaitFolder(*watch).rfind("back ", 0), 0u);
  Quiet(*watch);
  dir.Write("images/level.txt", "two");
  EXPECT_NE(AwaitFile(*watch).find("level.txt"), std::string::npos);
  ExpectTold();
}

INSTANTIATE_TEST_SUITE_P(Watches, FolderWatchWin32, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind>& info) { return std::string(info.param.name); });

}  // namespace
