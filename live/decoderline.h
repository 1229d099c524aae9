// Reading the lines that the decoder multimon-ng (demodulator FMSFSK) prints
// for FMS telegrams, in both of its forms:
//
//   verbose: FMS: 148338905096 (6=Feuerwehr     <TAB>9=Nordrhein-Wesfal<TAB>Ort 0x 5=005<TAB>
//            FZG 0983<TAB>Status 3=Einsatz Ab    <TAB>0=FZG->LST<TAB>2=III(mit NA,ohneSIGNAL)<TAB>) CRC correct
//   -j:      FMS: 148338905096 CRC correct
//
// The 12 hexadecimal digits are the telegram's 48 bits (telegram.h). The
// verbose fields are read one by one, not cut out by column (the Ort comes as
// "0x 5" below 10), and must agree with the bits. Between the fields any run
// of blanks and TABs will do: a log copied from a terminal or passed through
// `expand` has its TABs as blanks, and the texts inside the fields have
// blanks of their own, so each field is found by how it begins, in order.
//
// In front of "FMS: " a line may carry prefixes, each ending in ": ", whatever
// their text: multimon-ng's --label (which may itself read "FMS") and its
// --timestamp "2026-12-16 06:22:29: ", which comes last. The telegram begins at
// the first "FMS: " at the start (blanks before it allowed) or after such a
// prefix that 12 hexadecimal digits follow; after a ":" and more than one
// blank only when the digits follow. What stands before the time stamp (or
// before the telegram, without one) is the line's label, the receiver it came
// from. A last prefix that begins like a date ("2026-") is a time stamp: read
// in multimon-ng's form and in the shapes other tools write ("T" between date
// and time, a one-digit hour, a fraction of a second), else unreadable.
//
// Two decoders writing into one pipe tear each other's lines apart: a line
// whose prefixes hold the beginning of another telegram line ("FMS: " and
// digits) is such a piece, and cut short.
//
// When the check bits fail, multimon-ng tries to repair the telegram by
// inverting one bit at a time; when the check then holds it prints the
// telegram as received ("CRC INCORRECT") and then the repaired one with
// "CRC correct AFTER SWAPPING ONE BIT" (the mark says that the lowest bit of its
// own buffer, below the telegram, was set by the repair).
#pragma once

#include "live/localtime.h"
#include "live/telegram.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace vorlux {

enum class DecoderLineKind {
    Other,          // no FMS telegram line: another decoder's line, a blank line, noise
    Telegram,       // a telegram with correct check bits
    Repaired,       // correct check bits after the decoder inverted a bit ("AFTER SWAPPING ONE BIT")
    WrongCheckBits, // a telegram the decoder or the check bits mark as wrong
    Unreadable,     // begins like a telegram line but cannot be read (see SkipReason)
};

// Why a line that begins like a telegram line cannot be read.
enum class SkipReason {
    None,
    CutShort,       // the line ends before the telegram line does
    NoDigits,       // no 12 hexadecimal digits after "FMS: "
    FieldsDisagree, // the verbose fields are missing, broken or say other than the digits
    UnknownForm,    // something else where the check's verdict belongs
};

// How the time stamp in front of the telegram reads.
enum class StampState {
    None,       // no time stamp
    Good,       // a date and time that exist; the seconds may be 60 (a leap second)
    Unreadable, // begins like a time stamp, but no such date or time ("2026-02-30 10:00:00",
                // "25:00:00") or in no form that is read
};

struct DecoderLine {
    DecoderLineKind kind = DecoderLineKind::Other;
    SkipReason skip = SkipReason::None; // for Unreadable
    FmsTelegram telegram;               // for Telegram and Repaired
    // The 48 bits as printed, for Telegram, Repaired and WrongCheckBits.
    std::uint64_t bits = 0;
    // The decoder's time stamp in front of "FMS: ", local time as written
    // (offsetMinutes not known), when it is Good.
    StampState stampState = StampState::None;
    std::optional<LocalTime> stamp;
    int stampMilliseconds = 0; // a fraction of a second the stamp gave
    // The stamp as written ("2026-02-30 10:00:00"), for Good and Unreadable;
    // a view into the line.
    std::string_view stampText;
    // The prefixes before the time stamp or the telegram without the last
    // ": " ("rx1", "Kanal 2: West"), empty without; a view into the line.
    std::string_view label;
};

DecoderLine ParseDecoderLine(std::string_view line);

} // namespace vorlux
