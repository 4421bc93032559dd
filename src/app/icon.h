// The program's icon, drawn in code: a golden key on a teal rounded square.
#pragma once

#include "platform/picture.h"

// The icon as a side x side picture of opaque 0x00RRGGBB pixels (the corners
// outside the rounded square are a dark backdrop). Empty for side <= 0.
Image MakeProgramIcon(int side);
