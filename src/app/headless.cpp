// The headless driver: script commands key, tick, paint, size, state, dump
// and shot, each doing exactly what the window's events would do.
#include "app/headless.h"

#include <vector>

#include "app/command_line.h"
#include "app/load_failure.h"
#include "app/watch_reload.h"
#include "platform/cp1251.h"
#include "platform/host_fs.h"
#include "platform/image_file.h"
#include "platform/json.h"
#include "platform/script_words.h"
#include "platform/window.h"

namespace {

// A word of the script as a message shows it: long ones are cut short.
std::string Shown(const std::string& word) {
  constexpr size_t kShown = 60;
  // The limit counts bytes: a word of 60 is shown whole, while one of 61 becomes its first 60 and
  // "...".
  return word.size() <= kShown ? word : word.substr(0, kShown) + "...";
}

// No command is anywhere near this long; a longer line is no script.
constexpr size_t kMaxScriptLine = 1 << 20;

// Reads one line of at most kMaxScriptLine bytes. False at the end of the
// stream; *tooLong set (and the line's rest unread) when it is longer.
bool ReadScriptLine(TextReader& in, std::string& line, bool* tooLong) {
  // Both outputs are reset on each call, so a caller can reuse the same string and flag for the
  // whole script.
  line.clear();
  *tooLong = false;
  for (;;) {
    const int c = in.Get();
    // A last line with no newline still counts: "tick" at the end of the stream is returned as a
    // line, and the next call, finding nothing, returns false.
    if (c < 0) return !line.empty();
    if (c == '\n') return true;
    // The newline is tested before the length, so a line of exactly kMaxScriptLine bytes is still
    // accepted; the byte after that is what makes it too long.
    if (line.size() >= kMaxScriptLine) {
      *tooLong = true;
      // True, not false, so that Run counts this line and can name its number. Run must stop
      // there, since the next read would begin in the middle of the same line.
      return true;
    }
    line.push_back(static_cast<char>(c));
  }
}

// A count argument: decimal digits, 0..2^31-1.
bool ParseCount(const std::string& text, long long* value) {
  // Ten digits is the length of 2147483647, so v stays at or below 9999999999 and cannot overflow
  // before the range check. Leading zeros count towards the ten.
  if (text.empty() || text.size() > 10) return false;
  long long v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  if (v > 2147483647LL) return false;
  *value = v;
  return true;
}

// The script's names of the keys that have one.
constexpr struct {
  const char* name;
  int key;
} kKeyNames[] = {{"ENTER", VK_ENTER}, {"ESCAPE", VK_ESCAPE},         {"LEFT", VK_LEFT},
                 {"UP", VK_UP},       {"RIGHT", VK_RIGHT},           {"DOWN", VK_DOWN},
                 {"LBRACKET", VK_LBRACKET}, {"RBRACKET", VK_RBRACKET}};

}  // namespace

int ParseKeyName(const std::string& name) {
  // Names match in exact case: "enter" is not ENTER, and falls through to -1 because it is no
  // number either.
  for (const auto& k : kKeyNames) {
    if (name == k.name) return k.key;
  }
  // A single character is settled here and never reaches the decimal reading: "5" is the digit
  // key, code 53, while virtual-key code 5 has to be written "05".
  if (name.size() == 1) {
    const char c = name[0];
    if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
    return -1;
  }
  long long code = 0;
  // Codes run from 0 to 255, so 0 is a valid result and callers must test for a negative one: "13"
  // gives 13, "256" gives -1.
  if (ParseCount(name, &code) && code <= 255) return static_cast<int>(code);
  return -1;
}

std::string KeyNameFor(int key) {
  for (const auto& k : kKeyNames) {
    if (key == k.key) return k.name;
  }
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return std::string(1, static_cast<char>(key));
  // The padding keeps the result readable by ParseKeyName: code 5 becomes "05", not "5", which
  // would be the digit key. A negative key is written as "00".
  const std::string digits = std::to_string(key < 0 ? 0 : key);
  return digits.size() < 2 ? "0" + digits : digits;
}

// Members are built in the order the class declares them, so m_app exists when m_wnd takes it, but
// the sizes and writers are not set yet. OnInitWindow therefore waits for the body, where a call
// back into this object finds every member ready.
HeadlessDriver::HeadlessDriver(int width, int height, std::string baseDir, TextWriter out,
                               TextWriter err)
    : m_wnd(m_app, *this),
      m_width(width),
      m_height(height),
      m_baseDir(std::move(baseDir)),
      m_out(out),
      m_err(err) {
  m_wnd.OnInitWindow();
}

