// The two characters the player chooses between on the choice screen. The
// world's m_character holds one, and the level file's character sections
// name one.
#pragma once

enum { CHAR_HERO = 0, CHAR_FRIEND = 1 };
