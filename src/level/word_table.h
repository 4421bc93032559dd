// The words of the level language, one entry each: its stem (for the keys
// of its texts), the word as a level writes it (UTF-8), the English words
// an author may type for it, what it does, its arguments and where it may
// stand (each in English and Russian), and an example. One list, expanded
// where each part is needed: the English words alone for the checker
// (level_words.cpp), the whole description for --explain and the studio
// (word_descriptions.cpp), so a module that does not describe words does
// not carry their descriptions.
//
// W(STEM, WORD, ENGLISH, WHAT_EN, WHAT_RU, ARGS_EN, ARGS_RU, WHERE_EN, WHERE_RU, EXAMPLE);
// the shorthands below stand for two texts each, so W must be a variadic
// macro that hands its arguments on (they are counted once expanded).
#pragma once

// Keeps the vocabulary as preprocessor text, so including it creates no data: that happens where
// TIRVA_LEVEL_WORDS is expanded with a macro of the includer's. That macro is applied to one entry
// after another, and it decides which parts to keep and what separates them. The shorthands each
// fill an English and Russian pair of slots, so that entries with the same arguments or the same
// place share one wording. Position alone tells the slots apart: with TIRVA_NO_ARGUMENTS and
// TIRVA_TOP_LEVEL swapped an entry would still compile, but each text would appear under the
// other's label.
#define TIRVA_NO_ARGUMENTS "none (further words are ignored)", "нет (остальные слова не учитываются)"
// Fills WHERE_EN and WHERE_RU, so the English text comes first and exactly one comma stands
// between the two literals. Another comma outside the quotes would shift the slots after it. The
// wording is shared by "клетка", "предмет", "карта" and "начало", and has to stay true of all four
// when it is changed.
#define TIRVA_TOP_LEVEL "at the top level, in any letter case", "на верхнем уровне, в любом регистре"
// For commands whose one place is a script. "приобрести" spells out its own place instead, because
// it may also stand in an item block, where only small letters count.
#define TIRVA_IN_SCRIPT "a line of an action's script, in any letter case", \
                  "строка скрипта действия, в любом регистре"

