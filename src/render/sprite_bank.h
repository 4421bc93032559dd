// The 17 character sprites, 64 x 64 pixels each, loaded once at start-up and
// drawn straight into the frame with pure black and pure white transparent.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int kSpriteSide = 64;

// The sprites: the hero's first, then the friend's.
constexpr int kSpriteCount = 17;
constexpr int kHeroSpriteCount = 8;

// The sprite files in load order; a sprite's index is its position here.
extern const char* const kSpritePaths[kSpriteCount];

class CSpriteBank {
 public:
  virtual ~CSpriteBank() = default;

  // Loads one sprite file (a Windows path) and appends it. A file that
  // cannot be read appends an all-black sprite, which draws nothing.
  void Load(const std::string& path);
  // Appends a sprite made in memory (64 * 64 pixels, row by row; a shorter
  // buffer is filled up with black). The pixels are kept as given.
  void AddSprite(std::vector<uint32_t> pixels);
  // Draws sprite `index` with its left column at the player cell's left
  // column, standing on the cell's lower edge and raised by `lift`.
  void DrawSprite(int index, uint32_t* pixels, int width, int height, int xshift,
                  int lift, int mirror) const;
  int Count() const { return static_cast<int>(m_sprites.size()); }
  const std::vector<uint32_t>& Sprite(int index) const { return m_sprites[index]; }

 private:
  std::vector<std::vector<uint32_t>> m_sprites;  // 64*64 0x00RRGGBB each
};
