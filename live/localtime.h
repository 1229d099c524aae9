// Local times of fmsconv live: the moment a telegram was heard as the
// listener's clock shows it, with its offset from UTC for the formats that
// carry one, and the moment a time stamp of the decoder names.
#pragma once

#include <ctime>
#include <optional>

namespace vorlux {

// A moment in local time with its offset from UTC.
struct LocalTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int offsetMinutes = 0; // local time minus UTC

    bool SameDay(const LocalTime& other) const
    {
        return year == other.year && month == other.month && day == other.day;
    }
    // The same date and time of day (the offset is not looked at).
    bool SameWallTime(const LocalTime& other) const
    {
        return SameDay(other) && hour == other.hour && minute == other.minute && second == other.second;
    }
};

LocalTime ToLocalTime(std::time_t moment);

// True when the date and time exist in the calendar (the offset is not looked
// at): month 1-12, a day the month has, 00:00:00 to 23:59:59, a year from 1970.
bool IsCalendarTime(const LocalTime& wall);

// How a local time without offset, as the decoder's time stamps are written
// (local time of this computer), was placed.
enum class WallReading {
    Only,     // the zone has one moment for it
    Repeated, // in the hour that the change back to standard time repeats: one of two
    Guessed,  // as Repeated, with nothing to tell which: the earlier one taken
    Skipped,  // skipped by the change to summer time: no clock that changed shows it
};

struct WallMoment {
    std::time_t moment = 0;
    int offsetMinutes = 0; // the offset the time is read with (local time minus UTC)
    WallReading reading = WallReading::Only;
};

// The moment a local time names that carries no offset. In the hour that the
// change back to standard time repeats:
// - read as it comes (`clock`, the computer's clock when the line was read),
//   the reading nearer to the clock, when the clock is within an hour of it:
//   the decoder wrote the stamp a moment before;
// - else the reading nearer to `previous` (the moment of the stamp before),
//   so a log running through the change goes on forward;
// - else the earlier one (Guessed).
// A time the change to summer time skips is read with the offset before the
// change: only a clock that had not changed yet can have written it.
// Nothing when the system cannot tell.
std::optional<WallMoment> MomentOf(const LocalTime& wall, std::optional<std::time_t> previous,
                                   std::optional<std::time_t> clock = std::nullopt);

} // namespace vorlux
