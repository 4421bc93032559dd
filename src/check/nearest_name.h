// Suggestions for misspelt names: the nearest of a set of names, and the
// nearest file in a folder, by edit distance ignoring letter case.
#pragma once

#include <string>
#include <vector>

// Levenshtein distance between two CP1251 strings, letters compared without
// regard to case.
int EditDistanceIgnoringCase(const std::string& a, const std::string& b);

// The candidate nearest to `word` (CP1251), ties going to the earlier one,
// when it lies within `maxDistance`; empty otherwise.
std::string NearestName(const std::string& word, const std::vector<std::string>& candidates,
                        int maxDistance);

// The names (UTF-8, as on disk) of the regular files in a host folder, sorted.
// Empty when the folder cannot be read.
std::vector<std::string> FilesInFolder(const std::string& hostFolder);
