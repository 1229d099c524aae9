#include "live/localtime.h"

namespace vorlux {

namespace {

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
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

} // namespace

LocalTime ToLocalTime(std::time_t moment)
{
    LocalTime t;
    const std::tm* local = std::localtime(&moment);
    if (!local)
        return t;
    const std::tm l = *local;
    t.year = l.tm_year + 1900;
    t.month = l.tm_mon + 1;
    t.day = l.tm_mday;
    t.hour = l.tm_hour;
    t.minute = l.tm_min;
    t.second = l.tm_sec;
    if (const std::tm* utc = std::gmtime(&moment)) {
        const std::tm& g = *utc;
        const int days = l.tm_year != g.tm_year ? (l.tm_year > g.tm_year ? 1 : -1) : l.tm_yday - g.tm_yday;
        t.offsetMinutes = days * 1440 + (l.tm_hour - g.tm_hour) * 60 + (l.tm_min - g.tm_min);
    }
    return t;
}

bool IsCalendarTime(const LocalTime& wall)
{
    return wall.year >= 1970 && wall.month >= 1 && wall.month <= 12 && wall.day >= 1
           && wall.day <= DaysInMonth(wall.year, wall.month) && wall.hour >= 0 && wall.hour <= 23 && wall.minute >= 0
           && wall.minute <= 59 && wall.second >= 0 && wall.second <= 59;
}

std::optional<std::time_t> MomentOf(const LocalTime& wall, std::optional<std::time_t> previous)
{
    const auto summer = Reading(wall, 1);
    const auto standard = Reading(wall, 0);
    if (summer && standard) {
        if (previous && Distance(*standard, *previous) < Distance(*summer, *previous))
            return standard;
        return *summer < *standard ? summer : standard;
    }
    if (summer)
        return summer;
    if (standard)
        return standard;
    std::tm tm = ToTm(wall, -1);
    const std::time_t moment = std::mktime(&tm);
    if (moment == static_cast<std::time_t>(-1))
        return std::nullopt;
    return moment;
}

} // namespace vorlux
