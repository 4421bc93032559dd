// Host paths: Windows-style CP1251 paths from level data turned into paths of this host.
#include "platform/host_path.h"

#include <vector>

#include "platform/cp1251.h"

namespace {

std::vector<std::string> SplitOnSlash(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t slash = path.find('/', start);
    parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return parts;
}

std::string JoinWithSlash(const std::vector<std::string>& parts) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += '/';
    out += parts[i];
  }
  return out;
}

// The folder the next component is looked up in: the working folder before
// anything is resolved, the root after the leading empty part of an absolute
// path.
std::string FolderOf(const std::vector<std::string>& resolved) {
  if (resolved.empty()) return ".";
  if (resolved.size() == 1 && resolved[0].empty()) return "/";
  return JoinWithSlash(resolved);
}

// The entry of `folder` whose name equals `wantedLower` (a lower-cased CP1251
// component) ignoring letter case, or empty. Names that CP1251 cannot hold
// cannot be what a level file meant and are skipped. Of several matches the
// smallest name wins, so the choice does not depend on the directory order.
std::string FindIgnoringCase(const std::string& folder, const std::string& wantedLower) {
  std::vector<FolderEntry> entries;
  if (!ListFolder(folder, &entries)) return std::string();
  std::string best;
  for (const FolderEntry& entry : entries) {
    const std::string& name = entry.name;
    bool lossless = true;
    const std::string asCp1251 = Utf8ToCp1251(name, &lossless);
    if (!lossless || Cp1251Lower(asCp1251) != wantedLower) continue;
    if (best.empty() || name < best) best = name;
  }
  return best;
}

}  // namespace

std::string HostPath(const std::string& windowsPath) {
  std::string slashed = windowsPath;
  for (char& c : slashed) {
    if (c == '\\') c = '/';
  }
  const std::string converted = Cp1251ToUtf8(slashed);
  if (converted.empty() || HostPathExists(converted)) return converted;

  // Walk the path one component at a time, taking the exact name where it
  // exists and otherwise the one entry that differs only in letter case.
  std::vector<std::string> resolved;
  for (const std::string& part : SplitOnSlash(slashed)) {
    const std::string utf8 = Cp1251ToUtf8(part);
    if (part.empty() || part == "." || part == "..") {
      resolved.push_back(utf8);
      continue;
    }
    const std::string folder = FolderOf(resolved);
    if (HostPathExists(folder + "/" + utf8)) {
      resolved.push_back(utf8);
      continue;
    }
    const std::string found = FindIgnoringCase(folder, Cp1251Lower(part));
    if (found.empty()) return converted;
    resolved.push_back(found);
  }
  return JoinWithSlash(resolved);
}
