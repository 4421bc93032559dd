// A watched load of the level for one character.
#include "check/load_record.h"

#include "level/level_file.h"

// Loads the level once into load.world, from the level file or from the edited text, starting with
// a fresh section state while load.record notes what each line gave.
void LoadForCharacter(CharacterLoad& load, int character, const std::string* editedText,
                      const std::vector<int>* origin, bool pictures) {
  load.character = character;
  load.world.SetCharacter(character);
  SectionState sections;  // as in a fresh game
  if (editedText) {
    load.record.origin = origin;
    LevelFile file(load.world, &load.record, &sections);
    if (!pictures) file.SkipPictures();
    file.OpenMemory(*editedText);
    load.world.m_toolbar = file.LoadLevelPicture(kToolbarPath);
    load.ok = load.world.ReadLevel(file) != 0;
    // The line map belongs to the caller and may not outlive this call, so the record drops its
    // pointer.
    load.record.origin = nullptr;
  } else {
    load.ok = load.world.LoadLevel(kLevelPath, &load.record, &sections) != 0;
  }
  load.sectionAfter = sections.open;
  for (const CCellDef& cell : load.world.m_cells)
    if (cell.m_symbol != 0) load.symbols[cell.m_symbol] = true;
}
