// The checker's message table.
#include "check/check_messages.h"

namespace {
// Gives the checker's messages as a table and finds the English for the loader's Russian messages.
// The table is built from the same list macro that declares the messages, so a row added there
// appears here too, in the same order. It holds addresses, not copies of the texts. The lookup
// goes the other way round: WithLoaderMeaning asks LoaderMessageMeaning, which searches the
// separate loader table by the Russian wording, and an empty answer means that nothing is added.
constexpr const Message* kAll[] = {TIRVA_CHECK_MESSAGES(TIRVA_MESSAGE_ADDRESS)};
}  // namespace

// The count comes from the array itself, so it follows the list without being kept by hand. The
// returned list points into kAll, which lives as long as the program.
MessageList CheckMessages() { return {kAll, sizeof kAll / sizeof kAll[0]}; }

// Compares bytes, so the message must already be UTF-8 and match the table's letter case. The
// first entry that fits wins: where one fixed text is the start of another up to a space, their
// order in the loader's table decides the answer.
std::string LoaderMessageMeaning(const std::string& utf8Message) {
  const MessageList loader = LoaderMessages();
  for (size_t i = 0; i < loader.count; ++i) {
    const Message* m = loader.entries[i];
    // Viewed rather than copied, because it is needed just for this comparison. A message shorter
    // than the fixed text fails the compare, so the byte after the fixed text is looked at only
    // when there is one. With the fixed text "неизвестная команда", the message "неизвестная
    // команда клетка" matches at the space, while one that goes on with another letter does not.
    const std::string_view fixed = m->russian;
    // The fixed text alone, or followed by the name it is about.
    if (utf8Message.compare(0, fixed.size(), fixed) == 0 &&
        (utf8Message.size() == fixed.size() || utf8Message[fixed.size()] == ' '))
      return m->english;
  }
  // An empty string stands for "no entry fits"; WithLoaderMeaning tests for exactly this.
  return {};
}

// Depends on the language current at the moment of the call, so a result kept across a change of
// language stays in its old form. The Russian original stays in front in either case, and the
// brackets appear just when a meaning was found.
std::string WithLoaderMeaning(const std::string& utf8Message) {
  if (CurrentLanguage() == Language::RUSSIAN) return utf8Message;
  const std::string meaning = LoaderMessageMeaning(utf8Message);
  return meaning.empty() ? utf8Message : utf8Message + " [" + meaning + "]";
}
