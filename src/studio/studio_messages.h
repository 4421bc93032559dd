// What the studio's pages say, in English and Russian (see
// level/messages.h); the studio asks its module for them with the player
// page's (tirva_studio_messages).
#pragma once

#include "level/messages.h"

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
    "Выгрузите её одним файлом .html, скопируйте ссылку или скачайте .zip.")

TIRVA_STUDIO_MESSAGES(TIRVA_MESSAGE)

MessageList StudioMessages();
