// The executable's folder on Linux: the kernel's link /proc/self/exe names the
// program file, links already resolved. Hosts without it (the browser's file
// system) give an empty answer.
#include "platform/executable_folder.h"

#include <unistd.h>

#include <string>

std::vector<std::string> BundledGamePlaces() { return {"", "demo", "../share/games/tirva/demo"}; }

std::string ExecutableFolder() {
  // readlink does not say whether it cut the name short: grow until it fits.
  std::string path(256, '\0');
  for (;;) {
    const ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
    if (n < 0) return std::string();
    if (static_cast<size_t>(n) < path.size()) {
      path.resize(static_cast<size_t>(n));
      break;
    }
    if (path.size() >= 65536) return std::string();
    path.resize(path.size() * 2);
  }
  const size_t slash = path.rfind('/');
  if (path.empty() || path[0] != '/' || slash == std::string::npos) return std::string();
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}
