// Edit distances for "did you mean" hints, and the file list they draw on.
#include "check/nearest_name.h"

#include <algorithm>

#include "platform/cp1251.h"
#include "platform/host_fs.h"

// Measures how far apart two names are, picks the closest candidate, and lists a folder's files in
// a fixed order. The distance is worked out in a single table row that is overwritten for each
// letter of the first name.
int EditDistanceIgnoringCase(const std::string& a, const std::string& b) {
  const std::string x = Cp1251Lower(a), y = Cp1251Lower(b);
  std::vector<int> row(y.size() + 1);
  for (size_t j = 0; j <= y.size(); ++j) row[j] = static_cast<int>(j);
  for (size_t i = 1; i <= x.size(); ++i) {
    // Holds the previous row's value one column to the left, which the single row has already
    // lost. "cat" to "cart" gives 1.
    int diagonal = row[0];
    row[0] = static_cast<int>(i);
    for (size_t j = 1; j <= y.size(); ++j) {
      const int above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (x[i - 1] == y[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[y.size()];
}

std::string NearestName(const std::string& word, const std::vector<std::string>& candidates,
                        int maxDistance) {
  std::string best;
  // Starting one past the limit lets a distance equal to the limit win, while the strict
  // comparison keeps the earlier of equals.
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
  std::vector<std::string> names;
  std::vector<FolderEntry> entries;
  if (ListFolder(hostFolder, &entries)) {
    for (const FolderEntry& e : entries)
      if (e.isFile) names.push_back(e.name);
  }
  std::sort(names.begin(), names.end());
  return names;
}
