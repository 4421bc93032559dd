// The script engine: one line of the running action per call.
#include "level/keywords.h"
#include "level/line_reader.h"
#include "level/number_word.h"
#include "platform/cp1251.h"
#include "world/world.h"

// Each call runs at most one line of m_script, and the state that line leaves decides when Tick
// calls again. m_line is the next line to run; the call after the last line clears the speech and
// sets it to -1, which lets the player act again. With no script running, a call only ends a
// finished step by going idle.
void CWorld::StepScript() {
  if (m_line < 0) {
    ToIdle();
    return;
  }
  if (m_line >= m_script.LineCount()) {
    m_speech.clear();
    ToIdle();
    m_line = -1;
    return;
  }
  const std::string line = m_script.Line(m_line);
  ++m_line;
  RunLine(line);
}

// The caller must rule out an empty byteWord, since its first byte is what gets written. False
// means off the map, and RunLine then keeps the current state instead of going idle.
bool CWorld::EditMap(long long column, long long row, const std::string& byteWord) {
  if (row < 0 || row >= static_cast<long long>(m_map.size())) return false;
  std::string& cells = m_map[static_cast<size_t>(row)];
  if (column < 0 || column >= static_cast<long long>(cells.size())) return false;
  cells[static_cast<size_t>(column)] = byteWord[0];
  if (m_mapEditLog) m_mapEditLog->emplace_back(static_cast<int>(row), static_cast<int>(column));
  return true;
}

void CWorld::RunLine(const std::string& line) {
  WordList& words = m_lineWords;
  SplitWords(words, line);
  if (words.empty()) {
    ToIdle();
    return;
  }
  const std::string command = KeywordOf(words[0], KeywordPlace::kScript);
  const bool hasArg = words.size() >= 2;
  const Keywords& kw = Kw();

  if (command == kw.say) {
    // With a word the state is left alone, so after a walk line the next tick moves the character
    // one more cell before the following line runs.
    if (hasArg) m_speech = words[1];
    else ToIdle();
  } else if (command == kw.silence) {
    m_speech.clear();
  } else if (command == kw.acquire) {
    if (hasArg) {
      AcquireItem(words[1]);
      m_state = STATE_ACQUIRE;
      m_counter = 10;
    } else {
      ToIdle();
    }
  } else if (command == kw.lose) {
    if (hasArg) {
      for (size_t i = 0; i < m_inventory.size(); ++i) {
        if (m_inventory[i] == words[1]) {
          m_inventory.erase(m_inventory.begin() + static_cast<long>(i));
          ++m_inventoryChanges;
          break;
        }
      }
      // Losing the only item leaves -1 here, which UseSelected turns away and the next AcquireItem
      // replaces.
      if (m_selected >= static_cast<int>(m_inventory.size())) --m_selected;
    }
    ToIdle();
  } else if (command == kw.walk) {
    m_state = STATE_WALK;
    m_counter = kStepCounter;
  } else if (command == kw.wait || command == kw.blush) {
    m_state = command == kw.wait ? STATE_WAIT : STATE_BLUSH;
    // With 3, two ticks only count down and the third runs the next line; zero or less runs it on
    // the next tick.
    m_counter = hasArg ? ParseScriptNumber(words[1]) : 15;
  } else if (command == kw.kick) {
    m_state = STATE_KICK;
    m_counter = 5;
  } else if (command == kw.jump) {
    m_state = STATE_JUMP;
    m_counter = 5;
  } else if (command == kw.change) {
    if (!hasArg || words[1].empty()) {
      ToIdle();
    } else if (EditMap(m_x, m_y, words[1])) {
      ToIdle();
    }
  } else if (command == kw.changeNear) {
    if (words.size() < 4 || words[1].empty() || words[2].empty() || words[3].empty()) {
      ToIdle();
    } else if (EditMap(static_cast<long long>(m_x) + ParseScriptNumber(words[1]),
                       static_cast<long long>(m_y) + ParseScriptNumber(words[2]), words[3])) {
      ToIdle();
    }
  } else if (command == kw.end) {
    m_state = STATE_END;
  }
}
