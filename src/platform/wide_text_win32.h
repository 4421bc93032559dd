// UTF-8 and the UTF-16 of the wide Windows API, converted where file names,
// the command line and message texts cross into Windows.
#pragma once

#include <string>

// Malformed UTF-8 becomes U+FFFD, as does a lone surrogate the other way.
std::wstring Utf8ToWide(const std::string& utf8);
std::string WideToUtf8(const std::wstring& wide);
