// Why play cannot start at the place asked for (the command line's --at and
// --holding, the studio's play from here), in English and Russian (see
// level/messages.h).
#pragma once

#include "level/messages.h"

#define TIRVA_PLAY_PLACE_MESSAGES(M)                                                                    \
  M(kPlaceCell, "place.cell", "column {1}, row {2}", "столбец {1}, строка {2}")                         \
  M(kPlaceOffRows, "place.off-rows", "{1} is off the map: its rows are 0 to {2} (counted from 0)",      \
    "{1} — вне карты: её строки от 0 до {2} (считая с 0)")                                              \
  M(kPlaceOffColumns, "place.off-columns",                                                              \
    "{1} is off the map: row {2} has columns 0 to {3} (counted from 0)",                                \
    "{1} — вне карты: в строке {2} столбцы от 0 до {3} (считая с 0)")                                   \
  M(kPlaceNoItem, "place.no-item", "the level has no item \"{1}\" (its items: {2})",                    \
    "в уровне нет предмета \"{1}\" (его предметы: {2})")                                                \
  M(kPlaceNoItemNone, "place.no-item-none", "the level has no item \"{1}\" (it defines none)",          \
    "в уровне нет предмета \"{1}\" (в нём нет ни одного предмета)")

TIRVA_PLAY_PLACE_MESSAGES(TIRVA_MESSAGE)

// Every message above, for the tests.
MessageList PlayPlaceMessages();
