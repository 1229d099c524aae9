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

// The moment a local time names that carries no offset, as the decoder's time
// stamps are written: local time of this computer. In the hour that the change
// back to standard time repeats, the reading nearer to `previous` is taken, so
// a log running through the change goes on forward; without `previous`, the
// earlier one. A time the change to summer time skips (never written by a
// clock) is taken as the C library normalises it. Nothing when the system
// cannot tell.
std::optional<std::time_t> MomentOf(const LocalTime& wall, std::optional<std::time_t> previous);

} // namespace vorlux
