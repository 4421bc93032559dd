// A watched load of the level for one character.
#include "check/load_record.h"

void LoadForCharacter(CharacterLoad& load, int character) {
  load.character = character;
  g_section = -1;
  load.world.SetCharacter(character);
  load.ok = load.world.LoadLevel(kLevelPath, &load.record) != 0;
  load.sectionAfter = g_section;
  g_section = -1;
  for (const CCellDef& cell : load.world.m_cells)
    if (cell.m_symbol != 0) load.symbols[cell.m_symbol] = true;
}
