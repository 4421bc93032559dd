// Pixel-art sheets: text files in which every character is one pixel and a
// palette block says which colour each character stands for.
//
//   size 32 32                 the size of every picture in the sheet
//   palette
//   . none                     "none": no pixel (transparent)
//   k 101010  outline          a character, its colour RRGGBB, a note
//   end
//   picture hero               followed by the picture's rows
//   picture hero_walk like hero from 23
//                              a copy of hero whose rows from row 23 on are
//                              replaced by the rows that follow
//   picture hero_right mirror hero
//                              hero flipped left to right
//
// A picture's rows end at the first empty line; '#' starts a comment line
// outside a picture.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "image.h"

class Sheet {
 public:
  bool Load(const std::string& path, std::string* error);
  bool Has(const std::string& name) const { return m_pictures.count(name) != 0; }
  const Image& Get(const std::string& name) const;  // an empty image when absent
  const std::vector<std::string>& Names() const { return m_order; }

 private:
  int m_w = 32, m_h = 32;
  std::map<char, uint32_t> m_palette;
  std::map<std::string, Image> m_pictures;
  std::vector<std::string> m_order;
};
