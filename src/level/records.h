// The definition records a level file is made of: named scripts (CAction),
// kinds of map cell (CCellDef) and items (CItemDef).
#pragma once

#include <string>
#include <vector>

#include "platform/picture.h"

class LevelFile;

// A named script: lines of raw text run one per tick once an event starts it.
class CAction {
 public:
  virtual ~CAction() = default;

  void CopyFrom(const CAction& other);
  int LineCount() const;
  // A copy of line `index`; empty when the index is out of range.
  std::string Line(int index) const;
  // Reads the body up to "-действие". 1 when the closing line was read, 0 at
  // the end of the file. Sets no message.
  int Parse(LevelFile& file, std::string trigger, std::string caption);

  std::string m_caption;
  std::vector<std::string> m_lines;
  std::string m_trigger;
};

// A kind of map cell: the byte that stands for it, its animation frames and
// its actions.
class CCellDef {
 public:
  virtual ~CCellDef() = default;

  void CopyFrom(const CCellDef& other);
  // Reads the block up to "-клетка". 1 when the closing line was read, 0 on
  // failure (the message, if any, is in the world's error text).
  int Parse(LevelFile& file);

  // 0 until a "символ" line sets it: no map byte is 0 (a 0 byte ends a line),
  // so a kind without a symbol never matches a cell.
  unsigned char m_symbol = 0;
  std::string m_lastPicture;
  std::vector<Picture> m_frames;
  int m_period = 0;
  std::vector<CAction> m_actions;
};

// An item: its name (the inventory entry and the event it fires), its
// toolbar picture and its own action.
class CItemDef {
 public:
  virtual ~CItemDef() = default;

  void CopyFrom(const CItemDef& other);
  // Reads the block up to "-предмет". 1 when the closing line was read, 0 on
  // failure with the message in the world's error text.
  int Parse(LevelFile& file, std::string name);

  CAction m_action;
  std::string m_name;
  Picture m_picture;
};
