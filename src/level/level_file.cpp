// The level file's section state and its picture loading.
#include "level/level_file.h"

#include "level/load_observer.h"
#include "world/world.h"

// Keeps the section state that loads share by default, created on first use, and decodes each
// picture path at most once per load while telling the observer of every request.
SectionState& ProcessSectionState() {
  static SectionState state;
  return state;
}

int LevelFile::Character() const { return m_world.GetCharacter(); }

Picture LevelFile::LoadLevelPicture(const std::string& windowsPath) {
  auto found = m_pictures.find(windowsPath);
  Picture picture;
  if (found != m_pictures.end()) {
    picture = found->second;
  } else {
    if (m_readPictures) picture = LoadPicture(windowsPath);
    // A null picture is stored too, so a path that failed is not tried again.
    m_pictures.emplace(windowsPath, picture);
  }
  if (m_observer) m_observer->OnPicture(m_lineNumber, windowsPath, picture.get());
  return picture;
}
