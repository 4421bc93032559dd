// The level file's Russian keywords and script command words, as CP1251
// bytes. They are written in UTF-8 in the source and converted once.
#pragma once

#include <string>

struct Keywords {
  // character sections
  std::string hero, friendChar, heroEnd, friendEnd;
  // top level
  std::string cell, cellEnd, item, itemEnd, map, mapEnd, start;
  // inside blocks
  std::string picture, symbol, animation, action, actionEnd, acquire;
  // script commands
  std::string say, silence, lose, walk, wait, blush, kick, jump, change, changeNear, end;
  // the event fired before every step
  std::string tryPass;
  // messages
  std::string errOpen, errMap, errStart, errUnknown, errScript, errItem, errItemAction;
};

const Keywords& Kw();
