// The keyword table, converted from UTF-8 source text to CP1251 on first use.
#include "level/keywords.h"

#include "level/loader_messages.h"
#include "platform/cp1251.h"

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
    w.tryPass = c("попытка пройти");
    // The messages that name something end in a blank; the name follows.
    auto named = [&](const Message& m) { return c(m.russian) + ' '; };
    w.errOpen = named(kLoadOpen);
    w.errMap = named(kLoadMap);
    w.errStart = c(kLoadStart.russian);
    w.errUnknown = named(kLoadUnknown);
    w.errScript = named(kLoadScript);
    w.errItem = named(kLoadItem);
    w.errItemAction = named(kLoadItemAction);
    return w;
  }();
  return k;
}

MessageList LoaderMessages() {
  static constexpr const Message* all[] = {TIRVA_LOADER_MESSAGES(TIRVA_MESSAGE_ADDRESS)};
  return {all, sizeof all / sizeof all[0]};
}