void HeadlessDriver::ClientSize(int* width, int* height) {
  *width = m_width;
  *height = m_height;
}

// The frame is not kept; the flag only tells Shot that the window's surface now holds a picture.
void HeadlessDriver::Present(const Frame& /*frame*/) { m_drawn = true; }

// Called back by the window, this cannot stop the script itself. It sets m_failedLoad, which
// StartAs and the key command look at afterwards; nothing in the driver clears it again.
void HeadlessDriver::ShowWarning(const std::string& cp1251Text) {
  m_err << Cp1251ToUtf8(cp1251Text) << "\n";
  ReportLoadFailure(m_app.m_world, m_err);
  m_failedLoad = true;
}

// DONE shares 0 with CONTINUE: a script that quits the game ends as successfully as one that runs
// out of lines.
int HeadlessDriver::ExitCode(Status status) {
  switch (status) {
    case FAILED_LOAD:
      return 1;
    case BAD_SCRIPT:
      return 2;
    default:
      return 0;
  }
}

HeadlessDriver::Status HeadlessDriver::RunLine(const std::string& rawLine, int lineNumber) {
  std::string line = rawLine;
  // Lines are split at '\n' alone, so a script with CRLF endings leaves a '\r' that would
  // otherwise stick to the last word.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  const std::vector<std::string> w = ScriptWords(line);
  // A line without words does nothing, but Run has already counted it, so numbers in messages
  // match the script as an editor shows it.
  if (w.empty()) return CONTINUE;
  auto bad = [&](const std::string& why) {
    m_err << "script line " << lineNumber << ": " << why << "\n";
    return BAD_SCRIPT;
  };
  const std::string& cmd = w[0];
  // Stays 1 when N is left out. An explicit 0 is accepted too: "key UP 0" presses nothing and the
  // script goes on.
  long long count = 1;

  if (cmd == "key") {
    if (w.size() < 2 || w.size() > 3) return bad("usage: key NAME [N]");
    const int key = ParseKeyName(w[1]);
    if (key < 0) return bad("unknown key '" + Shown(w[1]) + "'");
    if (w.size() == 3 && !ParseCount(w[2], &count)) return bad("bad count '" + Shown(w[2]) + "'");
    for (long long i = 0; i < count; ++i) {
      if (m_wnd.PressKey(key)) return DONE;
      // A failed reload keeps the run going, as the window stays open.
      if (key == VK_F5 && m_wnd.Playing() && !m_wnd.LoadFailure().empty())
        ReportReload(m_wnd, false, m_err);
      // Checked after every press, so the remaining repeats are dropped once a load fails. It
      // comes before m_quit: if both are set, the run ends with status 1, not 0.
      if (m_failedLoad) return FAILED_LOAD;
      if (m_quit) return DONE;
    }
  } else if (cmd == "tick") {
    if (w.size() > 2) return bad("usage: tick [N]");
    if (w.size() == 2 && !ParseCount(w[1], &count)) return bad("bad count '" + Shown(w[1]) + "'");
    for (long long i = 0; i < count; ++i) m_wnd.OnTimer(0);
  } else if (cmd == "paint") {
    if (w.size() != 1) return bad("usage: paint");
    m_wnd.OnPaint();
  } else if (cmd == "size") {
    int width = 0, height = 0;
    // The two words are joined so that ParseSize can read them as one size: "size 640 480" is
    // checked as "640x480". The members change only after it succeeds, so a refused line leaves
    // the old size in place.
    if (w.size() != 3 || !ParseSize(w[1] + "x" + w[2], &width, &height))
      return bad("usage: size W H (1 to 16384 each)");
    // Nothing is redrawn here; the new size is what ClientSize answers from now on.
    m_width = width;
    m_height = height;
  } else if (cmd == "state") {
    if (w.size() != 1) return bad("usage: state");
    m_out << StateJson() << "\n";
    // Flushed at once, so a program reading the output has the answer before the next command
    // runs.
    m_out.Flush();
  } else if (cmd == "dump") {
    if (w.size() != 1) return bad("usage: dump");
    m_out << DumpJson() << "\n";
    m_out.Flush();
  } else if (cmd == "shot") {
    if (w.size() != 2) return bad("usage: shot FILE");
    if (!Shot(w[1])) return bad("cannot write '" + Shown(w[1]) + "'");
  } else {
    return bad("unknown command '" + Shown(cmd) + "'");
  }
  return CONTINUE;
}

