// The lines fmsconv live writes for a telegram: aligned text for a terminal,
// CSV for spreadsheets, JSON Lines for scripts. All UTF-8, each ended by LF.
#pragma once

#include "live/localtime.h"
#include "live/telegram.h"

#include <cstddef>
#include <optional>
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
    // Nothing when the line's time stamp could not be read and no time was
    // known to give it instead (a recorded log that begins so).
    std::optional<LocalTime> time;
    FmsTelegram telegram;
    std::string code;
    std::string name;
    std::string land;        // StateName of the telegram's Land digit
    bool otherState = false; // not converted: the text form shows "(<land>)" for the name
    bool repaired = false;   // the decoder inverted a bit to make the check bits hold
    std::string label;       // the receiver's label (UTF-8), empty without
};

// The least width of the call-name column in the text form, in characters.
constexpr size_t kTextNameWidth = 32;

// The widths of the text form's columns that grow with what they show.
struct TextColumns {
    size_t nameWidth = kTextNameWidth;
    // The label column after the time, as wide as the widest label, from the
    // first telegram with a label on; 0: no label column.
    size_t labelWidth = 0;
};

// The characters of a UTF-8 text (bytes that do not continue a sequence).
size_t CharacterCount(std::string_view utf8);

// Bytes of a decoder line (a label, the line itself) as UTF-8 text to show:
// UTF-8 as it is, other bytes read as code page 1252, control characters
// (C0, DEL, C1) as blanks.
std::string PrintableText(std::string_view bytes);

// What the text form shows in the call-name column: the name, or "(<land>)"
// for a telegram from another state.
std::string TextName(const LiveEntry& entry);

// The line before the first entry (the CSV header), or nothing.
std::string LiveHeader(LiveFormat format);

// The entry's line, with its LF:
//   text:  14:03:22  6-9 05-09-83  Florian Köln 02/85/09           FZG→LST  3 Einsatzauftrag übernommen
//          14:03:22  rx1  6-9 05-09-83  ...   (with a label column)
//   csv:   2026-12-17 14:03:22;"6-9 05-09-83";"Florian Köln 02/85/09";3;"Einsatzauftrag übernommen";"FZG->LST";2;"Nordrhein-Westfalen";false;"rx1"
//   jsonl: {"time":"2026-12-17T14:03:22+01:00","fms":"69050983","code":"6-9 05-09-83",...,"tki":2,"repaired":false,"label":"rx1"}
// In the text form the name is padded to its column, at least one blank after
// it; a repaired telegram has "*" after its status. The CSV puts every text
// field in double quotes, so a spreadsheet told to take quoted fields as text
// keeps a name such as "3/20" as it stands; time, status, TKI and repaired
// stay open for it to read as what they are. A time not known is
// "--:--:--" in the text form, empty in CSV and null in JSON Lines.
std::string LiveLine(LiveFormat format, const LiveEntry& entry, const TextColumns& columns = {});

// The text form's line between telegrams of different days: "— 18.12.2026 —".
std::string DateLine(const LocalTime& time);

} // namespace vorlux
