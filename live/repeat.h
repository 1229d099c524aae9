// Repeat suppression: a vehicle repeats its telegram until the control room
// answers. The same telegram (identifier, status, direction) heard again
// within the window after it was last heard is shown once; each repeat heard
// starts the window anew, so a run of repeats counts as one telegram.
//
// The times are those of the wall clock: the moment a line was read, or the
// time stamp the decoder wrote, so a recorded log is judged by its own times.
// A log may run backwards (logs put together, the hour repeated when summer
// time ends): two telegrams are as far apart as their times, whichever came first.
#pragma once

#include "live/telegram.h"

#include <chrono>
#include <cstdint>
#include <unordered_map>

namespace vorlux {

class RepeatFilter {
public:
    // Wall-clock time in milliseconds, which spans any year a time stamp can name.
    using Duration = std::chrono::milliseconds;
    using Time = std::chrono::time_point<std::chrono::system_clock, Duration>;

    // A window of 0 lets every telegram pass.
    explicit RepeatFilter(Duration window);

    // True when the telegram heard at `now` is to be shown.
    bool Pass(const FmsTelegram& telegram, Time now);

private:
    void ForgetOld(Time now);

    Duration window_;
    std::unordered_map<std::uint64_t, Time> lastHeard_;
    size_t forgetAt_; // the table is cleared of old entries when it reaches this size
};

} // namespace vorlux
