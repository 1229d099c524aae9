#include "live/localtime.h"

#include <algorithm>
#include <chrono>

namespace vorlux {

namespace {

// The C library's conversions into a buffer of our own (the plain localtime
// of glibc reads the time zone anew at every call).
bool LocalFields(std::time_t moment, std::tm& out)
{
#ifdef _WIN32
    return localtime_s(&out, &moment) == 0;
#else
    return localtime_r(&moment, &out) != nullptr;
#endif
}

bool UtcFields(std::time_t moment, std::tm& out)
{
#ifdef _WIN32
    return gmtime_s(&out, &moment) == 0;
#else
    return gmtime_r(&moment, &out) != nullptr;
#endif
}

std::tm ToTm(const LocalTime& wall, int isDst)
{
    std::tm tm{};
    tm.tm_year = wall.year - 1900;
    tm.tm_mon = wall.month - 1;
    tm.tm_mday = wall.day;
    tm.tm_hour = wall.hour;
    tm.tm_min = wall.minute;
    tm.tm_sec = wall.second;
    tm.tm_isdst = isDst;
    return tm;
}

// The moment of the wall time read as summer time (1) or standard time (0),
// when that reading exists: mktime moves a time that does not fit the reading
// given, so only a reading that keeps the wall time stands.
std::optional<std::time_t> Reading(const LocalTime& wall, int isDst)
{
    std::tm tm = ToTm(wall, isDst);
    const std::time_t moment = std::mktime(&tm);
    if (moment == static_cast<std::time_t>(-1) || tm.tm_isdst != isDst || tm.tm_hour != wall.hour
        || tm.tm_min != wall.minute || tm.tm_sec != wall.second || tm.tm_mday != wall.day)
        return std::nullopt;
    return moment;
}

std::time_t Distance(std::time_t a, std::time_t b)
{
    return a > b ? a - b : b - a;
}

// The wall time read as UTC: the moment it names minus its offset.
std::time_t WallSeconds(const LocalTime& wall)
{
    using namespace std::chrono;
    const sys_days day = year{wall.year} / month{static_cast<unsigned>(wall.month)} / static_cast<unsigned>(wall.day);
    return static_cast<std::time_t>(day.time_since_epoch().count()) * 86400 + wall.hour * 3600 + wall.minute * 60
           + wall.second;
}

// The reading with the offset of `near` (the moment before, in a log), when it
// shows the wall time and the offset is the same two hours either side: then
// no change of the offset is near, and the reading is the only one. mktime,
// which the other cases need, reads the time zone anew at every call.
std::optional<WallMoment> ReadingWithOffsetOf(const LocalTime& wall, std::time_t near)
{
    constexpr std::time_t kTwoHours = 7200;
    const int offset = ToLocalTime(near).offsetMinutes;
    const std::time_t moment = WallSeconds(wall) - std::time_t{offset} * 60;
    const LocalTime local = ToLocalTime(moment);
    if (!local.SameWallTime(wall) || local.offsetMinutes != offset
        || ToLocalTime(moment - kTwoHours).offsetMinutes != offset
        || ToLocalTime(moment + kTwoHours).offsetMinutes != offset)
        return std::nullopt;
    return WallMoment{moment, offset, WallReading::Only};
}

WallMoment Read(const LocalTime& wall, std::time_t moment, WallReading reading)
{
    return {moment, static_cast<int>((WallSeconds(wall) - moment) / 60), reading};
}

} // namespace

LocalTime ToLocalTime(std::time_t moment)
{
    LocalTime t;
    std::tm l{};
    if (!LocalFields(moment, l))
        return t;
    t.year = l.tm_year + 1900;
    t.month = l.tm_mon + 1;
    t.day = l.tm_mday;
    t.hour = l.tm_hour;
    t.minute = l.tm_min;
    t.second = l.tm_sec;
    std::tm g{};
    if (UtcFields(moment, g)) {
        const int days = l.tm_year != g.tm_year ? (l.tm_year > g.tm_year ? 1 : -1) : l.tm_yday - g.tm_yday;
        t.offsetMinutes = days * 1440 + (l.tm_hour - g.tm_hour) * 60 + (l.tm_min - g.tm_min);
    }
    return t;
}

bool IsCalendarTime(const LocalTime& wall)
{
    using namespace std::chrono;
    if (wall.year < 1970 || wall.year > 9999 || wall.month < 1 || wall.month > 12 || wall.day < 1)
        return false;
    const year_month_day date = year{wall.year} / month{static_cast<unsigned>(wall.month)}
                                / static_cast<unsigned>(wall.day);
    return date.ok() && wall.hour >= 0 && wall.hour <= 23 && wall.minute >= 0 && wall.minute <= 59
           && wall.second >= 0 && wall.second <= 59;
}

std::optional<WallMoment> MomentOf(const LocalTime& wall, std::optional<std::time_t> previous,
                                   std::optional<std::time_t> clock)
{
    constexpr std::time_t kClockReach = 3600;
    if (previous)
        if (const auto moment = ReadingWithOffsetOf(wall, *previous))
            return moment;
    const auto summer = Reading(wall, 1);
    const auto standard = Reading(wall, 0);
    if (summer && standard) {
        const std::time_t earlier = std::min(*summer, *standard);
        const std::time_t later = std::max(*summer, *standard);
        const auto nearer = [&](std::time_t to) { return Distance(earlier, to) <= Distance(later, to) ? earlier : later; };
        if (clock && Distance(nearer(*clock), *clock) <= kClockReach)
            return Read(wall, nearer(*clock), WallReading::Repeated);
        if (previous)
            return Read(wall, nearer(*previous), WallReading::Repeated);
        return Read(wall, earlier, WallReading::Guessed);
    }
    if (summer)
        return Read(wall, *summer, WallReading::Only);
    if (standard)
        return Read(wall, *standard, WallReading::Only);
    // Skipped by the change to summer time: read with the offset two hours
    // before the moment it would name.
    const std::time_t asUtc = WallSeconds(wall);
    const int guess = ToLocalTime(asUtc).offsetMinutes;
    const int before = ToLocalTime(asUtc - std::time_t{guess} * 60 - 7200).offsetMinutes;
    const std::time_t moment = asUtc - std::time_t{before} * 60;
    if (!ToLocalTime(moment).SameWallTime(wall))
        return WallMoment{moment, before, WallReading::Skipped};
    std::tm tm = ToTm(wall, -1);
    const std::time_t normalised = std::mktime(&tm);
    if (normalised == static_cast<std::time_t>(-1))
        return std::nullopt;
    return Read(wall, normalised, WallReading::Only);
}

} // namespace vorlux
