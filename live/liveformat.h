// The lines fmsconv live writes for a telegram: aligned text for a terminal,
// CSV for spreadsheets, JSON Lines for scripts. All UTF-8, each ended by LF.
#pragma once

#include "live/telegram.h"

#include <ctime>
#include <string>

namespace vorlux {

enum class LiveFormat { Text, Csv, Jsonl };

// A moment in local time with its offset from UTC.
struct LocalTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int offsetMinutes = 0; // local time minus UTC
};

LocalTime ToLocalTime(std::time_t moment);

// "2026-12-17T14:03:22+01:00"
std::string IsoTime(const LocalTime& time);

// One telegram as shown: the code formed from it and its call name (UTF-8;
// empty when the conversion failed).
struct LiveEntry {
    LocalTime time;
    FmsTelegram telegram;
    std::string code;
    std::string name;
};

// The line before the first entry (the CSV header), or nothing.
std::string LiveHeader(LiveFormat format);

// The entry's line, with its LF:
//   text:  14:03:22  6-9 05-09-83  Florian Köln 02/85/09           FZG→LST  3 Einsatzauftrag übernommen
//   csv:   2026-12-17 14:03:22;6-9 05-09-83;Florian Köln 02/85/09;3;Einsatzauftrag übernommen;FZG->LST;2
//   jsonl: {"time":"2026-12-17T14:03:22+01:00","fms":"69050983","code":"6-9 05-09-83",...,"tki":2}
std::string LiveLine(LiveFormat format, const LiveEntry& entry);

} // namespace vorlux
