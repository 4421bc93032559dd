// What the player's page says (its bar, its dialogs, the page of a game
// exported as one file), in English and Russian (see level/messages.h). The
// page asks the module for them (tirva_messages) in the language it speaks.
#pragma once

#include "level/messages.h"

// One row per message, handed to whatever macro is passed as M: the constant's name, the key the
// page's JSON lists it under, the English text, the Russian text. Rows follow one another with no
// separator, so M has to supply its own comma or semicolon. A new message needs only a new row,
// and each row but the last must end in a backslash. A // comment between rows would swallow the
// rows after it, because the lines are spliced before comments are removed. Where a text has {1},
// both languages carry it, though the word order may differ, as in “{1}” cannot be played and В
// «{1}» не сыграть.
#define TIRVA_PAGE_MESSAGES(M)                                                                                   \
  M(kPageLanguage, "page.language", "Language", "Язык")                                                          \
  M(kPageLoading, "page.loading", "loading…", "загрузка…")                                                       \
  M(kPageGame, "page.game", "The game", "Игра")                                                                  \
  M(kPageOpenZip, "page.open-zip", "Open .zip", "Открыть .zip")                                                  \
  M(kPageOpenZipTitle, "page.open-zip.title", "Open a game: a .zip holding images/level.txt",                   \
    "Открыть игру: .zip, в котором есть images/level.txt")                                                       \
  M(kPageOpenFolder, "page.open-folder", "Open folder", "Открыть папку")                                         \
  M(kPageOpenFolderTitle, "page.open-folder.title", "Open a game folder (the one holding images/)",             \
    "Открыть папку игры (ту, в которой есть images/)")                                                           \
  M(kPageDemo, "page.demo", "Demo", "Демо")                                                                      \
  M(kPageDemoTitle, "page.demo.title", "Play the bundled demo", "Играть в демо-игру")                            \
  M(kPageFullScreen, "page.full-screen", "Full screen", "Во весь экран")                                         \
  M(kPageFullScreenTitle, "page.full-screen.title", "Full screen (Esc leaves it)",                              \
    "Во весь экран (Esc — выйти)")                                                                               \
  M(kPageHelpArrows, "page.help.arrows", "Arrows walk", "Стрелки — идти")                                        \
  M(kPageHelpItems, "page.help.items", "pick an item", "выбрать предмет")                                        \
  M(kPageHelpEnter, "page.help.enter", "uses it", "применить")                                                   \
  M(kPageHelpEscape, "page.help.escape", "to the poster", "к заставке")                                          \
  M(kPageDrop, "page.drop", "Drop a game’s .zip or folder to play it", "Бросьте сюда .zip или папку игры, чтобы играть") \
  M(kPageOk, "page.ok", "OK", "ОК")                                                                              \
  M(kPageLevelFails, "page.level-fails", "The level cannot be loaded", "Уровень не загружается")                 \
  M(kPageCannotStart, "page.cannot-start", "The game cannot start", "Игра не запускается")                       \
  M(kPageNeedsWasm, "page.needs-wasm", "This page needs a browser with WebAssembly.",                            \
    "Этой странице нужен браузер с WebAssembly.")                                                                \
  M(kPageAddressFails, "page.address-fails", "The game in the address cannot be opened",                         \
    "Игру из адреса не открыть")                                                                                 \
  M(kPageNotBeside, "page.not-beside", "“{1}” is not the name of a .zip file beside this page.",                  \
    "«{1}» — не имя файла .zip рядом с этой страницей.")                                                         \
  M(kPageLinkFails, "page.link-fails", "The game in the link cannot be opened", "Игру из ссылки не открыть")      \
  M(kPageCannotPlay, "page.cannot-play", "“{1}” cannot be played", "В «{1}» не сыграть")                          \
  M(kPageCannotOpen, "page.cannot-open", "“{1}” cannot be opened", "«{1}» не открыть")                           \
  M(kPageWarnings, "page.warnings", "“{1}” opened, with warnings", "«{1}» открыта, с предупреждениями")

// The first of two expansions of the table: here each row becomes a Message constant under the
// name in its first column. The second is in PageMessages, which expands the same rows with
// TIRVA_MESSAGE_ADDRESS into an array of pointers to these constants and takes its length with
// sizeof, so the list and its count follow the table by themselves. That array is static
// constexpr, so the constants must have static storage, or their addresses could not initialise
// it. tirva_messages then joins this list with WebMessages into one JSON object, so a key used
// here should not be used there too.
TIRVA_PAGE_MESSAGES(TIRVA_MESSAGE)

MessageList PageMessages();
