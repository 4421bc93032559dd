// tirva.exe's icon resource: its group lists 16, 32, 48 and 256 pixel
// pictures (and 24), each a 32-bit picture of its own size, and the system
// loads the big and the small icon from it at the sizes it asks for.
#include "platform/window.h"  // before <windows.h>: it defines VK_* as macros

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <set>

namespace {

#pragma pack(push, 2)
struct GroupEntry {  // one entry of an RT_GROUP_ICON resource
  BYTE width, height, colours, reserved;
  WORD planes, bitCount;
  DWORD bytes;
  WORD id;
};
#pragma pack(pop)

// RT_GROUP_ICON is 14, RT_ICON 3 (the W forms, whatever UNICODE says).
const void* Resource(HMODULE module, LPCWSTR type, LPCWSTR name, DWORD* size) {
  HRSRC found = FindResourceW(module, name, type);
  if (!found) return nullptr;
  HGLOBAL loaded = LoadResource(module, found);
  *size = SizeofResource(module, found);
  return loaded ? LockResource(loaded) : nullptr;
}

TEST(IconResource, EachSizeIsDrawnAndLoads) {
  HMODULE exe = LoadLibraryExW(TIRVA_EXE, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_TRUE(exe) << "cannot open " << TIRVA_EXE << " (error " << GetLastError() << ")";
  DWORD size = 0;
  const auto* group = static_cast<const BYTE*>(Resource(exe, MAKEINTRESOURCEW(14), MAKEINTRESOURCEW(1), &size));
  ASSERT_TRUE(group);
  ASSERT_GE(size, 6u);
  WORD count = 0;
  std::memcpy(&count, group + 4, 2);
  ASSERT_EQ(size, 6u + count * sizeof(GroupEntry));
  std::set<int> sides;
  for (WORD i = 0; i < count; ++i) {
    GroupEntry entry;
    std::memcpy(&entry, group + 6 + i * sizeof(GroupEntry), sizeof entry);
    const int side = entry.width == 0 ? 256 : entry.width;
    SCOPED_TRACE(side);
    EXPECT_EQ(entry.width, entry.height);
    EXPECT_EQ(entry.bitCount, 32);
    sides.insert(side);
    // The picture itself: a bitmap of that width and twice the height
    // (colours and mask), 32 bits a pixel.
    DWORD pictureSize = 0;
    const auto* picture = static_cast<const BITMAPINFOHEADER*>(
        Resource(exe, MAKEINTRESOURCEW(3), MAKEINTRESOURCEW(entry.id), &pictureSize));
    ASSERT_TRUE(picture);
    ASSERT_EQ(pictureSize, entry.bytes);
    EXPECT_EQ(picture->biWidth, side);
    EXPECT_EQ(picture->biHeight, 2 * side);
    EXPECT_EQ(picture->biBitCount, 32);
  }
  for (int side : {16, 32, 48, 256}) EXPECT_TRUE(sides.count(side)) << "no " << side << " pixel picture";

  // The big and the small icon, as the window loads them.
  for (int side : {16, 32, 48}) {
    HICON icon = static_cast<HICON>(LoadImageW(exe, MAKEINTRESOURCEW(1), IMAGE_ICON, side, side, 0));
    ASSERT_TRUE(icon) << side;
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP colour{};
    GetObjectW(info.hbmColor, sizeof colour, &colour);
    EXPECT_EQ(colour.bmWidth, side);
    EXPECT_EQ(colour.bmHeight, side);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);
  }
  FreeLibrary(exe);
}

}  // namespace
