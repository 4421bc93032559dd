// Checks of what the player meets once play starts, for one character's
// load: the start cell, map edges the character can walk off into black,
// and speech too wide for a 640-pixel-wide window.
#pragma once

#include <vector>

#include "check/diagnostic.h"
#include "check/load_record.h"
#include "check/map_bits.h"

class Font;

// The widest speech that fits: in a window 640 pixels wide the bubble ends
// (640 - 128) / 2 + 83 + width pixels from the left.
constexpr int kWidestSpeech = 640 - (640 - 128) / 2 - 83;

// A start inside the map on a cell whose kind answers "попытка пройти"
// without letting the character through.
void CheckStartCell(const CharacterLoad& load, std::vector<Diagnostic>& out);

// The map bytes whose cells the walk below goes on into: those of a kind
// that does not refuse entry. A byte of no kind lets the character in too,
// but that is told of already ("no cell kind's symbol"), so the walk is not
// followed there.
void EnteringBytes(const CWorld& world, bool (&enters)[256]);

// Places the character can walk to from the start, over cells that let it
// through, that have a side outside the map: one warning per side of the map,
// at the row of the first such place. `open` holds the cells of the world's
// map, set where EnteringBytes says yes (made by the pass that reads every
// byte of the map anyway), and is used up by the walk.
void CheckMapEdges(const CharacterLoad& load, std::vector<Diagnostic>& out, MapBits& open);

// Each "сказать" text measured with the game's font.
void CheckSpeechWidth(const CharacterLoad& load, const Font& font, std::vector<Diagnostic>& out);
