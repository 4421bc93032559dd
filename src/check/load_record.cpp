// A watched load of the level for one character.
#include "check/load_record.h"

void LoadForCharacter(CharacterLoad& load, int character) {
  load.character = character;
  load.world.SetCharacter(character);
  SectionState sections;  // as in a fresh game
  load.ok = load.world.LoadLevel(kLevelPath, &load.record, &sections) != 0;
  load.sectionAfter = sections.open;
  for (const CCellDef& cell : load.world.m_cells)
    if (cell.m_symbol != 0) load.symbols[cell.m_symbol] = true;
}
