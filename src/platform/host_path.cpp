// Host paths: Windows-style CP1251 paths from level data turned into paths of this host.
#include "platform/host_path.h"

#include <sys/stat.h>

#include "platform/cp1251.h"

std::string HostPath(const std::string& windowsPath) {
  std::string path = windowsPath;
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return Cp1251ToUtf8(path);
}

bool HostPathExists(const std::string& hostPath) {
  struct stat st;
  return !hostPath.empty() && stat(hostPath.c_str(), &st) == 0;
}

bool IsRegularFile(const std::string& hostPath) {
  struct stat st;
  return !hostPath.empty() && stat(hostPath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
