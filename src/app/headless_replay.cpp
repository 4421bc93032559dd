// Replay sessions on the headless driver.
#include "app/headless_replay.h"

#include "app/headless.h"

namespace {

// A replay draws each tick as the window would, on a surface small enough
// that drawing costs next to nothing: only the world's state is looked at.
constexpr int kReplayWidth = 16, kReplayHeight = 12;

class HeadlessSession : public ReplaySession {
 public:
  HeadlessSession() : m_driver(kReplayWidth, kReplayHeight, ".", TextWriter(&m_out), TextWriter(&m_err)) {}

  Result RunLine(const std::string& line, int number, std::string* why) override {
    switch (m_driver.RunLine(line, number)) {
      case HeadlessDriver::CONTINUE:
        return GOES_ON;
      case HeadlessDriver::BAD_SCRIPT:
        // All the driver said, its refusal last.
        *why = m_err;
        while (!why->empty() && why->back() == '\n') why->pop_back();
        return REFUSED;
      default:
        return ENDED;
    }
  }
  const CWorld& World() const override { return m_driver.World(); }

 private:
  std::string m_out, m_err;
  HeadlessDriver m_driver;
};

}  // namespace

std::unique_ptr<ReplaySession> HeadlessReplays::NewSession() { return std::make_unique<HeadlessSession>(); }
