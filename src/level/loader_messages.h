// The loader's messages: the game gives them in Russian, as they are, and
// shows them so; the English beside each is what it means, for the
// author's tools to add.
#pragma once

#include "level/messages.h"

#define TIRVA_LOADER_MESSAGES(M)                                                                                    \
  M(kLoadOpen, "load.open", "could not open the file", "Не удалось открыть файл")                                   \
  M(kLoadMap, "load.map", "could not read the map", "Не удалось прочитать карту")                                   \
  M(kLoadStart, "load.start", "could not read the start coordinates", "Не удалось прочитать начальные координаты") \
  M(kLoadUnknown, "load.unknown", "unknown command", "неизвестная команда")                                         \
  M(kLoadScript, "load.script", "could not read the script", "не удалось прочитать скрипт")                         \
  M(kLoadItemAction, "load.item-action", "could not read the item's action",                                        \
    "не удалось прочитать действие предмета")                                                                       \
  M(kLoadItem, "load.item", "could not read the item", "не удалось прочитать предмет")

TIRVA_LOADER_MESSAGES(TIRVA_MESSAGE)

MessageList LoaderMessages();