// An entry must come to ten arguments once its shorthands are expanded: "пройти" is written with
// eight, and its two shorthands add one each. Stems must differ, as the message keys are built
// from them. English words are split at single blanks, so one of several parts needs a hyphen, as
// in "step-on". Entry order shows outside: it is the order of the JSON and settles ties between
// near words. Literals split over lines join without a blank, so each piece carries its own. A //
// comment inside the list would swallow the rest through the trailing backslashes.
#define TIRVA_LEVEL_WORDS(W) \
    W("cell", "клетка", "cell", \
               "Opens a cell kind: what the map cells of one symbol look like and what happens on them. The " \
               "block ends at \"-клетка\".", \
               "Открывает вид клеток: как выглядят клетки карты с одним символом и что на них происходит. " \
               "Блок кончается строкой \"-клетка\".", \
               TIRVA_NO_ARGUMENTS, TIRVA_TOP_LEVEL, "клетка") \
    W("cell-end", "-клетка", "-cell end-cell", "Closes a cell block.", "Закрывает блок клетки.", \
               TIRVA_NO_ARGUMENTS, "inside a cell block, in any letter case", "внутри блока клетки, в любом регистре", \
               "-клетка") \
    W("item", "предмет", "item", \
               "Opens an item: its picture on the toolbar, whether it is held from the start and what using it " \
               "does. The block ends at \"-предмет\".", \
               "Открывает предмет: его картинка на панели, есть ли он с самого начала и что делает его " \
               "применение. Блок кончается строкой \"-предмет\".", \
               "the item's name, in double quotes when it holds blanks; without a name the line is ignored", \
               "имя предмета, в двойных кавычках, если в нём есть пробелы; без имени строка не учитывается", \
               TIRVA_TOP_LEVEL, "предмет ключ") \
    W("item-end", "-предмет", "-item end-item", "Closes an item block.", "Закрывает блок предмета.", \
               TIRVA_NO_ARGUMENTS, "inside an item block, in small letters only", "внутри блока предмета, только строчными буквами", \
               "-предмет") \
    W("map", "карта", "map", \
               "Opens the map: each line up to \"-карта\" is one row, top row first, one byte per cell, each " \
               "byte a cell kind's symbol. An empty line inside it stops the load.", \
               "Открывает карту: каждая строка до \"-карта\" — один ряд, сверху вниз, по байту на клетку, каждый " \
               "байт — символ вида клеток. Пустая строка внутри карты останавливает загрузку.", \
               TIRVA_NO_ARGUMENTS, TIRVA_TOP_LEVEL, "карта") \
    W("map-end", "-карта", "-map end-map", \
               "Closes the map. Written any other way it is read as a row of the map.", \
               "Закрывает карту. Написанная иначе, строка читается как ряд карты.", TIRVA_NO_ARGUMENTS, \
               "inside the map, in small letters only", "внутри карты, только строчными буквами", "-карта") \
    W("start", "начало", "start", \
               "Where the character starts: a column and a row of the map, counted from 0. Of two such lines the " \
               "later counts.", \
               "Где начинает персонаж: столбец и строка карты, считая от 0. Из двух таких строк действует " \
               "последняя.", \
               "the column, then the row (numbers)", "столбец, затем строка (числа)", TIRVA_TOP_LEVEL, "начало 1 1") \
    W("picture", "картинка", "picture image frame", \
               "In a cell block: adds a frame of the cell's picture (a Windows bitmap, 128 x 96); several lines " \
               "animate it. In an item block: the item's picture on the toolbar.", \
               "В блоке клетки: добавляет кадр картинки клетки (точечный рисунок Windows, 128 x 96); несколько " \
               "строк дают анимацию. В блоке предмета: картинка предмета на панели.", \
               "the picture's path from the game folder, with backslashes: .\\images\\NAME.bmp", \
               "путь к картинке от папки игры, с обратными косыми чертами: .\\images\\NAME.bmp", \
               "in a cell block (any letter case) or an item block (small letters only)", \
               "в блоке клетки (в любом регистре) или в блоке предмета (только строчными)", \
               "картинка .\\images\\grass.bmp") \
    W("symbol", "символ", "symbol char", \
               "The map byte that stands for this cell kind in the map's rows.", \
               "Байт карты, которым этот вид клеток обозначается в рядах карты.", \
               "one character (only its first byte counts)", "один знак (действует только первый байт)", \
               "in a cell block, in any letter case", "в блоке клетки, в любом регистре", "символ X") \
    W("animation", "анимация", "animation period", \
               "How many ticks (of 50 ms) each frame of the cell is shown.", \
               "Сколько тактов (по 50 мс) показывается каждый кадр клетки.", \
               "a number of ticks; 1 without one", "число тактов; без него 1", "in a cell block, in any letter case", \
               "в блоке клетки, в любом регистре", "анимация 4") \
    W("action", "действие", "action on", \
               "Opens an action: the script lines up to \"-действие\", run one by one when its trigger happens. " \
               "In a cell block the trigger is an item used on the cell or \"попытка пройти\"; in an item block " \
               "the action runs when the item is used.", \
               "Открывает действие: строки скрипта до \"-действие\", которые выполняются по одной, когда " \
               "случается его условие. В блоке клетки условие — предмет, применённый на клетке, или \"попытка " \
               "пройти\"; в блоке предмета действие выполняется, когда предмет применяют.", \
               "in a cell block: the trigger, then the toolbar's caption; in an item block: the caption; words " \
               "with blanks in double quotes", \
               "в блоке клетки: условие, затем подпись на панели; в блоке предмета: подпись; слова с пробелами " \
               "в двойных кавычках", \
               "in a cell block (any letter case) or an item block (small letters only)", \
               "в блоке клетки (в любом регистре) или в блоке предмета (только строчными)", \
               "действие ключ Отпереть") \
    W("action-end", "-действие", "-action end-action", \
               "Closes an action. Written any other way it stays a line of the script.", \
               "Закрывает действие. Написанная иначе, строка остаётся строкой скрипта.", TIRVA_NO_ARGUMENTS, \
               "inside an action, in small letters only", "внутри действия, только строчными буквами", "-действие") \
    W("acquire", "приобрести", "acquire get take", \
               "In a script: puts the item into the inventory and selects it. In an item block: the item is held " \
               "from the start.", \
               "В скрипте: кладёт предмет в инвентарь и выбирает его. В блоке предмета: предмет есть с самого " \
               "начала.", \
               "in a script the item's name; in an item block none", "в скрипте имя предмета; в блоке предмета нет", \
               "a line of an action's script, or in an item block (small letters only)", \
               "строка скрипта действия или строка блока предмета (только строчными)", "приобрести ключ") \
    W("say", "сказать", "say speak", "Shows the text in the character's speech bubble.", \
               "Показывает текст в облачке речи персонажа.", "the text, in double quotes when it holds blanks", \
               "текст, в двойных кавычках, если в нём есть пробелы", TIRVA_IN_SCRIPT, "сказать \"Здесь заперто.\"") \
    W("silence", "молчать", "silence quiet hush", "Hides the speech bubble.", "Убирает облачко речи.", \
               TIRVA_NO_ARGUMENTS, TIRVA_IN_SCRIPT, "молчать") \
    W("lose", "потерять", "lose drop remove", "Takes the item out of the inventory.", \
               "Убирает предмет из инвентаря.", "the item's name", "имя предмета", TIRVA_IN_SCRIPT, "потерять ключ") \
    W("walk", "пройти", "walk go step move", \
               "The character walks one cell the way it faces, through anything, without a \"попытка пройти\".", \
               "Персонаж проходит одну клетку туда, куда смотрит, сквозь что угодно, без \"попытка пройти\".", \
               TIRVA_NO_ARGUMENTS, TIRVA_IN_SCRIPT, "пройти") \
    W("wait", "ждать", "wait pause", "Waits before the next line of the script.", \
               "Ждёт перед следующей строкой скрипта.", "a number of ticks (of 50 ms); 15 without one", \
               "число тактов (по 50 мс); без него 15", TIRVA_IN_SCRIPT, "ждать 20") \
    W("blush", "покраснеть", "blush", "The character blushes for a while.", "Персонаж краснеет на время.", \
               "a number of ticks (of 50 ms); 15 without one", "число тактов (по 50 мс); без него 15", TIRVA_IN_SCRIPT, \
               "покраснеть 10") \
    W("kick", "пнуть", "kick", "The character kicks (5 ticks).", "Персонаж пинает (5 тактов).", TIRVA_NO_ARGUMENTS, \
               TIRVA_IN_SCRIPT, "пнуть") \
    W("jump", "прыгнуть", "jump", "The character jumps (5 ticks).", "Персонаж прыгает (5 тактов).", \
               TIRVA_NO_ARGUMENTS, TIRVA_IN_SCRIPT, "прыгнуть") \
    W("change", "изменить", "change set", \
               "Writes a map byte into the character's own cell: the cell becomes that kind.", \
               "Записывает байт карты в клетку, где стоит персонаж: клетка становится этого вида.", \
               "the map byte, a cell kind's symbol", "байт карты, символ вида клеток", TIRVA_IN_SCRIPT, "изменить .") \
    W("change-near", "изменитьрядом", "changenear change-near setnear", \
               "Writes a map byte into the cell at an offset from the character: that cell becomes that kind.", \
               "Записывает байт карты в клетку со сдвигом от персонажа: та клетка становится этого вида.", \
               "the column offset, the row offset (numbers) and the map byte", \
               "сдвиг по столбцу, сдвиг по строке (числа) и байт карты", TIRVA_IN_SCRIPT, "изменитьрядом 1 0 .") \
    W("end", "конец", "end finish", "Ends the game: the end screen shows.", \
               "Заканчивает игру: показывается последний экран.", TIRVA_NO_ARGUMENTS, TIRVA_IN_SCRIPT, "конец") \
    W("try-walk", "попытка пройти", "try-walk step-on enter", \
               "The trigger of a cell's action that runs when the character tries to walk onto that cell.", \
               "Условие действия клетки, которое выполняется, когда персонаж пытается зайти на эту клетку.", \
               "none: it is the trigger after \"действие\", in double quotes", \
               "нет: это условие после \"действие\", в двойных кавычках", "in a cell block, after \"действие\"", \
               "в блоке клетки, после \"действие\"", "действие \"попытка пройти\"") \
    W("hero", "тирва", "hero", \
               "Opens the hero's section: the lines up to \"-тирва\" count only when the hero was chosen.", \
               "Открывает раздел тирвы: строки до \"-тирва\" действуют, только если выбрана тирва.", TIRVA_NO_ARGUMENTS, \
               "anywhere but inside the map, in any letter case", "где угодно, кроме карты, в любом регистре", "тирва") \
    W("friend", "подруга", "friend", \
               "Opens the friend's section: the lines up to \"-подруга\" count only when the friend was chosen.", \
               "Открывает раздел подруги: строки до \"-подруга\" действуют, только если выбрана подруга.", \
               TIRVA_NO_ARGUMENTS, "anywhere but inside the map, in any letter case", "где угодно, кроме карты, в любом регистре", \
               "подруга") \
    W("hero-end", "-тирва", "-hero end-hero", "Closes a character section, whichever is open.", \
               "Закрывает раздел персонажа, какой бы ни был открыт.", TIRVA_NO_ARGUMENTS, \
               "anywhere but inside the map, in any letter case", "где угодно, кроме карты, в любом регистре", "-тирва") \
    W("friend-end", "-подруга", "-friend end-friend", "Closes a character section, whichever is open.", \
               "Закрывает раздел персонажа, какой бы ни был открыт.", TIRVA_NO_ARGUMENTS, \
               "anywhere but inside the map, in any letter case", "где угодно, кроме карты, в любом регистре", \
               "-подруга")
