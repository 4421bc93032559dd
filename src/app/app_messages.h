// What the program says to a person at the command line and in the window,
// in English and Russian (see level/messages.h): the command line's usage
// errors and --help, the window, --watch, --record and a level that does not
// load. The option names, the values the command line takes (hero, friend)
// and the headless commands stay as they are typed in both languages.
#pragma once

#include "level/messages.h"

#define TIRVA_APP_MESSAGES(M) \
  /* the command line it cannot use */ \
  M(kClUnknownOption, "cl.unknown-option", "unknown option '{1}'", \
    "неизвестный параметр «{1}»") \
  M(kClNeedsValue, "cl.needs-value", "option {1} needs a value", \
    "параметру {1} нужно значение") \
  M(kClDataNeedsFolder, "cl.data-needs-folder", "--data needs a folder", \
    "для --data нужна папка") \
  M(kClBadWindow, "cl.bad-window", "bad --window size '{1}' (want WxH, e.g. 1024x768)", \
    "неверный размер --window «{1}» (нужно WxH, например 1024x768)") \
  M(kClBadZoom, "cl.bad-zoom", "bad --zoom '{1}' (want 1 to {2})", \
    "неверный --zoom «{1}» (нужно от 1 до {2})") \
  M(kClRecordNeedsFile, "cl.record-needs-file", "--record needs a file", \
    "для --record нужен файл") \
  M(kClBadStart, "cl.bad-start", "bad --start '{1}' (want hero or friend)", \
    "неверный --start «{1}» (нужно hero или friend)") \
  M(kClBadAt, "cl.bad-at", "bad --at '{1}' (want COLUMN,ROW of the map, counted from 0, e.g. 3,2)", \
    "неверный --at «{1}» (нужно COLUMN,ROW — столбец и строка карты, считая с 0, например 3,2)") \
  M(kClBadHolding, "cl.bad-holding", "bad --holding '{1}' (want item names of the level separated by commas)", \
    "неверный --holding «{1}» (нужны имена предметов уровня через запятую)") \
  M(kClBadHoldingLetter, "cl.bad-holding-letter", "bad --holding '{1}' (want item names of the level separated by commas; '{2}' has a letter no level can hold)", \
    "неверный --holding «{1}» (нужны имена предметов уровня через запятую; в «{2}» есть буква, которой не может быть ни в одном уровне)") \
  M(kClBadSize, "cl.bad-size", "bad --size '{1}' (want WxH, e.g. 1024x768)", \
    "неверный --size «{1}» (нужно WxH, например 1024x768)") \
  M(kClScriptNeedsFile, "cl.script-needs-file", "--script needs a file or -", \
    "для --script нужен файл или -") \
  M(kClSolutionNeedsFile, "cl.solution-needs-file", "--solution needs a file", \
    "для --solution нужен файл") \
  M(kClBadMaxStates, "cl.bad-max-states", "bad --max-states '{1}' (want a count from 1 to {2})", \
    "неверный --max-states «{1}» (нужно число от 1 до {2})") \
  M(kClMapNeedsFile, "cl.map-needs-file", "--map needs a file", \
    "для --map нужен файл") \
  M(kClMapKind, "cl.map-kind", "--map writes a PNG (.png) or a BMP (.bmp) picture, not '{1}'", \
    "--map записывает картинку PNG (.png) или BMP (.bmp), а не «{1}»") \
  M(kClBadCharacter, "cl.bad-character", "bad --character '{1}' (want hero or friend)", \
    "неверный --character «{1}» (нужно hero или friend)") \
  M(kClBadScale, "cl.bad-scale", "bad --scale '{1}' (want 1 to {2})", \
    "неверный --scale «{1}» (нужно от 1 до {2})") \
  M(kClExplainNeedsWord, "cl.explain-needs-word", "--explain needs a word of the level language", \
    "для --explain нужно слово языка уровня") \
  M(kClExplainAlone, "cl.explain-alone", "--explain takes no other option", \
    "с --explain нельзя указывать другие параметры") \
  M(kClExploreOptions, "cl.explore-options", "--explore takes no option but --data, --character, --solution and --max-states", \
    "с --explore можно указывать только --data, --character, --solution и --max-states") \
  M(kClSolutionOne, "cl.solution-one", "--solution writes one character's solution: add --character hero or --character friend", \
    "--solution записывает решение одного персонажа: добавьте --character hero или --character friend") \
  M(kClSolutionNeedsExplore, "cl.solution-needs-explore", "--solution and --max-states need --explore", \
    "--solution и --max-states работают только с --explore") \
  M(kClMapOptions, "cl.map-options", "--map takes no option but --data, --character and --scale", \
    "с --map можно указывать только --data, --character и --scale") \
  M(kClCharacterNeeds, "cl.character-needs", "--character needs --explore or --map", \
    "--character работает только с --explore или --map") \
  M(kClScaleNeedsMap, "cl.scale-needs-map", "--scale needs --map", \
    "--scale работает только с --map") \
  M(kClCheckOptions, "cl.check-options", "--check takes no option but --data", \
    "с --check можно указывать только --data") \
  M(kClWatchHeadless, "cl.watch-headless", "--watch needs the window; it cannot be used with --headless", \
    "--watch нужно окно; с --headless его указывать нельзя") \
  M(kClWindowHeadless, "cl.window-headless", "--window cannot be used with --headless", \
    "--window нельзя указывать с --headless") \
  M(kClRecordHeadless, "cl.record-headless", "--record records a game played in the window; it cannot be used with --headless", \
    "--record записывает игру в окне; с --headless его указывать нельзя") \
  M(kClAtNeedsStart, "cl.at-needs-start", "--at and --holding need --start {1}: they say where that character's play starts", \
    "--at и --holding работают только с --start {1}: они задают, где начинается игра этого персонажа") \
  M(kClRecordAt, "cl.record-at", "--record records play from the level's start; it cannot be used with --at or --holding", \
    "--record записывает игру с начала уровня; с --at и --holding его указывать нельзя") \
  M(kClZoomWindow, "cl.zoom-window", "--zoom needs the window (the headless driver and the author's tools draw at scale 1)", \
    "--zoom нужно окно (--headless и инструменты автора рисуют в масштабе 1)") \
  M(kClSizeScript, "cl.size-script", "--size and --script need --headless", \
    "--size и --script работают только с --headless") \
  /* --help: the first word of the usage, the headings and every option's line */ \
  M(kHelpUsage, "help.usage", "usage:", \
    "использование:") \
  M(kHelpIntro, "help.intro", "A small adventure game: walk the map, collect items and use them until the\nstory ends. A game is a folder holding images/level.txt and its pictures.\n", \
    "Небольшая приключенческая игра: ходите по карте, собирайте предметы\nи пользуйтесь ими, пока история не закончится. Игра — это папка,\nв которой лежат images/level.txt и его картинки.\n") \
  M(kHelpPlaying, "help.playing", "Playing (the default; full screen):", \
    "Игра (по умолчанию; во весь экран):") \
  M(kHelpData, "help.data", "the game folder, the one holding images/level.txt (default: the current folder); the game runs as if started there and writes nothing in it", \
    "папка игры, та, в которой лежит images/level.txt (по умолчанию текущая папка); игра работает так, будто запущена в ней, и ничего в неё не записывает") \
  M(kHelpWindow, "help.window", "a resizable window of that size instead of full screen", \
    "окно такого размера (его можно менять) вместо полного экрана") \
  M(kHelpZoom, "help.zoom", "shows each pixel of the game as an N x N square (1 to 16; default: the screen's scale factor rounded down, 2 on a 200 % screen)", \
    "показывает каждый пиксель игры квадратом N x N (от 1 до 16; по умолчанию масштаб экрана, округлённый вниз: 2 на экране с масштабом 200 %)") \
  M(kHelpRecord, "help.record", "writes the game as it is played as a headless script (the keys, the ticks and the window's size); tirva --headless --data DIR --script FILE replays it frame for frame", \
    "записывает игру по ходу как скрипт для --headless (клавиши, такты и размер окна); tirva --headless --data DIR --script FILE повторяет её кадр в кадр") \
  M(kHelpStart, "help.start", "skips the poster and the choice: play starts at once with that character (with --headless too)", \
    "пропускает заставку и выбор: игра сразу начинается за этого персонажа (и с --headless)") \
  M(kHelpAt, "help.at", "with --start: play starts on that cell of the map (columns and rows counted from 0, as --check counts them)", \
    "с --start: игра начинается на этой клетке карты (столбцы и строки считаются с 0, как их считает --check)") \
  M(kHelpHolding, "help.holding", "with --start: play starts holding exactly these items of the level, the last one selected", \
    "с --start: в начале игры у персонажа ровно эти предметы уровня, выбран последний") \
  M(kHelpWatch, "help.watch", "reloads the level and its pictures and starts play again whenever images/level.txt or a picture changes; a level that fails to load is shown on the play field until the next change", \
    "перечитывает уровень и его картинки и начинает игру заново при каждом изменении images/level.txt или картинки; если уровень не загружается, это видно на игровом поле до следующего изменения") \
  M(kHelpWithoutWindow, "help.without-window", "Without a window:", \
    "Без окна:") \
  M(kHelpHeadless, "help.headless", "runs the game on a memory surface, driven by a script of commands, one a line: key NAME [N], tick [N], paint, size W H, state, dump, shot FILE", \
    "запускает игру без окна, в памяти, по скрипту из команд, по одной в строке: key NAME [N], tick [N], paint, size W H, state, dump, shot FILE") \
  M(kHelpSize, "help.size", "with --headless: the size of the frames (default 1024x768)", \
    "с --headless: размер кадров (по умолчанию 1024x768)") \
  M(kHelpScript, "help.script", "with --headless: the script (default -, standard input)", \
    "с --headless: скрипт (по умолчанию -, стандартный ввод)") \
  M(kHelpAuthors, "help.authors", "Level authors:", \
    "Авторам уровней:") \
  M(kHelpCheck, "help.check", "reads the level as the game would, for both characters, and lists its problems as FILE:LINE: {1}: TEXT; exit status 1 with errors", \
    "читает уровень так же, как игра, за обоих персонажей, и перечисляет его проблемы в виде FILE:LINE: {1}: TEXT; код выхода 1, если есть ошибки") \
  M(kHelpExplore, "help.explore", "plays every state the game can reach and says whether the end can be reached, then warns of actions that never run, items never acquired and dead ends; exit status 1 when the end is out of reach", \
    "проходит все состояния, которых может достичь игра, и говорит, достижим ли конец, затем предупреждает о действиях, которые никогда не выполняются, о предметах, которые нельзя получить, и о тупиках; код выхода 1, если конец недостижим") \
  M(kHelpSolution, "help.solution", "with --explore and --character: writes the shortest solution as a headless script", \
    "с --explore и --character: записывает кратчайшее решение как скрипт для --headless") \
  M(kHelpMaxStates, "help.max-states", "with --explore: stop after N states (default 1000000)", \
    "с --explore: остановиться после N состояний (по умолчанию 1000000)") \
  M(kHelpMap, "help.map", "writes the whole map as one picture, PNG (.png) or BMP (.bmp): each cell's first picture at its place, the start cell outlined", \
    "записывает всю карту одной картинкой, PNG (.png) или BMP (.bmp): первая картинка каждой клетки на своём месте, клетка начала обведена") \
  M(kHelpCharacter, "help.character", "with --explore or --map: that character's view of the level (--explore: default both; --map: default the hero)", \
    "с --explore или --map: уровень так, как его видит этот персонаж (--explore: по умолчанию оба; --map: по умолчанию тирва)") \
  M(kHelpScale, "help.scale", "with --map: draw the map N times smaller (1 to 128, default 1)", \
    "с --map: нарисовать карту в N раз меньше (от 1 до 128, по умолчанию 1)") \
  M(kHelpExplain, "help.explain", "what a keyword or script command of the level does, its arguments, where it may stand and an example (the word as the level writes it, or in English: --explain say)", \
    "что делает ключевое слово или команда скрипта уровня, её аргументы, где она может стоять, и пример (слово так, как его пишет уровень, или по-английски: --explain say)") \
  M(kHelpOther, "help.other", "Other:", \
    "Прочее:") \
  M(kHelpHelp, "help.help", "shows this help and exits", \
    "показывает эту справку и завершает работу") \
  M(kHelpVersion, "help.version", "shows the version and the versions of the libraries it runs with", \
    "показывает версию программы и версии библиотек, с которыми она работает") \
  M(kHelpKeys, "help.keys", "Keys in the window:", \
    "Клавиши в окне:") \
  M(kHelpAnyKey, "help.any-key", "any key", \
    "любая клавиша") \
  M(kHelpAnyKeyText, "help.any-key-text", "on the title poster: on to the choice of character", \
    "на заставке: перейти к выбору персонажа") \
  M(kHelpLeftRightText, "help.left-right-text", "on the choice: the hero or the friend; in play: Left and Right walk, [ and ] select the previous or next item", \
    "при выборе: тирва или подруга; в игре: Left и Right — идти, [ и ] выбирают предыдущий или следующий предмет") \
  M(kHelpUpDownText, "help.up-down-text", "in play: walk", \
    "в игре: идти") \
  M(kHelpEnterText, "help.enter-text", "on the choice: start; in play: use the selected item here", \
    "при выборе: начать; в игре: применить выбранный предмет здесь") \
  M(kHelpF5Text, "help.f5-text", "in play: reload the level and its pictures and start again", \
    "в игре: перечитать уровень и его картинки и начать заново") \
  M(kHelpF11Text, "help.f11-text", "switch between full screen and a window", \
    "переключиться между полным экраном и окном") \
  M(kHelpEscapeText, "help.escape-text", "quit (also closing the window)", \
    "выйти (как и закрыв окно)") \
  M(kHelpGamepad, "help.gamepad", "a gamepad", \
    "геймпад") \
  M(kHelpGamepadText, "help.gamepad-text", "the d-pad or the left stick are the arrows, A and Start Enter, the shoulder buttons [ and ], Back Escape", \
    "крестовина или левый стик — стрелки, A и Start — Enter, плечевые кнопки — [ и ], Back — Escape") \
  M(kHelpExitStatus, "help.exit-status", "Exit status: 0 on success; 1 when the level does not load, no window can be\nopened, --check finds errors or --explore cannot reach the end; 2 for a bad\ncommand line or headless script.\n", \
    "Код выхода: 0 при успехе; 1, если уровень не загружается, окно не открывается,\n--check находит ошибки или --explore не может дойти до конца; 2 при неверной\nкомандной строке или неверном скрипте для --headless.\n") \
  /* before play, and in play in the window */ \
  M(kRunCannotReadScript, "run.cannot-read-script", "cannot read script '{1}'", \
    "не удаётся прочитать скрипт «{1}»") \
  M(kRunCannotEnterFolder, "run.cannot-enter-folder", "cannot enter game folder '{1}'", \
    "не удаётся открыть папку игры «{1}»") \
  M(kRunNoSolution, "run.no-solution", "no solution written: the end was not reached", \
    "решение не записано: конец не достигнут") \
  M(kWindowCannotOpen, "window.cannot-open", "cannot open a window: {1}; try --headless", \
    "не удаётся открыть окно: {1}; попробуйте --headless") \
  M(kWindowNoDisplay, "window.no-display", "no display to show a window on (DISPLAY or WAYLAND_DISPLAY is not set)", \
    "нет дисплея, на котором показать окно (не задан DISPLAY или WAYLAND_DISPLAY)") \
  M(kWindowNoGamepads, "window.no-gamepads", "gamepads cannot be used: {1}", \
    "геймпады недоступны: {1}") \
  M(kWindowCannotShow, "window.cannot-show", "cannot show the frame", \
    "не удаётся показать кадр") \
  M(kWindowNoSurface, "window.no-surface", "the window has no surface to draw into", \
    "у окна нет поверхности, на которой рисовать") \
  M(kWindowNoSurfaceWhy, "window.no-surface-why", "the window has no surface to draw into: {1}", \
    "у окна нет поверхности, на которой рисовать: {1}") \
  M(kWindowCannotLeaveFull, "window.cannot-leave-full", "cannot leave full screen", \
    "не удаётся выйти из полноэкранного режима") \
  M(kWindowCannotGoFull, "window.cannot-go-full", "cannot go full screen", \
    "не удаётся перейти в полноэкранный режим") \
  M(kWindowNoClass, "window.no-class", "cannot register the window class", \
    "не удаётся зарегистрировать класс окна") \
  M(kWindowNoScreenSize, "window.no-screen-size", "cannot find the screen's size", \
    "не удаётся узнать размер экрана") \
  M(kWindowCannotCreate, "window.cannot-create", "cannot create the window (error {1})", \
    "не удаётся создать окно (ошибка {1})") \
  M(kWindowHintWatch, "window.hint-watch", "Save the level again to retry; Escape quits.", \
    "Сохраните уровень ещё раз, чтобы попробовать снова; Escape — выход.") \
  M(kWindowHintF5, "window.hint-f5", "Mend the level and press F5 to retry; Escape quits.", \
    "Исправьте уровень и нажмите F5, чтобы попробовать снова; Escape — выход.") \
  M(kWatchMissing, "watch.missing", "the folder {1} is missing; waiting for it", \
    "папки {1} нет; жду, когда она появится") \
  M(kWatchWatching, "watch.watching", "watching {1} for changes", \
    "слежу за изменениями в {1}") \
  M(kWatchChanged, "watch.changed", "{1} changed", \
    "изменено: {1}") \
  M(kWatchRemoved, "watch.removed", "{1} was removed", \
    "удалено: {1}") \
  M(kWatchFolderGone, "watch.folder-gone", "the folder {1} is gone", \
    "папка {1} пропала") \
  M(kWatchFolderBack, "watch.folder-back", "the folder {1} is back", \
    "папка {1} снова на месте") \
  M(kReloadLoaded, "reload.loaded", "the level is loaded again; play starts from the start", \
    "уровень загружен заново; игра начинается с начала") \
  M(kRecordFolder, "record.folder", "# game folder: {1}", \
    "# папка игры: {1}") \
  M(kRecordReplay, "record.replay", "# recorded by tirva --record; replay with tirva --headless --data FOLDER --script FILE", \
    "# записано tirva --record; повторить: tirva --headless --data FOLDER --script FILE") \
  /* a level that does not load */ \
  M(kLoadDidNotLoad, "load.did-not-load", "The level did not load.", \
    "Уровень не загрузился.") \
  M(kLoadDoesNotLoad, "load.does-not-load", "the level does not load", \
    "уровень не загружается") \
  M(kLoadTooLarge, "load.too-large", "the file is larger than {1} MB or cannot be read; it was not loaded", \
    "файл больше {1} МБ или не читается; он не загружен") \
  M(kLoadFolderNotEntered, "load.folder-not-entered", "the game folder cannot be entered", \
    "не удаётся открыть папку игры") \
  M(kLoadRunCheck, "load.run-check", "run \"{1} --check\" in the game folder to list every problem of the level", \
    "чтобы увидеть все ошибки уровня, выполните \"{1} --check\" в папке игры")

// Expands the list a second way: here each entry becomes the message object its first argument
// names, while app_messages.cpp passes TIRVA_MESSAGE_ADDRESS to collect pointers to those same
// objects. This has to stand before any use of a name such as kClBadZoom, and each identifier must
// be unique in the scope that includes this header. No semicolon follows because the expansion of
// each entry brings its own ending. The pointer table is constexpr, so the objects must have
// static storage for their addresses to be constant expressions.
TIRVA_APP_MESSAGES(TIRVA_MESSAGE)

// Every message of the command line and the window, and those of the start
// (app/start_messages.h), for the tests.
MessageList AppMessages();
// Like AppMessages(), hands out a pointer to a constant table plus its length, which is the
// table's size in bytes divided by the size of one pointer. The length therefore follows the list:
// an entry added to TIRVA_START_MESSAGES is counted without touching the function. The table has
// static storage, so the pointer in the result stays valid for the whole run and the caller frees
// nothing. The entries come in the order of the list. Start messages are a separate list, so a
// caller that wants every text has to walk both results.
MessageList StartMessages();
