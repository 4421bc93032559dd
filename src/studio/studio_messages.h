// What the studio's pages say, in English and Russian (see
// level/messages.h); the studio asks its module for them with the player
// page's (tirva_studio_messages).
#pragma once

#include <cstddef>
#include <string>

#include "level/messages.h"

// The studio's texts are only ever sent to its pages (as JSON), so the
// module keeps their Russian packed: each letter А..я (U+0410..U+044F), two
// bytes in UTF-8, as the one byte 0x80 + (letter - U+0410). Such a byte
// never starts a UTF-8 character, so everything else stays as it is and the
// text unpacks without doubt (UnpackStudioText).
struct StudioText {
  // The dotted name that stands for the text outside C++, such as "studio.bar"; being a string, it
  // can hold dots and dashes that the C++ constant's name cannot. The compile-time check looks at
  // one entry at a time, so two entries with the same key are not told apart there, while two
  // entries with the same constant name are a redefinition and do not compile. Whoever adds an
  // entry has to pick a key that is still free. It points to a string literal, which lives as long
  // as the program and is not to be freed.
  const char* key;
  // Ordinary UTF-8, stored just as it is written in the list, so it needs no unpacking. Its curly
  // quotes, dashes and ellipses are several bytes each. Passing it through UnpackStudioText is
  // unnecessary: the packing is a property of the Russian field alone.
  const char* english;
  // Zero-terminated, but not valid UTF-8: it has to go through UnpackStudioText before anything
  // that expects UTF-8 sees it. "Новая" takes ten bytes in UTF-8 and is held here as 8D AE A2 A0
  // BF and a zero. The pointer leads into the array of the matching NAME##Packed constant, which
  // has static storage, so the text outlives every use and is not owned by this struct. A
  // StudioText made by hand must keep to the same form, since the type itself cannot tell packed
  // text from plain.
  const char* packedRussian;
};

namespace studio_text {
// Tells whether the two bytes at p are a letter that gets packed into one. PackedSize and Pack
// both ask this function, and that is what keeps the size counted and the bytes written in step: a
// change to the range here reaches both at once, but must also be matched by UnpackStudioText. It
// assumes that string literals are encoded as UTF-8; in another encoding the byte values below
// would mean other letters. Being constexpr, it runs while the compiler builds the constants.
constexpr bool IsPackedLetter(const char* p) {
  // Where plain char is signed, the byte 0xD0 reads as -48 and would not equal 0xD0, which is 208;
  // no letter would then be recognised and the texts would stay unpacked. The cast gives the
  // byte's value from 0 to 255 on every platform.
  const unsigned char a = static_cast<unsigned char>(p[0]);
  // At the terminating zero there may be no byte after it, so p[1] is read only when p[0] is not
  // zero. In constant evaluation a read past the end of a literal is a compile error. When p[0] is
  // not zero, p[1] exists and is at worst the terminator, and a zero there matches neither range
  // below. The loops that call this stop at the zero themselves; the test lets the function accept
  // any position in a text, its end included.
  const unsigned char b = a ? static_cast<unsigned char>(p[1]) : 0;
  // The 64 letters lie under two lead bytes in UTF-8, hence two ranges: D0 90 to D0 BF are А to п,
  // 48 letters, and D1 80 to D1 8F are р to я, the other 16. Ё (D0 81) and ё (D1 91) share the
  // lead bytes but lie outside А..я, so they are refused here and keep their two bytes. Testing
  // the lead byte alone would take them in, and they have no place among the 64 packed values.
  return (a == 0xD0 && b >= 0x90 && b <= 0xBF) || (a == 0xD1 && b >= 0x80 && b <= 0x8F);
}
// The packed size of a text, its terminating zero included.
constexpr size_t PackedSize(const char* utf8) {
  // Starts at one for the terminating zero, which the loop does not reach. An empty text therefore
  // gives 1 and not 0, so Packed always gets an array of at least one element when its size comes
  // from here; an array of length zero is not allowed in standard C++.
  size_t n = 1;
  // Each turn stands for one byte of output, so n grows by one whether p moved over a two-byte
  // letter or over a single other byte. A character that is not packed takes as many turns as it
  // has bytes. "свёрнутый код" has 11 packed letters, one space and ё with two bytes: 14 turns,
  // and with the zero 15, against 26 in UTF-8. The branches must stay the same as in Pack, which
  // writes exactly one byte for each of these turns.
  for (const char* p = utf8; *p; ++n) p += IsPackedLetter(p) ? 2 : 1;
  // The result counts the terminator, unlike strlen: "Проект" gives 7 and not 6. It is used as a
  // template argument, so it has to be known at compile time; the function must stay constexpr and
  // its argument must be a literal or another constant.
  return n;
}
// The array is wrapped in a struct because a function cannot return a bare array, and Pack has to
// hand its result back by value. The length is part of the type, so texts of different packed
// sizes have different types; StudioText gets past that by keeping just a pointer to the first
// character, which is the same type for all of them.
template <size_t N>
struct Packed {
  // The braces set every byte to zero. Pack relies on this for the terminator, since it writes the
  // text's own bytes and no zero after them. They also give the array a value from the start,
  // which constant evaluation needs: before C++20 a constexpr function may not declare a variable
  // that is left uninitialised. Without them Pack's local variable would break that rule.
  char text[N]{};
};
// N cannot be deduced from the pointer, so the caller names it, and it has to be PackedSize of the
// very same text. With a larger N the rest of the array stays zero and the text still reads
// correctly. With N one too small every byte fits but no zero is left at the end, and the compiler
// does not object; with N smaller still the write runs past the array, which is a compile error in
// constant evaluation. TIRVA_STUDIO_TEXT passes the same literal to both, which keeps the two
// matched.
template <size_t N>
constexpr Packed<N> Pack(const char* utf8) {
  // Begins as N zero bytes. The loop fills the first N - 1 of them when N comes from PackedSize,
  // and the last is the terminator that was there from the beginning.
  Packed<N> out;
  // The place of the next output byte. It moves by one for each step while p moves by one or two,
  // so it falls behind p as letters are packed: after the six letters of "Проект" p is 12 bytes on
  // and i is 6. At the end i equals N - 1 if N was counted by PackedSize.
  size_t i = 0;
  // The loop header has no step of its own, because how far p moves depends on the branch taken;
  // each branch must advance p, or the compile-time evaluation would not end. For an empty text
  // the body does not run and the result is the single zero byte.
  for (const char* p = utf8; *p;) {
    // The test may be made at any byte, also in the middle of a longer character that is being
    // copied. Continuation bytes of UTF-8 are 0x80 to 0xBF and so cannot be mistaken for the lead
    // bytes 0xD0 and 0xD1; a match therefore starts at a real character. The ellipsis E2 80 A6,
    // for instance, fails the test three times and is copied whole.
    if (IsPackedLetter(p)) {
      // Decodes a two-byte UTF-8 character: the low five bits of the first byte are the upper part
      // of the code point and the low six bits of the second are the rest. For П, bytes D0 9F,
      // that is (0x10 << 6) | 0x1F = 0x41F; for р, bytes D1 80, it is (0x11 << 6) | 0 = 0x440.
      // Working on the code point joins the two lead-byte ranges into one unbroken run from 0x410
      // to 0x44F. The casts keep a signed char from spreading its sign bit into the result.
      const unsigned letter = ((static_cast<unsigned char>(p[0]) & 0x1Fu) << 6) | (static_cast<unsigned char>(p[1]) & 0x3Fu);
      // П, 0x41F, becomes 0x8F; the ends of the range, А and я, become 0x80 and 0xBF. The value is
      // never zero, so it cannot end the text early, and it stays among UTF-8's continuation
      // bytes, which is what lets the unpacker recognise it. Letters outside the range would break
      // this: ё, 0x451, would give 0xC1, and Ё, 0x401, would give 0x71, the letter q. Where char
      // is signed the stored value is negative, so whoever reads it must cast to unsigned char
      // before doing the sum backwards.
      out.text[i++] = static_cast<char>(0x80 + (letter - 0x410));
      // Both bytes of the letter are now spent. Moving by one would leave the second byte to be
      // copied as an ordinary one, and it would look like another packed letter: the 9F left over
      // from П would unpack as Я. It would also write more bytes than PackedSize counted.
      p += 2;
    } else {
      // Copies one byte as it is: ASCII, and so the {1} places and file names, and one byte at a
      // time of characters such as «, …, — and ё. Their bytes stay together and in order, lead
      // byte first, and the unpacker depends on that: it has to take a lead byte with all its
      // continuation bytes before it looks for packed letters again. In "«{1}»" the first
      // character is C2 AB; an AB taken by itself would come out as the letter л.
      out.text[i++] = *p++;
    }
  }
  // Returned by value, so the result has to be kept in a named constant before a pointer into it
  // is taken. The macro below does this with NAME##Packed; taking .text of the temporary directly
  // would leave StudioText with a pointer to an array that no longer exists, and a constexpr
  // StudioText could not be initialised with it.
  return out;
}
}  // namespace studio_text

