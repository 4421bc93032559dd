// Copying and reading the definition records.
#include "level/records.h"

// Copies definition records field by field, replacing whatever the target held before. A cell kind
// and an item hand their actions to the action's own copy, so a field added to actions needs
// copying in one place.
void CAction::CopyFrom(const CAction& other) {
  m_caption = other.m_caption;
  m_lines.clear();
  for (const std::string& line : other.m_lines) m_lines.push_back(line);
  m_trigger = other.m_trigger;
}

int CAction::LineCount() const { return static_cast<int>(m_lines.size()); }

std::string CAction::Line(int index) const {
  // The sign is tested before the cast, which would turn -1 into a huge index.
  if (index < 0 || index >= LineCount()) return std::string();
  return m_lines[static_cast<size_t>(index)];
}

void CCellDef::CopyFrom(const CCellDef& other) {
  m_symbol = other.m_symbol;
  m_lastPicture = other.m_lastPicture;
  m_frames.clear();
  for (const Picture& frame : other.m_frames) m_frames.push_back(frame);
  m_period = other.m_period;
  m_actions.clear();
  for (const CAction& action : other.m_actions) {
    m_actions.emplace_back();
    m_actions.back().CopyFrom(action);
  }
}

void CItemDef::CopyFrom(const CItemDef& other) {
  m_action.CopyFrom(other.m_action);
  m_name = other.m_name;
  m_picture = other.m_picture;
}
