// The keyword table, converted from UTF-8 source text to CP1251 on first use.
#include "level/keywords.h"

#include "level/loader_messages.h"
#include "platform/cp1251.h"

// Supplies the level format's words as CP1251 strings, the table of which words may begin a line
// at each place, and the comparison that goes with a place. Kw() converts the words on its first
// call and keeps them in a static that is not changed afterwards. KeywordPlaces() builds its table
// on top of that, storing pointers to those strings instead of copies, so they have to stay where
// they are. FoldsCase() reads the table, and KeywordOf() and IsKeyword() both ask it whether
// letter case counts. LoaderMessages() stands apart and lists the loader's messages.
const Keywords& Kw() {
  static const Keywords k = [] {
    auto c = [](const char* utf8) { return Utf8ToCp1251(utf8); };
    Keywords w;
    w.hero = c("тирва");
    w.friendChar = c("подруга");
    w.heroEnd = c("-тирва");
    w.friendEnd = c("-подруга");
    w.cell = c("клетка");
    w.cellEnd = c("-клетка");
    w.item = c("предмет");
    w.itemEnd = c("-предмет");
    w.map = c("карта");
    w.mapEnd = c("-карта");
    w.start = c("начало");
    w.picture = c("картинка");
    w.symbol = c("символ");
    w.animation = c("анимация");
    w.action = c("действие");
    w.actionEnd = c("-действие");
    w.acquire = c("приобрести");
    w.say = c("сказать");
    w.silence = c("молчать");
    w.lose = c("потерять");
    w.walk = c("пройти");
    w.wait = c("ждать");
    w.blush = c("покраснеть");
    w.kick = c("пнуть");
    w.jump = c("прыгнуть");
    w.change = c("изменить");
    w.changeNear = c("изменитьрядом");
    w.end = c("конец");
    // No place in KeywordPlaces() lists this one: it names an event and does not begin a line, so
    // unlike the words above it can hold a blank.
    w.tryPass = c("попытка пройти");
    // The messages that name something end in a blank; the name follows.
    auto named = [&](const Message& m) { return c(m.russian) + ' '; };
    // Taken from the Russian text directly, so choosing another language for messages does not
    // change these strings.
    w.errOpen = named(kLoadOpen);
    w.errMap = named(kLoadMap);
    // Names nothing after it, so it goes through c and gets no closing blank.
    w.errStart = c(kLoadStart.russian);
    w.errUnknown = named(kLoadUnknown);
    w.errScript = named(kLoadScript);
    w.errItem = named(kLoadItem);
    w.errItemAction = named(kLoadItemAction);
    return w;
  }();
  return k;
}

// The array is static because the returned list only points at it; as a plain local it would be
// gone when the caller read it. The count comes from the array's size, so it follows the macro's
// list by itself.
MessageList LoaderMessages() {
  static constexpr const Message* all[] = {TIRVA_LOADER_MESSAGES(TIRVA_MESSAGE_ADDRESS)};
  return {all, sizeof all / sizeof all[0]};
}

// The rows must stand in the order of the KeywordPlace enumerators, because FoldsCase() uses the
// enumerator's value as the index: kScript is 6 and so has to be the seventh row. A row moved or
// inserted out of step would give other places the wrong case rule.
const std::vector<KeywordPlaceRule>& KeywordPlaces() {
  static const std::vector<KeywordPlaceRule> places = [] {
    const Keywords& k = Kw();
    using P = KeywordPlace;
    // Each row gives place, name, case folding, words with their arguments, the blocks those words
    // open, and the closing line. Followed through: "клетка" at kTop opens kCell, there "действие"
    // opens kAction, and "-действие" closes that again. A word's arguments depend on the place:
    // "приобрести" takes none in an item block but an item in a script. The section row has no
    // closer; its end words are ordinary words of the row.
    return std::vector<KeywordPlaceRule>{
        {P::kSection, "section", true, {{&k.hero, ""}, {&k.heroEnd, ""}, {&k.friendChar, ""}, {&k.friendEnd, ""}}, {},
         nullptr},
        {P::kTop, "top", true, {{&k.cell, ""}, {&k.item, "item-name"}, {&k.map, ""}, {&k.start, "number number"}},
         {{&k.cell, P::kCell}, {&k.item, P::kItem}, {&k.map, P::kMap}}, nullptr},
        {P::kCell, "cell", true,
         {{&k.symbol, "cell-symbol"}, {&k.picture, "picture"}, {&k.animation, "number"}, {&k.action, "event text"},
          {&k.cellEnd, ""}},
         {{&k.action, P::kAction}}, &k.cellEnd},
        {P::kItem, "item", false, {{&k.picture, "picture"}, {&k.acquire, ""}, {&k.action, "text"}, {&k.itemEnd, ""}},
         {{&k.action, P::kAction}}, &k.itemEnd},
        {P::kMap, "map", false, {{&k.mapEnd, ""}}, {}, &k.mapEnd},
        {P::kAction, "action", false, {{&k.actionEnd, ""}}, {}, &k.actionEnd},
        {P::kScript, "script", true,
         {{&k.say, "text"}, {&k.silence, ""}, {&k.wait, "number"}, {&k.blush, "number"}, {&k.kick, ""}, {&k.jump, ""},
          {&k.walk, ""}, {&k.acquire, "item"}, {&k.lose, "item"}, {&k.change, "symbol"},
          {&k.changeNear, "number number symbol"}, {&k.end, ""}},
         {}, nullptr},
    };
  }();
  return places;
}

// Indexes without a search or a range check, so the place must be one of the enumerators.
bool FoldsCase(KeywordPlace place) { return KeywordPlaces()[static_cast<size_t>(place)].foldsCase; }

// The stored keywords are in small letters, so the result can be compared with them directly:
// "Клетка" becomes "клетка" at kTop, while "Картинка" at kItem stays as written and matches no
// keyword there.
std::string KeywordOf(const std::string& word, KeywordPlace place) {
  return FoldsCase(place) ? Cp1251Lower(word) : word;
}

// Only the word is folded, never the keyword, so a keyword passed with a capital letter could not
// match at a folding place. "-Клетка" closes a cell block, but "-Действие" at kAction is compared
// as written and fails.
bool IsKeyword(const std::string& word, KeywordPlace place, const std::string& keyword) {
  // CP1251 has one byte per letter and folding works byte by byte, so unequal lengths settle the
  // matter in either mode. It also keeps keyword[i] within bounds in the loop below.
  if (word.size() != keyword.size()) return false;
  if (!FoldsCase(place)) return word == keyword;
  for (size_t i = 0; i < word.size(); ++i) {
    // Both sides go through unsigned char: Cyrillic bytes lie above 0x7F and would be negative
    // where char is signed, and so never equal the folded value.
    if (Cp1251ToLower(static_cast<unsigned char>(word[i])) != static_cast<unsigned char>(keyword[i])) return false;
  }
  return true;
}
