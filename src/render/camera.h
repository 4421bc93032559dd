// Play-field geometry: the cell size, the player cell's place in the frame
// and the camera origin with the walk's slide.
#pragma once

class CWorld;

constexpr int kCellWidth = 128;
constexpr int kCellHeight = 96;

struct Camera {
  int cellX = 0;  // top-left corner of the player cell in the frame
  int cellY = 0;
  // The world pixel drawn at frame pixel (0, 0). 64-bit: positions are not
  // bounded by the map, so m_x * 128 may not fit an int.
  long long originX = 0;
  long long originY = 0;
};

Camera ComputeCamera(const CWorld& world, int width, int height);
