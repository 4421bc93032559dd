// What the author's tools need of a running game to replay a headless
// script on it: a pinned solution is played move by move and the world
// looked at after each. The application's headless driver provides these
// (app/headless_replay.h); the tools sit above it and never see it.
#pragma once

#include <memory>
#include <string>

class CWorld;

// One game of the current folder, from its poster, driven one script line
// at a time.
class ReplaySession {
 public:
  virtual ~ReplaySession() = default;

  enum Result {
    GOES_ON,  // the line ran; the game goes on
    ENDED,    // the run is over (the game was closed, or its level did not load)
    REFUSED,  // the line is no command: *why says so, as the driver would
  };
  // Runs one line of a headless script (numbered for messages).
  virtual Result RunLine(const std::string& line, int number, std::string* why) = 0;
  virtual const CWorld& World() const = 0;
};

// Starts replay sessions, each a new game on its poster.
class ReplayHost {
 public:
  virtual ~ReplayHost() = default;
  virtual std::unique_ptr<ReplaySession> NewSession() = 0;
};
