// Repeat suppression: a vehicle repeats its telegram until the control room
// answers. The same telegram (identifier, status, direction) heard again
// within the window after it was last heard is shown once; each repeat heard
// starts the window anew, so a run of repeats counts as one telegram.
#pragma once

#include "live/telegram.h"

#include <chrono>
#include <cstdint>
#include <unordered_map>

namespace vorlux {

class RepeatFilter {
public:
    using Clock = std::chrono::steady_clock;

    // A window of 0 lets every telegram pass.
    explicit RepeatFilter(Clock::duration window);

    // True when the telegram heard at `now` is to be shown.
    bool Pass(const FmsTelegram& telegram, Clock::time_point now);

private:
    void ForgetOld(Clock::time_point now);

    Clock::duration window_;
    std::unordered_map<std::uint64_t, Clock::time_point> lastHeard_;
    size_t forgetAt_; // the table is cleared of old entries when it reaches this size
};

} // namespace vorlux
