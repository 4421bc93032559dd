// Writing JSON strings: the one escaper behind the headless driver's
// `state` and `dump`, the pinned solutions' comments and the studio's
// answers. Game strings are CP1251 and leave the program as UTF-8.
#pragma once

#include <string>
#include <vector>

// A JSON string literal (quotes included) of UTF-8 text.
std::string JsonUtf8String(const std::string& utf8);
// A JSON string literal (quotes included) of CP1251 text.
std::string JsonString(const std::string& cp1251);
// A JSON array of CP1251 strings.
std::string JsonStringArray(const std::vector<std::string>& cp1251);
