// What the world needs from whoever runs it: the message box of a failed
// load and the request to end the program. The window and the headless
// driver each provide one.
#pragma once

#include <string>

class GameHost {
 public:
  virtual ~GameHost() = default;
  // A modal warning with one OK button; returns once it has been dismissed.
  virtual void ShowWarning(const std::string& cp1251Text) = 0;
  // Ends the event loop: the program closes once the current event is done.
  virtual void RequestQuit() = 0;
};
