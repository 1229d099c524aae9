// The lines fmsconv live writes for a telegram: aligned text for a terminal,
// CSV for spreadsheets, JSON Lines for scripts. All UTF-8, each ended by LF.
#pragma once

#include "live/localtime.h"
#include "live/telegram.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace vorlux {

enum class LiveFormat { Text, Csv, Jsonl };

// "2026-12-17T14:03:22+01:00"
std::string IsoTime(const LocalTime& time);

// One telegram as shown: the code formed from it, its call name (UTF-8; empty
// when the conversion failed or the telegram is from another state than the
// reference lists are for) and the name of its state.
struct LiveEntry {
    LocalTime time;
    FmsTelegram telegram;
    std::string code;
    std::string name;
    std::string land;        // StateName of the telegram's Land digit
    bool otherState = false; // not converted: the text form shows "(<land>)" for the name
    bool repaired = false;   // the decoder inverted a bit to make the check bits hold
};

// The least width of the call-name column in the text form, in characters.
constexpr size_t kTextNameWidth = 32;

// The characters of a UTF-8 text (bytes that do not continue a sequence).
size_t CharacterCount(std::string_view utf8);

// What the text form shows in the call-name column: the name, or "(<land>)"
// for a telegram from another state.
std::string TextName(const LiveEntry& entry);

// The line before the first entry (the CSV header), or nothing.
std::string LiveHeader(LiveFormat format);

// The entry's line, with its LF:
//   text:  14:03:22  6-9 05-09-83  Florian Köln 02/85/09           FZG→LST  3 Einsatzauftrag übernommen
//   csv:   2026-12-17 14:03:22;6-9 05-09-83;Florian Köln 02/85/09;3;Einsatzauftrag übernommen;FZG->LST;2;Nordrhein-Westfalen;false
//   jsonl: {"time":"2026-12-17T14:03:22+01:00","fms":"69050983","code":"6-9 05-09-83",...,"tki":2,"repaired":false}
// In the text form the name is padded to `nameWidth` characters, at least one
// blank after it; a repaired telegram has "*" after its status.
std::string LiveLine(LiveFormat format, const LiveEntry& entry, size_t nameWidth = kTextNameWidth);

// The text form's line between telegrams of different days: "— 18.12.2026 —".
std::string DateLine(const LocalTime& time);

} // namespace vorlux
