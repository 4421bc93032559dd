// The level language's words described, and the lookups over them.
#include "level/word_descriptions.h"

#include <algorithm>

#include "platform/cp1251.h"
#include "platform/json.h"

namespace {

// The shorthands below (NO_ARGUMENTS ...) stand for two texts each, so the
// entries go through one more expansion before their texts are counted.
#define TIRVA_WORD(...) TIRVA_WORD_ENTRY(__VA_ARGS__)
#define TIRVA_WORD_ENTRY(STEM, WORD, ENGLISH, WHAT_EN, WHAT_RU, ARGS_EN, ARGS_RU, WHERE_EN, WHERE_RU, EXAMPLE) \
  {WORD,                                                                                                 \
   ENGLISH,                                                                                              \
   {"word." STEM ".what", WHAT_EN, WHAT_RU},                                                             \
   {"word." STEM ".arguments", ARGS_EN, ARGS_RU},                                                        \
   {"word." STEM ".where", WHERE_EN, WHERE_RU},                                                          \
   EXAMPLE},

#define NO_ARGUMENTS "none (further words are ignored)", "нет (остальные слова не учитываются)"
#define TOP_LEVEL "at the top level, in any letter case", "на верхнем уровне, в любом регистре"
#define IN_SCRIPT "a line of an action's script, in any letter case", \
                  "строка скрипта действия, в любом регистре"

constexpr WordDescription kWords[] = {
    TIRVA_WORD("cell", "клетка", "cell",
               "Opens a cell kind: what the map cells of one symbol look like and what happens on them. The "
               "block ends at \"-клетка\".",
               "Открывает вид клеток: как выглядят клетки карты с одним символом и что на них происходит. "
               "Блок кончается строкой \"-клетка\".",
               NO_ARGUMENTS, TOP_LEVEL, "клетка")
    TIRVA_WORD("cell-end", "-клетка", "-cell end-cell", "Closes a cell block.", "Закрывает блок клетки.",
               NO_ARGUMENTS, "inside a cell block, in any letter case", "внутри блока клетки, в любом регистре",
               "-клетка")
    TIRVA_WORD("item", "предмет", "item",
               "Opens an item: its picture on the toolbar, whether it is held from the start and what using it "
               "does. The block ends at \"-предмет\".",
               "Открывает предмет: его картинка на панели, есть ли он с самого начала и что делает его "
               "применение. Блок кончается строкой \"-предмет\".",
               "the item's name, in double quotes when it holds blanks; without a name the line is ignored",
               "имя предмета, в двойных кавычках, если в нём есть пробелы; без имени строка не учитывается",
               TOP_LEVEL, "предмет ключ")
    TIRVA_WORD("item-end", "-предмет", "-item end-item", "Closes an item block.", "Закрывает блок предмета.",
               NO_ARGUMENTS, "inside an item block, in small letters only", "внутри блока предмета, только строчными буквами",
               "-предмет")
    TIRVA_WORD("map", "карта", "map",
               "Opens the map: each line up to \"-карта\" is one row, top row first, one byte per cell, each "
               "byte a cell kind's symbol. An empty line inside it stops the load.",
               "Открывает карту: каждая строка до \"-карта\" — один ряд, сверху вниз, по байту на клетку, каждый "
               "байт — символ вида клеток. Пустая строка внутри карты останавливает загрузку.",
               NO_ARGUMENTS, TOP_LEVEL, "карта")
    TIRVA_WORD("map-end", "-карта", "-map end-map",
               "Closes the map. Written any other way it is read as a row of the map.",
               "Закрывает карту. Написанная иначе, строка читается как ряд карты.", NO_ARGUMENTS,
               "inside the map, in small letters only", "внутри карты, только строчными буквами", "-карта")
    TIRVA_WORD("start", "начало", "start",
               "Where the character starts: a column and a row of the map, counted from 0. Of two such lines the "
               "later counts.",
               "Где начинает персонаж: столбец и строка карты, считая от 0. Из двух таких строк действует "
               "последняя.",
               "the column, then the row (numbers)", "столбец, затем строка (числа)", TOP_LEVEL, "начало 1 1")
    TIRVA_WORD("picture", "картинка", "picture image frame",
               "In a cell block: adds a frame of the cell's picture (a Windows bitmap, 128 x 96); several lines "
               "animate it. In an item block: the item's picture on the toolbar.",
               "В блоке клетки: добавляет кадр картинки клетки (точечный рисунок Windows, 128 x 96); несколько "
               "строк дают анимацию. В блоке предмета: картинка предмета на панели.",
               "the picture's path from the game folder, with backslashes: .\\images\\NAME.bmp",
               "путь к картинке от папки игры, с обратными косыми чертами: .\\images\\NAME.bmp",
               "in a cell block (any letter case) or an item block (small letters only)",
               "в блоке клетки (в любом регистре) или в блоке предмета (только строчными)",
               "картинка .\\images\\grass.bmp")
    TIRVA_WORD("symbol", "символ", "symbol char",
               "The map byte that stands for this cell kind in the map's rows.",
               "Байт карты, которым этот вид клеток обозначается в рядах карты.",
               "one character (only its first byte counts)", "один знак (действует только первый байт)",
               "in a cell block, in any letter case", "в блоке клетки, в любом регистре", "символ X")
    TIRVA_WORD("animation", "анимация", "animation period",
               "How many ticks (of 50 ms) each frame of the cell is shown.",
               "Сколько тактов (по 50 мс) показывается каждый кадр клетки.",
               "a number of ticks; 1 without one", "число тактов; без него 1", "in a cell block, in any letter case",
               "в блоке клетки, в любом регистре", "анимация 4")
    TIRVA_WORD("action", "действие", "action on",
               "Opens an action: the script lines up to \"-действие\", run one by one when its trigger happens. "
               "In a cell block the trigger is an item used on the cell or \"попытка пройти\"; in an item block "
               "the action runs when the item is used.",
               "Открывает действие: строки скрипта до \"-действие\", которые выполняются по одной, когда "
               "случается его условие. В блоке клетки условие — предмет, применённый на клетке, или \"попытка "
               "пройти\"; в блоке предмета действие выполняется, когда предмет применяют.",
               "in a cell block: the trigger, then the toolbar's caption; in an item block: the caption; words "
               "with blanks in double quotes",
               "в блоке клетки: условие, затем подпись на панели; в блоке предмета: подпись; слова с пробелами "
               "в двойных кавычках",
               "in a cell block (any letter case) or an item block (small letters only)",
               "в блоке клетки (в любом регистре) или в блоке предмета (только строчными)",
               "действие ключ Отпереть")
    TIRVA_WORD("action-end", "-действие", "-action end-action",
               "Closes an action. Written any other way it stays a line of the script.",
               "Закрывает действие. Написанная иначе, строка остаётся строкой скрипта.", NO_ARGUMENTS,
               "inside an action, in small letters only", "внутри действия, только строчными буквами", "-действие")
    TIRVA_WORD("acquire", "приобрести", "acquire get take",
               "In a script: puts the item into the inventory and selects it. In an item block: the item is held "
               "from the start.",
               "В скрипте: кладёт предмет в инвентарь и выбирает его. В блоке предмета: предмет есть с самого "
               "начала.",
               "in a script the item's name; in an item block none", "в скрипте имя предмета; в блоке предмета нет",
               "a line of an action's script, or in an item block (small letters only)",
               "строка скрипта действия или строка блока предмета (только строчными)", "приобрести ключ")
    TIRVA_WORD("say", "сказать", "say speak", "Shows the text in the character's speech bubble.",
               "Показывает текст в облачке речи персонажа.", "the text, in double quotes when it holds blanks",
               "текст, в двойных кавычках, если в нём есть пробелы", IN_SCRIPT, "сказать \"Здесь заперто.\"")
    TIRVA_WORD("silence", "молчать", "silence quiet hush", "Hides the speech bubble.", "Убирает облачко речи.",
               NO_ARGUMENTS, IN_SCRIPT, "молчать")
    TIRVA_WORD("lose", "потерять", "lose drop remove", "Takes the item out of the inventory.",
               "Убирает предмет из инвентаря.", "the item's name", "имя предмета", IN_SCRIPT, "потерять ключ")
    TIRVA_WORD("walk", "пройти", "walk go step move",
               "The character walks one cell the way it faces, through anything, without a \"попытка пройти\".",
               "Персонаж проходит одну клетку туда, куда смотрит, сквозь что угодно, без \"попытка пройти\".",
               NO_ARGUMENTS, IN_SCRIPT, "пройти")
    TIRVA_WORD("wait", "ждать", "wait pause", "Waits before the next line of the script.",
               "Ждёт перед следующей строкой скрипта.", "a number of ticks (of 50 ms); 15 without one",
               "число тактов (по 50 мс); без него 15", IN_SCRIPT, "ждать 20")
    TIRVA_WORD("blush", "покраснеть", "blush", "The character blushes for a while.", "Персонаж краснеет на время.",
               "a number of ticks (of 50 ms); 15 without one", "число тактов (по 50 мс); без него 15", IN_SCRIPT,
               "покраснеть 10")
    TIRVA_WORD("kick", "пнуть", "kick", "The character kicks (5 ticks).", "Персонаж пинает (5 тактов).", NO_ARGUMENTS,
               IN_SCRIPT, "пнуть")
    TIRVA_WORD("jump", "прыгнуть", "jump", "The character jumps (5 ticks).", "Персонаж прыгает (5 тактов).",
               NO_ARGUMENTS, IN_SCRIPT, "прыгнуть")
    TIRVA_WORD("change", "изменить", "change set",
               "Writes a map byte into the character's own cell: the cell becomes that kind.",
               "Записывает байт карты в клетку, где стоит персонаж: клетка становится этого вида.",
               "the map byte, a cell kind's symbol", "байт карты, символ вида клеток", IN_SCRIPT, "изменить .")
    TIRVA_WORD("change-near", "изменитьрядом", "changenear change-near setnear",
               "Writes a map byte into the cell at an offset from the character: that cell becomes that kind.",
               "Записывает байт карты в клетку со сдвигом от персонажа: та клетка становится этого вида.",
               "the column offset, the row offset (numbers) and the map byte",
               "сдвиг по столбцу, сдвиг по строке (числа) и байт карты", IN_SCRIPT, "изменитьрядом 1 0 .")
    TIRVA_WORD("end", "конец", "end finish", "Ends the game: the end screen shows.",
               "Заканчивает игру: показывается последний экран.", NO_ARGUMENTS, IN_SCRIPT, "конец")
    TIRVA_WORD("try-walk", "попытка пройти", "try-walk step-on enter",
               "The trigger of a cell's action that runs when the character tries to walk onto that cell.",
               "Условие действия клетки, которое выполняется, когда персонаж пытается зайти на эту клетку.",
               "none: it is the trigger after \"действие\", in double quotes",
               "нет: это условие после \"действие\", в двойных кавычках", "in a cell block, after \"действие\"",
               "в блоке клетки, после \"действие\"", "действие \"попытка пройти\"")
    TIRVA_WORD("hero", "тирва", "hero",
               "Opens the hero's section: the lines up to \"-тирва\" count only when the hero was chosen.",
               "Открывает раздел тирвы: строки до \"-тирва\" действуют, только если выбрана тирва.", NO_ARGUMENTS,
               "anywhere but inside the map, in any letter case", "где угодно, кроме карты, в любом регистре", "тирва")
    TIRVA_WORD("friend", "подруга", "friend",
               "Opens the friend's section: the lines up to \"-подруга\" count only when the friend was chosen.",
               "Открывает раздел подруги: строки до \"-подруга\" действуют, только если выбрана подруга.",
               NO_ARGUMENTS, "anywhere but inside the map, in any letter case", "где угодно, кроме карты, в любом регистре",
               "подруга")
    TIRVA_WORD("hero-end", "-тирва", "-hero end-hero", "Closes a character section, whichever is open.",
               "Закрывает раздел персонажа, какой бы ни был открыт.", NO_ARGUMENTS,
               "anywhere but inside the map, in any letter case", "где угодно, кроме карты, в любом регистре", "-тирва")
    TIRVA_WORD("friend-end", "-подруга", "-friend end-friend", "Closes a character section, whichever is open.",
               "Закрывает раздел персонажа, какой бы ни был открыт.", NO_ARGUMENTS,
               "anywhere but inside the map, in any letter case", "где угодно, кроме карты, в любом регистре",
               "-подруга")
};

#undef TIRVA_WORD
#undef TIRVA_WORD_ENTRY
#undef NO_ARGUMENTS
#undef TOP_LEVEL
#undef IN_SCRIPT

constexpr bool AllComplete() {
  for (const WordDescription& d : kWords) {
    if (!d.word[0] || !d.english[0] || !d.example[0]) return false;
    for (const Message& m : {d.what, d.arguments, d.where})
      if (!message_rules::Complete(m) || message_rules::Places(m.english) != 0) return false;
  }
  return true;
}
static_assert(AllComplete(), "every word needs its English words, an example, and each text in English and Russian");

// Lower-case CP1251 of a UTF-8 word, for comparing in any letter case.
std::string Folded(std::string_view utf8) { return Cp1251Lower(Utf8ToCp1251(std::string(utf8))); }

bool HasEnglish(const WordDescription& d, const std::string& folded) {
  std::string_view words = d.english;
  while (!words.empty()) {
    const size_t blank = words.find(' ');
    if (Cp1251Lower(std::string(words.substr(0, blank))) == folded) return true;
    if (blank == std::string_view::npos) break;
    words.remove_prefix(blank + 1);
  }
  return false;
}

int Distance(const std::string& a, const std::string& b) {
  std::vector<int> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = static_cast<int>(j);
  for (size_t i = 1; i <= a.size(); ++i) {
    int diagonal = row[0];
    row[0] = static_cast<int>(i);
    for (size_t j = 1; j <= b.size(); ++j) {
      const int above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

void AppendJson(std::string& out, std::string_view s) { out += JsonUtf8String(std::string(s)); }

}  // namespace

const WordDescription* WordDescriptionsBegin() { return std::begin(kWords); }
const WordDescription* WordDescriptionsEnd() { return std::end(kWords); }

const WordDescription* DescribeWord(std::string_view utf8) {
  const std::string folded = Folded(utf8);
  if (folded.empty()) return nullptr;
  for (const WordDescription& d : kWords)
    if (Folded(d.word) == folded) return &d;
  for (const WordDescription& d : kWords)
    if (HasEnglish(d, folded)) return &d;
  return nullptr;
}

std::string LevelWordForEnglish(std::string_view english) {
  const std::string folded = Folded(english);
  for (const WordDescription& d : kWords)
    if (HasEnglish(d, folded)) return d.word;
  return {};
}

std::vector<std::string> NearestWords(std::string_view utf8, size_t count) {
  const std::string folded = Folded(utf8);
  if (folded.empty()) return {};
  const int most = std::max<int>(2, static_cast<int>((folded.size() + 2) / 3));
  std::vector<std::pair<int, const char*>> near;
  for (const WordDescription& d : kWords) {
    int best = Distance(folded, Folded(d.word));
    std::string_view words = d.english;
    while (!words.empty()) {
      const size_t blank = words.find(' ');
      best = std::min(best, Distance(folded, Folded(words.substr(0, blank))));
      if (blank == std::string_view::npos) break;
      words.remove_prefix(blank + 1);
    }
    if (best <= most) near.push_back({best, d.word});
  }
  std::stable_sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> out;
  for (size_t i = 0; i < near.size() && out.size() < count; ++i) out.push_back(near[i].second);
  return out;
}

std::string ExplainText(const WordDescription& d, Language language) {
  std::string out = std::string(d.word) + " (" + d.english + ")\n";
  out += std::string("  ") + Text(d.what, language) + "\n";
  out += "  " + Fill(kExplainArguments, language, {Text(d.arguments, language)}) + "\n";
  out += "  " + Fill(kExplainWhere, language, {Text(d.where, language)}) + "\n";
  out += "  " + Fill(kExplainExample, language, {d.example}) + "\n";
  return out;
}

std::string WordDescriptionsJson(Language language) {
  std::string out = "[";
  for (const WordDescription& d : kWords) {
    if (out.size() > 1) out += ',';
    out += "{\"word\":";
    AppendJson(out, d.word);
    out += ",\"english\":";
    AppendJson(out, d.english);
    out += ",\"what\":";
    AppendJson(out, Text(d.what, language));
    out += ",\"arguments\":";
    AppendJson(out, Text(d.arguments, language));
    out += ",\"where\":";
    AppendJson(out, Text(d.where, language));
    out += ",\"example\":";
    AppendJson(out, d.example);
    out += '}';
  }
  out += ']';
  return out;
}

MessageList WordMessages() {
  static constexpr const Message* all[] = {TIRVA_WORD_MESSAGES(TIRVA_MESSAGE_ADDRESS)};
  return {all, sizeof all / sizeof all[0]};
}
