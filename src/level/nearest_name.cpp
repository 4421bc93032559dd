// Edit distances for "did you mean" hints, and the file list they draw on.
#include "level/nearest_name.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/cp1251.h"

// Finds the candidate nearest to a typed word by edit distance, ignoring letter case, and lists a
// folder's regular files as possible candidates. The list is sorted and the first of equally near
// names wins, so the same files give the same hint.
int EditDistanceIgnoringCase(const std::string& a, const std::string& b) {
  const std::string x = Cp1251Lower(a), y = Cp1251Lower(b);
  std::vector<int> row(y.size() + 1);
  for (size_t j = 0; j <= y.size(); ++j) row[j] = static_cast<int>(j);
  for (size_t i = 1; i <= x.size(); ++i) {
    int diagonal = row[0];
    row[0] = static_cast<int>(i);
    for (size_t j = 1; j <= y.size(); ++j) {
      const int above = row[j];
      // One row stands in for the whole table: row[j] still holds the previous letter's value,
      // row[j - 1] is already new, and diagonal saves the old row[j - 1].
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (x[i - 1] == y[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[y.size()];
}

std::string NearestName(const std::string& word, const std::vector<std::string>& candidates,
                        int maxDistance) {
  std::string best;
  // One past the limit, so with maxDistance 2 a distance of 2 is accepted and 3 leaves the result
  // empty.
  int bestDistance = maxDistance + 1;
  for (const std::string& c : candidates) {
    const int d = EditDistanceIgnoringCase(word, c);
    if (d < bestDistance) {
      bestDistance = d;
      best = c;
    }
  }
  return best;
}

std::vector<std::string> FilesInFolder(const std::string& hostFolder) {
  namespace fs = std::filesystem;
  std::vector<std::string> names;
  std::error_code ec;
  fs::directory_iterator it(hostFolder.empty() ? "." : hostFolder, ec);
  // A folder that cannot be opened or read further ends the loop through ec, keeping the names
  // found so far.
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::error_code typeError;
    if (it->is_regular_file(typeError)) names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}
