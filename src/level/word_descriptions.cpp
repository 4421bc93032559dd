// The level language's words described, and the lookups over them.
#include "level/word_descriptions.h"

#include <algorithm>

#include "level/word_table.h"
#include "platform/cp1251.h"
#include "platform/json.h"

namespace {

// Turns the word table into a constant array at compile time and answers lookups over it by
// scanning that array from the front. Queries arrive as UTF-8 and are folded to lower-case CP1251,
// one byte per letter, so that comparison and edit distance work on letters and ignore case.
// DescribeWord wants an exact match, while NearestWords ranks entries by Distance. ExplainText and
// WordDescriptionsJson lay the same entries out as text and as JSON. Nothing here changes after
// compilation, so the calls need no set-up and no order.
#define TIRVA_DESCRIPTION(...) TIRVA_DESCRIPTION_ENTRY(__VA_ARGS__)
// The second step exists because arguments are counted before shorthands expand: TIRVA_DESCRIPTION
// takes them as one variadic list, and by the time they reach this macro TIRVA_NO_ARGUMENTS has
// become two texts and the count is ten. Adjacent literals join, so the stem "cell" gives the keys
// "word.cell.what", "word.cell.arguments" and "word.cell.where". The comma at the end separates
// the array elements, as the table puts none between its entries.
#define TIRVA_DESCRIPTION_ENTRY(STEM, WORD, ENGLISH, WHAT_EN, WHAT_RU, ARGS_EN, ARGS_RU, WHERE_EN, WHERE_RU, EXAMPLE) \
  {WORD,                                                                                                           \
   ENGLISH,                                                                                                        \
   {"word." STEM ".what", WHAT_EN, WHAT_RU},                                                                       \
   {"word." STEM ".arguments", ARGS_EN, ARGS_RU},                                                                  \
   {"word." STEM ".where", WHERE_EN, WHERE_RU},                                                                    \
   EXAMPLE},

constexpr WordDescription kWords[] = {TIRVA_LEVEL_WORDS(TIRVA_DESCRIPTION)};

#undef TIRVA_DESCRIPTION
#undef TIRVA_DESCRIPTION_ENTRY

// Runs in the compiler through the static_assert below, so an incomplete entry stops the build.
// Places must be 0 for the English text because these texts are printed as they stand, through
// Text, with no arguments to fill in.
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

// Compares whole words of the blank-separated list, so "cell" does not match "-cell". `folded`
// must already be lower case. The list's words are lowered but not converted from UTF-8, which is
// enough while they are plain ASCII.
bool HasEnglish(const WordDescription& d, const std::string& folded) {
  std::string_view words = d.english;
  while (!words.empty()) {
    const size_t blank = words.find(' ');
    // For the last word `blank` is npos, and substr then takes the rest of the list.
    if (Cp1251Lower(std::string(words.substr(0, blank))) == folded) return true;
    if (blank == std::string_view::npos) break;
    words.remove_prefix(blank + 1);
  }
  return false;
}

// Edit distance by bytes, where an insertion, a deletion and a replacement cost 1 each. One row is
// kept instead of the full table: before step i, row[j] is the distance from the first i - 1 bytes
// of `a` to the first j of `b`. For "ab" and "b" the row goes 0 1, then 1 1, then 2 1, and the
// result is 1. With one side empty the result is the other's length.
int Distance(const std::string& a, const std::string& b) {
  std::vector<int> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = static_cast<int>(j);
  for (size_t i = 1; i <= a.size(); ++i) {
    int diagonal = row[0];
    row[0] = static_cast<int>(i);
    for (size_t j = 1; j <= b.size(); ++j) {
      // The old row[j] is saved before it is overwritten, since the next column needs it as its
      // diagonal.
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

// Two passes, so a level word anywhere in the table wins over an English word of an earlier entry.
// Within a pass the first entry in table order wins. The query is compared whole: "попытка пройти"
// with its blank can match a level word, but a query with a blank matches no English word.
const WordDescription* DescribeWord(std::string_view utf8) {
  const std::string folded = Folded(utf8);
  if (folded.empty()) return nullptr;
  for (const WordDescription& d : kWords)
    if (Folded(d.word) == folded) return &d;
  for (const WordDescription& d : kWords)
    if (HasEnglish(d, folded)) return &d;
  return nullptr;
}

std::vector<std::string> NearestWords(std::string_view utf8, size_t count) {
  const std::string folded = Folded(utf8);
  // Without this an empty query would come within 2 edits of short English words such as "on" and
  // "go".
  if (folded.empty()) return {};
  // The size is in CP1251 bytes, so it counts letters: 6 give (6 + 2) / 3 = 2, and 13 give 15 / 3
  // = 5. Up to three letters the quotient is 1, and the floor of 2 applies.
  const int most = std::max<int>(2, static_cast<int>((folded.size() + 2) / 3));
  std::vector<std::pair<int, const char*>> near;
  for (const WordDescription& d : kWords) {
    // An entry is scored by the best of its level word and its English words, and so appears once
    // at most. For "cel" the entry "клетка" scores 1 through "cell", and "изменить" scores 2
    // through "set".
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
  // A stable sort on the distance alone keeps entries of equal distance in table order, so the
  // same query gives the same list.
  std::stable_sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> out;
  for (size_t i = 0; i < near.size() && out.size() < count; ++i) out.push_back(near[i].second);
  return out;
}

// The first line is the word with its whole English list, as in "клетка (cell)". The lines after
// it are indented by two blanks, and the last one ends in a newline too. `language` picks both the
// labels and the texts, while the word and the example are the same in either.
std::string ExplainText(const WordDescription& d, Language language) {
  std::string out = std::string(d.word) + " (" + d.english + ")\n";
  out += std::string("  ") + Text(d.what, language) + "\n";
  out += "  " + Fill(kExplainArguments, language, {Text(d.arguments, language)}) + "\n";
  out += "  " + Fill(kExplainWhere, language, {Text(d.where, language)}) + "\n";
  out += "  " + Fill(kExplainExample, language, {d.example}) + "\n";
  return out;
}

// AppendJson supplies the quotes around the values, so the literals here hold just the keys and
// the punctuation.
std::string WordDescriptionsJson(Language language) {
  std::string out = "[";
  for (const WordDescription& d : kWords) {
    // Before the first entry `out` holds only "[", a size of 1, so the comma goes between entries
    // and not in front of them.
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

// The array is static because the returned list points into it. It lists the messages of
// TIRVA_WORD_MESSAGES, the labels and replies of --explain, and not the three texts inside each
// table entry.
MessageList WordMessages() {
  static constexpr const Message* all[] = {TIRVA_WORD_MESSAGES(TIRVA_MESSAGE_ADDRESS)};
  return {all, sizeof all / sizeof all[0]};
}
