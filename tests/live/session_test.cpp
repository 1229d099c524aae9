// fmsconv live's session: decoder lines in, the lines to show and the end
// summary out, with the data folder of the live tests. Times of reading are
// given, so a line's time is known.
#include "live/session.h"
#include "live_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace vorlux::test {
namespace {

// multimon-ng's 12 digits (-j form) of the telegrams used here.
const std::string kKoeln = "148338905096";     // 6-9 05-09-83, status 3 (ORG6 Köln 02/85/09)
const std::string kPolice = "640051805091";    // 1-9 05-08-15, status 0 (POL5 8/15)
const std::string kBadStation = "278338a05096"; // 6-9 05-0A-83: the station block is no number

// Lines multimon-ng 1.2.0 prints: a telegram received with bit 3 inverted and
// its repair; one received with bit 37 inverted, "repaired" into a telegram
// nobody sent by inverting bits 15-47.
const std::string kWrongBit3 = "FMS: 14833890509e CRC INCORRECT (1)";
const std::string kRepaired = "FMS: 148338905096 CRC correct AFTER SWAPPING ONE BIT";
const std::string kWrongBit37 = "FMS: 14a338905096 CRC INCORRECT (1)";
const std::string kPhantom = "FMS: eb5cc76fd096 CRC correct AFTER SWAPPING ONE BIT";

std::string Correct(const std::string& hex)
{
    return "FMS: " + hex + " CRC correct";
}

std::string HexOf(const char* code, int status = 3)
{
    return DecoderHex({code, status, false, 2});
}

#ifndef _WIN32
// The time zone of this process for one test, by POSIX rules (no zone files
// needed), and the old one back afterwards.
class TimeZone {
public:
    explicit TimeZone(const char* rules)
    {
        if (const char* old = std::getenv("TZ"))
            old_ = old;
        ::setenv("TZ", rules, 1);
        ::tzset();
    }
    ~TimeZone()
    {
        if (old_)
            ::setenv("TZ", old_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::optional<std::string> old_;
};

// Germany's: UTC+1, summer time UTC+2 from the last Sunday of March 02:00 to
// the last Sunday of October 03:00.
constexpr const char* kGermanTime = "CET-1CEST,M3.5.0,M10.5.0/3";
#endif

// The moment a local time names (standard time), as a time of reading.
RepeatFilter::Time ReadAt(int year, int month, int day, int hour, int minute, int second)
{
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    return RepeatFilter::Time(std::chrono::seconds(std::mktime(&tm)));
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Field `n` (from 0) of each CSV line, joined by blanks.
std::string CsvFields(const std::string& out, std::vector<size_t> fields)
{
    std::string joined;
    bool first = true;
    for (const auto& line : Lines(out)) {
        const std::vector<std::string> f = CsvLineFields(line);
        if (!std::exchange(first, false))
            joined += " | ";
        for (size_t i = 0; i < fields.size(); ++i)
            joined += (i ? " " : "") + (fields[i] < f.size() ? f[fields[i]] : std::string("?"));
    }
    return joined;
}

class Session : public ::testing::Test {
protected:
    void SetUp() override { WriteLiveReferenceFiles(data_); }

    LiveOptions Options(LiveFormat format = LiveFormat::Text)
    {
        LiveOptions o;
        o.format = format;
        o.dataDir = (data_ / "").string(); // ends with the separator
        return o;
    }

    // The output of the lines, all read at `now`.
    static std::string Feed(LiveSession& session, const std::vector<std::string>& lines, RepeatFilter::Time now)
    {
        std::string out;
        for (const auto& line : lines)
            out += session.HandleLine(line, now);
        return out;
    }

    TempDir root_;
    const std::filesystem::path data_ = root_ / "data";
};

// A log written with multimon-ng --timestamp and read a day later: each
// telegram keeps its own time, also for the repeat window, across midnight.
TEST_F(Session, StampedLogKeepsItsOwnTimesAcrossMidnight)
{
#ifndef _WIN32
    const TimeZone zone(kGermanTime);
#endif
    const std::vector<std::string> log = {
        "2026-12-16 23:59:58: " + Correct(kKoeln),
        "2026-12-17 00:00:01: " + Correct(kKoeln),  // 3 s later: a repeat
        "2026-12-17 00:00:05: " + Correct(kKoeln),  // 4 s after the last repeat
        "2026-12-17 00:00:20: " + Correct(kKoeln),
        "2026-12-17 06:22:29: " + Correct(kPolice),
        "2026-12-17 18:03:11: " + Correct(kKoeln),
    };
    LiveSession text(Options());
    EXPECT_EQ(Feed(text, log, ReadAt(2026, 12, 18, 10, 0, 0)),
              "— 16.12.2026 —\n"
              "23:59:58 6-9 05-09-83 ORG6 Köln 02/85/09    →LST 3 Einsatzauftrag übernommen\n"
              "— 17.12.2026 —\n"
              "00:00:20 6-9 05-09-83 ORG6 Köln 02/85/09    →LST 3 Einsatzauftrag übernommen\n"
              "06:22:29 1-9 05-08-15 POL5 8/15             →LST 0 Priorisierter Sprechwunsch\n"
              "18:03:11 6-9 05-09-83 ORG6 Köln 02/85/09    →LST 3 Einsatzauftrag übernommen\n");
    EXPECT_EQ(text.Summary(), "4 Telegramme angezeigt, 2 Wiederholungen unterdrückt.\n");

    LiveSession csv(Options(LiveFormat::Csv));
    EXPECT_EQ(CsvFields(Feed(csv, log, ReadAt(2026, 12, 18, 10, 0, 0)), {0, 1}),
              "2026-12-16 23:59:58 6-9 05-09-83 | 2026-12-17 00:00:20 6-9 05-09-83 | "
              "2026-12-17 06:22:29 1-9 05-08-15 | 2026-12-17 18:03:11 6-9 05-09-83");

    // Read on the day it begins, the log needs no date before its first line.
    LiveSession sameDay(Options());
    EXPECT_EQ(Feed(sameDay, {log[0]}, ReadAt(2026, 12, 16, 23, 59, 59)).substr(0, 9), "23:59:58 ");
}

#ifndef _WIN32
// The night summer time ends, 02:00-03:00 comes twice; the decoder's stamps
// carry no offset. A log running through it goes on forward: the second 02:00
// follows the first 02:59, and jsonl gives each time its offset.
TEST_F(Session, StampedLogThroughTheChangesOfSummerTime)
{
    const TimeZone zone(kGermanTime);
    const std::vector<std::string> log = {
        "2026-10-25 01:59:58: " + Correct(kKoeln),
        "2026-10-25 02:59:59: " + Correct(kPolice),
        "2026-10-25 02:00:02: " + Correct(kPolice), // 3 s after the line before: a repeat
        "2026-10-25 02:30:00: " + Correct(kKoeln),
        "2026-10-25 03:10:00: " + Correct(kKoeln),
        "2026-03-29 01:59:58: " + Correct(kPolice), // another log after it: backwards in time
        "2026-03-29 03:00:01: " + Correct(kPolice), // 3 s later, summer time begun
        "2026-03-29 03:00:09: " + Correct(kKoeln),
    };
    LiveSession json(Options(LiveFormat::Jsonl));
    std::string times;
    for (const auto& line : Lines(Feed(json, log, ReadAt(2026, 12, 18, 10, 0, 0))))
        times += line.substr(9, 25) + " " + line.substr(line.find("\"code\":\"") + 8, 12) + "\n";
    EXPECT_EQ(times, "2026-10-25T01:59:58+02:00 6-9 05-09-83\n"
                     "2026-10-25T02:59:59+02:00 1-9 05-08-15\n"
                     "2026-10-25T02:30:00+01:00 6-9 05-09-83\n"
                     "2026-10-25T03:10:00+01:00 6-9 05-09-83\n"
                     "2026-03-29T01:59:58+01:00 1-9 05-08-15\n"
                     "2026-03-29T03:00:09+02:00 6-9 05-09-83\n");
    EXPECT_EQ(json.Summary(), "6 Telegramme angezeigt, 2 Wiederholungen unterdrückt.\n");
}
#endif

#ifndef _WIN32
// "2026-10-25T02:10:05+01:00" as a moment.
std::time_t Moment(const char* iso)
{
    int y, mo, d, h, mi, s, oh, om;
    char sign;
    EXPECT_EQ(std::sscanf(iso, "%d-%d-%dT%d:%d:%d%c%d:%d", &y, &mo, &d, &h, &mi, &s, &sign, &oh, &om), 9) << iso;
    const auto day = std::chrono::sys_days(std::chrono::year(y) / mo / d);
    const int offset = (sign == '-' ? -1 : 1) * (oh * 60 + om);
    return static_cast<std::time_t>(day.time_since_epoch().count()) * 86400 + h * 3600 + mi * 60 + s - offset * 60;
}

// A time stamp carries no offset. In the hour that the end of summer time
// repeats, a line read as it comes takes the reading nearer to the computer's
// clock (when that is within an hour of it); a log the one nearer to the stamp
// before, and with none the earlier. A time the start of summer time skips is
// read with the offset before it.
TEST(StampTime, WhichOfTheRepeatedHour)
{
    const TimeZone zone(kGermanTime);
    using W = WallReading;
    const struct {
        const char* clock;    // nullptr: a recorded log
        const char* stamp;
        const char* previous; // the stamp seen before, nullptr: none
        const char* read;
        WallReading reading;
    } cases[] = {
        // Read as it comes: the clock decides, over the stamp before.
        {"2026-10-25T02:10:05+01:00", "2026-10-25 02:10:00", "2026-10-25T01:50:00+02:00", "2026-10-25T02:10:00+01:00", W::Repeated},
        {"2026-10-25T02:10:05+02:00", "2026-10-25 02:10:00", "2026-10-25T01:50:00+02:00", "2026-10-25T02:10:00+02:00", W::Repeated},
        {"2026-10-25T02:59:57+01:00", "2026-10-25 02:59:57", nullptr, "2026-10-25T02:59:57+01:00", W::Repeated},
        {"2026-10-25T02:59:59+01:00", "2026-10-25 02:59:58", "2026-10-25T02:59:57+01:00", "2026-10-25T02:59:58+01:00", W::Repeated},
        // A line of the first pass read half a minute after the change.
        {"2026-10-25T02:00:30+01:00", "2026-10-25 02:59:59", nullptr, "2026-10-25T02:59:59+02:00", W::Repeated},
        {"2026-10-25T02:10:05+01:00", "2026-10-25 03:00:00", nullptr, "2026-10-25T03:00:00+01:00", W::Only},
        // A clock far from the stamp (an old log through a pipe) decides nothing.
        {"2026-12-18T10:00:00+01:00", "2026-10-25 02:10:00", "2026-10-25T02:59:59+02:00", "2026-10-25T02:10:00+01:00", W::Repeated},
        {"2026-12-18T10:00:00+01:00", "2026-10-25 02:10:00", nullptr, "2026-10-25T02:10:00+02:00", W::Guessed},
        // A recorded log goes on forward from the stamp before.
        {nullptr, "2026-10-25 02:10:00", "2026-10-25T02:59:59+02:00", "2026-10-25T02:10:00+01:00", W::Repeated},
        {nullptr, "2026-10-25 02:10:00", "2026-10-25T01:50:00+02:00", "2026-10-25T02:10:00+02:00", W::Repeated},
        {nullptr, "2026-10-25 02:10:00", nullptr, "2026-10-25T02:10:00+02:00", W::Guessed},
        {nullptr, "2026-10-25 01:59:59", nullptr, "2026-10-25T01:59:59+02:00", W::Only},
        {nullptr, "2026-12-17 14:03:22", "2026-12-17T14:03:20+01:00", "2026-12-17T14:03:22+01:00", W::Only},
        // Skipped when summer time begins: only a clock not changed yet wrote it.
        {"2026-03-29T03:30:01+02:00", "2026-03-29 02:30:00", nullptr, "2026-03-29T02:30:00+01:00", W::Skipped},
        {nullptr, "2026-03-29 02:59:59", "2026-03-29T01:59:58+01:00", "2026-03-29T02:59:59+01:00", W::Skipped},
    };
    for (const auto& c : cases) {
        LocalTime wall;
        ASSERT_EQ(std::sscanf(c.stamp, "%d-%d-%d %d:%d:%d", &wall.year, &wall.month, &wall.day, &wall.hour,
                              &wall.minute, &wall.second),
                  6);
        const auto clock = c.clock ? std::optional(Moment(c.clock)) : std::nullopt;
        const auto previous = c.previous ? std::optional(Moment(c.previous)) : std::nullopt;
        const auto placed = MomentOf(wall, previous, clock);
        ASSERT_TRUE(placed) << c.stamp;
        wall.offsetMinutes = placed->offsetMinutes;
        EXPECT_EQ(IsoTime(wall), c.read) << c.stamp << " clock " << (c.clock ? c.clock : "-");
        EXPECT_EQ(placed->moment, Moment(c.read)) << c.stamp;
        EXPECT_EQ(placed->reading, c.reading) << c.stamp << " clock " << (c.clock ? c.clock : "-");
    }
}

// Started during the repeated hour, read as it comes: the same telegram at
// 02:59:57, 02:59:58 and 03:00:00 of standard time is one with its repeats.
// A recorded log with no stamp before the hour says once how it read it.
TEST_F(Session, TheRepeatedHourReadAsItComes)
{
    const TimeZone zone(kGermanTime);
    LiveSession stream(Options(LiveFormat::Jsonl));
    std::string out;
    for (const char* second : {"02:59:57", "02:59:58", "03:00:00"}) {
        const std::string clock = std::string("2026-10-25T") + second + "+01:00";
        out += stream.HandleLine("2026-10-25 " + std::string(second) + ": " + Correct(kKoeln),
                                 RepeatFilter::Time(std::chrono::seconds(Moment(clock.c_str()))));
    }
    EXPECT_EQ(Lines(out).size(), 1u) << out;
    EXPECT_EQ(out.substr(0, 36), "{\"time\":\"2026-10-25T02:59:57+01:00\",");
    EXPECT_EQ(stream.Summary(), "1 Telegramm angezeigt, 2 Wiederholungen unterdrückt.\n");
    EXPECT_TRUE(stream.TakeMessages().empty());

    LiveOptions recorded = Options(LiveFormat::Jsonl);
    recorded.judgeUnstampedRepeats = false;
    LiveSession log(recorded);
    out = Feed(log,
               {"2026-10-25 02:10:00: " + Correct(kKoeln), "2026-10-25 02:50:00: " + Correct(kPolice),
                "2026-10-25 02:10:00: " + Correct(kPolice)},
               ReadAt(2026, 12, 18, 10, 0, 0));
    std::string times;
    for (const auto& line : Lines(out))
        times += line.substr(9, 25) + "|";
    EXPECT_EQ(times, "2026-10-25T02:10:00+02:00|2026-10-25T02:50:00+02:00|2026-10-25T02:10:00+01:00|");
    EXPECT_EQ(log.TakeMessages(),
              std::vector<std::string>{"Zeitstempel 2026-10-25 02:10:00 fällt in die Stunde, die das Ende der "
                                       "Sommerzeit wiederholt; ohne früheren Zeitstempel gelesen als die erste "
                                       "(2026-10-25T02:10:00+02:00), die folgenden nach ihm: 2026-10-25 02:10:00: "
                                       "FMS: 148338905096 CRC correct"});
}

// Stamps no clock of the zone shows are shown as written and marked: a 60th
// second (judged as the second after the 59th) and a time the change to
// summer time skips (read with the offset before the change).
TEST_F(Session, StampsNoClockShowsAreShownAsGiven)
{
    const TimeZone zone(kGermanTime);
    LiveOptions o = Options(LiveFormat::Jsonl);
    o.judgeUnstampedRepeats = false;
    LiveSession json(o);
    const std::string out = Feed(json,
                                 {"2026-12-31 23:59:59: " + Correct(kKoeln), "2026-12-31 23:59:60: " + Correct(kKoeln),
                                  "2026-12-16 10:15:60: " + Correct(kPolice), "2026-03-29 02:30:00: " + Correct(kKoeln),
                                  "2026-03-29 03:30:04: " + Correct(kKoeln)},
                                 ReadAt(2027, 1, 2, 10, 0, 0));
    std::string times;
    for (const auto& line : Lines(out))
        times += line.substr(0, line.find(",\"fms\"")) + "\n";
    EXPECT_EQ(times, "{\"time\":\"2026-12-31T23:59:59+01:00\"\n"
                     "{\"time\":\"2026-12-16T10:15:60+01:00\",\"timeAsGiven\":true\n"
                     "{\"time\":\"2026-03-29T02:30:00+01:00\",\"timeAsGiven\":true\n");
    EXPECT_EQ(json.Summary(), "3 Telegramme angezeigt, 2 Wiederholungen unterdrückt.\n");

    o.format = LiveFormat::Text;
    LiveSession text(o);
    EXPECT_EQ(Feed(text, {"2026-12-31 23:59:60: " + Correct(kKoeln)}, ReadAt(2026, 12, 31, 23, 59, 59)).substr(0, 10),
              "23:59:60? ");
}
#endif

// multimon-ng's stamps and those of other tools are read alike: the label
// stays the receiver's, repeats are judged by the stamps. Other shapes are
// counted as unreadable stamps, the first told.
TEST_F(Session, StampsInOtherShapes)
{
    LiveOptions o = Options(LiveFormat::Csv);
    o.judgeUnstampedRepeats = false;
    LiveSession session(o);
    const std::string out = Feed(session,
                                 {"rx1: 2026-12-17T14:03:22: " + Correct(kKoeln),
                                  "rx1: 2026-12-17 14:03:23.123: " + Correct(kKoeln),
                                  "rx1: 2026-12-17 4:03:22: " + Correct(kKoeln),
                                  "rx1: 2026-12-17 14:03:22+01:00: " + Correct(kPolice),
                                  "rx1: 17.12.2026 14:03:22: " + Correct(kPolice)},
                                 ReadAt(2026, 12, 17, 15, 0, 0));
    EXPECT_EQ(CsvFields(out, {0, 1, 9}), "2026-12-17 14:03:22 6-9 05-09-83 rx1 | 2026-12-17 04:03:22 6-9 05-09-83 rx1 | "
                                         "2026-12-17 04:03:22 1-9 05-08-15 rx1 | "
                                         "2026-12-17 15:00:00 1-9 05-08-15 rx1: 17.12.2026 14:03:22");
    const auto told = session.TakeMessages();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].starts_with("Ungültiger Zeitstempel 2026-12-17 14:03:22+01:00, gezeigt mit dem letzten gültigen "
                                    "(2026-12-17 04:03:22); weitere"))
        << told[0];
    EXPECT_EQ(session.Summary(), "4 Telegramme angezeigt, 1 Wiederholung unterdrückt. 1 Telegramm mit ungültigem "
                                 "Zeitstempel.\n");
}

// Labels that differ in every line (pieces of lines, a stamp the label took
// in) are kept no longer than the repeat window needs them.
TEST_F(Session, LabelsNotHeardForAWindowAreForgotten)
{
    LiveOptions o = Options(LiveFormat::Csv);
    LiveSession session(o);
    std::string last;
    for (int i = 0; i < 20000; ++i) {
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "2026-12-17 %02d:%02d:%02d", 10 + i / 3600, i / 60 % 60, i % 60);
        last = session.HandleLine("rx" + std::to_string(i) + ": " + stamp + ": " + Correct(kKoeln),
                                  ReadAt(2026, 12, 17, 18, 0, 0));
        ASSERT_FALSE(last.empty()) << i;
        ASSERT_LT(session.ReceiversKept(), 200u) << i;
    }
    EXPECT_EQ(CsvFields(last, {9}), "rx19999");
    // A label heard again within the window still has its repeats.
    EXPECT_EQ(session.HandleLine("rx19999: 2026-12-17 15:33:24: " + Correct(kKoeln), ReadAt(2026, 12, 17, 18, 0, 0)), "");
}

// A vehicle that goes 3, 4, 3, E (control room to vehicle), 3, each telegram
// sent twice and two seconds apart: every change is shown, only the second of
// each pair is a repeat, so the screen never holds an old status.
TEST_F(Session, AStatusChangedBackIsShownAgain)
{
    const std::string koeln4 = HexOf("6-9 05-09-83", 4);
    const std::string koelnE = DecoderHex({"6-9 05-09-83", 14, true, 2});
    LiveSession session(Options(LiveFormat::Csv));
    std::string statuses;
    int second = 0;
    for (const std::string& hex : {kKoeln, koeln4, kKoeln, koelnE, kKoeln}) {
        for (int copy = 0; copy < 2; ++copy) {
            const std::string out = session.HandleLine(Correct(hex), ReadAt(2026, 12, 16, 12, 0, second));
            statuses += out.empty() ? "" : CsvFields(out, {3, 5}) + "|";
            second += 1;
        }
        second += 1;
    }
    EXPECT_EQ(statuses, "3 FZG->LST|4 FZG->LST|3 FZG->LST|e LST->FZG|3 FZG->LST|");
    EXPECT_EQ(session.Summary(), "5 Telegramme angezeigt, 5 Wiederholungen unterdrückt.\n");
}

// Two receivers whose decoders have labels write into one stream: each line
// shows its label, a telegram heard by both is shown for each (no repeat
// across labels), and a repair is paired with the wrong telegram of its own
// receiver, whatever came from the other in between.
TEST_F(Session, SeveralReceiversByTheirLabels)
{
    const auto now = ReadAt(2026, 12, 16, 12, 0, 0);
    const std::vector<std::string> lines = {
        "rx1: " + Correct(kKoeln), "Süd: " + Correct(kKoeln), "rx1: " + Correct(kKoeln), // the last a repeat
        Correct(kPolice),          "Süd: " + Correct(kPolice),
    };
    LiveSession text(Options());
    EXPECT_EQ(Feed(text, lines, now),
              "12:00:00 rx1 6-9 05-09-83 ORG6 Köln 02/85/09 →LST 3 Einsatzauftrag übernommen\n"
              "12:00:00 Süd 6-9 05-09-83 ORG6 Köln 02/85/09 →LST 3 Einsatzauftrag übernommen\n"
              "12:00:00     1-9 05-08-15 POL5 8/15         →LST 0 Priorisierter Sprechwunsch\n"
              "12:00:00 Süd 1-9 05-08-15 POL5 8/15         →LST 0 Priorisierter Sprechwunsch\n");
    EXPECT_EQ(text.Summary(), "4 Telegramme angezeigt, 1 Wiederholung unterdrückt.\n");
    // A longer label widens the column from there on; a line before any label
    // has none. (The wide form; in 80 columns the label is cut, below.)
    LiveOptions wide = Options();
    wide.wideText = true;
    LiveSession widening(wide);
    EXPECT_EQ(Feed(widening, {Correct(kPolice), "Empfänger Nord: " + Correct(kKoeln), "rx1: " + Correct(kPolice)}, now),
              "12:00:00  1-9 05-08-15  POL5 8/15                       FZG→LST  0 Priorisierter Sprechwunsch\n"
              "12:00:00  Empfänger Nord  6-9 05-09-83  ORG6 Köln 02/85/09              FZG→LST  3 Einsatzauftrag "
              "übernommen\n"
              "12:00:00  rx1             1-9 05-08-15  POL5 8/15                       FZG→LST  0 Priorisierter "
              "Sprechwunsch\n");
    LiveSession cut(Options());
    EXPECT_EQ(Feed(cut, {Correct(kPolice), "Empfänger Nord: " + Correct(kKoeln), "rx1: " + Correct(kPolice)}, now),
              "12:00:00 1-9 05-08-15 POL5 8/15             →LST 0 Priorisierter Sprechwunsch\n"
              "12:00:00 Empfäng… 6-9 05-09-83 ORG6 Köln 02/85/09 →LST 3 Einsatzauftrag\n"
              "                                                    übernommen\n"
              "12:00:00 rx1      1-9 05-08-15 POL5 8/15     →LST 0 Priorisierter Sprechwunsch\n");

    LiveSession csv(Options(LiveFormat::Csv));
    EXPECT_EQ(CsvFields(Feed(csv, lines, now), {1, 9}), "6-9 05-09-83 rx1 | 6-9 05-09-83 Süd | 1-9 05-08-15  | "
                                                         "1-9 05-08-15 Süd");
    LiveSession json(Options(LiveFormat::Jsonl));
    EXPECT_NE(Feed(json, {lines[1]}, now).find(",\"label\":\"Süd\"}\n"), std::string::npos);

    LiveOptions o = Options(LiveFormat::Csv);
    o.acceptRepaired = true;
    LiveSession repairs(o);
    EXPECT_EQ(CsvFields(Feed(repairs,
                             {"rx1: " + kWrongBit3, "rx2: " + Correct(kPolice), "rx1: " + kRepaired,
                              "rx2: " + kWrongBit37, "rx1: " + Correct(kKoeln), "rx2: " + kPhantom},
                             now),
                        {1, 8, 9}),
              "1-9 05-08-15 0 rx2 | 6-9 05-09-83 1 rx1");
    EXPECT_EQ(repairs.Summary(), "2 Telegramme angezeigt (1 mit getauschtem Bit), 1 Wiederholung unterdrückt. "
                                 "1 Telegramm mit falscher Prüfsumme nicht angezeigt.\n");
}

// A stamp that names no time is never replaced by a made-up one: the line
// keeps the last good stamp (a leap second is the second before the next
// minute); a recorded log that begins with one has no time for it, a live
// stream the moment of reading. The first is told with its line, all counted.
TEST_F(Session, UnreadableStampsKeepTheLastGoodOne)
{
    LiveOptions recorded = Options(LiveFormat::Csv);
    recorded.judgeUnstampedRepeats = false;
    recorded.repeatWindow = RepeatFilter::Duration::zero();
    LiveSession log(recorded);
    const std::vector<std::string> lines = {
        "2026-02-30 10:00:00: " + Correct(kKoeln),
        "2026-02-28 23:59:58: " + Correct(kPolice),
        "rx1: 2026-02-30 10:00:00: " + Correct(kKoeln),
        "2026-02-28 23:59:60: " + Correct(kPolice),
        "2026-02-28 25:00:00: " + Correct(kKoeln),
        "2026-03-01 00:00:00: " + Correct(kPolice),
    };
    EXPECT_EQ(CsvFields(Feed(log, lines, ReadAt(2026, 12, 18, 10, 0, 0)), {0}),
              " | 2026-02-28 23:59:58 | 2026-02-28 23:59:58 | 2026-02-28 23:59:60? | 2026-02-28 23:59:60? | "
              "2026-03-01 00:00:00");
    EXPECT_EQ(log.TakeMessages(),
              std::vector<std::string>{"Ungültiger Zeitstempel 2026-02-30 10:00:00, gezeigt ohne Zeit; weitere werden "
                                       "nur gezählt: 2026-02-30 10:00:00: FMS: 148338905096 CRC correct"});
    EXPECT_EQ(log.Summary(), "6 Telegramme angezeigt. 3 Telegramme mit ungültigem Zeitstempel.\n");

    // Judged by the good stamp before it: a repeat within its window.
    LiveSession repeats(Options(LiveFormat::Csv));
    EXPECT_EQ(CsvFields(Feed(repeats, {lines[1], lines[3], "2026-02-28 23:59:61: " + Correct(kPolice)},
                             ReadAt(2026, 12, 18, 10, 0, 0)),
                        {0}),
              "2026-02-28 23:59:58");
    const auto toldRepeats = repeats.TakeMessages();
    ASSERT_EQ(toldRepeats.size(), 1u);
    EXPECT_TRUE(toldRepeats[0].starts_with("Ungültiger Zeitstempel 2026-02-28 23:59:61, gezeigt mit dem letzten "
                                           "gültigen (2026-02-28 23:59:60); weitere"))
        << toldRepeats[0];

    // Read as it comes, before any good stamp: the moment it was read.
    LiveSession stream(Options(LiveFormat::Csv));
    EXPECT_EQ(CsvFields(Feed(stream, {lines[0]}, ReadAt(2026, 12, 16, 12, 0, 0)), {0}), "2026-12-16 12:00:00");
    const auto toldStream = stream.TakeMessages();
    ASSERT_EQ(toldStream.size(), 1u);
    EXPECT_TRUE(toldStream[0].starts_with("Ungültiger Zeitstempel 2026-02-30 10:00:00, gezeigt mit der Zeit des Lesens;"))
        << toldStream[0];

    recorded.format = LiveFormat::Text;
    LiveSession text(recorded);
    EXPECT_EQ(Feed(text, {lines[0]}, ReadAt(2026, 12, 16, 12, 0, 0)).substr(0, 22), "--:--:-- 6-9 05-09-83 ");
}

// A list damaged while live runs is told once, as at the start, and again
// when it is in order; the names follow the list as it is. The files are
// looked at no more often than every 50 ms of the times of reading.
TEST_F(Session, ListDamagedWhileRunningIsToldOnce)
{
    auto now = ReadAt(2026, 12, 16, 12, 0, 0);
    const auto later = [&](int milliseconds) { return now += std::chrono::milliseconds(milliseconds); };
    LiveOptions o = Options(LiveFormat::Csv);
    o.repeatWindow = RepeatFilter::Duration::zero();
    LiveSession session(o);
    const std::string good = ReadFile(data_ / "orte.fms");
    std::string utf8;
    for (int i = 0; i < 100; ++i)
        utf8 += (i == 5 ? std::string("Köln") : "ORT" + std::to_string(i)) + "\r\n";

    EXPECT_EQ(CsvFields(Feed(session, {Correct(kKoeln)}, now), {2}), "ORG6 Köln 02/85/09");
    EXPECT_TRUE(session.TakeListChanges().empty());
    WriteFile(data_ / "orte.fms", utf8);
    // 10 ms after the last look: the name as the list now says, the look later.
    EXPECT_EQ(CsvFields(Feed(session, {Correct(kKoeln)}, later(10)), {2}), "ORG6 KÃ¶ln 02/85/09");
    EXPECT_TRUE(session.TakeListChanges().empty());
    Feed(session, {Correct(kKoeln)}, later(50));
    const auto damaged = session.TakeListChanges();
    ASSERT_EQ(damaged.size(), 1u);
    EXPECT_EQ(damaged[0].list, ListKind::Places);
    EXPECT_EQ(damaged[0].summaries, std::vector<std::string>{"UTF-8 statt Codepage 1252"});
    // Changed again, damaged as before: nothing new to tell.
    WriteFile(data_ / "orte.fms", utf8 + "ORT100\r\n");
    Feed(session, {Correct(kKoeln), Correct(kPolice)}, later(1000));
    EXPECT_TRUE(session.TakeListChanges().empty());
    WriteFile(data_ / "orte.fms", good);
    Feed(session, {Correct(kKoeln)}, later(1000));
    const auto whole = session.TakeListChanges();
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_EQ(whole[0].list, ListKind::Places);
    EXPECT_TRUE(whole[0].summaries.empty());

    // Damaged at the start: told there, not again.
    WriteFile(data_ / "orte.fms", utf8);
    LiveSession startedDamaged(o);
    Feed(startedDamaged, {Correct(kKoeln)}, later(1000));
    Feed(startedDamaged, {Correct(kKoeln)}, later(1000));
    EXPECT_TRUE(startedDamaged.TakeListChanges().empty());
}

// The data folder moved away while live runs: the folder is told once, not
// each list with each code; when it is back, every list that was missing is
// in order again. So is a single list deleted and put back.
TEST_F(Session, DataFolderGoneAndBack)
{
    auto now = ReadAt(2026, 12, 16, 12, 0, 0);
    const auto later = [&] { return now += std::chrono::seconds(1); };
    LiveOptions o = Options(LiveFormat::Csv);
    o.repeatWindow = RepeatFilter::Duration::zero();
    LiveSession session(o);
    const auto changes = [&] {
        std::string told;
        for (const auto& c : session.TakeListChanges())
            told += c.folderGone ? "Ordner fehlt|" : InfoOf(c.list).fileName + std::string(c.summaries.empty() ? " in Ordnung|" : " beschädigt|");
        return told;
    };
    EXPECT_EQ(CsvFields(Feed(session, {Correct(kKoeln)}, later()), {2}), "ORG6 Köln 02/85/09");

    const auto away = root_ / "weg";
    std::filesystem::rename(data_, away);
    // Converted before the look was due: the failure finds the folder gone.
    EXPECT_EQ(CsvFields(Feed(session, {Correct(kPolice)}, now), {2}), "");
    EXPECT_EQ(CsvFields(Feed(session, {Correct(kKoeln), Correct(kPolice)}, later()), {2}), " | ");
    EXPECT_EQ(changes(), "Ordner fehlt|");
    EXPECT_TRUE(session.TakeMessages().empty());

    std::filesystem::rename(away, data_);
    EXPECT_EQ(CsvFields(Feed(session, {Correct(kKoeln)}, later()), {2}), "ORG6 Köln 02/85/09");
    std::string all;
    for (const ListInfo& info : ReferenceLists())
        all += info.fileName + std::string(" in Ordnung|");
    EXPECT_EQ(changes(), all);

    const std::string orte = ReadFile(data_ / "orte.fms");
    std::filesystem::remove(data_ / "orte.fms");
    Feed(session, {Correct(kKoeln)}, later());
    EXPECT_EQ(changes(), "");
    EXPECT_EQ(session.TakeMessages(),
              std::vector<std::string>{"6-9 05-09-83: Datei nicht gefunden: " + (data_ / "orte.fms").string()});
    WriteFile(data_ / "orte.fms", orte);
    Feed(session, {Correct(kKoeln)}, later());
    EXPECT_EQ(changes(), "orte.fms in Ordnung|");
    EXPECT_TRUE(session.TakeMessages().empty());
}

// Lines without a stamp are judged by the time of reading, except in a
// recorded log, where they are all shown; stamped lines always by their stamps.
TEST_F(Session, UnstampedRepeatsAreMergedOnlyWhenReadAsTheyCome)
{
    const std::vector<std::string> lines = {Correct(kKoeln), Correct(kKoeln), Correct(kKoeln)};
    const std::vector<std::string> stamped = {"2026-12-16 06:22:29: " + Correct(kPolice),
                                              "2026-12-16 06:22:31: " + Correct(kPolice)};
    const auto now = ReadAt(2026, 12, 16, 12, 0, 0);
    LiveSession heard(Options());
    EXPECT_EQ(Lines(Feed(heard, lines, now)).size(), 1u);

    LiveOptions o = Options();
    o.judgeUnstampedRepeats = false;
    LiveSession recorded(o);
    EXPECT_EQ(Lines(Feed(recorded, lines, now)).size(), 3u);
    EXPECT_EQ(Lines(Feed(recorded, stamped, now)).size(), 1u);
    EXPECT_EQ(recorded.Summary(), "4 Telegramme angezeigt, 1 Wiederholung unterdrückt.\n");
}


// A line of a telegram the decoder repaired, with correct check bits.
std::string RepairedLine(const char* code, int status = 3)
{
    return "FMS: " + HexOf(code, status) + " CRC correct AFTER SWAPPING ONE BIT";
}

const std::string kImplausible =
    "1 Telegramm mit getauschtem Bit unplausibel (anderes Land oder nicht umsetzbar), nicht angezeigt.\n";

TEST_F(Session, RepairedTelegramsAreTheirOwnKind)
{
    const struct {
        const char* name;
        std::vector<std::string> lines;
        bool accept;
        const char* shown; // code and "repaired" of each line shown
        std::string summary;
    } cases[] = {
        {"NotShownByDefault", {kWrongBit3, kRepaired}, false, "",
         "0 Telegramme angezeigt. 1 Telegramm mit getauschtem Bit nicht angezeigt.\n"},
        {"Accepted", {kWrongBit3, kRepaired}, true, "6-9 05-09-83 1",
         "1 Telegramm angezeigt (1 mit getauschtem Bit).\n"},
        {"MoreThanOneBitChanged", {kWrongBit37, kPhantom}, true, "",
         "0 Telegramme angezeigt. 1 Telegramm mit falscher Prüfsumme nicht angezeigt.\n"},
        {"WithoutTheLineBefore", {kRepaired}, true, "6-9 05-09-83 1",
         "1 Telegramm angezeigt (1 mit getauschtem Bit).\n"},
        // Not paired with the line before, the phantom's code does not
        // convert (letters in the station block).
        {"ALineBetween", {kWrongBit3, "ZVEI1: 12345", kPhantom}, true, "",
         "0 Telegramme angezeigt. 1 Telegramm mit falscher Prüfsumme nicht angezeigt. " + kImplausible},
        {"OtherState", {RepairedLine("6-8 05-09-83")}, true, "", "0 Telegramme angezeigt. " + kImplausible},
        {"CodeDoesNotConvert", {RepairedLine("6-9 05-0A-83")}, true, "", "0 Telegramme angezeigt. " + kImplausible},
        {"PlaceWithALetterConverts", {RepairedLine("6-9 A5-09-83")}, true, "6-9 A5-09-83 1",
         "1 Telegramm angezeigt (1 mit getauschtem Bit).\n"},
        {"Stamped", {"rx: 2026-12-16 06:22:29: " + kWrongBit3, "rx: 2026-12-16 06:22:29: " + kRepaired}, false, "",
         "0 Telegramme angezeigt. 1 Telegramm mit getauschtem Bit nicht angezeigt.\n"},
        {"RepeatOfOneShown", {Correct(kKoeln), kWrongBit3, kRepaired}, true, "6-9 05-09-83 0",
         "1 Telegramm angezeigt, 1 Wiederholung unterdrückt.\n"},
        {"BothKinds", {kWrongBit3, kRepaired, Correct(kPolice), kWrongBit37, kPhantom}, false, "1-9 05-08-15 0",
         "1 Telegramm angezeigt. 1 Telegramm mit falscher Prüfsumme nicht angezeigt. "
         "1 Telegramm mit getauschtem Bit nicht angezeigt.\n"},
    };
    for (const auto& c : cases) {
        LiveOptions o = Options(LiveFormat::Csv);
        o.acceptRepaired = c.accept;
        LiveSession session(o);
        const std::string out = Feed(session, c.lines, ReadAt(2026, 12, 16, 12, 0, 0));
        EXPECT_EQ(CsvFields(out, {1, 8}), c.shown) << c.name;
        EXPECT_EQ(session.Summary(), c.summary) << c.name;
    }

    // Plausible is what fits the lists' own state; a list that cannot be
    // read is no fault of the code: shown, and told.
    LiveOptions lower = Options(LiveFormat::Csv);
    lower.acceptRepaired = true;
    lower.land = 8;
    LiveSession saxony(lower);
    EXPECT_EQ(CsvFields(Feed(saxony, {RepairedLine("6-8 05-09-83"), RepairedLine("6-9 05-09-83", 4)},
                             ReadAt(2026, 12, 16, 12, 0, 0)),
                        {1, 2}),
              "6-8 05-09-83 ORG6 Köln 02/85/09");
    std::filesystem::remove(data_ / "pol.fms");
    LiveOptions accept = Options(LiveFormat::Csv);
    accept.acceptRepaired = true;
    LiveSession withoutPol(accept);
    EXPECT_EQ(CsvFields(Feed(withoutPol, {RepairedLine("1-9 05-08-15", 0)}, ReadAt(2026, 12, 16, 12, 0, 0)), {1, 2, 8}),
              "1-9 05-08-15  1");
    EXPECT_EQ(withoutPol.TakeMessages().size(), 1u);

    // The text form marks a repaired telegram after its status.
    LiveOptions o = Options();
    o.acceptRepaired = true;
    LiveSession text(o);
    const std::string out = Feed(text, {kWrongBit3, kRepaired}, ReadAt(2026, 12, 16, 12, 0, 0));
    EXPECT_NE(out.find(" ORG6 Köln 02/85/09    →LST 3* Einsatzauftrag übernommen\n"),
              std::string::npos)
        << out;
}

// Telegrams of another state than the lists are for: code and state, no
// conversion (so no failure either, even with the lists broken).
TEST_F(Session, OtherStatesAreShownWithTheirStateNotConverted)
{
    const std::vector<std::string> lines = {Correct(HexOf("6-8 05-09-83")), Correct(HexOf("6-A 05-09-83")),
                                            Correct(kKoeln)};
    const auto now = ReadAt(2026, 12, 16, 12, 0, 0);
    const struct {
        std::uint8_t land;
        const char* names;
    } cases[] = {
        {9, "(Niedersachsen)|(Rheinland-Pfalz)|ORG6 Köln 02/85/09"},
        {8, "ORG6 Köln 02/85/09|(Rheinland-Pfalz)|(Nordrhein-Westfalen)"},
    };
    for (const auto& c : cases) {
        LiveOptions o = Options();
        o.land = c.land;
        LiveSession session(o);
        std::string names;
        for (const auto& line : Lines(Feed(session, lines, now))) {
            const size_t from = 22;
            std::string name = line.substr(from, line.find(" →", from) - from);
            name.erase(name.find_last_not_of(' ') + 1);
            names += (names.empty() ? "" : "|") + name;
        }
        EXPECT_EQ(names, c.names) << "--land " << int(c.land);
        EXPECT_TRUE(session.TakeMessages().empty());
    }

    LiveSession json(Options(LiveFormat::Jsonl));
    const std::string out = json.HandleLine(lines[0], now);
    EXPECT_NE(out.find("\"code\":\"6-8 05-09-83\",\"name\":\"\",\"land\":\"Niedersachsen\""), std::string::npos) << out;

    std::filesystem::remove(data_ / "rufname.fms");
    LiveSession broken(Options());
    EXPECT_NE(Feed(broken, {lines[0]}, now), "");
    EXPECT_TRUE(broken.TakeMessages().empty());
}

// A failed conversion is told with its code and, for a file, the file's path:
// once per file or per code, and again when the file was readable in between.
TEST_F(Session, FailuresAreToldWithTheirContext)
{
    const auto now = ReadAt(2026, 12, 16, 12, 0, 0);
    const std::string pol = (data_ / "pol.fms").string();
    const std::string polText = NumberedLines("POL", 100);
    std::filesystem::remove(data_ / "pol.fms");
    LiveOptions o = Options();
    o.repeatWindow = RepeatFilter::Duration::zero();
    LiveSession session(o);
    const std::string out = Feed(session,
                                 {Correct(kPolice), Correct(HexOf("1-9 07-08-15", 0)), Correct(kKoeln),
                                  Correct(kBadStation), Correct(kBadStation), Correct(HexOf("6-9 05-0B-83"))},
                                 now);
    EXPECT_EQ(Lines(out).size(), 6u) << "every telegram is shown, with its code";
    const std::vector<std::string> told = {
        "1-9 05-08-15: Datei nicht gefunden: " + pol,
        "6-9 05-0A-83: '0A' ist kein gültiger Integerwert.",
        "6-9 05-0B-83: '0B' ist kein gültiger Integerwert.",
    };
    EXPECT_EQ(session.TakeMessages(), told);

    // Readable again while another telegram is converted, then gone again.
    WriteFile(data_ / "pol.fms", polText);
    Feed(session, {Correct(kKoeln), Correct(kPolice)}, now);
    EXPECT_TRUE(session.TakeMessages().empty());
    std::filesystem::remove(data_ / "pol.fms");
    Feed(session, {Correct(kKoeln), Correct(HexOf("1-9 07-08-15", 0))}, now);
    EXPECT_EQ(session.TakeMessages(), std::vector<std::string>{"1-9 07-08-15: Datei nicht gefunden: " + pol});
    // Still missing: not told again.
    Feed(session, {Correct(kKoeln), Correct(kPolice)}, now);
    EXPECT_TRUE(session.TakeMessages().empty());
}

// The end summary counts what was shown and what was not; when lines came
// but none of them was FMS output of the decoder, it adds how to use live.
TEST_F(Session, SummaryAndTheHintForOtherInput)
{
    const std::string hint = "Hinweis: Keine Zeile sah nach FMS-Ausgabe von multimon-ng aus.";
    const struct {
        const char* name;
        std::vector<std::string> lines;
        bool longLine;
        const char* summary;
        bool withHint;
    } cases[] = {
        {"NoInput", {}, false, "0 Telegramme angezeigt.\n", false},
        {"BlankLines", {"", ""}, false, "0 Telegramme angezeigt.\n", false},
        {"RawAudio", {std::string("\x01\x00\xfe\xff", 4), "\x7f\x7f"}, false, "0 Telegramme angezeigt.\n", true},
        {"SilenceAsOneLongLine", {}, true, "0 Telegramme angezeigt.\n", true},
        {"AnotherDecoder", {"ZVEI1: 12345", "POCSAG1200: Address: 1"}, false, "0 Telegramme angezeigt.\n", true},
        {"QuietChannel", {"Enabled demodulators: FMSFSK"}, false, "0 Telegramme angezeigt.\n", false},
        {"DecoderLinesAmongOthers", {"noise", "FMS: 1483"}, false,
         "0 Telegramme angezeigt. 1 unvollständige FMS-Zeile übersprungen.\n", false},
        {"EveryKind",
         {Correct(kKoeln), Correct(kKoeln), Correct(kPolice), "FMS: 148338805096 CRC INCORRECT (1)",
          "FMS: 148338805096 CRC correct", "FMS: 1483", "FMS: 1483 CRC correct", "FMS: 148338905096 CRC",
          "FMS: 148338905096 (6=Feuerwehr\t9=NRW\t) CRC correct", "FMS: 148338905096 CRC correct?",
          "2026-12-16 25:00:00: " + Correct(HexOf("6-9 05-09-83", 4))},
         false,
         "3 Telegramme angezeigt, 1 Wiederholung unterdrückt. 2 Telegramme mit falscher Prüfsumme nicht angezeigt. "
         "2 unvollständige FMS-Zeilen übersprungen. 1 FMS-Zeile ohne 12 Hexadezimalziffern übersprungen. "
         "1 FMS-Zeile mit fehlenden oder widersprüchlichen Feldern übersprungen. "
         "1 FMS-Zeile in unbekannter Form übersprungen. 1 Telegramm mit ungültigem Zeitstempel.\n",
         false},
    };
    for (const auto& c : cases) {
        LiveSession session(Options());
        Feed(session, c.lines, ReadAt(2026, 12, 16, 12, 0, 0));
        if (c.longLine)
            session.SkipLongLine();
        const std::string summary = session.Summary();
        EXPECT_EQ(summary.substr(0, summary.find('\n') + 1), c.summary) << c.name;
        EXPECT_EQ(summary.find(hint) != std::string::npos, c.withHint) << c.name << ": " << summary;
    }
}

// Audio piped in where the decoder's lines belong: the hint comes as soon as
// the first kilobytes show it (many control characters), once, and not again
// at the end. Text of another decoder gets it at the end only, and so does
// text with a line of junk in it.
TEST_F(Session, AudioGetsItsHintAtOnce)
{
    const auto now = ReadAt(2026, 12, 16, 12, 0, 0);
    const std::string advice = "Hinweis: Die Eingabe sieht nach einem Audiosignal aus, nicht nach der Ausgabe von "
                               "multimon-ng. fmsconv live liest, was der Decoder ausgibt, nicht das Audiosignal "
                               "selbst, etwa:\n  rtl_fm -M fm -f 85.075M -s 22050 - | multimon-ng -t raw -a FMSFSK - "
                               "| fmsconv live";
    const struct {
        const char* name;
        std::string input;
        bool early;
    } cases[] = {
        {"Noise", FmsAudioWriter::Audio({{"6-9 05-09-83", 3, false, 2}}, 0.05), true},
        {"Silence", std::string(3000, '\0') + "\n" + std::string(3000, '\0'), true},
        {"JunkThenLongText", std::string("\x00\x01\xff\xfe junk \x1a\x1a\n") + std::string(8000, 'F') + "\n", false},
        {"AnotherDecoder", [] {
             std::string text;
             while (text.size() < 20000)
                 text += "POCSAG1200: Address:  123456  Function: 0  Alpha:   Probealarm\x1b[0m\n";
             return text;
         }(), false},
    };
    for (const auto& c : cases) {
        LiveSession session(Options());
        std::vector<std::string> told;
        size_t read = 0;
        size_t toldAfter = 0;
        for (size_t at = 0; at < c.input.size();) {
            const size_t end = std::min(c.input.find('\n', at), c.input.size());
            session.HandleLine(std::string_view(c.input).substr(at, end - at), now);
            read = end + 1;
            at = end + 1;
            for (auto& m : session.TakeMessages()) {
                told.push_back(std::move(m));
                toldAfter = read;
            }
        }
        if (c.early) {
            EXPECT_EQ(told, std::vector<std::string>{advice}) << c.name;
            EXPECT_LE(toldAfter, 8192u) << c.name << ": told after " << toldAfter << " bytes";
            EXPECT_EQ(session.Summary(), "0 Telegramme angezeigt.\n") << c.name;
        } else {
            EXPECT_TRUE(told.empty()) << c.name;
            EXPECT_NE(session.Summary().find("Hinweis: Keine Zeile sah nach FMS-Ausgabe"), std::string::npos) << c.name;
        }
    }
    // Decoder output first: what follows is no longer looked at.
    LiveSession decoder(Options());
    Feed(decoder, {"Enabled demodulators: FMSFSK", std::string(8000, '\0')}, now);
    EXPECT_TRUE(decoder.TakeMessages().empty());
}

// In the wide form a name longer than its column widens it for the rest of
// the run: the columns after it stay aligned from there on.
TEST_F(Session, LongNamesWidenTheNameColumn)
{
    std::string orte;
    for (int i = 0; i < 100; ++i)
        orte += (i == 7 ? std::string(40, 'x') : "ORT" + std::to_string(i)) + "\r\n";
    WriteFile(data_ / "orte.fms", orte);
    LiveOptions o = Options();
    o.repeatWindow = RepeatFilter::Duration::zero();
    o.wideText = true;
    LiveSession session(o);
    const auto lines = Lines(Feed(
        session, {Correct(kKoeln), Correct(HexOf("6-9 07-09-83")), Correct(kKoeln), Correct(HexOf("6-9 07-09-83"))},
        ReadAt(2026, 12, 16, 12, 0, 0)));
    ASSERT_EQ(lines.size(), 4u);
    const auto arrow = [](const std::string& line) { return CharacterCount(line.substr(0, line.find("FZG→LST"))); };
    EXPECT_EQ(arrow(lines[0]), 24 + kTextNameWidth);
    EXPECT_EQ(arrow(lines[1]), 24 + 5 + 40 + 1 + 9) << lines[1]; // "ORG6 " + place + " 02/85/09" + a blank
    EXPECT_EQ(arrow(lines[2]), arrow(lines[1])) << lines[2];
    EXPECT_EQ(arrow(lines[3]), arrow(lines[1])) << lines[3];

    // In 80 columns the long name pushes its own line only.
    o.wideText = false;
    LiveSession narrow(o);
    const auto narrowLines = Lines(Feed(narrow, {Correct(HexOf("6-9 07-09-83")), Correct(kKoeln)},
                                        ReadAt(2026, 12, 16, 12, 0, 0)));
    ASSERT_EQ(narrowLines.size(), 3u);
    const auto narrowArrow = [](const std::string& line) { return CharacterCount(line.substr(0, line.find("→LST"))); };
    EXPECT_EQ(narrowArrow(narrowLines[0]), 22 + 5 + 40 + 1 + 9) << narrowLines[0];
    EXPECT_EQ(narrowLines[1], std::string(51, ' ') + "Einsatzauftrag übernommen");
    EXPECT_EQ(narrowArrow(narrowLines[2]), 22 + kNarrowNameWidth) << narrowLines[2];
}

} // namespace
} // namespace vorlux::test
