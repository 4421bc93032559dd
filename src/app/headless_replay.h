// The headless driver as the author's tools replay scripts on it: nothing
// drawn to speak of, nothing written, what it says kept for the caller.
#pragma once

#include "check/script_replay.h"

class HeadlessReplays : public ReplayHost {
 public:
  std::unique_ptr<ReplaySession> NewSession() override;
};
