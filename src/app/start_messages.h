// What the program says when it ends before play starts (a command line it
// cannot use, a game folder that is not there or holds no game, a file it
// cannot write), and its box's Russian half.
#pragma once

#include "level/messages.h"

// Keeps the start-up wording as one list, so that a message's name, its id and its two texts stay
// together in a row. The macro itself makes nothing: the caller passes as M another macro taking
// those four arguments, and that macro decides what a row becomes. A number in braces is a place
// in the values given to Fill. RunWindowed fills kStartCannotWriteRecord with the shown path and
// the reason, once per language from the same values, so {1} and {2} must mean the same in both
// texts. Each line but the last needs its closing backslash, and a // comment inside would swallow
// the rows below it.
#define TIRVA_START_MESSAGES(M)                                                                            \
  M(kStartCannotStart, "start.cannot-start", "tirva cannot start: {1}.",                                   \
    "tirva не может запуститься: {1}.")                                                                    \
  M(kStartUsage, "start.usage", "The command line it understands:",                                        \
    "Командная строка, которую понимает программа:")                                                       \
  M(kStartDrop, "start.drop", "To play a game, drop its folder (the one that holds {1}) onto {2}.",        \
    "Чтобы играть, перетащите папку игры (ту, в которой лежит {1}) на {2}.")                              \
  M(kStartNoFolder, "start.no-folder", "there is no folder '{1}' to play: it was given with --data.",      \
    "папки «{1}» нет: она указана в --data как папка игры.")                                               \
  M(kStartCannotEnter, "start.cannot-enter", "cannot enter the game folder '{1}'.",                        \
    "не удаётся открыть папку игры «{1}».")                                                           \
  M(kStartNoLevel, "start.no-level", "the folder '{1}' holds no game: there is no {2} in it.",             \
    "в папке «{1}» нет игры: в ней нет файла {2}.")                                                        \
  M(kStartNoLevelHint, "start.no-level-hint",                                                              \
    "Name the game folder, the one that holds {1}: {2} --data FOLDER",                                     \
    "Укажите папку игры, ту, в которой лежит {1}: {2} --data ПАПКА")                                       \
  M(kStartCannotWriteRecord, "start.cannot-write-record", "cannot write the record '{1}': {2}.",           \
    "не удаётся записать игру в файл «{1}»: {2}.")                                                         \
  M(kStartCannotWriteSolution, "start.cannot-write-solution", "cannot write the solution to '{1}': {2}.",  \
    "не удаётся записать решение в файл «{1}»: {2}.")                                                      \
  M(kStartNoMap, "start.no-map", "The map picture was not written.", "Картинка карты не записана.")         \
  M(kLoadCheckHint, "load.check-hint", "tirva: to list every problem of the level, run: {1}",              \
    "tirva: чтобы увидеть все ошибки уровня, выполните: {1}")

// Expands the list at global scope, which is what lets RunWindowed write kStartCannotWriteRecord
// with no prefix. A new row's name must therefore differ from every other global name in the files
// that include this header, the other message lists among them.
TIRVA_START_MESSAGES(TIRVA_MESSAGE)
