// The level checker's messages, in English and Russian (see
// level/messages.h). Names from the level come in as places, already
// quoted.
#pragma once

#include "level/loader_messages.h"
#include "level/messages.h"

#define TIRVA_CHECK_MESSAGES(M)                                                                                     \
  /* the summary line */                                                                                            \
  M(kCheckErrors, "check.errors", "{1} error|{1} errors", "{1} ошибка|{1} ошибки|{1} ошибок")                        \
  M(kCheckWarnings, "check.warnings", "{1} warning|{1} warnings",                                                   \
    "{1} предупреждение|{1} предупреждения|{1} предупреждений")                                                     \
  M(kCheckSummary, "check.summary", "{1}, {2}", "{1}, {2}")                                                         \
  /* characters */                                                                                                  \
  M(kForHero, "check.for-hero", "for the hero: {1}", "для тирвы: {1}")                                              \
  M(kForFriend, "check.for-friend", "for the friend: {1}", "для подруги: {1}")                                      \
  M(kDidYouMean, "check.did-you-mean", "; did you mean {1}?", "; может быть, {1}?")                                 \
  /* a word meant: in English, or with Latin letters that look Cyrillic */                                          \
  M(kEnglishFor, "check.english-for", "; {1} is English for {2}", "; {1} — английское слово, в уровне пишется {2}")   \
  M(kLatinLetter, "check.latin-letter", "{1} holds the Latin letter {2}", "в {1} латинская буква {2}")               \
  M(kLatinLetters, "check.latin-letters", "{1} holds the Latin letters {2}", "в {1} латинские буквы {2}")            \
  M(kLatinNotCyrillic, "check.latin-not-cyrillic", " ({1} is Latin, {2} Cyrillic)",                                 \
    " ({1} — латинская буква, {2} — кириллическая)")                                                                \
  M(kCyrillicNotLatin, "check.cyrillic-not-latin", " ({1} is Cyrillic, {2} Latin)",                                 \
    " ({1} — кириллическая буква, {2} — латинская)")                                                                \
  /* the context of a load that fails, and the check reading on after it */                                       \
  M(kCloserHeroOnly, "check.closer-hero-only", "; the {1} at line {2} counts only for the hero",                \
    "; {1} в строке {2} действует только для тирвы")                                                            \
  M(kCloserFriendOnly, "check.closer-friend-only", "; the {1} at line {2} counts only for the friend",            \
    "; {1} в строке {2} действует только для подруги")                                                          \
  M(kCloserCase, "check.closer-case", "; the {1} at line {2} does not close it, only {3} in small letters does",  \
    "; {1} в строке {2} его не закрывает, закрывает только {3} строчными буквами")                               \
  M(kMapTooLarge, "check.map-too-large", " (the map is {1}; a map may have at most {2} cells in the browser)",    \
    " (карта {1}; в браузере в карте может быть не больше {2} клеток)")                                         \
  M(kMapFileEnds, "check.map-file-ends", " (the file ends before \"-карта\" closes this map block{1})",          \
    " (файл кончается раньше, чем \"-карта\" закрывает этот блок карты{1})")                                  \
  M(kEmptyLine, "check.empty-line", "an empty line", "пустая строка")                                           \
  M(kSectionLine, "check.section-line", "a character-section line", "строка раздела персонажа")                 \
  M(kLineForHeroOnly, "check.line-hero-only", "a line for the hero only", "строка только для тирвы")            \
  M(kLineForFriendOnly, "check.line-friend-only", "a line for the friend only", "строка только для подруги")    \
  M(kMapNoEndBefore, "check.map-no-end-before", " (this map block has no \"-карта\" before line {1}, {2})",     \
    " (в этом блоке карты нет \"-карта\" до строки {1}, {2})")                                                \
  M(kInsideMap, "check.inside-map", " ({1} inside the map block opened at line {2}; the map ends only at \"-карта\")", \
    " ({1} внутри блока карты, открытого в строке {2}; карта кончается только на \"-карта\")")                \
  M(kNoTrigger, "check.no-trigger", "\"действие\" names no trigger; the load stops here with an empty message",  \
    "у \"действие\" нет условия; загрузка останавливается здесь с пустым сообщением")                           \
  M(kActionFileEnds, "check.action-file-ends", " (the file ends before \"-действие\" closes this action{1})",     \
    " (файл кончается раньше, чем \"-действие\" закрывает это действие{1})")                                  \
  M(kInCellBlock, "check.in-cell-block", " (in the cell block opened at line {1}{2})",                          \
    " (в блоке клетки, открытом в строке {1}{2})")                                                              \
  M(kNoCellEndBefore, "check.no-cell-end-before", ", which has no \"-клетка\" before this line{1}",               \
    ", в котором нет \"-клетка\" до этой строки{1}")                                                          \
  M(kCommandInCell, "check.command-in-cell", "; a script command outside any action: is \"действие\" missing before it?", \
    "; команда скрипта вне действия: не пропущено ли \"действие\" перед ней?")                                \
  M(kCellFileEnds, "check.cell-file-ends",                                                                      \
    "the file ends before \"-клетка\" closes this cell block{1}; the load stops with an empty message",         \
    "файл кончается раньше, чем \"-клетка\" закрывает этот блок клетки{1}; загрузка останавливается с пустым "    \
    "сообщением")                                                                                               \
  M(kItemFileEnds, "check.item-file-ends", " (the file ends before \"-предмет\" closes this item block{1})",      \
    " (файл кончается раньше, чем \"-предмет\" закрывает этот блок предмета{1})")                            \
  M(kStartNeedsTwo, "check.start-needs-two", " (\"начало\" needs a column and a row)",                          \
    " (\"начало\" нужны столбец и строка)")                                                                   \
  M(kMisspeltStart, "check.misspelt-start",                                                                     \
    "{1} is no keyword, so the game ignores this line and keeps the start position it had{2}",                  \
    "{1} — не ключевое слово, поэтому игра не учитывает эту строку и оставляет прежнее начало{2}")               \
  M(kMisspeltBlock, "check.misspelt-block",                                                                     \
    "{1} is no keyword, so the game ignores this line and reads the lines of its block as top-level lines{2}",   \
    "{1} — не ключевое слово, поэтому игра не учитывает эту строку и читает строки его блока как строки "        \
    "верхнего уровня{2}")                                                                                       \
  M(kActionRunsOnCase, "check.action-runs-on-case",                                                             \
    "{1} does not close the action opened at line {2}, only \"-действие\" in small letters does, so {3} at line "  \
    "{4} and what follows up to the next \"-действие\" are read as its script",                                 \
    "{1} не закрывает действие, открытое в строке {2}, закрывает только \"-действие\" строчными буквами, "       \
    "поэтому {3} в строке {4} и всё до следующего \"-действие\" читается как его скрипт")                      \
  M(kActionRunsOn, "check.action-runs-on",                                                                      \
    "{1} inside the action opened at line {2} is read as a script line, and so is what follows up to the next "  \
    "\"-действие\"; is \"-действие\" missing before it?",                                                     \
    "{1} внутри действия, открытого в строке {2}, читается как строка скрипта, как и всё до следующего "         \
    "\"-действие\"; не пропущено ли \"-действие\" перед ней?")                                                \
  M(kItemRunsOn, "check.item-runs-on",                                                                          \
    "{1} inside the item block opened at line {2} is ignored, and so are the lines of its block; is "            \
    "\"-предмет\" missing before it?",                                                                          \
    "{1} внутри блока предмета, открытого в строке {2}, не учитывается, как и строки его блока; не пропущен ли " \
    "\"-предмет\" перед ним?")                                                                                 \
  M(kClosesNoItem, "check.closes-no-item",                                                                      \
    "{1} closes no block, so the lines from line {2} are ignored; is a \"предмет\" line with the item's name "   \
    "missing before line {2}?",                                                                                  \
    "{1} не закрывает никакого блока, поэтому строки начиная со строки {2} не учитываются; не пропущена ли "      \
    "строка \"предмет\" с именем предмета перед строкой {2}?")                                                 \
  M(kClosesNoBlock, "check.closes-no-block",                                                                    \
    "{1} closes no block, so the lines from line {2} are ignored; is {3} missing before line {2}?",              \
    "{1} не закрывает никакого блока, поэтому строки начиная со строки {2} не учитываются; не пропущено ли {3} " \
    "перед строкой {2}?")                                                                                       \
  /* pictures that do not load */                                                                                 \
  M(kNoBitmap, "check.no-bitmap", "the file is no Windows bitmap the game reads",                                \
    "файл — не точечный рисунок Windows, который читает игра")                                                   \
  M(kNotAFile, "check.not-a-file", "it is not a file", "это не файл")                                            \
  M(kNoFolder, "check.no-folder", "there is no folder {1}", "папки {1} нет")                                     \
  M(kNoFileEmptyFolder, "check.no-file-empty-folder", "there is no such file, and its folder holds no files",     \
    "такого файла нет, и в его папке нет файлов")                                                                \
  M(kNoFileOfKind, "check.no-file-of-kind", "there is no such file, and its folder holds no {1} files",           \
    "такого файла нет, и в его папке нет файлов {1}")                                                           \
  M(kNoFile, "check.no-file", "there is no such file", "такого файла нет")                                      \
  M(kNoFileNearest, "check.no-file-nearest", "there is no such file; the nearest is {1}",                        \
    "такого файла нет; ближайший — {1}")                                                                         \
  /* what play meets */                                                                                         \
  M(kPlace, "check.place", "(column {1}, row {2})", "(столбец {1}, строка {2})")                                 \
  M(kStartRefuses, "check.start-refuses",                                                                       \
    "the start {1} is on a cell of kind {2}, which refuses entry (its \"попытка пройти\" action never walks on): "  \
    "the character starts where it could never step",                                                          \
    "начало {1} на клетке вида {2}, которая не пускает (её действие \"попытка пройти\" никогда не заходит): "     \
    "персонаж начинает там, куда сам никогда бы не зашёл")                                                      \
  M(kFromPlace, "check.from-place", "from {1}", "из {1}")                                                       \
  M(kMorePlaces, "check.more-places", " and {1} more place| and {1} more places",                               \
    " и ещё {1} места| и ещё {1} мест| и ещё {1} мест")                                                         \
  M(kWalkOffLeft, "check.walk-off-left", "the character can walk left off the map {1}, into black: nothing outside the map refuses a step", \
    "персонаж может уйти с карты влево {1}, в черноту: за картой ничто не мешает шагу")                         \
  M(kWalkOffRight, "check.walk-off-right", "the character can walk right off the map {1}, into black: nothing outside the map refuses a step", \
    "персонаж может уйти с карты вправо {1}, в черноту: за картой ничто не мешает шагу")                        \
  M(kWalkOffUp, "check.walk-off-up", "the character can walk up off the map {1}, into black: nothing outside the map refuses a step", \
    "персонаж может уйти с карты вверх {1}, в черноту: за картой ничто не мешает шагу")                         \
  M(kWalkOffDown, "check.walk-off-down", "the character can walk down off the map {1}, into black: nothing outside the map refuses a step", \
    "персонаж может уйти с карты вниз {1}, в черноту: за картой ничто не мешает шагу")                          \
  M(kSpeechTooWide, "check.speech-too-wide",                                                                    \
    "this speech is {1} pixels wide: in a window 640 pixels wide its bubble runs {2} pixels past the right edge " \
    "({3} fit); say it in two parts",                                                                            \
    "эта реплика шириной {1} пикселей: в окне шириной 640 пикселей её облачко выходит за правый край на {2} "    \
    "пикселей (помещается {3}); скажите её в два приёма")                                                        \
  /* character sections */                                                                                      \
  M(kHeroSection, "check.hero-section", "the hero's", "тирвы")                                                  \
  M(kFriendSection, "check.friend-section", "the friend's", "подруги")                                          \
  M(kOpensWhileOpen, "check.opens-while-open",                                                                  \
    "{1} opens {2} section while {3} section opened at line {4} is still open; close that one first",            \
    "{1} открывает раздел {2}, пока раздел {3}, открытый в строке {4}, ещё открыт; сначала закройте тот")        \
  M(kOpensAgain, "check.opens-again", "{1} opens {2} section, which is already open since line {3}",            \
    "{1} открывает раздел {2}, который уже открыт со строки {3}")                                              \
  M(kClosesNoSection, "check.closes-no-section", "{1} closes no section: none is open here",                    \
    "{1} не закрывает никакого раздела: здесь ни один не открыт")                                               \
  M(kClosesOther, "check.closes-other", "{1} closes {2} section opened at line {3}",                             \
    "{1} закрывает раздел {2}, открытый в строке {3}")                                                          \
  /* pinned solutions */                                                                                          \
  M(kPinCannotReplayHero, "pin.cannot-replay.hero", "the hero's pinned solution cannot be replayed: {1}",        \
    "закреплённое решение тирвы не проиграть: {1}")                                                            \
  M(kPinCannotReplayFriend, "pin.cannot-replay.friend", "the friend's pinned solution cannot be replayed: {1}",  \
    "закреплённое решение подруги не проиграть: {1}")                                                          \
  M(kPinBrokenHero, "pin.broken.hero", "the hero's pinned solution no longer reaches the end: {1}",              \
    "закреплённое решение тирвы больше не доходит до конца: {1}")                                              \
  M(kPinBrokenFriend, "pin.broken.friend", "the friend's pinned solution no longer reaches the end: {1}",        \
    "закреплённое решение подруги больше не доходит до конца: {1}")                                            \
  M(kPinNoKey, "pin.no-key", "it presses no key", "в нём не нажимается ни одной клавиши")                       \
  M(kPinElsewhere, "pin.elsewhere", "{1} here now leaves the {2} at {3}, where it was at {4}",                    \
    "{1} здесь теперь оставляет {2} в {3}, а раньше — в {4}")                                                   \
  M(kPinAfterLast, "pin.after-last", "after its last key ({1}) the {2} is at {3}",                               \
    "после его последней клавиши ({1}) {2} в {3}")                                                              \
  M(kPinHeroWord, "pin.hero", "hero", "тирву")                                                                  \
  M(kPinFriendWord, "pin.friend", "friend", "подругу")                                                          \
  M(kPinHeroIs, "pin.hero-is", "hero", "тирва")                                                                 \
  M(kPinFriendIs, "pin.friend-is", "friend", "подруга")                                                         \
  M(kPinWaitsPast, "pin.waits-past", "line {1} waits past {2} ticks in all; the replay stops there",             \
    "строка {1} ждёт дольше {2} тактов всего; проигрывание останавливается там")                               \
  /* the screens and the sprites */                                                                              \
  M(kPosterName, "check.screen.poster", "the title poster", "заставка")                                         \
  M(kChoiceName, "check.screen.choice", "the character choice screen", "экран выбора персонажа")                \
  M(kEndName, "check.screen.end", "the end picture", "последняя картинка")                                      \
  M(kScreenCannotLoad, "check.screen-cannot-load", "{1} cannot be loaded: {2}; the game shows a black screen instead", \
    "{1} не загружается: {2}; игра показывает вместо этого чёрный экран")                                        \
  M(kScreenIs, "check.screen-is", "{1} is {2}", "{1}: {2}")                                                     \
  M(kPoseStanding, "check.pose.standing", "standing, also the first talking frame", "стоит, и первый кадр речи") \
  M(kPoseDown1, "check.pose.down1", "walking down, first frame", "идёт вниз, первый кадр")                     \
  M(kPoseDown2, "check.pose.down2", "walking down, second frame", "идёт вниз, второй кадр")                    \
  M(kPoseDown2Kick, "check.pose.down2-kick", "walking down, second frame, mirrored also kicking",              \
    "идёт вниз, второй кадр, зеркально — ещё и пинает")                                                         \
  M(kPoseLeft1, "check.pose.left1", "walking left, first frame", "идёт влево, первый кадр")                    \
  M(kPoseLeft2, "check.pose.left2", "walking left, second frame", "идёт влево, второй кадр")                   \
  M(kPoseUp1, "check.pose.up1", "walking up, first frame", "идёт вверх, первый кадр")                          \
  M(kPoseUp2, "check.pose.up2", "walking up, second frame", "идёт вверх, второй кадр")                         \
  M(kPoseTalking2, "check.pose.talking2", "talking, second frame", "говорит, второй кадр")                     \
  M(kPoseBlushing, "check.pose.blushing", "blushing", "краснеет")                                               \
  M(kHeroSprite, "check.hero-sprite", "the hero's sprite ({1})", "картинка тирвы ({1})")                         \
  M(kFriendSprite, "check.friend-sprite", "the friend's sprite ({1})", "картинка подруги ({1})")                 \
  M(kNoHeroSprites, "check.no-hero-sprites", "none of the hero's {1} sprites can be loaded ({2} … {3}): the hero is invisible", \
    "ни одна из {1} картинок тирвы не загружается ({2} … {3}): тирвы не видно")                                 \
  M(kNoFriendSprites, "check.no-friend-sprites",                                                                \
    "none of the friend's {1} sprites can be loaded ({2} … {3}): the friend is invisible",                       \
    "ни одна из {1} картинок подруги не загружается ({2} … {3}): подруги не видно")                             \
  M(kSpriteCannotLoad, "check.sprite-cannot-load", "{1} cannot be loaded: {2}; the character is invisible in that pose", \
    "{1} не загружается: {2}; в этой позе персонажа не видно")                                                  \
  M(kSpriteTooLarge, "check.sprite-too-large", "{1} is {2}: the game draws only its top-left 64 x 64 pixels",    \
    "{1} размером {2}: игра рисует только её левый верхний квадрат 64 x 64")                                    \
  M(kHeroSpriteOtherSize, "check.hero-sprite-other-size",                                                       \
    "{1} is {2}, while the hero's other sprites are {3}: the character changes size between poses",              \
    "{1} размером {2}, а остальные картинки тирвы — {3}: персонаж меняет размер от позы к позе")                 \
  M(kFriendSpriteOtherSize, "check.friend-sprite-other-size",                                                   \
    "{1} is {2}, while the friend's other sprites are {3}: the character changes size between poses",            \
    "{1} размером {2}, а остальные картинки подруги — {3}: персонаж меняет размер от позы к позе")               \
  /* the explorer */                                                                                              \
  M(kHeroSubject, "explore.hero", "the hero", "тирва")                                                          \
  M(kFriendSubject, "explore.friend", "the friend", "подруга")                                                  \
  M(kForHeroWord, "explore.for-hero", "the hero", "тирвы")                                                      \
  M(kForFriendWord, "explore.for-friend", "the friend", "подруги")                                              \
  M(kStates, "explore.states", "{1} state|{1} states", "{1} состояние|{1} состояния|{1} состояний")                \
  M(kOfStates, "explore.of-states", "{1} state|{1} states", "{1} состояния|{1} состояний|{1} состояний")           \
  M(kAtStates, "explore.at-states", "{1} state|{1} states", "{1} состоянии|{1} состояниях|{1} состояниях")          \
  M(kPresses, "explore.presses", "{1} key press|{1} key presses", "{1} нажатие|{1} нажатия|{1} нажатий")           \
  M(kWays, "explore.ways", "{1} way|{1} ways", "{1} путём|{1} путями|{1} путями")                                  \
  M(kSummaryReachable, "explore.reachable", "{1}: the end is reachable in {2} ({3})",                           \
    "{1}: конец достижим за {2} ({3})")                                                                         \
  M(kSummaryReachableStopped, "explore.reachable-stopped", "{1}: the end is reachable in {2} (search stopped at {3})", \
    "{1}: конец достижим за {2} (поиск остановлен на {3})")                                                     \
  M(kSummaryNotFound, "explore.not-found", "{1}: the end was not found (search stopped at {2})",                 \
    "{1}: конец не найден (поиск остановлен на {2})")                                                           \
  M(kSummaryUnreachable, "explore.unreachable", "{1}: the end is not reachable ({2})", "{1}: конец недостижим ({2})") \
  M(kScriptOfCell, "explore.script-of-cell", "the action {1} of cell {2}", "действие {1} клетки {2}")             \
  M(kScriptOfItem, "explore.script-of-item", "the action of item {1}", "действие предмета {1}")                   \
  M(kNeverRuns, "explore.never-runs", "{1} never runs for {2}", "{1} никогда не выполняется для {2}")              \
  M(kNeverSays, "explore.never-says", "{1} never says {2}: the script stops before it",                          \
    "{1} никогда не говорит {2}: скрипт кончается раньше")                                                      \
  M(kNeverAcquiredBy, "explore.never-acquired", "item {1} is never acquired by {2}",                           \
    "{2} никогда не приобретает предмет {1}")                                                                   \
  M(kDeadEnd, "explore.dead-end", "dead end for {1}: {2} ({3}, entered in {4}; the shortest: {5})",              \
    "тупик для {1}: {2} ({3}, попасть можно {4}; кратчайший: {5})")                                             \
  M(kDeadEnds, "explore.dead-ends", "dead ends for {1}: {2} of {3} cannot reach the end any more",               \
    "тупики для {1}: из {3} до конца уже не дойти в {2}")                                                       \
  M(kCausesListed, "explore.causes-listed", "; {1} causes, the first {2} listed", "; причин: {1}, показаны первые {2}") \
  M(kNotTraced, "explore.not-traced", "; {1} of them not traced to a cause", "; для {1} из них причина не найдена") \
  M(kCauseFromStart, "explore.cause-start", "the end cannot be reached from the start",                          \
    "конец недостижим с самого начала")                                                                         \
  M(kCauseAfterLine, "explore.cause-line", "after {1} the end can no longer be reached",                         \
    "после {1} конец уже недостижим")                                                                           \
  M(kCauseAfterRuns, "explore.cause-runs", "after {1} runs the end can no longer be reached",                    \
    "после того как выполнится {1}, конец уже недостижим")                                                     \
  M(kCauseWalk, "explore.cause-walk", "after a walk onto this row the end can no longer be reached",             \
    "после шага на этот ряд конец уже недостижим")                                                              \
  M(kOffMapWhy, "explore.off-map-why",                                                                          \
    "; off the map every cell is open, so the ways never end{1}: a border the character cannot pass closes the map", \
    "; за картой каждая клетка открыта, так что путям нет конца{1}: закройте карту краем, через который "         \
    "персонаж не пройдёт")                                                                                      \
  M(kOffMapCannotFinish, "explore.cannot-finish", " and the search cannot finish", ", и поиск не может закончиться") \
  M(kStartsOffMap, "explore.starts-off-map", "{1} starts off the map, at column {2}, row {3} (counted from 0){4}", \
    "{1} начинает вне карты, в столбце {2}, строке {3} (считая от 0){4}")                                      \
  M(kWalksOffMap, "explore.walks-off-map", "{1} can walk off the map from this row (keys from the start: {2}){3}", \
    "{1} может уйти с карты из этого ряда (клавиши от начала: {2}){3}")                                         \
  M(kUnsettledScript, "explore.unsettled",                                                                      \
    "{1} has not finished {2} ticks after the key that started it, so the explorer does not follow it further "  \
    "(keys from the start: {3})",                                                                                \
    "{1} не закончилось через {2} тактов после клавиши, которая его начала, поэтому исследование дальше за ним " \
    "не следит (клавиши от начала: {3})")                                                                        \
  M(kNoKey, "explore.no-key", "no key", "ни одной клавиши")                                                     \
  M(kMoreKeys, "explore.more-keys", " ... and {1} more", " ... и ещё {1}")                                      \
  /* script lines */                                                                                                \
  M(kActionEndCase, "check.action-end-case",                                                                        \
    "{1} does not close the action, only \"-действие\" in small letters does; the line stays in the script and "    \
    "does nothing",                                                                                                 \
    "{1} не закрывает действие, закрывает только \"-действие\" строчными буквами; строка остаётся в скрипте и "     \
    "ничего не делает")                                                                                             \
  M(kLevelWordInScript, "check.level-word-in-script",                                                               \
    "unknown script command {1}: the line does nothing (is \"-действие\" missing before it?)",                      \
    "неизвестная команда скрипта {1}: строка ничего не делает (не пропущено ли \"-действие\" перед ней?)")          \
  M(kUnknownScriptCommand, "check.unknown-script-command", "unknown script command {1}: the line does nothing{2}", \
    "неизвестная команда скрипта {1}: строка ничего не делает{2}")                                                  \
  M(kNoDigits, "check.no-digits", "the number {1} holds no digits and reads as 0",                                  \
    "в числе {1} нет цифр, оно читается как 0")                                                                     \
  M(kSayNothing, "check.say-nothing", "{1} without a text says nothing", "{1} без текста ничего не говорит")          \
  M(kNamesNoItem, "check.names-no-item", "{1} names no item; the line does nothing",                                \
    "{1} не называет предмета; строка ничего не делает")                                                            \
  M(kChangeNeedsByte, "check.change-needs-byte", "{1} needs the map byte to write; the line does nothing",          \
    "{1} нужен байт карты, который записать; строка ничего не делает")                                              \
  M(kChangeNearNeeds, "check.change-near-needs",                                                                    \
    "{1} needs a column offset, a row offset and a map byte; the line does nothing",                                \
    "{1} нужны сдвиг по столбцу, сдвиг по строке и байт карты; строка ничего не делает")                            \
  /* cell kinds */                                                                                                  \
  M(kCellNoSymbol, "check.cell-no-symbol",                                                                          \
    "this cell kind has no \"символ\" line, so no map cell can be of this kind",                                    \
    "у этого вида клеток нет строки \"символ\", поэтому ни одна клетка карты не может быть этого вида")             \
  M(kCellAgain, "check.cell-again",                                                                                 \
    "cell kind {1} is already defined at line {2}; the map always takes the first, so this one is never used",      \
    "вид клеток {1} уже определён в строке {2}; карта всегда берёт первый, поэтому этот не используется")           \
  M(kCellUnused, "check.cell-unused",                                                                               \
    "cell kind {1} is never used: no map row holds it and no \"изменить\" or \"изменитьрядом\" writes it",          \
    "вид клеток {1} нигде не используется: его нет ни в одной строке карты, и ни \"изменить\", ни "                 \
    "\"изменитьрядом\" его не записывают")                                                                          \
  /* ignored lines */                                                                                               \
  M(kItemNamesNothing, "check.item-names-nothing",                                                                  \
    "{1} names no item, so the lines of its block are read as top-level lines",                                     \
    "{1} не называет предмета, поэтому строки его блока читаются как строки верхнего уровня")                       \
  M(kOutsideBlock, "check.outside-block", "{1} outside any block is ignored", "{1} вне блока не учитывается")        \
  M(kCommandOutsideAction, "check.command-outside-action",                                                          \
    "{1} is a script command outside any action, so the line is ignored",                                           \
    "{1} — команда скрипта вне действия, поэтому строка не учитывается")                                            \
  M(kNoKeyword, "check.no-keyword", "{1} is no keyword, so the line is ignored{2}",                                 \
    "{1} — не ключевое слово, поэтому строка не учитывается{2}")                                                    \
  M(kItemKeywordCase, "check.item-keyword-case",                                                                    \
    "{1} is ignored: in an item block keywords count only in small letters, as {2}",                                \
    "{1} не учитывается: в блоке предмета ключевые слова действуют только строчными буквами, как {2}")             \
  M(kInsideItemBlock, "check.inside-item-block",                                                                    \
    "{1} inside the item block opened at line {2} is ignored; is \"-предмет\" missing before it?",                  \
    "{1} внутри блока предмета, открытого в строке {2}, не учитывается; не пропущен ли \"-предмет\" перед ним?")    \
  M(kNoMeaningInItem, "check.no-meaning-in-item", "{1} has no meaning in an item block and is ignored",             \
    "{1} ничего не значит в блоке предмета и не учитывается")                                                       \
  M(kCommandOutsideItemAction, "check.command-outside-item-action",                                                 \
    "{1} is a script command outside any action, so the line is ignored; is \"действие\" missing before it?",       \
    "{1} — команда скрипта вне действия, поэтому строка не учитывается; не пропущено ли \"действие\" перед ней?")   \
  M(kNoItemKeyword, "check.no-item-keyword", "{1} is no keyword of an item block, so the line is ignored{2}",       \
    "{1} — не ключевое слово блока предмета, поэтому строка не учитывается{2}")                                     \
  /* sections, triggers, items, the map, the start */                                                               \
  M(kHeroSectionOpen, "check.hero-section-open",                                                                    \
    "the hero's section opened here is still open at the end of the file; close it with {1}",                       \
    "раздел тирвы, открытый здесь, не закрыт к концу файла; закройте его строкой {1}")                              \
  M(kFriendSectionOpen, "check.friend-section-open",                                                                \
    "the friend's section opened here is still open at the end of the file; close it with {1}",                     \
    "раздел подруги, открытый здесь, не закрыт к концу файла; закройте его строкой {1}")                            \
  M(kOnlyHeroDefines, "check.only-hero-defines", "; only the hero's lines define it",                              \
    "; его определяют только строки тирвы")                                                                         \
  M(kOnlyFriendDefines, "check.only-friend-defines", "; only the friend's lines define it",                        \
    "; его определяют только строки подруги")                                                                       \
  M(kBadTrigger, "check.bad-trigger",                                                                               \
    "the trigger {1} is neither \"попытка пройти\" nor any item's name, so this action never runs{2}",              \
    "условие {1} — не \"попытка пройти\" и не имя предмета, поэтому это действие никогда не выполняется{2}")        \
  M(kAcquiredNoBlock, "check.acquired-no-block",                                                                    \
    "no item block defines {1}, so it enters the inventory without a picture",                                      \
    "ни один блок предмета не определяет {1}, поэтому он попадает в инвентарь без картинки")                         \
  M(kNoBlockDefines, "check.no-block-defines", "no item block defines {1}{2}",                                     \
    "ни один блок предмета не определяет {1}{2}")                                                                   \
  M(kLostNeverAcquired, "check.lost-never-acquired", "no item block defines {1} and no script acquires it{2}",      \
    "ни один блок предмета не определяет {1}, и ни один скрипт его не приобретает{2}")                              \
  M(kMapEndCase, "check.map-end-case",                                                                              \
    "{1} does not close the map, only \"-карта\" in small letters does; it is read as a map row",                   \
    "{1} не закрывает карту, закрывает только \"-карта\" строчными буквами; строка читается как строка карты")      \
  M(kMapByteUnknown, "check.map-byte-unknown", "map byte {1} (first at column {2}, counted from 0) is no cell kind's symbol", \
    "байт карты {1} (впервые в столбце {2}, считая от 0) — не символ ни одного вида клеток")                        \
  M(kRowsHoldIt, "check.rows-hold-it", "; {1} row holds it|; {1} rows hold it",                                     \
    "; он есть в {1} строке|; он есть в {1} строках|; он есть в {1} строках")                                      \
  M(kIsItTheCellKind, "check.is-it-the-cell-kind", "; is it the cell kind at line {1}, which has no \"символ\"?",   \
    "; не вид ли это клеток в строке {1}, у которого нет \"символ\"?")                                              \
  M(kWritesUnknownByte, "check.writes-unknown-byte", "this line writes the map byte {1}, which is no cell kind's symbol", \
    "эта строка записывает байт карты {1}, который не символ ни одного вида клеток")                                \
  M(kStartWhere, "check.start-where", "(column {1}, row {2})", "(столбец {1}, строка {2})")                         \
  M(kNoMap, "check.no-map", "the level has no map", "в уровне нет карты")                                          \
  M(kMapRows, "check.map-rows", "the map has {1} row|the map has {1} rows",                                         \
    "в карте {1} строка|в карте {1} строки|в карте {1} строк")                                                      \
  M(kStartOutside, "check.start-outside", "the start position {1} is outside the map; {2}",                         \
    "начальная позиция {1} вне карты; {2}")                                                                         \
  M(kNoStartOutside, "check.no-start-outside",                                                                      \
    "there is no \"начало\" line, and the start the game then takes {1} is outside the map; {2}",                   \
    "строки \"начало\" нет, а начало, которое тогда берёт игра, {1}, вне карты; {2}")                               \
  M(kItemAgain, "check.item-again",                                                                                 \
    "item {1} is defined again (first at line {2}): using it runs this block's action, while the toolbar shows "    \
    "the caption of the first",                                                                                     \
    "предмет {1} определён ещё раз (впервые в строке {2}): применение выполняет действие этого блока, а панель "    \
    "показывает подпись первого")                                                                                   \
  M(kItemNeverAcquired, "check.item-never-acquired",                                                                \
    "item {1} is never acquired: neither its block nor any script holds \"приобрести\" for it",                     \
    "предмет {1} никогда не приобретается: ни его блок, ни один скрипт не содержат для него \"приобрести\"")        \
  M(kNoEnd, "check.no-end", "no script holds \"конец\", so the game can never end",                                 \
    "ни один скрипт не содержит \"конец\", поэтому игра никогда не кончится")                                       \
  M(kToolbarPictureFails, "check.toolbar-picture-fails", "the toolbar picture {1} cannot be loaded: {2}",           \
    "картинку панели {1} не загрузить: {2}")                                                                        \
  M(kPictureFails, "check.picture-fails", "the picture {1} cannot be loaded: {2}", "картинку {1} не загрузить: {2}") \
  M(kOpenQuote, "check.open-quote",                                                                                 \
    "the quote before {1} is not closed on its line, so the text runs to the end of the line",                      \
    "кавычка перед {1} не закрыта в своей строке, поэтому текст идёт до конца строки")                              \
  /* the explorer's verdict, as a problem of the level */                                                           \
  M(kEndNeverReached, "check.end-never-reached",                                                                    \
    "this end can never be reached: no way from the start of play gets here ({1} states searched)",                 \
    "до этого конца не дойти: ни один путь от начала игры сюда не ведёт (просмотрено состояний: {1})")              \
  M(kGameUnfinishable, "check.game-unfinishable",                                                                   \
    "the game cannot be finished: no way from the start of play reaches an end ({1} states searched)",              \
    "игру не закончить: ни один путь от начала игры не ведёт к концу (просмотрено состояний: {1})")                 \
  M(kSearchStoppedUnknown, "check.search-stopped-unknown",                                                          \
    "the search stopped at {1} states before it found the end, so whether the game can be finished is not known",   \
    "поиск остановился на {1} состояниях, не найдя конца, поэтому неизвестно, можно ли закончить игру") \
  /* pictures of another size than their use draws */                                                               \
  M(kPictureOfSize, "check.picture-of-size", "the picture {1} is {2}", "картинка {1}: {2}")                         \
  M(kToolbarOfSize, "check.toolbar-of-size", "the toolbar picture is {1}", "картинка панели: {1}")                   \
  M(kSizeNot, "check.size-not", "{1}, not {2} ({3}): {4}", "{1}, а не {2} ({3}): {4}")                              \
  M(kScreenSizeNot, "check.screen-size-not", "{1}, not {2}: {3}", "{1}, а не {2}: {3}")                             \
  M(kUseCell, "check.use-cell", "a map cell", "клетка карты")                                                      \
  M(kUseItem, "check.use-item", "an item in the toolbar", "предмет на панели")                                      \
  M(kUseSprite, "check.use-sprite", "a character sprite", "спрайт персонажа")                                       \
  M(kUseScreen, "check.use-screen", "a full-screen picture", "картинка во весь экран")                              \
  M(kUseEnd, "check.use-end", "the end picture, doubled", "картинка конца, увеличенная вдвое")                      \
  M(kUseToolbar, "check.use-toolbar", "a tile of the toolbar strip", "плитка панели")                               \
  M(kDrawsOnly, "check.draws-only", "the game draws only its top-left {1} pixels, so {2}",                           \
    "игра рисует только её левый верхний угол {1}, поэтому {2}")                                                    \
  M(kDrawsAtCellTopLeft, "check.draws-at-cell-top-left", "the game draws it at the top left of the cell, so {1}",    \
    "игра рисует её в левом верхнем углу клетки, поэтому {1}")                                                      \
  M(kItemSpills, "check.item-spills",                                                                               \
    "the game draws up to its top-left {1} pixels at the item's place, so it spills over the neighbouring items "   \
    "and the toolbar",                                                                                              \
    "игра рисует до {1} пикселей её левого верхнего угла на месте предмета, так что она заходит на соседние "       \
    "предметы и панель")                                                                                            \
  M(kDrawsAtItemTopLeft, "check.draws-at-item-top-left",                                                            \
    "the game draws it at the top left of the item's place, so {1}",                                                \
    "игра рисует её в левом верхнем углу места предмета, поэтому {1}")                                              \
  M(kToolbarRepeatsOnly, "check.toolbar-repeats-only", "the game repeats only its top-left {1} pixels along the bottom, so {2}", \
    "игра повторяет вдоль низа экрана только её левый верхний угол {1}, поэтому {2}")                                \
  M(kToolbarRepeatsEvery, "check.toolbar-repeats-every", "the game repeats it every {1} pixels along the bottom, so {2}", \
    "игра повторяет её вдоль низа экрана через каждые {1} пикселей, поэтому {2}")                                   \
  M(kSpriteDrawsOnly, "check.sprite-draws-only", "the game draws only its top-left {1} pixels",                     \
    "игра рисует только её левый верхний угол {1}")                                                                 \
  M(kSpriteAtTopLeft, "check.sprite-at-top-left",                                                                   \
    "the game draws it at the top left of the sprite's {1} and leaves the rest transparent{2}",                     \
    "игра рисует её в левом верхнем углу спрайта {1}, а остальное оставляет прозрачным{2}")                         \
  M(kSpriteStandsHigh, "check.sprite-stands-high", ", so the character stands {1} pixels above the lower edge of its cell", \
    ", поэтому персонаж стоит на {1} пикс. выше нижнего края своей клетки")                                          \
  M(kScreenShows, "check.screen-shows", "the game shows its top-left {1} pixels, so {2}",                           \
    "игра показывает её левый верхний угол {1}, поэтому {2}")                                                       \
  M(kScreenShowsDoubled, "check.screen-shows-doubled", "the game shows its top-left {1} pixels doubled, so {2}",     \
    "игра показывает её левый верхний угол {1}, увеличенный вдвое, поэтому {2}")                                    \
  M(kColumns, "check.columns", "{1} column|{1} columns", "{1} столбец|{1} столбца|{1} столбцов")                     \
  M(kRows, "check.rows", "{1} row|{1} rows", "{1} строка|{1} строки|{1} строк")                                     \
  M(kRightPart, "check.right-part", "right {1}", "правые {1}")                                                      \
  M(kBottomPart, "check.bottom-part", "bottom {1}", "нижние {1}")                                                   \
  M(kBothParts, "check.both-parts", "{1} and {2}", "{1} и {2}")                                                     \
  M(kPartCutOff, "check.part-cut-off", "its {1} are cut off", "её {1} обрезаны")                                    \
  M(kCellRestBlack, "check.cell-rest-black", "the cell's {1} stay black", "{1} клетки остаются чёрными")            \
  M(kItemRestToolbar, "check.item-rest-toolbar", "the place's {1} show the toolbar behind it",                      \
    "{1} места показывают панель под ней")                                                                          \
  M(kToolbarRestMap, "check.toolbar-rest-map", "each tile's {1} show the map through the strip",                    \
    "{1} каждой плитки показывают карту сквозь панель")                                                             \
  M(kScreenRestBlack, "check.screen-rest-black", "the screen's {1} stay black", "{1} экрана остаются чёрными")

// Turns each row into a Message under its own name at global scope, so two rows with one name do
// not compile. The table in check_messages.cpp takes the addresses of these objects in a constant
// expression, which works only while they have static storage. It expands the same list with
// another macro, so a row is added in one place, and removing or renaming one breaks the build
// wherever its name is used. The expansion has to stand below both the list and the include of
// level/messages.h.
TIRVA_CHECK_MESSAGES(TIRVA_MESSAGE)

// Every message of the checker, for a page and for the tests.
MessageList CheckMessages();
// The English meaning of a message the loader gives in Russian (the
// game's own words, UTF-8), or empty when it is none of them.
std::string LoaderMessageMeaning(const std::string& utf8Message);
// A loader message with its English meaning beside it when the checker
// speaks English ("неизвестная команда клетка [unknown command]"); as it is
// in Russian.
std::string WithLoaderMeaning(const std::string& utf8Message);
