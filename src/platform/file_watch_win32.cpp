// The folder watch on Windows: the polling watch, until the host's own change
// notification is wired in here.
#include "platform/file_watch.h"

std::unique_ptr<FileWatch> OpenFileWatch(const std::string& hostPath) {
  return OpenPollingFileWatch(hostPath);
}
