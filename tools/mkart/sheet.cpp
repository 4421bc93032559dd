// Reads pixel-art sheets (format in sheet.h).
#include "sheet.h"

#include <fstream>
#include <sstream>

namespace {
// Parses a text sheet into named pictures. Load gathers all lines first and then walks them with
// one index, which the palette and picture blocks advance themselves, while this helper splits a
// line at white space. Order in the sheet matters: size and palette apply to the pictures after
// them, and a base picture must already be defined. When a line is refused, pictures read before
// it stay in the sheet.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> w;
  std::string s;
  while (in >> s) w.push_back(s);
  return w;
}
}  // namespace

const Image& Sheet::Get(const std::string& name) const {
  // One shared empty image lets a missing name still return a valid reference.
  static const Image empty;
  auto it = m_pictures.find(name);
  return it == m_pictures.end() ? empty : it->second;
}

bool Sheet::Load(const std::string& path, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    *error = path + ": cannot open";
    return false;
  }
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) {
    // Without this, a blank line in a CR LF file would hold a '\r' and would not end a picture.
    if (!l.empty() && l.back() == '\r') l.pop_back();
    lines.push_back(l);
  }
  auto fail = [&](size_t i, const std::string& why) {
    *error = path + ":" + std::to_string(i + 1) + ": " + why;
    return false;
  };
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::vector<std::string> w = Words(lines[i]);
    if (w.empty() || w[0][0] == '#') continue;
    if (w[0] == "size" && w.size() >= 3) {
      m_w = std::stoi(w[1]);
      m_h = std::stoi(w[2]);
    } else if (w[0] == "palette") {
      for (++i; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        const std::vector<std::string> pw = Words(l);
        if (pw.empty() || pw[0][0] == '#') continue;
        if (pw[0] == "end") break;
        // The character must stand in the first column, so a space can't be a palette entry; '#'
        // can't either, since it starts a comment.
        if (l[0] == ' ' || pw.size() < 2) return fail(i, "palette line needs a character and a colour");
        const char ch = l[0];
        const std::string colour = Words(l.substr(1))[0];
        m_palette[ch] = colour == "none" ? kClear : static_cast<uint32_t>(std::stoul(colour, nullptr, 16));
      }
    } else if (w[0] == "picture" && w.size() >= 2) {
      const std::string name = w[1];
      Image img(m_w, m_h, kClear);
      int firstRow = 0;
      if (w.size() >= 3 && w[2] == "like") {
        if (w.size() < 4 || !Has(w[3])) return fail(i, "unknown base picture");
        img = Get(w[3]);
        // With "from 23", rows 0 to 22 keep the base picture and the first row that follows lands
        // on row 23.
        if (w.size() >= 6 && w[4] == "from") firstRow = std::stoi(w[5]);
      } else if (w.size() >= 3 && w[2] == "mirror") {
        if (w.size() < 4 || !Has(w[3])) return fail(i, "unknown base picture");
        const Image& base = Get(w[3]);
        for (int y = 0; y < m_h; ++y)
          for (int x = 0; x < m_w; ++x) img.Put(x, y, base.Get(m_w - 1 - x, y));
      }
      int row = firstRow;
      // Here '#' is an ordinary pixel. A short row leaves the rest of its line as it was, clear or
      // copied from the base.
      for (++i; i < lines.size() && !lines[i].empty(); ++i, ++row) {
        if (row >= m_h) return fail(i, "too many rows in " + name);
        const std::string& l = lines[i];
        if (static_cast<int>(l.size()) > m_w) return fail(i, "row too long in " + name);
        for (int x = 0; x < static_cast<int>(l.size()); ++x) {
          auto it = m_palette.find(l[x]);
          if (it == m_palette.end()) return fail(i, std::string("character '") + l[x] + "' is not in the palette");
          // Put is needed because a "none" character must erase a pixel copied from the base; Set
          // would ignore it.
          img.Put(x, row, it->second);
        }
      }
      // A picture defined twice keeps its first place in Names() but takes the later pixels.
      if (!m_pictures.count(name)) m_order.push_back(name);
      m_pictures[name] = img;
    } else {
      return fail(i, "unknown line: " + lines[i]);
    }
  }
  return true;
}
