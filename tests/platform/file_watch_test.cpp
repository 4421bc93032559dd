// The folder watches: the host's (inotify here) and the polling one that
// every host has. Each sees a file written, renamed in and removed, says
// when its folder goes and when it is back, and is quiet when nothing
// happened; the polling one looks at most once a second.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/file_watch.h"
#include "support/test_support.h"

namespace {

// Asks the watch until it reports, advancing its clock by `stepMs` a call,
// for at most `calls` calls. What it saw as "KIND NAMES" ("changed
// level.txt", "gone /tmp/x/images"), or "" when it never reported.
std::string Said(const FileChange& change) {
  static const char* const kKinds[] = {"changed", "removed", "gone", "back"};
  return std::string(kKinds[change.kind]) + " " + change.names;
}
std::string Await(FileWatch& watch, uint64_t* now, uint64_t stepMs, int calls = 40) {
  FileChange change;
  for (int i = 0; i < calls; ++i) {
    *now += stepMs;
    if (watch.Changed(*now, &change)) return Said(change);
  }
  return "";
}

void Quiet(FileWatch& watch, uint64_t* now, uint64_t stepMs) {
  FileChange what;
  for (int i = 0; i < 3; ++i) {
    *now += stepMs;
    EXPECT_FALSE(watch.Changed(*now, &what)) << Said(what);
  }
}

void Rename(const std::string& from, const std::string& to) {
  ASSERT_EQ(std::rename(from.c_str(), to.c_str()), 0) << from << " -> " << to;
}

struct WatchKind {
  const char* name;
  std::unique_ptr<FileWatch> (*open)(const std::string&);
  uint64_t step;  // clock step per call: the poll needs a second to pass
};

class FileWatchTest : public ::testing::TestWithParam<WatchKind> {};

TEST_P(FileWatchTest, SeesChangesAndTheFolderGoingAndComing) {
  TempDir dir;
  dir.Write("images/level.txt", "one");
  dir.Write("images/grass.bmp", "pixels");
  const std::string images = dir.File("images");
  std::unique_ptr<FileWatch> watch = GetParam().open(images);
  ASSERT_TRUE(watch);
  uint64_t now = 1000;
  const uint64_t step = GetParam().step;
  Quiet(*watch, &now, step);

  dir.Write("images/level.txt", "two");
  EXPECT_NE(Await(*watch, &now, step).find("level.txt"), std::string::npos);
  Quiet(*watch, &now, step);

  // An editor's save: a new file renamed over the old one.
  dir.Write("images/grass.bmp.tmp", "new pixels");
  Rename(images + "/grass.bmp.tmp", images + "/grass.bmp");
  EXPECT_NE(Await(*watch, &now, step).find("grass.bmp"), std::string::npos);
  Quiet(*watch, &now, step);

  ASSERT_EQ(std::remove((images + "/grass.bmp").c_str()), 0);
  EXPECT_NE(Await(*watch, &now, step).find("grass.bmp"), std::string::npos);
  Quiet(*watch, &now, step);

  // The folder moved away, then back with a change: gone, then back.
  Rename(images, dir.File("away"));
  EXPECT_EQ(Await(*watch, &now, step), "gone " + images);
  Quiet(*watch, &now, 1000);
  Rename(dir.File("away"), images);
  EXPECT_EQ(Await(*watch, &now, 1000), "back " + images);
  FileChange what;
  while (watch->Changed(now += step, &what)) {
  }
  dir.Write("images/level.txt", "three");
  EXPECT_NE(Await(*watch, &now, step).find("level.txt"), std::string::npos);
}

TEST_P(FileWatchTest, AMissingFolderIsWaitedFor) {
  TempDir dir;
  const std::string images = dir.File("images");
  std::unique_ptr<FileWatch> watch = GetParam().open(images);
  uint64_t now = 1000;
  Quiet(*watch, &now, 1000);
  dir.Write("images/level.txt", "one");
  EXPECT_EQ(Await(*watch, &now, 1000), "back " + images);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FileWatchTest,
                         ::testing::Values(WatchKind{"host", &OpenFileWatch, 20},
                                           WatchKind{"polling", &OpenPollingFileWatch, 1000}),
                         [](const ::testing::TestParamInfo<WatchKind>& info) {
                           return std::string(info.param.name);
                         });

TEST(PollingFileWatch, LooksAtMostOnceASecond) {
  TempDir dir;
  dir.Write("images/level.txt", "one");
  std::unique_ptr<FileWatch> watch = OpenPollingFileWatch(dir.File("images"));
  FileChange what;
  EXPECT_FALSE(watch->Changed(5000, &what));
  dir.Write("images/level.txt", "two");
  EXPECT_FALSE(watch->Changed(5500, &what)) << "looked again after half a second";
  EXPECT_TRUE(watch->Changed(6000, &what));
  EXPECT_EQ(Said(what), "changed level.txt");
}

}  // namespace