HeadlessDriver::Status HeadlessDriver::StartAs(int character, const PlayPlace& place) {
  // A failed load is learnt from the flag that ShowWarning sets during this call.
  m_wnd.StartAs(character, place);
  return m_failedLoad ? FAILED_LOAD : CONTINUE;
}

int HeadlessDriver::Run(TextReader script) {
  std::string line;
  int number = 0;
  bool tooLong = false;
  while (ReadScriptLine(script, line, &tooLong)) {
    ++number;
    if (tooLong) {
      m_err << "script line " << number << ": longer than " << kMaxScriptLine << " bytes\n";
      return ExitCode(BAD_SCRIPT);
    }
    const Status status = RunLine(line, number);
    // The first status other than CONTINUE ends the run, and the lines after it are not read.
    if (status != CONTINUE) return ExitCode(status);
  }
  return 0;
}

bool HeadlessDriver::Shot(const std::string& path) {
  const std::string full = JoinPath(m_baseDir, path);
  // Before the first Present there is no picture to save, so a black one of the current size is
  // written and a script may take a shot at any point.
  if (m_drawn) return WriteImageFile(m_wnd.Surface().frame, full);
  Frame black(m_width, m_height);
  black.FillRect(0, 0, m_width, m_height, kBlack);
  return WriteImageFile(black, full);
}

std::string HeadlessDriver::StateJson() const { return WorldStateJson(m_app.m_world); }

std::string WorldStateJson(const CWorld& w) {
  std::string json;
  // The writer appends straight into json, which is complete when the last piece has been written.
  TextWriter s(&json);
  s << "{\"tick\":" << w.m_tick << ",\"state\":\"" << GameStateName(w.m_state) << "\""
    << ",\"counter\":" << w.m_counter << ",\"x\":" << w.m_x << ",\"y\":" << w.m_y
    << ",\"dx\":" << w.m_dx << ",\"dy\":" << w.m_dy << ",\"line\":" << w.m_line
    << ",\"speech\":" << JsonString(w.m_speech)
    << ",\"inventory\":" << JsonStringArray(w.m_inventory) << ",\"selected\":" << w.m_selected
    << ",\"character\":" << w.m_character << ",\"map\":" << JsonStringArray(w.m_map)
    << ",\"error\":" << JsonString(w.m_error) << "}";
  return json;
}

namespace {
// Cell actions are written with their trigger; an item's single action is written without one.
std::string ActionJson(const CAction& a, bool withTrigger) {
  std::string s = "{";
  if (withTrigger) s += "\"trigger\":" + JsonString(a.m_trigger) + ",";
  s += "\"caption\":" + JsonString(a.m_caption) + ",\"lines\":" + JsonStringArray(a.m_lines) + "}";
  return s;
}
}  // namespace

std::string HeadlessDriver::DumpJson() const {
  const CWorld& w = m_app.m_world;
  std::string s = "{\"cells\":[";
  for (size_t i = 0; i < w.m_cells.size(); ++i) {
    const CCellDef& c = w.m_cells[i];
    if (i) s += ",";
    // The symbol goes through JsonString as a one-character string, so a quote or backslash used
    // as a symbol is escaped.
    s += "{\"symbol\":" + JsonString(std::string(1, static_cast<char>(c.m_symbol)));
    s += ",\"frames\":" + std::to_string(c.m_frames.size());
    s += ",\"period\":" + std::to_string(c.m_period) + ",\"actions\":[";
    for (size_t k = 0; k < c.m_actions.size(); ++k) {
      if (k) s += ",";
      s += ActionJson(c.m_actions[k], true);
    }
    s += "]}";
  }
  s += "],\"items\":[";
  for (size_t i = 0; i < w.m_items.size(); ++i) {
    const CItemDef& it = w.m_items[i];
    if (i) s += ",";
    s += "{\"name\":" + JsonString(it.m_name);
    s += std::string(",\"picture\":") + (it.m_picture ? "true" : "false");
    s += ",\"action\":" + ActionJson(it.m_action, false) + "}";
  }
  s += std::string("],\"toolbar\":") + (w.m_toolbar ? "true" : "false") + "}";
  return s;
}
