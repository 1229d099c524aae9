// Reading the lines that the decoder multimon-ng (demodulator FMSFSK) prints
// for FMS telegrams, in both of its forms:
//
//   verbose: FMS: 148338905096 (6=Feuerwehr     <TAB>9=Nordrhein-Wesfal<TAB>Ort 0x 5=005<TAB>
//            FZG 0983<TAB>Status 3=Einsatz Ab    <TAB>0=FZG->LST<TAB>2=III(mit NA,ohneSIGNAL)<TAB>) CRC correct
//   -j:      FMS: 148338905096 CRC correct
//
// The 12 hexadecimal digits are the telegram's 48 bits (telegram.h). The
// verbose fields are read one by one, not cut out by column (the Ort comes as
// "0x 5" below 10), and must agree with the bits. A line may carry the
// prefixes of multimon-ng's --label and --timestamp, each ending in ": ".
#pragma once

#include "live/telegram.h"

#include <string_view>

namespace vorlux {

enum class DecoderLineKind {
    Other,          // no FMS telegram line: another decoder's line, a blank line, noise
    Telegram,       // a telegram with correct check bits
    WrongCheckBits, // a telegram the decoder or the check bits mark as wrong
    Unreadable,     // begins like a telegram line but is cut short or broken
};

struct DecoderLine {
    DecoderLineKind kind = DecoderLineKind::Other;
    FmsTelegram telegram; // for Telegram
};

DecoderLine ParseDecoderLine(std::string_view line);

} // namespace vorlux
