// The character sprites: loaded once as 64 x 64 0x00RRGGBB buffers and
// copied into the frame with pure black and pure white left out.
#include "render/sprite_bank.h"

#include <algorithm>

#include "platform/picture.h"

const char* const kSpritePaths[kSpriteCount] = {
    ".\\images\\tirva.bmp",      ".\\images\\tirva_f1.bmp",   ".\\images\\tirva_f2.bmp",
    ".\\images\\tirva_l1.bmp",   ".\\images\\tirva_l2.bmp",   ".\\images\\tirva_b1.bmp",
    ".\\images\\tirva_b2.bmp",   ".\\images\\tirva1.bmp",     ".\\images\\podruga.bmp",
    ".\\images\\podruga_f1.bmp", ".\\images\\podruga_f2.bmp", ".\\images\\podruga_l1.bmp",
    ".\\images\\podruga_l2.bmp", ".\\images\\podruga_b1.bmp", ".\\images\\podruga_b2.bmp",
    ".\\images\\podruga_red.bmp", ".\\images\\podruga1.bmp",
};

void CSpriteBank::Load(const std::string& path) {
  // All black is all transparent: a missing file still takes its index.
  std::vector<uint32_t> sprite(kSpriteSide * kSpriteSide, 0);
  const Picture picture = LoadPicture(path);
  if (picture != nullptr) {
    const int w = std::min(picture->width, kSpriteSide);
    const int h = std::min(picture->height, kSpriteSide);
    for (int y = 0; y < h; ++y) {
      const uint32_t* src = picture->Row(y);
      for (int x = 0; x < w; ++x) sprite[y * kSpriteSide + x] = Opaque(src[x]);
    }
  }
  m_sprites.push_back(std::move(sprite));
}

void CSpriteBank::DrawSprite(int index, uint32_t* pixels, int width, int height, int xshift,
                             int lift, int mirror) const {
  if (index < 0 || index >= Count() || pixels == nullptr || width <= 0 || height <= 0) return;
  // The player cell's left column, and the row that puts the sprite's
  // bottom on the cell's lower edge (one lower for an odd height).
  const long long left = (width - 128) / 2 + static_cast<long long>(xshift);
  const long long top = static_cast<long long>(height) - 64 - lift - (height - 96) / 2;
  const std::vector<uint32_t>& sprite = m_sprites[index];
  const long long y0 = std::max<long long>(0, -top);
  const long long y1 = std::min<long long>(kSpriteSide, height - top);
  const long long x0 = std::max<long long>(0, -left);
  const long long x1 = std::min<long long>(kSpriteSide, width - left);
  for (long long y = y0; y < y1; ++y) {
    const uint32_t* src = sprite.data() + y * kSpriteSide;
    uint32_t* dst = pixels + (top + y) * width + left;
    for (long long x = x0; x < x1; ++x) {
      const uint32_t v = Opaque(src[mirror != 0 ? kSpriteSide - 1 - x : x]);
      if (v != kBlack && v != kWhite) dst[x] = v;
    }
  }
}

void CSpriteBank::AddSprite(std::vector<uint32_t> pixels) {
  pixels.resize(kSpriteSide * kSpriteSide, 0);
  m_sprites.push_back(std::move(pixels));
}
