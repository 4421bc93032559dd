// What the player's page says in English and Russian beside the game: the
// canvas's label for each screen (what a screen reader says is showing),
// the selected item's caption as it is announced, and the names of the
// touch controls. The page asks the module for them.
#pragma once

#include "level/messages.h"

// Holds one row per text and leaves open what a row becomes: whoever expands the list passes a
// macro as M, and M receives a constant's name, a dotted key, the English text and the Russian
// text, in that order. {1} and {2} mark places to be filled in, and both languages of a row use
// the same ones. Their meaning belongs to the row: {1} is the picked character in kScreenChoice,
// but in kScreenPlay the character is {2}. Each row except the last ends in a backslash with
// nothing after it; a // comment inside would swallow the rows below it.
#define TIRVA_WEB_MESSAGES(M)                                                                        \
  M(kFailureHint, "failure.hint", "Mend the level: the game starts again with each change.",         \
    "Исправьте уровень: игра начинается заново при каждом изменении.")                               \
  M(kScreenPoster, "screen.poster", "{1}: the poster. Press a key to begin.",                        \
    "{1}: заставка. Нажмите клавишу, чтобы начать.")                                                 \
  M(kScreenChoice, "screen.choice",                                                                  \
    "Choose who plays: {1} is picked. Left or right picks the other, Enter starts.",                 \
    "Выбор персонажа: выбран {1}. Влево или вправо — другой, Enter — начать.")                       \
  M(kScreenPlay, "screen.play", "{1}: playing as {2}.", "{1}: игра, играет {2}.")                    \
  M(kScreenEnd, "screen.end", "{1}: the end.", "{1}: конец.")                                        \
  M(kScreenFailure, "screen.failure", "{1}: the level does not load; its message is shown.",         \
    "{1}: уровень не загружается; сообщение на экране.")                                             \
  M(kGameUnnamed, "game.unnamed", "The game", "Игра")                                                \
  M(kCharacterHero, "character.hero", "the hero", "герой")                                           \
  M(kCharacterFriend, "character.friend", "the friend", "друг")                                      \
  M(kSelected, "item.selected", "Selected: {1}", "Выбрано: {1}")                                     \
  M(kTouchUp, "touch.up", "Walk up", "Идти вверх")                                                   \
  M(kTouchDown, "touch.down", "Walk down", "Идти вниз")                                              \
  M(kTouchLeft, "touch.left", "Walk left", "Идти влево")                                             \
  M(kTouchRight, "touch.right", "Walk right", "Идти вправо")                                         \
  M(kTouchArrows, "touch.arrows", "Arrows: slide a finger to change the way", "Стрелки: ведите пальцем, чтобы сменить направление") \
  M(kTouchPrevious, "touch.previous", "Previous item", "Предыдущий предмет")                         \
  M(kTouchNext, "touch.next", "Next item", "Следующий предмет")                                      \
  M(kTouchUse, "touch.use", "Enter: use the item", "Enter: применить предмет")                     \
  M(kTouchMenu, "touch.menu", "Menu (Escape)", "Меню (Escape)")                                      \
  M(kTouchTurn, "touch.turn", "Turn the phone for a wider view", "Поверните телефон, чтобы видеть больше")           \
  M(kKeptGone, "kept.gone", "“{1}” is no longer kept in this browser: open its file again.",                    \
    "«{1}» больше не хранится в этом браузере: откройте её файл снова.")                                       \
  M(kSmallScreen, "studio.small-screen",                                                                       \
    "The studio needs a screen at least 700 pixels wide: the text, the game and the map do not fit beside one another here.", \
    "Студии нужен экран шириной не меньше 700 пикселей: текст, игра и карта здесь не помещаются рядом.")        \
  M(kSmallScreenPlay, "studio.small-screen.play", "Play this game instead", "Играть в эту игру")

// Expands the list with TIRVA_MESSAGE, which must be defined by this point. The kTouchUp row, for
// example, becomes TIRVA_MESSAGE(kTouchUp, "touch.up", "Walk up", "Идти вверх"). The rows follow
// one another with no separator, and no semicolon follows here, so the macro has to produce
// something complete for each row by itself. A row added to the list is picked up here without a
// change to this line, but its arguments must keep their order: both texts are plain string
// literals, so swapping the languages would still compile.
TIRVA_WEB_MESSAGES(TIRVA_MESSAGE)

// The list, for MessagesJson.
MessageList WebMessages();
