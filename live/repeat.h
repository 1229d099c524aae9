// Repeat suppression: a vehicle repeats its telegram until the control room
// answers. A telegram equal (status and direction) to the last one heard for
// the same vehicle (identifier) is a repeat when the same receiver heard that
// one within the window (its edge included: stamps have whole seconds, and a
// repeat 5 s later is one for a window of 5 s); each repeat heard starts the window anew, so a run
// of repeats counts as one telegram. Any other telegram for the vehicle in
// between, from either direction and from any receiver, ends the run: after
// 3, 4, 3 the second 3 is shown, as the vehicle's status changed back.
//
// Receivers are told apart by a number (the labels of the decoders): a
// telegram heard by two receivers is shown once by each, never taken as a
// repeat across them.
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
#include <vector>

namespace vorlux {

class RepeatFilter {
public:
    // Wall-clock time in milliseconds, which spans any year a time stamp can name.
    using Duration = std::chrono::milliseconds;
    using Time = std::chrono::time_point<std::chrono::system_clock, Duration>;

    // A window of 0 lets every telegram pass.
    explicit RepeatFilter(Duration window);

    // True when the telegram heard by `receiver` at `now` is to be shown.
    bool Pass(const FmsTelegram& telegram, Time now, std::uint32_t receiver = 0);

    // A telegram shown without a time to judge it by: it is no repeat, but
    // when it differs from the vehicle's telegram before, it ends that run.
    void Note(const FmsTelegram& telegram);

    // How many (vehicle, receiver) times are kept: what the filter costs in
    // memory, for the tests that it stays bounded.
    size_t Remembered() const;

private:
    struct Heard {
        std::uint32_t receiver;
        Time time;
    };
    struct Vehicle {
        std::uint8_t last = 0;     // status and direction of the last telegram heard
        std::vector<Heard> heard; // when each receiver last heard it
    };
    Vehicle& VehicleOf(const FmsTelegram& telegram, Time now);
    void ForgetOld(Time now);

    Duration window_;
    std::unordered_map<std::uint32_t, Vehicle> vehicles_;
    size_t forgetAt_; // the table is cleared of old entries when it reaches this size
};

} // namespace vorlux
