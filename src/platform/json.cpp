// JSON string escaping.
#include "platform/json.h"

#include "platform/cp1251.h"

std::string JsonUtf8String(const std::string& utf8) {
  std::string out = "\"";
  // Unsigned, so UTF-8 bytes from 0x80 up miss the control test below and are copied unchanged; as
  // negative chars they would index kHex out of range.
  for (unsigned char c : utf8) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20 || c == 0x7F) {
          static const char kHex[] = "0123456789abcdef";
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 15];
        } else {
          out.push_back(static_cast<char>(c));
        }
    }
  }
  out += "\"";
  return out;
}

std::string JsonString(const std::string& cp1251) { return JsonUtf8String(Cp1251ToUtf8(cp1251)); }

std::string JsonStringArray(const std::vector<std::string>& cp1251) {
  std::string out = "[";
  for (size_t i = 0; i < cp1251.size(); ++i) {
    // An empty vector gives [].
    if (i) out += ",";
    out += JsonString(cp1251[i]);
  }
  return out + "]";
}
