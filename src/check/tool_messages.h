// What the author's tools beside the checker say, in English and Russian
// (see level/messages.h): the encoding a level was saved in, the map edits
// the studio makes in the text, the whole-map picture and the comments of a
// solution script.
#pragma once

#include "level/messages.h"

#define TIRVA_TOOL_MESSAGES(M)                                                                                      \
  /* a level saved in an encoding the game does not read */                                                         \
  M(kEncUtf8Edited, "encoding.utf8-edited", "UTF-8 text that an editor {1}", "текст в UTF-8, который редактор {1}")  \
  M(kEncCp1251Edited, "encoding.cp1251-edited", "Windows-1251 (Cyrillic) text that an editor {1}",                  \
    "текст в Windows-1251 (кириллица), который редактор {1}")                                                       \
  M(kEncUndoUtf8, "encoding.undo-utf8", "{1}: that writes back the original UTF-8, which the game reads",            \
    "{1}: так вернётся исходный текст в UTF-8, который игра читает")                                               \
  M(kEncUndoCp1251, "encoding.undo-cp1251",                                                                         \
    "{1}: that writes back the original bytes, which the game reads; to keep the level legible in every editor, "   \
    "open it then as Windows-1251 (Cyrillic) and save it as UTF-8 with a byte-order mark",                          \
    "{1}: так вернутся исходные байты, которые игра читает; чтобы уровень читался в любом редакторе, откройте "     \
    "его затем как Windows-1251 (кириллица) и сохраните в UTF-8 с меткой порядка байтов (BOM)")                     \
  M(kEncWesternWhat, "encoding.western-what", "opened as Windows-1252 (Western European) and saved as UTF-8",       \
    "открыл как Windows-1252 (западноевропейская) и сохранил в UTF-8")                                              \
  M(kEncWesternUndo, "encoding.western-undo",                                                                       \
    "save the file once more in Windows-1252 (Notepad on a Western Windows calls it ANSI)",                         \
    "сохраните файл ещё раз в Windows-1252 (Блокнот западноевропейской Windows называет её ANSI)")                  \
  M(kEncLatin1What, "encoding.latin1-what", "opened as Latin-1 (ISO 8859-1) and saved as UTF-8",                    \
    "открыл как Latin-1 (ISO 8859-1) и сохранил в UTF-8")                                                           \
  M(kEncLatin1Undo, "encoding.latin1-undo", "save the file once more in Latin-1 (ISO 8859-1)",                      \
    "сохраните файл ещё раз в Latin-1 (ISO 8859-1)")                                                                \
  M(kEncUtf16What, "encoding.utf16-what", "UTF-16 text (Notepad's \"Unicode\"), which the game does not read",      \
    "текст в UTF-16 («Юникод» в Блокноте), который игра не читает")                                                 \
  M(kEncUtf16Undo, "encoding.utf16-undo", "save it as UTF-8 instead (Notepad's \"UTF-8 with BOM\")",                 \
    "сохраните его вместо этого в UTF-8 (в Блокноте «UTF-8 с BOM»)")                                                \
  M(kEncLost, "encoding.lost",                                                                                      \
    "the file's Cyrillic letters have been replaced by \"?\" (it holds {1} of them): an editor saved it in a code "  \
    "page without Cyrillic letters (Notepad's \"ANSI\" on a Windows set to a Western language), and the letters "   \
    "cannot be brought back from this file. Take an earlier copy of the level (a backup, the zip or folder it "     \
    "came in) and, when saving it next time, choose UTF-8 (Notepad: \"Save as\", Encoding \"UTF-8\")",              \
    "кириллические буквы файла заменены на \"?\" (их {1}): редактор сохранил его в кодировке без кириллицы "         \
    "(«ANSI» Блокнота в Windows с западноевропейским языком), и из этого файла буквы уже не вернуть. Возьмите "     \
    "более раннюю копию уровня (резервную, или из архива или папки, откуда он взят) и в следующий раз "              \
    "сохраняйте его в UTF-8 (в Блокноте: «Сохранить как», кодировка «UTF-8»)")                                      \
  M(kEncNoKeyword, "encoding.no-keyword",                                                                           \
    "no line of the file begins with a keyword the game knows (\"клетка\", \"предмет\", \"карта\", \"начало\", "    \
    "...), so the game reads nothing of it: it is no level, or it is in an encoding the game does not read. A "     \
    "level is text in UTF-8 or in Windows-1251 (Cyrillic)",                                                         \
    "ни одна строка файла не начинается с ключевого слова, которое знает игра (\"клетка\", \"предмет\", "           \
    "\"карта\", \"начало\", ...), поэтому игра ничего из него не читает: это не уровень или он в кодировке, "       \
    "которую игра не читает. Уровень — это текст в UTF-8 или в Windows-1251 (кириллица)")                          \
  M(kEncFileIs, "encoding.file-is", "the file is {1}: the game recognises none of its {2} keyword lines",        \
    "файл — {1}: игра не узнаёт ни одной из его строк с ключевыми словами (всего {2})")                            \
  M(kEncReads, "encoding.reads", " (\"{1}\" on line {2} reads \"{3}\")",                                            \
    " (\"{1}\" в строке {2} читается как \"{3}\")")                                                                 \
  M(kEncToUndo, "encoding.to-undo", ". To undo it, {1}", ". Чтобы это исправить, {1}")                               \
  /* characters the game's code page does not have, and the map's size in the browser */                          \
  M(kScanByte, "scan.byte", "the byte 0x{1} (no UTF-8)", "байт 0x{1} (не UTF-8)")                                    \
  M(kScanACharacter, "scan.a-character", "a character", "символ")                                                    \
  M(kScanNotCp1251, "scan.not-cp1251",                                                                              \
    "{1} cannot be written in CP1251, the game's code page; the game reads \"?\" in its place",                    \
    "{1} нельзя записать в CP1251, кодировке игры; игра читает вместо него \"?\"")                                \
  M(kScanMixedLine, "scan.mixed-line",                                                                              \
    "this line is not UTF-8 like the rest of the file; the game reads it as CP1251 (Windows-1251). Save the whole " \
    "file in one encoding",                                                                                         \
    "эта строка не в UTF-8, как остальной файл; игра читает её как CP1251 (Windows-1251). Сохраните весь файл в "   \
    "одной кодировке")                                                                                              \
  M(kMapBrowserLimit, "check.map-browser-limit",                                                                    \
    "the map is {1}: the browser's player and studio open maps of at most {2} cells, so the game plays only here",  \
    "карта {1}: игра в браузере и студия открывают карты не больше чем из {2} клеток, так что игра пойдёт только "  \
    "здесь")                                                                                                        \
  M(kExploreProgress, "explore.progress", "{1}: {2} states, depth {3}, {4} states/s",                               \
    "{1}: состояний {2}, глубина {3}, {4} сост./с")                                                                 \
  M(kExploreNotLoading, "explore.not-loading", "{1}: the level does not load ({2}): {3}",                           \
    "{1}: уровень не загружается ({2}): {3}")                                                                       \
  /* whose map or solution ("the hero's", "for the hero") */                                                       \
  M(kEditHero, "map-edit.hero", "hero", "тирвы")                                                                    \
  M(kEditFriend, "map-edit.friend", "friend", "подруги")                                                            \
  /* map edits */                                                                                                   \
  M(kEditNotLoading, "map-edit.not-loading", "the level does not load for the {1} ({2}); fix the text first",       \
    "уровень не загружается для {1} ({2}); сначала исправьте текст")                                                \
  M(kEditRowNotThere, "map-edit.row-not-there", "line {1} does not hold the map row the level reads there",          \
    "в строке {1} файла нет строки карты, которую там читает уровень")                                                \
  M(kEditNotAsPainted, "map-edit.not-as-painted",                                                                   \
    "the rewritten text would not give the {1}'s map as painted; the text is left as it was",                       \
    "переписанный текст не дал бы карту {1} такой, как она нарисована; текст оставлен как был")                    \
  M(kEditOtherFails, "map-edit.other-fails", "the rewritten text would not load for the {1}; the text is left as it was", \
    "переписанный текст не загрузился бы для {1}; текст оставлен как был")                                          \
  M(kEditByte, "map-edit.byte", "byte {1}", "байт {1}")                                                              \
  M(kEditCannotHold, "map-edit.cannot-hold", "the map cannot hold {1} as written in a row",                          \
    "{1} нельзя записать в строку карты")                                                      \
  M(kEditNoRow, "map-edit.no-row", "row {1} is not in the {2}'s map (it has {3} rows, counted from 0)",             \
    "строки {1} нет в карте {2} (в ней строк: {3}, счёт с 0)")                                                      \
  M(kEditColumnOutside, "map-edit.column-outside", "column {1} is outside the map (0 to {2})",                      \
    "столбец {1} вне карты (от 0 до {2})")                                                                          \
  M(kEditNoFreeByte, "map-edit.no-free-byte",                                                                       \
    "every printable byte is some cell kind's symbol; no byte is left for the cells past the row's end",            \
    "каждый печатный байт уже символ какого-то вида клеток; для клеток за концом строки не осталось байта")          \
  M(kEditNotACell, "map-edit.not-a-cell", "(column {1}, row {2}) is not a cell of the {3}'s map",                   \
    "(столбец {1}, строка {2}) — не клетка карты {3}")                                                              \
  M(kEditStartNotThere, "map-edit.start-not-there", "line {1} does not hold the start as the level reads it",        \
    "в строке {1} нет начала в том виде, в каком его читает уровень")                                               \
  M(kEditNoRowToStart, "map-edit.no-row-to-start", "the {1}'s map has no row to start from",                         \
    "в карте {1} нет строки, с которой начать")                                                                     \
  M(kEditAlreadyWide, "map-edit.already-wide", "the map is already {1} columns wide",                                \
    "в карте уже столбцов: {1}")                                                                               \
  M(kEditNoFreeByteShort, "map-edit.no-free-byte-short", "no byte is left for the cells past a short row's end",     \
    "для клеток за концом короткой строки не осталось байта")                                                       \
  M(kEditNoStart, "map-edit.no-start", "line {1} does not hold the start", "в строке {1} нет начала")                 \
  M(kEditOneRow, "map-edit.one-row", "the {1}'s map has one row only; it stays",                                     \
    "в карте {1} всего одна строка; она остаётся")                                                                  \
  M(kEditOneColumn, "map-edit.one-column", "the {1}'s map has one column only; it stays",                            \
    "в карте {1} всего один столбец; он остаётся")                                                                  \
  M(kEditOneCell, "map-edit.one-cell", "row {1} (line {2}) has one cell only; a map row cannot be empty",            \
    "в строке карты {1} (строка файла {2}) всего одна клетка; строка карты не может быть пустой")                         \
  /* the whole-map picture (--map) */                                                                               \
  M(kMapTooBig, "map.too-big",                                                                                      \
    "the map is {1} x {2} cells; at --scale {3} its picture would be {4} x {5} pixels, more than {6} on a side "    \
    "or {7} MB; ",                                                                                                  \
    "размер карты в клетках: {1} x {2}; при --scale {3} её картинка была бы {4} x {5} пикс., больше {6} пикс. "  \
    "по стороне или {7} МБ; ")                                                                                                 \
  M(kMapScaleFits, "map.scale-fits", "--scale {1} fits ({2} x {3} pixels)", "подойдёт --scale {1} ({2} x {3} пикс.)") \
  M(kMapNoScaleFits, "map.no-scale-fits", "no --scale up to {1} fits", "не подходит ни один --scale до {1}")          \
  M(kMapNoMap, "map.no-map", "the level has no map; the picture is one black pixel",                                 \
    "в уровне нет карты; картинка — один чёрный пиксель")                                                           \
  M(kMapStartOutside, "map.start-outside", "the start ({1}, {2}) is outside the map; no cell is outlined",           \
    "начало ({1}, {2}) вне карты; ни одна клетка не обведена")                                                      \
  M(kMapCannotWrite, "map.cannot-write", "cannot write the map picture '{1}'",                                      \
    "не удаётся записать картинку карты «{1}»")                                                                    \
  /* a picture the studio is given */                                                                               \
  M(kPictureNotRead, "picture.not-read", "the game does not read this bitmap", "игра не читает этот BMP-файл")       \
  /* the comments at the top of a solution script (--explore --solution) */                                         \
  M(kSolutionFound, "solution.found", "# The shortest solution tirva --explore found for the {1}: {2} in play.",   \
    "# Кратчайшее решение, найденное tirva --explore для {1}: {2} в игре.")                                         \
  M(kSolutionReplay, "solution.replay", "# Replay it with: tirva --headless --data GAME --script THIS_FILE",         \
    "# Повторить его: tirva --headless --data ИГРА --script ЭТОТ_ФАЙЛ")

// Gives every includer the names, such as kEditHero and kSolutionFound, that SolutionScript hands
// to Text and Fill. A new entry in the list shows up here and in the table without a second edit,
// and the table keeps the list's order. Some texts are pieces, so their edges matter: kMapTooBig
// ends in "; " for a continuation, kEncReads opens with a blank, kEncToUndo with a full stop. The
// Russian of kEditHero and kEditFriend is in the genitive, which a sentence taking them must suit.
// The two solution texts need their leading "#" and must stay one line, since SolutionScript adds
// just the line end.
TIRVA_TOOL_MESSAGES(TIRVA_MESSAGE)

// Every message of the author's tools, for the tests.
MessageList ToolMessages();
