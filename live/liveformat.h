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
    // The time is the stamp as the decoder wrote it though no clock of this
    // zone shows it (a 60th second, a time the change to summer time skips):
    // marked "?" in text and CSV, "timeAsGiven":true in JSON Lines.
    bool timeAsGiven = false;
};

// The text form fits a console 80 columns wide: each line at most 79
// characters (a console that wraps at the 80th would add an empty line), the
// columns short and the status text last, wrapped onto lines of its own with
// an indent when the line is full:
//   14:03:22 6-9 05-09-83 Florian Köln 02/85/09 →LST 3 Einsatzauftrag übernommen
// The wide form (--wide) is one line per telegram, whatever its length, the
// names and status texts in full columns:
//   14:03:22  6-9 05-09-83  Florian Köln 02/85/09           FZG→LST  3 Einsatzauftrag übernommen
constexpr size_t kTextLineWidth = 79;
// The call-name column of the 80-column form, the blank after the name
// included; with a label column that much narrower (down to the least), so
// the status texts begin in the same column. A longer name pushes the rest
// of its line to the right.
constexpr size_t kNarrowNameWidth = 22;
constexpr size_t kLeastNarrowNameWidth = 14;
// The label column of the 80-column form at most; a longer label is cut ("…").
constexpr size_t kNarrowLabelWidth = 8;
// The least width of the call-name column in the wide form, in characters.
constexpr size_t kTextNameWidth = 32;

// The widths of the text form's columns that grow with what they show.
struct TextColumns {
    // The wide form's call-name column (a longer name widens it for the rest
    // of the run); the 80-column form's is kNarrowNameWidth.
    size_t nameWidth = kTextNameWidth;
    // The label column after the time, as wide as the widest label, from the
    // first telegram with a label on (at most kNarrowLabelWidth in the
    // 80-column form); 0: no label column.
    size_t labelWidth = 0;
    bool wide = false;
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

// The entry's line, with its LF (the 80-column text form may take more than
// one line, see above):
//   text:  14:03:22 6-9 05-09-83 Florian Köln 02/85/09 →LST 3 Einsatzauftrag übernommen
//          14:03:22 rx1 6-9 05-09-83 ...   (with a label column)
//   csv:   2026-12-17 14:03:22;"6-9 05-09-83";"Florian Köln 02/85/09";3;"Einsatzauftrag übernommen";"FZG->LST";2;"Nordrhein-Westfalen";0;"rx1"
//   jsonl: {"time":"2026-12-17T14:03:22+01:00","fms":"69050983","code":"6-9 05-09-83",...,"tki":2,"repaired":false,"label":"rx1"}
// In the text form the name is padded to its column, at least one blank after
// it; a repaired telegram has "*" after its status, a time as given "?" after it. The CSV puts every text
// field in double quotes, so a spreadsheet told to take quoted fields as text
// keeps a name such as "3/20" as it stands; time, status, TKI and repaired
// (0 or 1, a number in every language's settings) stay open for it to read
// as what they are. A time not known is
// "--:--:--" in the text form, empty in CSV and null in JSON Lines.
std::string LiveLine(LiveFormat format, const LiveEntry& entry, const TextColumns& columns = {});

// The text form's line between telegrams of different days: "— 18.12.2026 —".
std::string DateLine(const LocalTime& time);

} // namespace vorlux