// Declares one of the studio's texts; the same check as every message's:
// both texts there, with the same {N} places.
#define TIRVA_STUDIO_TEXT(NAME, KEY, ENGLISH, RUSSIAN)                                                 \
  static_assert(::message_rules::Complete(Message{KEY, ENGLISH, RUSSIAN}),                             \
                "message \"" KEY "\" needs its English and Russian text with the same {N} places");   \
  inline constexpr auto NAME##Packed = ::studio_text::Pack<::studio_text::PackedSize(RUSSIAN)>(RUSSIAN); \
  inline constexpr StudioText NAME{KEY, ENGLISH, NAME##Packed.text};
// A second operation for the same list: given to TIRVA_STUDIO_MESSAGES it yields the address of
// each constant followed by a comma, in the order of the list, which fits between the braces of an
// array of const StudioText*. The comma after the last one is allowed there. It takes all four
// arguments though it uses one, because the list passes four to whatever M is. The constants must
// already be declared where it is expanded, so TIRVA_STUDIO_TEXT has to be applied first, as the
// end of this header does.
#define TIRVA_STUDIO_TEXT_ADDRESS(NAME, KEY, ENGLISH, RUSSIAN) &NAME,

#define TIRVA_STUDIO_MESSAGES(M)                                                                                   \
  M(kStudioProjectBar, "studio.bar", "Project", "Проект")                                                        \
  M(kStudioProjects, "studio.projects", "Projects…", "Проекты…")                                                 \
  M(kStudioNew, "studio.new", "New", "Новая")                                                                    \
  M(kStudioNewTemplate, "studio.new-template", "New from template", "Новая по шаблону")                          \
  M(kStudioNewDemo, "studio.new-demo", "Copy of the demo", "Копия демо")                                         \
  M(kStudioExamples, "studio.examples", "Open an example…", "Открыть пример…")                                  \
  M(kStudioExampleOption, "studio.example-option", "{1}: {2}", "{1}: {2}")                                     \
  M(kStudioExampleSpeech, "studio.example.speech", "a speech chain and a locked door",                          \
    "цепочка реплик и запертая дверь")                                                                           \
  M(kStudioExampleMechanism, "studio.example.mechanism", "an animated cell and a cell that changes another",    \
    "анимированная клетка и клетка, которая меняет другую")                                                      \
  M(kStudioExampleTwo, "studio.example.two", "the two characters playing differently",                          \
    "два персонажа играют по-разному")                                                                          \
  M(kStudioOpenZip, "studio.open-zip", "Open .zip", "Открыть .zip")                                              \
  M(kStudioOpenZipTitle, "studio.open-zip.title", "Open a game: a .zip, or an .html file exported from a game",   \
    "Открыть игру: .zip или файл .html, выгруженный из игры")                                                     \
  M(kStudioOpenFolder, "studio.open-folder", "Open folder", "Открыть папку")                                     \
  M(kStudioDownload, "studio.download", "Download .zip", "Скачать .zip")                                         \
  M(kStudioText, "studio.text", "The level text", "Текст уровня")                                                \
  M(kStudioGame, "studio.game", "The game", "Игра")                                                              \
  M(kStudioPlayAs, "studio.play-as", "Play as", "Играть за")                                                     \
  M(kStudioHero, "studio.hero", "the hero", "тирву")                                                             \
  M(kStudioFriend, "studio.friend", "the friend", "подругу")                                                     \
  M(kStudioRestart, "studio.restart", "Start again", "Начать заново")                                            \
  M(kStudioClickToPlay, "studio.click-to-play", "Click the game to play it; Esc goes back to the text.",         \
    "Щёлкните по игре, чтобы играть; Esc возвращает к тексту.")                                                  \
  M(kStudioCanvas, "studio.canvas", "The running game: click to play, Escape returns to the text",               \
    "Идущая игра: щёлкните, чтобы играть, Escape возвращает к тексту")                                           \
  M(kStudioProblems, "studio.panel.problems", "Problems", "Ошибки")                                              \
  M(kStudioExplorer, "studio.panel.explorer", "Explorer", "Исследование")                                        \
  M(kStudioPictures, "studio.panel.pictures", "Pictures", "Картинки")                                            \
  M(kStudioMap, "studio.panel.map", "Map", "Карта")                                                              \
  M(kStudioPictureEditor, "studio.panel.picture", "Picture editor", "Редактор картинок")                         \
  M(kStudioExport, "studio.panel.export", "Export", "Выгрузка")                                                  \
  M(kStudioHistory, "studio.panel.history", "History", "История")                                                \
  M(kStudioInspector, "studio.panel.inspector", "Inspector", "Инспектор")                                        \
  M(kStudioTutorial, "studio.panel.tutorial", "Tutorial", "Обучение")                                            \
  M(kStudioProjectsTitle, "studio.projects.title", "Projects in this browser", "Проекты в этом браузере")         \
  M(kStudioClose, "studio.close", "Close", "Закрыть")                                                            \
  M(kStudioOk, "studio.ok", "OK", "ОК")                                                                          \
  M(kStudioCancel, "studio.cancel", "Cancel", "Отмена")                                                          \
  M(kStudioReadOnly, "studio.read-only",                                                                         \
    "This project is open in another tab: it is shown here read-only. Edit it there, or close that tab and "    \
    "reload this one.",                                                                                          \
    "Этот проект открыт в другой вкладке, здесь он только для чтения. Правьте его там или закройте ту вкладку " \
    "и обновите эту.")                                                                                           \
  M(kStudioStorageFull, "studio.storage-full",                                                                   \
    "The browser’s storage for this page is full: changes are not being kept. Download the game to keep it.",   \
    "Место в браузере для этой страницы кончилось: изменения не сохраняются. Скачайте игру, чтобы сохранить её.") \
  M(kStudioStorageNone, "studio.storage-none",                                                                   \
    "The browser does not store this page’s data ({1}): changes are not being kept. Download the game to keep "  \
    "it.",                                                                                                       \
    "Браузер не хранит данные этой страницы ({1}): изменения не сохраняются. Скачайте игру, чтобы сохранить её.") \
  M(kStudioStorageUpdated, "studio.storage-updated",                                                             \
    "The studio was updated in another tab: this tab no longer keeps its changes. Download the game to keep "    \
    "them, or reload the tab to go on.",                                                                         \
    "Студию обновили в другой вкладке: эта вкладка больше не сохраняет изменения. Скачайте игру, чтобы "         \
    "сохранить их, или обновите вкладку.")                                                                       \
  M(kStudioStorageBlocked, "studio.storage-blocked",                                                             \
    "Another tab of the studio keeps the browser’s storage at an older version: close or reload that tab, so "   \
    "that this one can keep its changes.",                                                                       \
    "Другая вкладка студии держит хранилище браузера в старой версии: закройте или обновите ту вкладку, чтобы "  \
    "эта могла сохранять изменения.")                                                                            \
  M(kStudioReload, "studio.reload", "Reload", "Обновить")                                                        \
  M(kStudioHeldElsewhere, "studio.held-elsewhere",                                                               \
    "It is open in another tab: rename or delete it there, or close that tab first.",                           \
    "Он открыт в другой вкладке: переименуйте или удалите его там или сначала закройте ту вкладку.")             \
  M(kStudioDeletedElsewhereTitle, "studio.deleted-elsewhere-title", "The project was deleted in another tab",     \
    "Проект удалили в другой вкладке")                                                                           \
  M(kStudioDeletedKept, "studio.deleted-kept",                                                                   \
    "“{1}” was deleted in another tab. This tab keeps its text as a new project, “{2}”.",                        \
    "«{1}» удалили в другой вкладке. Эта вкладка сохраняет свой текст как новый проект «{2}».")                  \
  M(kStudioDeletedShown, "studio.deleted-shown",                                                                 \
    "“{1}” was deleted in another tab; this tab shows what it had, read-only. Download it to keep it.",          \
    "«{1}» удалили в другой вкладке; эта вкладка показывает то, что было, только для чтения. Скачайте, чтобы "   \
    "сохранить.")                                                                                                \
  M(kStudioKeptName, "studio.kept-name", "{1} (kept)", "{1} (сохранённый)")                                      \
  M(kStudioStored, "studio.stored", "Stored here: {1} MB", "Хранится здесь: {1} МБ")                              \
  M(kStudioStoredKept, "studio.stored-kept", "Stored here: {1} MB, kept", "Хранится здесь: {1} МБ, надёжно")      \
  M(kStudioTooMuchText, "studio.too-much-text", "That is too much text", "Слишком много текста")                 \
  M(kStudioNoLevel, "studio.no-level", "“{1}” has no {2}.", "В «{1}» нет {2}.")                                   \
  M(kStudioCannotOpen, "studio.cannot-open", "“{1}” cannot be opened", "«{1}» не открыть")                       \
  M(kStudioDidNotWork, "studio.did-not-work", "That did not work", "Не получилось")                              \
  M(kStudioCannotStart, "studio.cannot-start", "The studio cannot start", "Студия не запускается")               \
  M(kStudioNoProjects, "studio.no-projects", "The browser keeps no projects here.",                              \
    "Браузер не хранит здесь проектов.")                                                                         \
  M(kStudioOpenMark, "studio.open-mark", "{1} (open)", "{1} (открыт)")                                           \
  M(kStudioOpen, "studio.open", "Open", "Открыть")                                                               \
  M(kStudioDuplicate, "studio.duplicate", "Duplicate", "Копировать")                                             \
  M(kStudioRename, "studio.rename", "Rename", "Переименовать")                                                   \
  M(kStudioDelete, "studio.delete", "Delete", "Удалить")                                                         \
  M(kStudioButtonFor, "studio.button-for", "{1} “{2}”", "{1} «{2}»")                                             \
  M(kStudioCopyName, "studio.copy-name", "{1} (copy)", "{1} (копия)")                                            \
  M(kStudioNewName, "studio.new-name", "The project’s new name", "Новое имя проекта")                            \
  M(kStudioDeleteAsk, "studio.delete-ask",                                                                       \
    "Delete the project “{1}” and its history from this browser? This cannot be undone.",                       \
    "Удалить проект «{1}» и его историю из этого браузера? Это нельзя отменить.")                                \
  M(kStudioNameTitle, "studio.name.title", "A name for the new game", "Имя новой игры")                          \
  M(kStudioNameLabel, "studio.name.label", "Name", "Имя")                                                        \
  M(kStudioMake, "studio.make", "Make it", "Создать")                                                            \
  M(kStudioTakenTitle, "studio.taken.title", "A project is already named “{1}”", "Проект «{1}» уже есть")        \
  M(kStudioTakenText, "studio.taken.text",                                                                       \
    "Replace that project with this game, open this game beside it as “{1}”, or cancel?",                       \
    "Заменить тот проект этой игрой, открыть эту игру рядом под именем «{1}» или отменить?")                     \
  M(kStudioReplace, "studio.replace", "Replace it", "Заменить")                                                  \
  M(kStudioBeside, "studio.beside", "Open as “{1}”", "Открыть как «{1}»")                                         \
  M(kStudioNumbered, "studio.numbered", "{1} ({2})", "{1} ({2})")                                                   \
  /* the problems panel */                                                                                       \
  M(kProblemsNone, "problems.none", "No problems: the check finds nothing.", "Ошибок нет: проверка ничего не нашла.") \
  M(kProblemsLabel, "problems.label", "Problems the check found", "Что нашла проверка")                         \
  M(kProblemsDraw, "problems.draw", "Draw it", "Нарисовать")                                                    \
  M(kProblemsDrawLabel, "problems.draw.label", "Make {1} at the size the game draws it, and draw it",           \
    "Создать {1} в том размере, в каком её рисует игра, и нарисовать")                                          \
  /* the tutorial */                                                                                             \
  M(kTutorialTitle, "tutorial.title", "Your first game", "Первая игра")                                          \
  M(kTutorialIntro, "tutorial.intro",                                                                            \
    "Ten steps from the template to a game you can share. Each step is ticked off as soon as the studio sees it " \
    "done.",                                                                                                     \
    "Десять шагов от шаблона до игры, которой можно поделиться. Студия отмечает каждый шаг, как только видит, "  \
    "что он сделан.")                                                                                            \
  M(kTutorialStart, "tutorial.start", "Start from the template", "Начать с шаблона")                             \
  M(kTutorialProgress, "tutorial.progress", "{1} of {2} steps done", "Сделано шагов: {1} из {2}")                \
  M(kTutorialDone, "tutorial.done", "done", "сделано")                                                          \
  M(kTutorialToDo, "tutorial.to-do", "to do", "нужно сделать")                                                  \
  M(kTutorialSpeech, "tutorial.speech", "Change a line of speech",  "Измените реплику")                           \
  M(kTutorialSpeechText, "tutorial.speech.text",                                                                 \
    "In the text, find a line that starts with \"сказать\" (say) and change the words in quotes. The game "      \
    "beside it restarts with your words.",                                                                       \
    "Найдите в тексте строку, которая начинается со \"сказать\", и измените слова в кавычках. Игра рядом "       \
    "начнётся заново с вашими словами.")                                                                         \
  M(kTutorialItem, "tutorial.item", "Add an item", "Добавьте предмет")                                            \
  M(kTutorialItemText, "tutorial.item.text",                                                                     \
    "Add a block \"предмет NAME\" (item) ... \"-предмет\" with a \"картинка\" (picture) line, as the key's "     \
    "block has. Type \"item\" and completion offers the word.",                                                 \
    "Добавьте блок \"предмет ИМЯ\" ... \"-предмет\" со строкой \"картинка\", как у блока ключа. Наберите "      \
    "\"пред\", и подсказка предложит слово.")                                                                   \
  M(kTutorialGive, "tutorial.give", "Let the character find it", "Пусть персонаж его найдёт")                      \
  M(kTutorialGiveText, "tutorial.give.text",                                                                     \
    "In an action, add \"приобрести NAME\" (acquire): the item goes into the inventory when the action runs.",   \
    "Добавьте в действие строку \"приобрести ИМЯ\": предмет попадёт в инвентарь, когда действие выполнится.")    \
  M(kTutorialCell, "tutorial.cell", "Add a cell kind that needs it", "Добавьте клетку, которой он нужен")          \
  M(kTutorialCellText, "tutorial.cell.text",                                                                     \
    "Add a block \"клетка\" (cell) with a \"символ\" (symbol), a \"картинка\" and an action \"действие NAME\" "  \
    "that runs when the item is used on it.",                                                                    \
    "Добавьте блок \"клетка\" с \"символ\", \"картинка\" и действием \"действие ИМЯ\", которое выполняется, "   \
    "когда предмет применяют на этой клетке.")                                                                   \
  M(kTutorialPicture, "tutorial.picture", "Draw its picture", "Нарисуйте её картинку")                           \
  M(kTutorialPictureText, "tutorial.picture.text",                                                               \
    "The new cell's picture does not exist yet: make it from its line in the problems, or open it in the "      \
    "pictures, and draw it.",                                                                                    \
    "Картинки новой клетки ещё нет: создайте её из строки в списке ошибок или откройте среди картинок и "         \
    "нарисуйте.")                                                                                                \
  M(kTutorialPaint, "tutorial.paint", "Paint it on the map", "Нарисуйте её на карте")                             \
  M(kTutorialPaintText, "tutorial.paint.text",                                                                   \
    "In the map, pick the new cell kind in the palette and click where it goes.",                                \
    "На карте выберите новый вид клеток в палитре и щёлкните туда, где он должен стоять.")                       \
  M(kTutorialClean, "tutorial.clean", "Leave no error", "Исправьте все ошибки")                                  \
  M(kTutorialCleanText, "tutorial.clean.text",                                                                   \
    "The problems list says what is wrong and where; a click on a line goes there. Mend them until it lists no " \
    "error.",                                                                                                    \
    "Список ошибок говорит, что не так и где; щелчок по строке ведёт туда. Исправляйте, пока в нём не "           \
    "останется ошибок.")                                                                                         \
  M(kTutorialPlay, "tutorial.play", "Play it from there", "Сыграйте с этого места")                               \
  M(kTutorialPlayText, "tutorial.play.text",                                                                     \
    "Play from a cell of the map, or click the game and play it with the arrows, [ ] and Enter.",                \
    "Начните игру с клетки карты или щёлкните по игре и играйте стрелками, [ ] и Enter.")                         \
  M(kTutorialPin, "tutorial.pin", "Pin the solution", "Закрепите решение")                                       \
  M(kTutorialPinText, "tutorial.pin.text",                                                                       \
    "When the explorer finds the way to the end, pin it: the studio then warns when an edit breaks it.",         \
    "Когда исследование найдёт путь до конца, закрепите его: тогда студия предупредит, если правка его сломает.") \
  M(kTutorialShare, "tutorial.share", "Share it", "Поделитесь игрой")                                             \
  M(kTutorialShareText, "tutorial.share.text",                                                                   \
    "Export it as one .html file, copy its link, or download the .zip.",                                          \
    "Выгрузите её одним файлом .html, скопируйте ссылку или скачайте .zip.") \
  /* the explorer panel */ \
  M(kStudioReadOnlyDraw, "studio.read-only.draw", "This project is open in another tab: here it is read-only, so nothing can be drawn or changed.", \
    "Этот проект открыт в другой вкладке: здесь он только для чтения, так что ничего не нарисовать и не изменить.") \
  M(kExplorerSpeed, "explorer.speed", "Replays play", \
    "Скорость повторов") \
  M(kExplorerSpeedGame, "explorer.speed.game", "at the game’s speed", \
    "со скоростью игры") \
  M(kExplorerSpeedFast, "explorer.speed.fast", "four times faster", \
    "в четыре раза быстрее") \
  M(kExplorerSpeedInstant, "explorer.speed.instant", "at once", \
    "сразу") \
  M(kExplorerReplays, "explorer.replays", "replays", \
    "повторы") \
  M(kExplorerFurther, "explorer.further", "Search further ({1} states)", \
    "Искать дальше ({1} состояний)") \
  M(kExplorerLines0, "explorer.lines.0", "Explorer lines: hero", \
    "Строки исследования: тирва") \
  M(kExplorerLines1, "explorer.lines.1", "Explorer lines: friend", \
    "Строки исследования: подруга") \
  M(kExplorerNoLevel, "explorer.no-level", "The level does not load: nothing to explore.", \
    "Уровень не загружается: исследовать нечего.") \
  M(kExplorerExploring, "explorer.exploring", "Exploring (up to {1} states for each character)…", \
    "Идёт исследование (до {1} состояний на каждого персонажа)…") \
  M(kExplorerLooked0, "explorer.looked.0", "hero: {1} states", \
    "тирва: просмотрено {1}") \
  M(kExplorerLooked1, "explorer.looked.1", "friend: {1} states", \
    "подруга: просмотрено {1}") \
  M(kExplorerFailed, "explorer.failed", "The explorer failed: {1}", \
    "Исследование не удалось: {1}") \
  M(kExplorerDone, "explorer.done", "Explored in {1} ms.", \
    "Исследовано за {1} мс.") \
  M(kExplorerDoneStopped, "explorer.done-stopped", "Explored in {1} ms; the search stopped at {2} states.", \
    "Исследовано за {1} мс; поиск остановился на {2} состояниях.") \
  M(kExplorerPlay0, "explorer.play.0", "Play: hero's shortest solution", \
    "Сыграть: кратчайшее решение тирвы") \
  M(kExplorerPlay1, "explorer.play.1", "Play: friend's shortest solution", \
    "Сыграть: кратчайшее решение подруги") \
  M(kExplorerPlayWay0, "explorer.play-way.0", "Play: hero's way into this", \
    "Сыграть: путь тирвы сюда") \
  M(kExplorerPlayWay1, "explorer.play-way.1", "Play: friend's way into this", \
    "Сыграть: путь подруги сюда") \
  M(kExplorerPin, "explorer.pin", "Pin", \
    "Закрепить") \
  M(kExplorerPin0, "explorer.pin.0", "Pin hero's shortest solution ({1})", \
    "Закрепить кратчайшее решение тирвы ({1})") \
  M(kExplorerPin1, "explorer.pin.1", "Pin friend's shortest solution ({1})", \
    "Закрепить кратчайшее решение подруги ({1})") \
  M(kExplorerPinnedReplaying, "explorer.pinned.replaying", "Replaying the pinned solution…", \
    "Закреплённое решение проигрывается…") \
  M(kExplorerPinnedProblem, "explorer.pinned.problem", "The pinned solution ({1}) cannot be replayed: {2}", \
    "Закреплённое решение ({1}) не проиграть: {2}") \
  M(kExplorerPinnedDeparts0, "explorer.pinned.departs.0", "The pinned solution no longer finishes: at line {1} of {2}, {3} now leaves the hero at {4}, where it was at {5}.", \
    "Закреплённое решение больше не доходит до конца: в строке {1} файла {2} клавиша {3} теперь оставляет тирву в {4}, а раньше оставляла в {5}.") \
  M(kExplorerPinnedDeparts1, "explorer.pinned.departs.1", "The pinned solution no longer finishes: at line {1} of {2}, {3} now leaves the friend at {4}, where it was at {5}.", \
    "Закреплённое решение больше не доходит до конца: в строке {1} файла {2} клавиша {3} теперь оставляет подругу в {4}, а раньше оставляла в {5}.") \
  M(kExplorerPinnedShort0, "explorer.pinned.short.0", "The pinned solution no longer finishes: after its last key ({1}, line {2}) the hero is at {3}.", \
    "Закреплённое решение больше не доходит до конца: после его последней клавиши ({1}, строка {2}) тирва стоит в {3}.") \
  M(kExplorerPinnedShort1, "explorer.pinned.short.1", "The pinned solution no longer finishes: after its last key ({1}, line {2}) the friend is at {3}.", \
    "Закреплённое решение больше не доходит до конца: после его последней клавиши ({1}, строка {2}) подруга стоит в {3}.") \
  M(kExplorerPinnedFinishes, "explorer.pinned.finishes", "The pinned solution still finishes ({1} key presses).", \
    "Закреплённое решение по-прежнему доходит до конца (нажатий клавиш: {1}).") \
  M(kExplorerPinnedShorter, "explorer.pinned.shorter", "The pinned solution still finishes ({1} key presses); the explorer found a shorter way: {2} key presses — an unintended shortcut?", \
    "Закреплённое решение по-прежнему доходит до конца (нажатий клавиш: {1}); исследование нашло путь короче, нажатий: {2}. Не лазейка ли это?") \
  /* the export panel */ \
  M(kExportCannotFetch, "export.cannot-fetch", "{1} cannot be fetched from the site ({2}).", \
    "{1} не получить с сайта ({2}).") \
  M(kExportNoLevel, "export.no-level", "The level does not load: mend the errors in the problems list first, then share the game.", \
    "Уровень не загружается: сначала исправьте ошибки из списка ошибок, а потом делитесь игрой.") \
  M(kExportNotAGame, "export.not-a-game", "{1} is not a game exported as one .html file.", \
    "{1} — не игра, выгруженная одним файлом .html.") \
  M(kExportTitle, "export.title", "Share", \
    "Поделиться") \
  M(kExportHtml, "export.html", "Export .html", \
    "Выгрузить .html") \
  M(kExportHtmlTitle, "export.html.title", "The game as one .html file that plays in a browser from disk", \
    "Игра одним файлом .html, который играет в браузере прямо с диска") \
  M(kExportLink, "export.link", "Share link", \
    "Ссылка на игру") \
  M(kExportLinkTitle, "export.link.title", "A link to the player page that carries the game (small games only)", \
    "Ссылка на страницу игры, в которой записана сама игра (только для небольших игр)") \
  M(kExportLinkBox, "export.link.box", "The link to the game", \
    "Ссылка на эту игру") \
  M(kExportPacking, "export.packing", "Packing…", \
    "Упаковка…") \
  M(kExportMade, "export.made", "{1}: {2} KB, plays when opened from disk.", \
    "{1}: {2} КБ, играет, если открыть его с диска.") \
  M(kExportMakingLink, "export.making-link", "Making the link…", \
    "Ссылка готовится…") \
  M(kExportCopied, "export.copied", "The link is copied.", \
    "Ссылка скопирована.") \
  M(kExportCopyIt, "export.copy-it", "The link: copy it from the box.", \
    "Ссылка в поле: скопируйте её оттуда.") \
  /* the inspector */ \
  M(kInspectorPause, "inspector.pause", "Pause", \
    "Пауза") \
  M(kInspectorStep, "inspector.step", "Step one tick", \
    "Шаг в один такт") \
  M(kInspectorGo, "inspector.go", "Go on", \
    "Дальше") \
  M(kInspectorPlace, "inspector.place", "Place", \
    "Место") \
  M(kInspectorState, "inspector.state", "State", \
    "Состояние") \
  M(kInspectorInventory, "inspector.inventory", "Inventory", \
    "Инвентарь") \
  M(kInspectorCell, "inspector.cell", "Cell underfoot", \
    "Клетка под ногами") \
  M(kInspectorScript, "inspector.script", "Script line", \
    "Строка сценария") \
  M(kInspectorPlayFrom, "inspector.play-from", "Play from here", \
    "Играть отсюда") \
  M(kInspectorColumn, "inspector.column", "Column", \
    "Столбец") \
  M(kInspectorRow, "inspector.row", "Row", \
    "Строка") \
  M(kInspectorHolding, "inspector.holding", "Holding (none ticked: what the level gives)", \
    "В руках (ничего не отмечено — то, что даёт уровень)") \
  M(kInspectorFromStart, "inspector.from-start", "From the start", \
    "С начала") \
  M(kInspectorAt, "inspector.at", "column {1}, row {2}", \
    "столбец {1}, строка {2}") \
  M(kInspectorNothing, "inspector.nothing", "nothing", \
    "ничего") \
  M(kInspectorOffMap, "inspector.off-map", "off the map", \
    "за краем карты") \
  M(kInspectorNoScript, "inspector.no-script", "none running", \
    "сценарий не идёт") \
  M(kInspectorPlaying, "inspector.playing", "Playing from column {1}, row {2}.", \
    "Игра идёт со столбца {1}, строки {2}.") \
  M(kInspectorNotPlayed, "inspector.not-played", "Not played from there: {1}.", \
    "Отсюда не сыграть: {1}.") \
  /* the history panel */ \
  M(kHistoryLastGood, "history.last-good", "Restore the last version that could be finished", \
    "Вернуть последнюю версию, которую можно было пройти") \
  M(kHistoryFindBreaking, "history.find-breaking", "Find the edit that broke it", \
    "Найти правку, которая всё сломала") \
  M(kHistoryList, "history.list", "Settled versions, newest first", \
    "Сохранённые версии, сначала новые") \
  M(kHistoryNoProblems, "history.no-problems", "no problems", \
    "ошибок нет") \
  M(kHistoryCan0, "history.can.0", "hero can finish", \
    "тирва может дойти до конца") \
  M(kHistoryCan1, "history.can.1", "friend can finish", \
    "подруга может дойти до конца") \
  M(kHistoryCannot0, "history.cannot.0", "hero cannot finish", \
    "тирва не может дойти до конца") \
  M(kHistoryCannot1, "history.cannot.1", "friend cannot finish", \
    "подруга не может дойти до конца") \
  M(kHistoryAVersion, "history.a-version", "a version", \
    "версия") \
  M(kHistoryCompare, "history.compare", "Compare", \
    "Сравнить") \
  M(kHistoryCompareLabel, "history.compare.label", "Compare the version of {1} with the one before it", \
    "Сравнить версию от {1} с предыдущей") \
  M(kHistoryRestore, "history.restore", "Restore", \
    "Вернуть") \
  M(kHistoryRestoreLabel, "history.restore.label", "Restore the version of {1} ({2})", \
    "Вернуть версию от {1} ({2})") \
  M(kHistorySameText, "history.same-text", "(the level text is the same)", \
    "(текст уровня не изменился)") \
  M(kHistoryNothingBroken, "history.nothing-broken", "Nothing is broken: the end is reachable and the pinned solutions finish.", \
    "Ничего не сломано: конец достижим, а закреплённые решения доходят до конца.") \
  M(kHistoryWhatPinned0, "history.what.pinned.0", "the hero's pinned solution", \
    "закреплённое решение тирвы") \
  M(kHistoryWhatPinned1, "history.what.pinned.1", "the friend's pinned solution", \
    "закреплённое решение подруги") \
  M(kHistoryWhatEnd0, "history.what.end.0", "the end for the hero", \
    "путь тирвы к концу") \
  M(kHistoryWhatEnd1, "history.what.end.1", "the end for the friend", \
    "путь подруги к концу") \
  M(kHistoryLooking, "history.looking", "Looking for the edit that broke {1}…", \
    "Ищем правку, которая сломала {1}…") \
  M(kHistoryNever, "history.never", "No version in the history had {1} working.", \
    "В истории нет версии, в которой работает {1}.") \
  M(kHistoryDeparts0, "history.departs.0", "move {1} (line {2} of the solution) now leaves the hero at {3}, where it was at {4}", \
    "ход {1} (строка {2} решения) теперь оставляет тирву в {3}, а раньше оставлял в {4}") \
  M(kHistoryDeparts1, "history.departs.1", "move {1} (line {2} of the solution) now leaves the friend at {3}, where it was at {4}", \
    "ход {1} (строка {2} решения) теперь оставляет подругу в {3}, а раньше оставлял в {4}") \
  M(kHistoryDepartsLast0, "history.departs-last.0", "after the last key ({1}) the hero is at {2}", \
    "после последней клавиши ({1}) тирва стоит в {2}") \
  M(kHistoryDepartsLast1, "history.departs-last.1", "after the last key ({1}) the friend is at {2}", \
    "после последней клавиши ({1}) подруга стоит в {2}") \
  M(kHistoryBroke, "history.broke", "It broke in the version of {1}: {2}.", \
    "Сломалось в версии от {1}: {2}.") \
  M(kHistoryBrokeDeparts, "history.broke-departs", "It broke in the version of {1}: {2}. The way through departs there: {3}.", \
    "Сломалось в версии от {1}: {2}. Там путь расходится с прежним: {3}.") \
  M(kHistoryRestoreBefore, "history.restore-before", "Restore the version before it", \
    "Вернуть версию перед ней") \
  M(kHistoryFailed, "history.failed", "The search failed: {1}", \
    "Поиск не удался: {1}") \
  /* the map panel */ \
  M(kMapWhose, "map.whose", "Whose map", \
    "Чья карта") \
  M(kMapView0, "map.view.0", "Hero’s map", \
    "Карта тирвы") \
  M(kMapView1, "map.view.1", "Friend’s map", \
    "Карта подруги") \
  M(kMapTool, "map.tool", "Map tool", \
    "Инструмент карты") \
  M(kMapToolBrush, "map.tool.brush", "Brush", \
    "Кисть") \
  M(kMapToolFill, "map.tool.fill", "Fill a region", \
    "Залить область") \
  M(kMapToolRectangle, "map.tool.rectangle", "Filled rectangle", \
    "Закрашенный прямоугольник") \
  M(kMapToolPick, "map.tool.pick", "Eyedropper", \
    "Пипетка") \
  M(kMapZoomOut, "map.zoom-out", "Zoom out", \
    "Мельче") \
  M(kMapZoomIn, "map.zoom-in", "Zoom in", \
    "Крупнее") \
  M(kMapFilter, "map.filter", "Filter kinds", \
    "Отбор клеток") \
  M(kMapFilterLabel, "map.filter.label", "Filter the cell kinds by symbol or picture", \
    "Отобрать виды клеток по символу или картинке") \
  M(kMapFound, "map.found", "what the explorer found", \
    "что нашло исследование") \
  M(kMapFoundTitle, "map.found.title", "Shades the cells the character can reach and marks where ways into dead ends begin; a click on a mark plays the way there", \
    "Затеняет клетки, до которых персонаж может дойти, и отмечает, откуда начинаются пути в тупики; щелчок по отметке проигрывает путь туда") \
  M(kMapPickPlace, "map.pick-place", "Play from a cell…", \
    "Играть с клетки…") \
  M(kMapPickPlaceTitle, "map.pick-place.title", "The next click on the map starts play there (with the items the inspector names)", \
    "Следующий щелчок по карте начинает игру там (с предметами, отмеченными в инспекторе)") \
  M(kMapPalette, "map.palette", "Cell kinds to paint with", \
    "Виды клеток для рисования") \
  M(kMapScroller, "map.scroller", "The map: click or drag to paint, drag the red outline to move the start; arrow keys move the cell cursor, Space paints, [ and ] change the kind", \
    "Карта: щелчок или протяжка рисует, перетаскивание красной рамки переносит начало; стрелки двигают курсор клетки, пробел рисует, [ и ] меняют вид клетки") \
  M(kMapCanvas, "map.canvas", "The map as --map draws it", \
    "Карта, как её рисует --map") \
  M(kMapEdges, "map.edges", "Rows and columns at the edges", \
    "Строки и столбцы по краям") \
  M(kMapAddTop, "map.add.top", "+ row above", \
    "+ строка сверху") \
  M(kMapRemoveTop, "map.remove.top", "− row above", \
    "− строка сверху") \
  M(kMapAddBottom, "map.add.bottom", "+ row below", \
    "+ строка снизу") \
  M(kMapRemoveBottom, "map.remove.bottom", "− row below", \
    "− строка снизу") \
  M(kMapAddLeft, "map.add.left", "+ column left", \
    "+ столбец слева") \
  M(kMapRemoveLeft, "map.remove.left", "− column left", \
    "− столбец слева") \
  M(kMapAddRight, "map.add.right", "+ column right", \
    "+ столбец справа") \
  M(kMapRemoveRight, "map.remove.right", "− column right", \
    "− столбец справа") \
  M(kMapDeadEnds, "map.dead-ends", "Dead ends the explorer found", \
    "Тупики, найденные исследованием") \
  M(kMapUnencodable, "map.unencodable", "The text cannot be written in its file's encoding (line {1}: {2}); mend it first.", \
    "Текст не записать в кодировке его файла (строка {1}: {2}); сначала исправьте это.") \
  M(kMapReadOnly, "map.read-only", "This project is read-only here.", \
    "Здесь этот проект только для чтения.") \
  M(kMapCannotShow, "map.cannot-show", "The map cannot be shown: {1}", \
    "Карту не показать: {1}") \
  M(kMapOnly0, "map.only.0", "(hero only)", \
    "(только тирва)") \
  M(kMapOnly1, "map.only.1", "(friend only)", \
    "(только подруга)") \
  M(kMapOnlyLetter0, "map.only-letter.0", "H", \
    "Т") \
  M(kMapOnlyLetter1, "map.only-letter.1", "F", \
    "П") \
  M(kMapPaint, "map.paint", "Paint {1}, line {2}", \
    "Рисовать {1}, строка {2}") \
  M(kMapKind, "map.kind", "{1}: line {2}, {3}{4}", \
    "{1}: строка {2}, {3}{4}") \
  M(kMapNoPicture, "map.no-picture", "no picture", \
    "без картинки") \
  M(kMapDeadEnd, "map.dead-end", "▶ dead end at column {1}, row {2}", \
    "▶ тупик: столбец {1}, строка {2}") \
  M(kMapPlayingDeadEnd, "map.playing-dead-end", "Playing the shortest way into the dead end at column {1}, row {2}.", \
    "Проигрывается кратчайший путь в тупик: столбец {1}, строка {2}.") \
  M(kMapNoKindAt, "map.no-kind-at", "(column {1}, row {2}) has no cell kind.", \
    "В клетке (столбец {1}, строка {2}) нет вида клетки.") \
  M(kMapPainting, "map.painting", "Painting with {1}.", \
    "Рисуем клеткой {1}.") \
  M(kMapPaintingPicture, "map.painting-picture", "Painting with {1} ({2}).", \
    "Рисуем клеткой {1} ({2}).") \
  M(kMapPickFirst, "map.pick-first", "Pick a cell kind to paint with first.", \
    "Сначала выберите вид клетки, которым рисовать.") \
  M(kMapClickCell, "map.click-cell", "Click the cell to play from.", \
    "Щёлкните по клетке, с которой начать игру.") \
  M(kMapNoSymbol, "map.no-symbol", "\"{1}\" is no cell symbol of the level", \
    "\"{1}\" — не символ клетки этого уровня") \
  /* the pictures panel */ \
  M(kPicturesNotPlain, "pictures.not-plain", "“{1}” is not a plain path inside the game's folder (like images/key.bmp)", \
    "«{1}» — не простой путь внутри папки игры (вроде images/key.bmp)") \
  M(kPicturesIsLevel, "pictures.is-level", "{1} is the level: a picture cannot take its place", \
    "{1} — это уровень: картинка не может занять его место") \
  M(kPicturesOutside, "pictures.outside", "“{1}” is outside images/, where the game finds its pictures", \
    "«{1}» лежит вне images/, а игра ищет картинки там") \
  M(kPicturesAdd, "pictures.add", "Add pictures", \
    "Добавить картинки") \
  M(kPicturesDrop, "pictures.drop", "Drop pictures here: a .bmp is kept as it is; PNG, JPEG, GIF and WebP become 24-bit .bmp files of the same size.", \
    "Перетащите картинки сюда: .bmp остаётся как есть, а PNG, JPEG, GIF и WebP становятся 24-битными файлами .bmp того же размера.") \
  M(kPicturesList, "pictures.list", "The game’s pictures", \
    "Картинки игры") \
  M(kPicturesByName, "pictures.by-name", "the game loads it by its name", \
    "игра загружает её по имени") \
  M(kPicturesAtLine, "pictures.at-line", "the level names it at line {1}", \
    "уровень называет её в строке {1}") \
  M(kPicturesAtLines, "pictures.at-lines", "the level names it at lines {1}", \
    "уровень называет её в строках {1}") \
  M(kPicturesTooLarge, "pictures.too-large", "{1}: refused, it is {2} MB (a picture may hold at most 64 MB)", \
    "{1}: не принята, в ней {2} МБ (картинка может занимать не больше 64 МБ)") \
  M(kPicturesNoPicture, "pictures.no-picture", "{1}: refused, it is no picture (BMP, PNG, JPEG, GIF or WebP)", \
    "{1}: не принята, это не картинка (BMP, PNG, JPEG, GIF или WebP)") \
  M(kPicturesTooWide, "pictures.too-wide", "{1}: refused, it is {2} x {3} pixels (at most {4} a side)", \
    "{1}: не принята, в ней {2} x {3} пикселей (не больше {4} по стороне)") \
  M(kPicturesBadBitmap, "pictures.bad-bitmap", "{1}: refused, the game does not read this bitmap", \
    "{1}: не принята, игра не читает такой BMP") \
  M(kPicturesUnreadable, "pictures.unreadable", "{1}: refused, the browser cannot read this {2} file", \
    "{1}: не принята, браузер не может прочитать этот файл {2}") \
  M(kPicturesUnwritable, "pictures.unwritable", "{1}: refused, it cannot be written as a bitmap", \
    "{1}: не принята, её не записать как BMP") \
  M(kPicturesRefused, "pictures.refused", "{1}: refused, {2}", \
    "{1}: не принята: {2}") \
  M(kPicturesAdded, "pictures.added", "{1}: added as {2}", \
    "{1}: добавлена как {2}") \
  M(kPicturesEntry, "pictures.entry", "{1} · {2} x {3}, {4} bytes", \
    "{1} · {2} x {3}, байт: {4}") \
  M(kPicturesEntryUnread, "pictures.entry-unread", "{1} · not read by the game, {2} bytes", \
    "{1} · игра её не читает, байт: {2}") \
  M(kPicturesReplace, "pictures.replace", "Replace {1}", \
    "Заменить {1}") \
  M(kPicturesRename, "pictures.rename", "Rename {1}", \
    "Переименовать {1}") \
  M(kPicturesRenameTo, "pictures.rename-to", "Rename {1} to", \
    "Новое имя для {1}") \
  M(kPicturesDelete, "pictures.delete", "Delete {1}", \
    "Удалить {1}") \
  M(kPicturesDeleteUsed, "pictures.delete-used", "{1} is in use: {2}. Delete it anyway?", \
    "{1} используется: {2}. Всё равно удалить?") \
  M(kPicturesDeleteAsk, "pictures.delete-ask", "Delete {1}?", \
    "Удалить {1}?") \
  M(kPicturesDraw, "pictures.draw", "Draw", \
    "Рисовать") \
  M(kPicturesDrawLabel, "pictures.draw.label", "Draw {1}", \
    "Рисовать {1}") \
  M(kPicturesNotRenamed, "pictures.not-renamed", "{1} is not renamed: {2}", \
    "{1} не переименована: {2}") \
  M(kPicturesNoFile, "pictures.no-file", "there is no such file", \
    "такого файла нет") \
  M(kPicturesExistsAsk, "pictures.exists-ask", "{1} exists already ({2} bytes). Replace it with {3}?", \
    "{1} уже есть (байт: {2}). Заменить её на {3}?") \
  M(kPicturesKept, "pictures.kept", "{1} exists and was kept", \
    "{1} уже есть и оставлена") \
  M(kPicturesRenamed, "pictures.renamed", "{1} is now {2}", \
    "{1} теперь называется {2}") \
  M(kPicturesRenamedUsed, "pictures.renamed-used", "{1} is now {2}; {1} was in use ({3}): the level still names the old name", \
    "{1} теперь называется {2}; {1} использовалась ({3}): уровень по-прежнему называет старое имя") \
  M(kPicturesDeleted, "pictures.deleted", "{1} deleted", \
    "{1} удалена") \
  M(kPicturesDeletedUsed, "pictures.deleted-used", "{1} deleted; it was in use: {2}", \
    "{1} удалена; она использовалась: {2}") \
  M(kPicturesUseAs, "pictures.use-as", "Use {1} as {2} (line {3})", \
    "Взять {1} как {2} (строка {3})") \
  M(kPicturesAlso, "pictures.also", "{1} is also {2} now", \
    "{1} теперь ещё и {2}") \
  /* the code editor's own words */ \
  M(kEditorLabel, "editor.label", "The level text (images/level.txt)", \
    "Текст уровня (images/level.txt)") \
  M(kEditorTooLarge, "editor.too-large", "The text is not taken: the level would be {1} MB, and a level may hold at most {2} MB.", \
    "Текст не принят: уровень занял бы {1} МБ, а уровень может занимать не больше {2} МБ.") \
  M(kEditorCmFind, "editor.cm.Find", "Find", \
    "Найти") \
  M(kEditorCmReplace, "editor.cm.Replace", "Replace", \
    "Заменить на") \
  M(kEditorCmNext, "editor.cm.next", "next", \
    "далее") \
  M(kEditorCmPrevious, "editor.cm.previous", "previous", \
    "назад") \
  M(kEditorCmAll, "editor.cm.all", "all", \
    "все") \
  M(kEditorCmMatchCase, "editor.cm.match-case", "match case", \
    "с учётом регистра") \
  M(kEditorCmRegexp, "editor.cm.regexp", "regexp", \
    "рег. выражение") \
  M(kEditorCmByWord, "editor.cm.by-word", "by word", \
    "целое слово") \
  M(kEditorCmReplaceX, "editor.cm.replace", "replace", \
    "заменить") \
  M(kEditorCmReplaceAll, "editor.cm.replace-all", "replace all", \
    "заменить все") \
  M(kEditorCmClose, "editor.cm.close", "close", \
    "закрыть") \
  M(kEditorCmGoToLine, "editor.cm.Go-to-line", "Go to line", \
    "Перейти к строке") \
  M(kEditorCmGo, "editor.cm.go", "go", \
    "перейти") \
  M(kEditorCmCurrentMatch, "editor.cm.current-match", "current match", \
    "текущее совпадение") \
  M(kEditorCmOnLine, "editor.cm.on-line", "on line", \
    "в строке") \
  M(kEditorCmReplacedMatchOnLineN, "editor.cm.replaced-match-on-line-n", "replaced match on line $", \
    "заменено совпадение в строке $") \
  M(kEditorCmReplacedNMatches, "editor.cm.replaced-n-matches", "replaced $ matches", \
    "заменено совпадений: $") \
  M(kEditorCmFoldLine, "editor.cm.Fold-line", "Fold line", \
    "Свернуть строки") \
  M(kEditorCmUnfoldLine, "editor.cm.Unfold-line", "Unfold line", \
    "Развернуть строки") \
  M(kEditorCmFoldedCode, "editor.cm.folded-code", "folded code", \
    "свёрнутый код") \
  M(kEditorCmUnfold, "editor.cm.unfold", "unfold", \
    "развернуть") \
  M(kEditorCmFoldedLines, "editor.cm.Folded-lines", "Folded lines", \
    "Свёрнуты строки") \
  M(kEditorCmUnfoldedLines, "editor.cm.Unfolded-lines", "Unfolded lines", \
    "Развёрнуты строки") \
  M(kEditorCmTo, "editor.cm.to", "to", \
    "до") \
  M(kEditorCmDiagnostics, "editor.cm.Diagnostics", "Diagnostics", \
    "Замечания") \
  M(kEditorCmNoDiagnostics, "editor.cm.No-diagnostics", "No diagnostics", \
    "Замечаний нет") \
  M(kEditorCmCompletions, "editor.cm.Completions", "Completions", \
    "Подсказки") \
  M(kEditorCmControlCharacter, "editor.cm.Control-character", "Control character", \
    "Управляющий символ") \
  M(kEditorCmSelectionDeleted, "editor.cm.Selection-deleted", "Selection deleted", \
    "Выделенное удалено") \
  /* the picture editor */ \
  M(kPictureNone, "picture.none", "No picture open: pick one in the pictures panel, double-click a cell kind of the map, or Ctrl+click a picture path in the text.", \
    "Картинка не открыта: выберите её среди картинок, дважды щёлкните по виду клетки на карте или щёлкните с Ctrl по пути картинки в тексте.") \
  M(kPictureNoneOpen, "picture.none-open", "No picture open.", \
    "Картинка не открыта.") \
  M(kPictureTools, "picture.tools", "Drawing tools", \
    "Инструменты рисования") \
  M(kPictureToolPencil, "picture.tool.pencil", "Pencil", \
    "Карандаш") \
  M(kPictureToolEraser, "picture.tool.eraser", "Eraser", \
    "Ластик") \
  M(kPictureToolLine, "picture.tool.line", "Line", \
    "Линия") \
  M(kPictureToolRectangle, "picture.tool.rectangle", "Rectangle", \
    "Прямоугольник") \
  M(kPictureToolFilled, "picture.tool.filled", "Filled rectangle", \
    "Закрашенный прямоугольник") \
  M(kPictureToolFill, "picture.tool.fill", "Flood fill", \
    "Заливка") \
  M(kPictureToolEyedropper, "picture.tool.eyedropper", "Eyedropper", \
    "Пипетка") \
  M(kPictureToolSelect, "picture.tool.select", "Select", \
    "Выделение") \
  M(kPicturePen, "picture.pen", "Pen size", \
    "Толщина пера") \
  M(kPictureZoom, "picture.zoom", "Zoom", \
    "Масштаб") \
  M(kPictureGrid, "picture.grid", "Grid", \
    "Сетка") \
  M(kPictureOnion, "picture.onion", "Previous frame beneath", \
    "Предыдущий кадр под низом") \
  M(kPictureFlipH, "picture.flip-h", "Flip ↔", \
    "Отразить ↔") \
  M(kPictureFlipHTitle, "picture.flip-h.title", "Flip left to right (the selection, or the whole picture)", \
    "Отразить слева направо (выделение или всю картинку)") \
  M(kPictureFlipV, "picture.flip-v", "Flip ↕", \
    "Отразить ↕") \
  M(kPictureFlipVTitle, "picture.flip-v.title", "Flip top to bottom (the selection, or the whole picture)", \
    "Отразить сверху вниз (выделение или всю картинку)") \
  M(kPictureRotate, "picture.rotate", "Rotate 90°", \
    "Повернуть на 90°") \
  M(kPictureRotateTitle, "picture.rotate.title", "Turn a quarter clockwise (the selection, or the whole picture)", \
    "Повернуть на четверть оборота по часовой стрелке (выделение или всю картинку)") \
  M(kPictureCopy, "picture.copy", "Copy", \
    "Копировать") \
  M(kPictureCopyTitle, "picture.copy.title", "Copy the selection", \
    "Копировать выделение") \
  M(kPicturePaste, "picture.paste", "Paste", \
    "Вставить") \
  M(kPicturePasteTitle, "picture.paste.title", "Paste what was copied into the selection (Ctrl+V pastes the system clipboard’s image)", \
    "Вставить скопированное в выделение (Ctrl+V вставляет картинку из системного буфера обмена)") \
  M(kPicturePng, "picture.png", "Save PNG", \
    "Сохранить PNG") \
  M(kPicturePngTitle, "picture.png.title", "Download the picture as a PNG file", \
    "Скачать картинку файлом PNG") \
  M(kPictureFrames, "picture.frames", "Animation frames", \
    "Кадры анимации") \
  M(kPictureCanvas, "picture.canvas", "The picture being drawn", \
    "Рисуемая картинка") \
  M(kPictureNoSuch, "picture.no-such", "There is no picture {1} in the game.", \
    "В игре нет картинки {1}.") \
  M(kPictureCannotDraw, "picture.cannot-draw", "{1} cannot be drawn here: {2}.", \
    "{1} здесь не нарисовать: {2}.") \
  M(kPictureTransparent, "picture.transparent", "black is transparent: the eraser paints it, shown as squares", \
    "чёрный прозрачен: его рисует ластик, он показан клетками") \
  M(kPictureTransparentPixel, "picture.transparent-pixel", "transparent", \
    "прозрачный") \
  M(kPictureGone, "picture.gone", "{1} is no longer in the game.", \
    "{1} больше нет в игре.") \
  M(kPictureNotWritten, "picture.not-written", "{1} was not written: the game could not read it back.", \
    "{1} не записана: игра не смогла прочитать её обратно.") \
  M(kPictureNothingCopied, "picture.nothing-copied", "Nothing is copied: select a part of a picture and copy it first.", \
    "Ничего не скопировано: сначала выделите часть картинки и скопируйте её.") \
  M(kPictureSelectFirst, "picture.select-first", "Select a part of the picture to copy first (the Select tool).", \
    "Сначала выделите часть картинки для копирования (инструмент «Выделение»).") \
  M(kPictureCopied, "picture.copied", "Copied {1} x {2} pixels.", \
    "Скопировано {1} x {2} пикселей.") \
  M(kPictureOpenFirst, "picture.open-first", "Open a picture to paste into first.", \
    "Сначала откройте картинку, в которую вставлять.") \
  M(kPicturePasted, "picture.pasted", "Pasted {1} x {2} pixels at ({3}, {4}).", \
    "Вставлено {1} x {2} пикселей в ({3}, {4}).") \
  M(kPictureNoClipboardImage, "picture.no-clipboard-image", "The clipboard holds no image.", \
    "В буфере обмена нет картинки.") \
  M(kPictureTooLarge, "picture.too-large", "{1} is refused: it is {2} MB (a picture may hold at most 64 MB).", \
    "{1} не принята: в ней {2} МБ (картинка может занимать не больше 64 МБ).") \
  M(kPictureUnreadable, "picture.unreadable", "{1} is no image the browser reads.", \
    "{1} — не картинка, которую читает браузер.") \
  M(kPictureTooWide, "picture.too-wide", "{1} is refused: it is {2} x {3} pixels (at most {4} a side).", \
    "{1} не принята: в ней {2} x {3} пикселей (не больше {4} по стороне).") \
  M(kPicturePastedImage, "picture.pasted-image", "The pasted image", \
    "Вставленная картинка") \
  M(kPictureClipboardImage, "picture.clipboard-image", "The clipboard’s image", \
    "Картинка из буфера обмена") \
  M(kPictureNoClipboard, "picture.no-clipboard", "The browser does not let the page read the clipboard here; paste with Ctrl+V on the picture instead.", \
    "Браузер не даёт странице читать буфер обмена; вставьте картинку на рисунок через Ctrl+V.") \
  M(kPictureBadPath, "picture.bad-path", "{1} is no path of a bitmap inside the game's folder (images/NAME.bmp).", \
    "{1} — не путь к файлу BMP внутри папки игры (images/ИМЯ.bmp).") \
  M(kPictureBadUse, "picture.bad-use", "\"{1}\" is no use of a picture ({2}).", \
    "\"{1}\" — не назначение картинки ({2}).") \
  M(kPictureNoPicture, "picture.no-picture", "there is no such picture", \
    "такой картинки нет") \
  M(kPictureCannotCopy, "picture.cannot-copy", "{1} cannot be copied: {2}.", \
    "{1} не скопировать: {2}.") \
  M(kPictureCannotWrite, "picture.cannot-write", "{1} cannot be written.", \
    "{1} не записать.") \
  M(kPictureMade, "picture.made", "{1}: a new {2} x {3} picture ({4}).", \
    "{1}: новая картинка {2} x {3} ({4}).") \
  M(kPictureLoop, "picture.loop", "The frames as the game animates them", \
    "Кадры так, как их оживляет игра") \
  M(kPicturePlay, "picture.play", "▶ Play", \
    "▶ Пуск") \
  M(kPicturePlayTitle, "picture.play.title", "Play the frames as the game animates them", \
    "Проиграть кадры так, как их оживляет игра") \
  M(kPictureStop, "picture.stop", "■ Stop", \
    "■ Стоп") \
  M(kPictureStopTitle, "picture.stop.title", "Stop the frames", \
    "Остановить кадры") \
  M(kPictureFrame, "picture.frame", "Frame {1}: {2}", \
    "Кадр {1}: {2}") \
  M(kPictureEvery, "picture.every", "every {1} ticks", \
    "тактов на кадр: {1}") \
  M(kPictureOwnColours, "picture.own-colours", "The picture’s colours", \
    "Цвета картинки") \
  M(kPictureRecentColours, "picture.recent-colours", "Recent colours", \
    "Недавние цвета") \
  M(kPictureDefaultColours, "picture.default-colours", "Default colours", \
    "Обычные цвета") \
  M(kPictureAnyColour, "picture.any-colour", "Any colour", \
    "Любой цвет") \
  M(kPictureDrawingWith, "picture.drawing-with", "Drawing with {1}", \
    "Рисуем цветом {1}") \
  M(kPictureColour, "picture.colour", "Colour {1}", \
    "Цвет {1}") \
  /* the picture panel */ \
  M(kPictureTitle, "picture.title", "Picture", \
    "Картинка") \
  M(kPictureMissing, "picture.missing", "Pictures the game asks for that are missing", \
    "Картинки, которые нужны игре, но которых нет") \
  M(kPictureNewPath, "picture.new-path", "New picture’s path", \
    "Путь новой картинки") \
  M(kPictureNewUse, "picture.new-use", "Its use", \
    "Её назначение") \
  M(kPictureNewFrom, "picture.new-from", "From", \
    "Из чего") \
  M(kPictureNewFromBlank, "picture.new-from.blank", "blank", \
    "пустая") \
  M(kPictureNewFromClipboard, "picture.new-from.clipboard", "the clipboard’s image", \
    "картинка из буфера обмена") \
  M(kPictureNew, "picture.new", "New picture", \
    "Новая картинка") \
  M(kPictureMissingAt, "picture.missing-at", "{1} ({2}, {3} x {4}, line {5}) is missing:", \
    "Нет картинки {1} ({2}, {3} x {4}, строка {5}):") \
  M(kPictureMissingOne, "picture.missing-one", "{1} ({2}, {3} x {4}) is missing:", \
    "Нет картинки {1} ({2}, {3} x {4}):") \
  M(kPictureDrawBlank, "picture.draw-blank", "Make {1} blank at {2} x {3} and draw it", \
    "Создать пустую {1} размером {2} x {3} и нарисовать") \
  M(kPictureCopyFor, "picture.copy-for", "Copy of a picture for {1}", \
    "Копия картинки для {1}") \
  M(kPictureOrCopy, "picture.or-copy", "or a copy of…", \
    "или копия…") \
  /* words for what the module and the history name */ \
  M(kPictureUseCell, "picture.use.cell", "cell", \
    "клетка") \
  M(kPictureUseItem, "picture.use.item", "item", \
    "предмет") \
  M(kPictureUseSprite, "picture.use.sprite", "sprite", \
    "персонаж") \
  M(kPictureUseScreen, "picture.use.screen", "screen", \
    "экран") \
  M(kPictureUseToolbar, "picture.use.toolbar", "toolbar", \
    "панель") \
  M(kInspectorStateSTATE_IDLE, "inspector.state.STATE_IDLE", "standing", \
    "стоит") \
  M(kInspectorStateSTATE_WALK, "inspector.state.STATE_WALK", "walking", \
    "идёт") \
  M(kInspectorStateSTATE_JUMP, "inspector.state.STATE_JUMP", "jumping", \
    "прыгает") \
  M(kInspectorStateSTATE_WAIT, "inspector.state.STATE_WAIT", "waiting", \
    "ждёт") \
  M(kInspectorStateSTATE_ACQUIRE, "inspector.state.STATE_ACQUIRE", "picking something up", \
    "подбирает") \
  M(kInspectorStateSTATE_KICK, "inspector.state.STATE_KICK", "kicking", \
    "пинает") \
  M(kInspectorStateSTATE_BLUSH, "inspector.state.STATE_BLUSH", "blushing", \
    "краснеет") \
  M(kInspectorStateSTATE_POSTER, "inspector.state.STATE_POSTER", "the poster", \
    "заставка") \
  M(kInspectorStateSTATE_CHOICE, "inspector.state.STATE_CHOICE", "choosing who plays", \
    "выбор персонажа") \
  M(kInspectorStateSTATE_END, "inspector.state.STATE_END", "the end", \
    "конец") \
  M(kHistoryLabelFirstVersion, "history.label.first-version", "first version", \
    "первая версия") \
  M(kHistoryLabelRestored, "history.label.restored", "restored", \
    "возвращена") \
  M(kHistoryLabelNoChange, "history.label.no-change", "no change", \
    "без изменений") \
  M(kHistoryLabelCellPainted, "history.label.cell-painted", "cells painted: {1}", \
    "клеток нарисовано: {1}") \
  M(kHistoryLabelLineAdded, "history.label.line-added", "lines added: {1}", \
    "строк добавлено: {1}") \
  M(kHistoryLabelLineTakenOut, "history.label.line-taken-out", "lines taken out: {1}", \
    "строк убрано: {1}") \
  M(kHistoryLabelLineChanged, "history.label.line-changed", "lines changed: {1}", \
    "строк изменено: {1}") \
  M(kHistoryLabelPictureAdded, "history.label.picture-added", "picture {1} added", \
    "добавлена картинка {1}") \
  M(kHistoryLabelPictureRemoved, "history.label.picture-removed", "picture {1} removed", \
    "удалена картинка {1}") \
  M(kHistoryLabelPictureDrawn, "history.label.picture-drawn", "picture {1} drawn", \
    "нарисована картинка {1}") \
  M(kHistoryLabelFileAdded, "history.label.file-added", "file {1} added", \
    "добавлен файл {1}") \
  M(kHistoryLabelFileRemoved, "history.label.file-removed", "file {1} removed", \
    "удалён файл {1}") \
  M(kHistoryLabelFileDrawn, "history.label.file-drawn", "file {1} changed", \
    "изменён файл {1}") \
  /* the project's refusals */ \
  M(kProjectNotAPath, "project.not-a-path", "\"{1}\" is not a path inside the game's folder.", \
    "\"{1}\" — не путь внутри папки игры.") \
  M(kProjectLevelStays, "project.level-stays", "The level file cannot be removed.", \
    "Файл уровня удалить нельзя.") \
  M(kProjectReadOnly, "project.read-only", "This project is open in another tab; here it is read-only.", \
    "Этот проект открыт в другой вкладке; здесь он только для чтения.") \
  M(kProjectTooLarge, "project.too-large", "The level file is refused: it is {1} MB, and a level may hold at most {2} MB.", \
    "Файл уровня не принят: в нём {1} МБ, а уровень может занимать не больше {2} МБ.") \
  M(kStudioQuoted, "studio.quoted", "“{1}”", \
    "«{1}»")

// Declares the constants, two for each entry: for kStudioNew a kStudioNewPacked of type Packed<6>
// and the kStudioNew that points into it. The packed array comes first because the StudioText
// takes its address. No entry may therefore be named like another with Packed added. The constants
// are inline, so several source files can include this header and share one copy of each. The
// UTF-8 Russian is used just in constant expressions, for the check and the packing; the constants
// themselves hold the packed form.
TIRVA_STUDIO_MESSAGES(TIRVA_STUDIO_TEXT)

// A packed text as UTF-8 again.
std::string UnpackStudioText(const char* packed);
