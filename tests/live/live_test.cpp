// The core of fmsconv live: the telegram's bits and check bits, the decoder's
// lines, repeats and the output lines.
#include "live/decoderline.h"
#include "live/liveformat.h"
#include "live/repeat.h"
#include "live/telegram.h"
#include "fms_audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace vorlux::test {
namespace {

// multimon-ng's verbose line for 6-9 05-09-83, status 3, FZG->LST, TKI 2.
const std::string kVerbose = "FMS: 148338905096 (6=Feuerwehr     \t9=Nordrhein-Wesfal\tOrt 0x 5=005\tFZG 0983\t"
                             "Status 3=Einsatz Ab    \t0=FZG->LST\t2=III(mit NA,ohneSIGNAL)\t) CRC correct";

std::uint64_t BitsOf(const std::vector<int>& sent)
{
    std::uint64_t bits = 0;
    for (size_t i = 0; i < sent.size(); ++i)
        bits |= static_cast<std::uint64_t>(sent[i]) << i;
    return bits;
}

TEST(Telegram, BitsFollowTheLayoutAndTheDecodersCheck)
{
    const FmsTelegram t = TelegramFromBits(0x148338905096);
    EXPECT_EQ(TelegramCode(t), "6-9 05-09-83");
    EXPECT_EQ(t.status, 3);
    EXPECT_FALSE(t.baustufe);
    EXPECT_EQ(t.direction, FmsDirection::VehicleToControl);
    EXPECT_EQ(t.tki, 2);
    EXPECT_TRUE(CheckBitsCorrect(0x148338905096));
    EXPECT_EQ(TelegramBits(t), 0x148338905096u);

    // The program's bits against the test transmitter's, written apart from it.
    const AudioTelegram cases[] = {
        {"6-9 05-09-83", 3, false, 2}, {"A-9 07-04-8F", 6, true, 3}, {"F-F FF-FF-FF", 15, true, 3},
        {"0-0 00-00-00", 0, false, 0}, {"d-1 99-12-ce", 9, false, 1},
    };
    for (const auto& c : cases) {
        const std::uint64_t bits = BitsOf(TelegramBitsAsSent(c));
        const FmsTelegram decoded = TelegramFromBits(bits);
        EXPECT_EQ(TelegramBits(decoded), bits) << c.code;
        EXPECT_TRUE(CheckBitsCorrect(bits)) << c.code;
        std::string upper = c.code;
        for (auto& ch : upper)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        EXPECT_EQ(TelegramCode(decoded), upper);
        EXPECT_EQ(decoded.status, c.status);
        EXPECT_EQ(decoded.direction == FmsDirection::ControlToVehicle, c.toVehicle);
        EXPECT_EQ(decoded.tki, c.tki);
        // Every single flipped bit, the stop bit included, fails the check.
        for (int i = 0; i < 48; ++i)
            EXPECT_FALSE(CheckBitsCorrect(bits ^ (std::uint64_t{1} << i))) << c.code << " bit " << i;
    }
    EXPECT_FALSE(CheckBitsCorrect(0x148338905096 | std::uint64_t{1} << 48)) << "more than 48 bits";
}

TEST(Telegram, StatusTextsForBothDirections)
{
    const struct {
        int status;
        FmsDirection direction;
        const char* text;
    } cases[] = {
        {0, FmsDirection::VehicleToControl, "Priorisierter Sprechwunsch"},
        {1, FmsDirection::VehicleToControl, "Einsatzbereit über Funk"},
        {3, FmsDirection::VehicleToControl, "Einsatzauftrag übernommen"},
        {9, FmsDirection::VehicleToControl, "Handquittung/Fremdanmeldung"},
        {15, FmsDirection::VehicleToControl, "Sprechtaste"},
        {0, FmsDirection::ControlToVehicle, "Statusabfrage"},
        {3, FmsDirection::ControlToVehicle, "Melden für Einsatzübernahme"},
        {6, FmsDirection::ControlToVehicle, "Sprechaufforderung"},
        {15, FmsDirection::ControlToVehicle, "Automatische Quittung"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(StatusText(static_cast<std::uint8_t>(c.status), c.direction), c.text) << c.status;
    EXPECT_EQ(StatusDigit(11), 'b');
}

std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    const size_t pos = text.find(from);
    EXPECT_NE(pos, std::string::npos) << from;
    if (pos != std::string::npos)
        text.replace(pos, from.size(), to);
    return text;
}

TEST(DecoderLine, ReadsBothFormsAndRejectsWhatDoesNotHold)
{
    using K = DecoderLineKind;
    using R = SkipReason;
    const struct {
        const char* name;
        std::string line;
        DecoderLineKind kind;
        const char* code; // the telegram's, or for Unreadable the reason below
        SkipReason skip = R::None;
    } cases[] = {
        {"Verbose", kVerbose, K::Telegram, "6-9 05-09-83"},
        {"HexForm", "FMS: 148338905096 CRC correct", K::Telegram, "6-9 05-09-83"},
        {"HexFormUpperCase", "FMS: 5EF4F8A02396 CRC correct", K::Telegram, "6-9 32-0A-8F"},
        {"OrtOf32LowerCaseVehicle",
         "FMS: 5ef4f8a02396 (6=Feuerwehr     \t9=Nordrhein-Wesfal\tOrt 0x32=050\tFZG 0a8f\tStatus 4=Kommen Draht  \t"
         "1=LST->FZG\t3=IV (mit NA,mit SIGNAL)\t) CRC correct",
         K::Telegram, "6-9 32-0A-8F"},
        {"TimestampPrefix", "2026-12-17 06:00:23: " + kVerbose, K::Telegram, "6-9 05-09-83"},
        {"LabelAndTimestamp", "rx1: 2026-12-17 06:22:29: FMS: 148338905096 CRC correct", K::Telegram, "6-9 05-09-83"},
        {"LabelReadingFms", "FMS: FMS: 148338905096 CRC correct", K::Telegram, "6-9 05-09-83"},
        {"LabelReadingFmsAndTimestamp", "FMS: 2026-12-17 06:22:29: " + kVerbose, K::Telegram, "6-9 05-09-83"},
        {"LabelWithColonsAndBlanks", "Kanal 2: West: FMS: 148338905096 CRC correct", K::Telegram, "6-9 05-09-83"},
        {"BlanksAtTheStart", "  FMS: 148338905096 CRC correct", K::Telegram, "6-9 05-09-83"},
        {"TabAtTheStart", "\tFMS: 148338905096 CRC correct", K::Telegram, "6-9 05-09-83"},
        {"BlanksAfterTheLabel", "rx1:   FMS: 148338905096 CRC correct", K::Telegram, "6-9 05-09-83"},
        {"TabAfterTheStamp", "2026-12-17 06:22:29:\tFMS: 148338905096 CRC correct", K::Telegram, "6-9 05-09-83"},
        {"Repaired", "FMS: 148338905096 CRC correct AFTER SWAPPING ONE BIT", K::Repaired, "6-9 05-09-83"},
        {"RepairedVerbose", kVerbose + " AFTER SWAPPING ONE BIT", K::Repaired, "6-9 05-09-83"},
        {"RepairedStamped", "rx: 2026-12-17 06:22:29: FMS: 148338905096 CRC correct AFTER SWAPPING ONE BIT", K::Repaired,
         "6-9 05-09-83"},
        {"RepairedButBitsAreNot", "FMS: 148338805096 CRC correct AFTER SWAPPING ONE BIT", K::WrongCheckBits, ""},
        {"MarkerAfterABlank", "Text FMS: 148338905096 CRC correct", K::Other, ""},
        {"TrailingBlank", "FMS: 148338905096 CRC correct  ", K::Telegram, "6-9 05-09-83"},
        {"DecoderSaysIncorrect", "FMS: 148338805096 CRC INCORRECT (1)", K::WrongCheckBits, ""},
        {"VerboseIncorrect", Replace(kVerbose, "CRC correct", "CRC INCORRECT (29)"), K::WrongCheckBits, ""},
        {"CorrectButBitsAreNot", "FMS: 148338805096 CRC correct", K::WrongCheckBits, ""},
        {"Blank", "", K::Other, ""},
        {"OtherDecoder", "POCSAG1200: Address:  123456  Function: 0  Alpha:   FMS: Probe", K::Other, ""},
        {"OtherDecodersTextWithDigits", "POCSAG1200: Alpha:   FMS: 1483", K::Other, ""},
        {"MarkerInsideAWord", "XFMS: 148338905096 CRC correct", K::Other, ""},
        {"SyncMessage", "FMS ->SYNC<-", K::Other, ""},
        {"Binary", std::string("\x00\xff\x1a" "FMS:\x00", 8), K::Other, ""},
        {"InvalidUtf8InText", Replace(kVerbose, "Feuerwehr", "Feuer\xff\xfe"), K::Telegram, "6-9 05-09-83"},
        // Skipped, each under what was wrong with it.
        {"CutInTheHex", "FMS: 1483389", K::Unreadable, "", R::CutShort},
        {"CutAfterBlanksAtTheStart", "  FMS: 1483389", K::Unreadable, "", R::CutShort},
        // Two decoders writing into one pipe: a piece of one line before the
        // other's whole line is no label.
        {"TornInTheDigits", "Nord: FMS: 1483S\xfc" "d: FMS: 148338905096 CRC correct", K::Unreadable, "", R::CutShort},
        {"TornAfterTheDigits",
         "Nord: 2026-12-16 06:22:29: FMS: 148338905096 CRS\xfc" "d: 2026-12-16 06:22:29: FMS: 148338905096 CRC correct",
         K::Unreadable, "", R::CutShort},
        {"TornPieceLikeALabel", "FMS: 1483: FMS: 148338905096 CRC correct", K::Unreadable, "", R::CutShort},
        {"CutAfterTheHex", "FMS: 148338905096", K::Unreadable, "", R::CutShort},
        {"CutInTheFields", kVerbose.substr(0, 70), K::Unreadable, "", R::CutShort},
        {"CutInTheVerdict", "FMS: 148338905096 CRC corr", K::Unreadable, "", R::CutShort},
        {"RepairedMarkCut", "FMS: 148338905096 CRC correct AFTER SWAPPING", K::Unreadable, "", R::CutShort},
        {"NoHex", "FMS: 14833890509x CRC correct", K::Unreadable, "", R::NoDigits},
        {"ElevenDigits", "FMS: 14833890509 CRC correct", K::Unreadable, "", R::NoDigits},
        {"ThirteenDigits", "FMS: 1483389050961 CRC correct", K::Unreadable, "", R::NoDigits},
        {"NulInTheHex", std::string("FMS: 1483\0" "8905096 CRC correct", 29), K::Unreadable, "", R::NoDigits},
        {"VerdictUnknown", "FMS: 148338905096 CRC maybe", K::Unreadable, "", R::UnknownForm},
        {"TextAfterTheVerdict", "FMS: 148338905096 CRC correct (29)", K::Unreadable, "", R::UnknownForm},
        {"MissingField", Replace(kVerbose, "FZG 0983\t", ""), K::Unreadable, "", R::FieldsDisagree},
        {"FieldDisagrees", Replace(kVerbose, "FZG 0983", "FZG 0984"), K::Unreadable, "", R::FieldsDisagree},
        {"OrtDisagrees", Replace(kVerbose, "Ort 0x 5", "Ort 0x50"), K::Unreadable, "", R::FieldsDisagree},
        {"DirectionDisagrees", Replace(kVerbose, "0=FZG->LST", "1=LST->FZG"), K::Unreadable, "", R::FieldsDisagree},
        {"StatusDisagrees", Replace(kVerbose, "Status 3=", "Status 4="), K::Unreadable, "", R::FieldsDisagree},
        {"TkiDisagrees", Replace(kVerbose, "2=III", "3=III"), K::Unreadable, "", R::FieldsDisagree},
    };
    for (const auto& c : cases) {
        const DecoderLine parsed = ParseDecoderLine(c.line);
        EXPECT_EQ(parsed.kind, c.kind) << c.name;
        EXPECT_EQ(parsed.skip, c.skip) << c.name;
        if (c.kind == K::Telegram || c.kind == K::Repaired) {
            EXPECT_EQ(TelegramCode(parsed.telegram), c.code) << c.name;
        }
    }
}

// The verbose form with its TABs turned into blanks, as a terminal copy and
// `expand` give it, or with any other run of blanks between the fields.
TEST(DecoderLine, AnyRunOfBlanksBetweenTheFields)
{
    // What `expand` makes of kVerbose (TAB stops every 8 columns).
    const std::string expanded = "FMS: 148338905096 (6=Feuerwehr             9=Nordrhein-Wesfal        Ort 0x 5=005    "
                                 "FZG 0983        Status 3=Einsatz Ab             0=FZG->LST      "
                                 "2=III(mit NA,ohneSIGNAL)        ) CRC correct";
    std::string single = kVerbose;
    std::replace(single.begin(), single.end(), '\t', ' ');
    // Blanks inside a field's text as well.
    const std::string otherTexts = "FMS: 5ef4f8a02396 (6=Feuerwehr 9=Nordrhein-Wesfal Ort 0x32=050 FZG 0a8f "
                                   "Status 4=Beendig  TXT   1=LST->FZG 3=IV (mit NA,mit SIGNAL) ) CRC correct";
    const struct {
        const char* name;
        std::string line;
        DecoderLineKind kind;
    } cases[] = {
        {"Expanded", expanded, DecoderLineKind::Telegram},
        {"OneBlankEach", single, DecoderLineKind::Telegram},
        {"StampedAndLabelled", "rx1: 2026-12-17 06:22:29: " + expanded, DecoderLineKind::Telegram},
        {"Repaired", expanded + " AFTER   SWAPPING ONE\tBIT", DecoderLineKind::Repaired},
        {"BlanksAroundTheVerdict", "FMS:   148338905096\t CRC    correct\t", DecoderLineKind::Telegram},
        {"Incorrect", Replace(expanded, "CRC correct", "CRC  INCORRECT (1)"), DecoderLineKind::WrongCheckBits},
        {"StatusDisagreesStill", Replace(expanded, "Status 3=", "Status 4="), DecoderLineKind::Unreadable},
        {"StatusMissing", Replace(expanded, "Status 3=Einsatz Ab", "3=Einsatz Ab"), DecoderLineKind::Unreadable},
        {"NoBlankBeforeTheEnd", Replace(expanded, "SIGNAL)        )", "SIGNAL))"), DecoderLineKind::Unreadable},
    };
    for (const auto& c : cases) {
        const DecoderLine parsed = ParseDecoderLine(c.line);
        EXPECT_EQ(parsed.kind, c.kind) << c.name;
        if (c.kind != DecoderLineKind::Unreadable && c.kind != DecoderLineKind::WrongCheckBits) {
            EXPECT_EQ(TelegramCode(parsed.telegram), "6-9 05-09-83") << c.name;
        }
    }
    const DecoderLine other = ParseDecoderLine(otherTexts);
    EXPECT_EQ(other.kind, DecoderLineKind::Telegram);
    EXPECT_EQ(TelegramCode(other.telegram), "6-9 32-0A-8F");
}

std::string StampText(const std::optional<LocalTime>& t)
{
    if (!t)
        return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t->year, t->month, t->day, t->hour, t->minute,
                  t->second);
    return text;
}

// multimon-ng's --timestamp comes last before the telegram, as do the stamps
// of other tools in their shapes (a "T", a one-digit hour, a fraction of a
// second). A last prefix that begins like a date is a stamp: in no shape
// that is read, or naming no date or time, it is unreadable. A 60th second is
// kept as written. What stands before the stamp or the telegram is the label.
TEST(DecoderLine, TimeStampAndLabelBeforeTheTelegram)
{
    const std::string hex = "FMS: 148338905096 CRC correct";
    using S = StampState;
    const struct {
        std::string line;
        StampState state;
        const char* stamp;
        const char* label;
        int milliseconds = 0;
    } cases[] = {
        {"2026-12-16 06:22:29: " + hex, S::Good, "2026-12-16 06:22:29", ""},
        {"rx1: 2026-12-16 06:22:29: " + hex, S::Good, "2026-12-16 06:22:29", "rx1"},
        {"FMS: 2028-02-29 23:59:59: " + hex, S::Good, "2028-02-29 23:59:59", "FMS"},
        {"Kanal 2: West: " + hex, S::None, "-", "Kanal 2: West"},
        {"2026-12-31 23:59:60: " + hex, S::Good, "2026-12-31 23:59:60", ""},
        {"2026-12-16 10:15:60: " + hex, S::Good, "2026-12-16 10:15:60", ""},
        // The shapes of other tools.
        {"rx1: 2026-12-17T14:03:22: " + hex, S::Good, "2026-12-17 14:03:22", "rx1"},
        {"rx1: 2026-12-17 14:03:22.123: " + hex, S::Good, "2026-12-17 14:03:22", "rx1", 123},
        {"2026-12-17T14:03:22,5: " + hex, S::Good, "2026-12-17 14:03:22", "", 500},
        {"2026-12-17 14:03:22.123456789: " + hex, S::Good, "2026-12-17 14:03:22", "", 123},
        {"rx1: 2026-12-17 4:03:22: " + hex, S::Good, "2026-12-17 04:03:22", "rx1"},
        {"2026-12-17T0:00:00: " + hex, S::Good, "2026-12-17 00:00:00", ""},
        {"2026-12-16 06:22:29: rx1: " + hex, S::None, "-", "2026-12-16 06:22:29: rx1"}, // the stamp must come last
        {"x2026-12-16 06:22:29: " + hex, S::None, "-", "x2026-12-16 06:22:29"},
        // Begins like a date: a stamp, though not one that is read.
        {"2026-12-16 06:2x:29: " + hex, S::Unreadable, "-", ""},
        {"rx1: 2026-12-17 14:03: " + hex, S::Unreadable, "-", "rx1"},
        {"rx1: 2026-12-17 14:03:22+01:00: " + hex, S::Unreadable, "-", "rx1"},
        {"2026-12-17 14:03:22.: " + hex, S::Unreadable, "-", ""},
        {"2026-12-17  14:03:22: " + hex, S::Unreadable, "-", ""},
        {"2026-12-17: " + hex, S::Unreadable, "-", ""},
        {"2026-13-16 06:22:29: " + hex, S::Unreadable, "-", ""},
        {"rx1: 2026-02-30 10:00:00: " + hex, S::Unreadable, "-", "rx1"},
        {"2027-02-29 06:22:29: " + hex, S::Unreadable, "-", ""},
        {"2026-12-16 24:00:00: " + hex, S::Unreadable, "-", ""},
        {"2026-12-16 25:00:00: " + hex, S::Unreadable, "-", ""},
        {"2026-12-16 06:60:29: " + hex, S::Unreadable, "-", ""},
        {"2026-12-16 06:22:61: " + hex, S::Unreadable, "-", ""},
        {"1969-12-31 23:59:59: " + hex, S::Unreadable, "-", ""},
        {"2026-12-16 06:22:29: FMS: 148338805096 CRC INCORRECT (1)", S::Good, "2026-12-16 06:22:29", ""},
    };
    for (const auto& c : cases) {
        const DecoderLine parsed = ParseDecoderLine(c.line);
        EXPECT_NE(parsed.kind, DecoderLineKind::Other) << c.line;
        EXPECT_EQ(parsed.stampState, c.state) << c.line;
        EXPECT_EQ(StampText(parsed.stamp), c.stamp) << c.line;
        EXPECT_EQ(parsed.stampMilliseconds, c.milliseconds) << c.line;
        EXPECT_EQ(parsed.label, c.label) << c.line;
        if (c.state != S::None) {
            // The stamp as written: the last prefix.
            const size_t end = c.line.find(": FMS: ");
            const size_t before = c.line.rfind(": ", end - 1);
            const size_t begin = before == std::string::npos ? 0 : before + 2;
            EXPECT_EQ(parsed.stampText, c.line.substr(begin, end - begin)) << c.line;
        }
    }
}

TEST(RepeatFilter, SameTelegramWithinTheWindowOnce)
{
    const RepeatFilter::Time t0{};
    const auto at = [&](double seconds) {
        return t0 + std::chrono::duration_cast<RepeatFilter::Duration>(std::chrono::duration<double>(seconds));
    };
    const FmsTelegram a = TelegramFromBits(0x148338905096);
    FmsTelegram otherStatus = a;
    otherStatus.status = 4;
    FmsTelegram otherDirection = a;
    otherDirection.direction = FmsDirection::ControlToVehicle;
    FmsTelegram otherTki = a;
    otherTki.tki = 0;
    FmsTelegram otherVehicle = a;
    otherVehicle.digits[7] = 4;

    RepeatFilter filter(std::chrono::seconds(5));
    const struct {
        double time;
        const FmsTelegram* telegram;
        bool shown;
    } steps[] = {
        {0, &a, true},
        {1, &a, false},              // a repeat
        {1.2, &otherTki, false},     // the TKI does not make it another one
        {1.5, &otherVehicle, true},  // another vehicle is no telegram in between
        {2, &a, false},
        {6.9, &a, false},            // within 5 s of the last repeat heard
        {12, &a, true},              // 5 s and more after it
        {9, &a, false},              // a log running backwards: 3 s before
        {3, &a, true},               // 6 s before
        {13, &otherStatus, true},    // another status is another telegram
        {13.5, &otherDirection, true},
        {14, &a, true},              // and ends the run of the one before
    };
    for (const auto& s : steps)
        EXPECT_EQ(filter.Pass(*s.telegram, at(s.time)), s.shown) << "at " << s.time;

    // The window's edge belongs to it: stamps have whole seconds, and a
    // repeat 5 s after the one before is one.
    RepeatFilter edge(std::chrono::seconds(5));
    EXPECT_TRUE(edge.Pass(a, at(100)));
    EXPECT_FALSE(edge.Pass(a, at(105)));
    EXPECT_TRUE(edge.Pass(a, at(110.001)));

    // Heard by ever new receivers (labels that differ in every line), one a
    // second: only the times within the window are kept.
    RepeatFilter manyReceivers(std::chrono::seconds(5));
    for (std::uint32_t r = 0; r < 10000; ++r)
        ASSERT_TRUE(manyReceivers.Pass(a, at(r), r)) << r;
    EXPECT_LE(manyReceivers.Remembered(), 6u);

    RepeatFilter everyOne(RepeatFilter::Duration::zero());
    EXPECT_TRUE(everyOne.Pass(a, at(0)));
    EXPECT_TRUE(everyOne.Pass(a, at(0)));

    // Many vehicles, each heard once: old entries are forgotten, new ones still judged.
    RepeatFilter busy(std::chrono::seconds(1));
    for (int i = 0; i < 100000; ++i) {
        FmsTelegram t = a;
        t.digits[4] = static_cast<std::uint8_t>(i & 0xf);
        t.digits[5] = static_cast<std::uint8_t>(i >> 4 & 0xf);
        t.digits[6] = static_cast<std::uint8_t>(i >> 8 & 0xf);
        t.digits[7] = static_cast<std::uint8_t>(i >> 12 & 0xf);
        t.digits[3] = static_cast<std::uint8_t>(i >> 16 & 0xf);
        ASSERT_TRUE(busy.Pass(t, at(i * 0.01))) << i;
        ASSERT_FALSE(busy.Pass(t, at(i * 0.01 + 0.5))) << i;
    }
}

// A status that changes and changes back is shown each time: only the last
// telegram of the vehicle can be repeated. One vehicle, 3, 4, 3, E (control
// room to vehicle), 3, two seconds apart, each sent twice; and two receivers
// that both hear it.
TEST(RepeatFilter, AnyOtherTelegramOfTheVehicleEndsTheRun)
{
    const auto at = [](double seconds) {
        return RepeatFilter::Time{} + std::chrono::duration_cast<RepeatFilter::Duration>(std::chrono::duration<double>(seconds));
    };
    const auto status = [](int s, bool toVehicle = false) {
        FmsTelegram t = TelegramFromBits(0x148338905096);
        t.status = static_cast<std::uint8_t>(s);
        t.direction = toVehicle ? FmsDirection::ControlToVehicle : FmsDirection::VehicleToControl;
        return t;
    };
    FmsTelegram otherVehicle = status(4);
    otherVehicle.digits[7] = 4;
    const struct {
        double time;
        FmsTelegram telegram;
        std::uint32_t receiver;
        bool shown;
    } steps[] = {
        {0, status(3), 0, true},      {0.5, status(3), 0, false}, {2, status(4), 0, true},
        {2.5, status(4), 0, false},   {4, status(3), 0, true},    {4.5, status(3), 0, false},
        {6, status(14, true), 0, true}, {6.5, status(14, true), 0, false},
        {8, status(3), 0, true},      {8.5, status(3), 0, false},
        {9, otherVehicle, 0, true},   {9.5, status(3), 0, false}, // another vehicle ends nothing
        // The second receiver hears the same 3: shown once for it too.
        {10, status(3), 1, true},     {10.5, status(3), 1, false}, {11, status(3), 0, false},
        // The vehicle's 4 heard by the second receiver ends the run of the first.
        {12, status(4), 1, true},     {12.5, status(3), 0, true},
    };
    RepeatFilter filter(std::chrono::seconds(5));
    for (const auto& s : steps)
        EXPECT_EQ(filter.Pass(s.telegram, at(s.time), s.receiver), s.shown) << "at " << s.time;

    // A telegram shown without a time ends the run as well.
    RepeatFilter noted(std::chrono::seconds(5));
    EXPECT_TRUE(noted.Pass(status(3), at(0)));
    noted.Note(status(4));
    EXPECT_TRUE(noted.Pass(status(3), at(1)));
    noted.Note(status(3));
    EXPECT_FALSE(noted.Pass(status(3), at(2)));
}

// 6-9 05-09-83, status 3, heard 2026-12-17 14:03:22 at UTC+1.
LiveEntry KoelnEntry()
{
    LiveEntry e;
    e.time = LocalTime{2026, 12, 17, 14, 3, 22, 60};
    e.telegram = TelegramFromBits(0x148338905096);
    e.code = "6-9 05-09-83";
    e.name = "Florian Köln 02/85/09";
    e.land = "Nordrhein-Westfalen";
    return e;
}

TEST(LiveLine, ThreeFormats)
{
    LiveEntry e = KoelnEntry();
    EXPECT_EQ(LiveHeader(LiveFormat::Csv), "time;code;name;status;statusText;direction;tki;land;repaired;label\n");
    EXPECT_EQ(LiveHeader(LiveFormat::Text), "");
    EXPECT_EQ(LiveLine(LiveFormat::Text, e),
              "14:03:22 6-9 05-09-83 Florian Köln 02/85/09 →LST 3 Einsatzauftrag übernommen\n");
    EXPECT_EQ(LiveLine(LiveFormat::Text, e, {kTextNameWidth, 0, true}),
              "14:03:22  6-9 05-09-83  Florian Köln 02/85/09           FZG→LST  3 Einsatzauftrag übernommen\n");
    EXPECT_EQ(LiveLine(LiveFormat::Csv, e), "2026-12-17 14:03:22;\"6-9 05-09-83\";\"Florian Köln 02/85/09\";3;"
                                            "\"Einsatzauftrag übernommen\";\"FZG->LST\";2;\"Nordrhein-Westfalen\";0;\"\"\n");
    EXPECT_EQ(LiveLine(LiveFormat::Jsonl, e),
              "{\"time\":\"2026-12-17T14:03:22+01:00\",\"fms\":\"69050983\",\"code\":\"6-9 05-09-83\","
              "\"name\":\"Florian Köln 02/85/09\",\"land\":\"Nordrhein-Westfalen\",\"status\":\"3\","
              "\"statusText\":\"Einsatzauftrag übernommen\",\"direction\":\"FZG->LST\",\"tki\":2,\"repaired\":false,"
              "\"label\":\"\"}\n");

    // Names that need quoting or escaping; a long name and an empty one in the text form.
    e.telegram = TelegramFromBits(0x5ef4f8a02396);
    e.code = "6-9 32-0A-8F";
    e.time->offsetMinutes = -150;
    e.name = "Wache \"Süd\";\\\x01";
    EXPECT_EQ(LiveLine(LiveFormat::Csv, e), "2026-12-17 14:03:22;\"6-9 32-0A-8F\";\"Wache \"\"Süd\"\";\\\x01\";4;"
                                            "\"Kommen Sie über Draht\";\"LST->FZG\";3;\"Nordrhein-Westfalen\";0;\"\"\n");
    EXPECT_EQ(LiveLine(LiveFormat::Jsonl, e),
              "{\"time\":\"2026-12-17T14:03:22-02:30\",\"fms\":\"69320a8f\",\"code\":\"6-9 32-0A-8F\","
              "\"name\":\"Wache \\\"Süd\\\";\\\\\\u0001\",\"land\":\"Nordrhein-Westfalen\",\"status\":\"4\","
              "\"statusText\":\"Kommen Sie über Draht\",\"direction\":\"LST->FZG\",\"tki\":3,\"repaired\":false,"
              "\"label\":\"\"}\n");
    e.name = std::string(40, 'x');
    EXPECT_EQ(LiveLine(LiveFormat::Text, e, {kTextNameWidth, 0, true}),
              "14:03:22  6-9 32-0A-8F  " + e.name + " LST→FZG  4 Kommen Sie über Draht\n");
    EXPECT_EQ(LiveLine(LiveFormat::Text, e, {45, 0, true}),
              "14:03:22  6-9 32-0A-8F  " + e.name + "     LST→FZG  4 Kommen Sie über Draht\n");
    e.name.clear();
    EXPECT_EQ(LiveLine(LiveFormat::Text, e, {kTextNameWidth, 0, true}),
              "14:03:22  6-9 32-0A-8F  " + std::string(32, ' ') + "LST→FZG  4 Kommen Sie über Draht\n");
    EXPECT_EQ(LiveLine(LiveFormat::Text, e),
              "14:03:22 6-9 32-0A-8F " + std::string(22, ' ') + "→FZG 4 Kommen Sie über Draht\n");
}

// The receiver's label: a column after the time in the text form once labels
// are seen (as wide as the widest), a field in CSV and JSON Lines. A time
// not known is shown as such, never made up.
TEST(LiveLine, LabelAndUnknownTime)
{
    LiveEntry e = KoelnEntry();
    e.label = "Süd";
    EXPECT_EQ(LiveLine(LiveFormat::Text, e, {32, 6, true}),
              "14:03:22  Süd     6-9 05-09-83  Florian Köln 02/85/09           FZG→LST  3 Einsatzauftrag übernommen\n");
    // In 80 columns the name column gives the label column its room; a long
    // status text goes on in a line of its own, where the status texts begin.
    EXPECT_EQ(LiveLine(LiveFormat::Text, e, {32, 3}),
              "14:03:22 Süd 6-9 05-09-83 Florian Köln 02/85/09 →LST 3 Einsatzauftrag\n"
              "                                                   übernommen\n");
    e.label = "S";
    EXPECT_EQ(LiveLine(LiveFormat::Text, e, {32, 1}),
              "14:03:22 S 6-9 05-09-83 Florian Köln 02/85/09 →LST 3 Einsatzauftrag übernommen\n");
    e.label = "Empfänger Nord";
    EXPECT_EQ(LiveLine(LiveFormat::Text, e, {32, kNarrowLabelWidth}).substr(0, 24), "14:03:22 Empfäng… 6-9");
    e.label = "Süd";
    EXPECT_NE(LiveLine(LiveFormat::Csv, e).find(";0;\"Süd\"\n"), std::string::npos);
    EXPECT_NE(LiveLine(LiveFormat::Jsonl, e).find(",\"repaired\":false,\"label\":\"Süd\"}\n"), std::string::npos);
    e.label.clear();
    EXPECT_EQ(LiveLine(LiveFormat::Text, e, {32, 6, true}),
              "14:03:22          6-9 05-09-83  Florian Köln 02/85/09           FZG→LST  3 Einsatzauftrag übernommen\n");

    e.time.reset();
    EXPECT_EQ(LiveLine(LiveFormat::Text, e).substr(0, 9), "--:--:-- ");
    EXPECT_EQ(LiveLine(LiveFormat::Csv, e).substr(0, 2), ";\"");
    EXPECT_EQ(LiveLine(LiveFormat::Jsonl, e).substr(0, 20), "{\"time\":null,\"fms\":\"");

    EXPECT_EQ(PrintableText("rx\t1\x1b[2J"), "rx 1 [2J");
    EXPECT_EQ(PrintableText("rx\xc2\x9b" "1"), "rx 1"); // C1 in UTF-8
    EXPECT_EQ(PrintableText("rx\x9b" "1\x81"), "rx\xe2\x80\xba" "1 "); // code page 1252: 9B is a quotation mark, 81 none
    EXPECT_EQ(PrintableText("S\xfc" "d"), "Süd"); // code page 1252
    EXPECT_EQ(PrintableText("Süd"), "Süd");
}

// A telegram of another state: no name, the state in its place in the text
// form and in the land field; a repaired one is marked in every format.
TEST(LiveLine, OtherStateAndRepaired)
{
    LiveEntry e;
    e.time = LocalTime{2026, 12, 17, 14, 3, 22, 60};
    e.telegram = TelegramFromBits(0x5b8338905086);
    e.code = "6-8 05-09-83";
    e.land = StateName(8);
    e.otherState = true;
    e.repaired = true;
    EXPECT_EQ(LiveLine(LiveFormat::Text, e, {32, 0, true}),
              "14:03:22  6-8 05-09-83  (Niedersachsen)                 FZG→LST  3* Einsatzauftrag übernommen\n");
    EXPECT_EQ(LiveLine(LiveFormat::Text, e),
              "14:03:22 6-8 05-09-83 (Niedersachsen)       →LST 3* Einsatzauftrag übernommen\n");
    EXPECT_EQ(LiveLine(LiveFormat::Csv, e), "2026-12-17 14:03:22;\"6-8 05-09-83\";\"\";3;\"Einsatzauftrag übernommen\";"
                                            "\"FZG->LST\";2;\"Niedersachsen\";1;\"\"\n");
    EXPECT_EQ(LiveLine(LiveFormat::Jsonl, e),
              "{\"time\":\"2026-12-17T14:03:22+01:00\",\"fms\":\"68050983\",\"code\":\"6-8 05-09-83\",\"name\":\"\","
              "\"land\":\"Niedersachsen\",\"status\":\"3\",\"statusText\":\"Einsatzauftrag übernommen\","
              "\"direction\":\"FZG->LST\",\"tki\":2,\"repaired\":true,\"label\":\"\"}\n");
    EXPECT_EQ(DateLine(*e.time), "— 17.12.2026 —\n");
    EXPECT_STREQ(StateName(9), "Nordrhein-Westfalen");
    EXPECT_STREQ(StateName(0xa), "Rheinland-Pfalz");
    EXPECT_STREQ(StateName(0xf), "Brandenburg/Thüringen");
}

// The 80-column text form: for every status, both directions, names up to
// the length that leaves the status text room, labels of every width and the
// marks, no line is longer than 79 characters, every status text is there in
// full, and what goes on in a line of its own begins where the status texts
// begin.
TEST(LiveLine, TextFitsEightyColumns)
{
    LiveEntry e = KoelnEntry();
    for (const size_t labelWidth : {0, 1, 2, 3, 4, 8}) {
        e.label = std::string(labelWidth, 'r');
        for (const size_t nameLength : {0, 9, 21, 22, 30, 38}) {
            e.name = std::string(nameLength, 'n');
            for (const bool marked : {false, true}) {
                e.repaired = marked;
                e.timeAsGiven = marked;
                for (int status = 0; status < 16; ++status) {
                    for (const auto direction : {FmsDirection::VehicleToControl, FmsDirection::ControlToVehicle}) {
                        e.telegram.status = static_cast<std::uint8_t>(status);
                        e.telegram.direction = direction;
                        const std::string out = LiveLine(LiveFormat::Text, e, {kTextNameWidth, labelWidth});
                        std::vector<std::string> lines;
                        for (size_t at = 0; at < out.size(); at = out.find('\n', at) + 1)
                            lines.push_back(out.substr(at, out.find('\n', at) - at));
                        const std::string where = out + "(label " + std::to_string(labelWidth) + ", name "
                                                  + std::to_string(nameLength) + ")";
                        // The status text after " →LST 3 " (the arrow has three bytes).
                        const size_t textAt = lines[0].find(" →") + 10 + marked;
                        std::string text = textAt < lines[0].size() ? lines[0].substr(textAt) : "";
                        for (size_t i = 1; i < lines.size(); ++i) {
                            const size_t indent = lines[i].find_first_not_of(' ');
                            EXPECT_EQ(indent, 51 + (labelWidth > 7 ? labelWidth - 7 : 0)) << where;
                            text += (text.empty() || text.back() == '/' ? "" : " ") + lines[i].substr(indent);
                        }
                        for (const auto& line : lines)
                            EXPECT_LE(CharacterCount(line), kTextLineWidth) << where;
                        EXPECT_EQ(text, StatusText(e.telegram.status, direction)) << where;
                    }
                }
            }
        }
    }
    // Without a label and with a name that fits its column, no status text
    // but the longest goes on in a line of its own.
    e.label.clear();
    e.name = "Florian Köln 02/85/09";
    e.repaired = e.timeAsGiven = false;
    size_t oneLine = 0;
    for (int status = 0; status < 16; ++status)
        for (const auto direction : {FmsDirection::VehicleToControl, FmsDirection::ControlToVehicle}) {
            e.telegram.status = static_cast<std::uint8_t>(status);
            e.telegram.direction = direction;
            const std::string out = LiveLine(LiveFormat::Text, e);
            oneLine += out.find('\n') + 1 == out.size();
        }
    EXPECT_EQ(oneLine, 31u);
    e.telegram.status = 2;
    e.telegram.direction = FmsDirection::ControlToVehicle;
    EXPECT_EQ(LiveLine(LiveFormat::Text, e), "14:03:22 6-9 05-09-83 Florian Köln 02/85/09 →FZG 2 Einrücken/Einsatz\n"
                                             "                                                   abgebrochen\n");
    // A name too long for the status text's first word: the text in a line of its own.
    e.name = std::string(60, 'n');
    e.telegram.direction = FmsDirection::VehicleToControl;
    EXPECT_EQ(LiveLine(LiveFormat::Text, e), "14:03:22 6-9 05-09-83 " + e.name + " →LST 2\n"
                                             "                                                   Einsatzbereit auf Wache\n");
}

// A time stamp that no clock of the zone shows (a 60th second, a time the
// change to summer time skips) is shown as written and marked.
TEST(LiveLine, TimeAsGivenIsMarked)
{
    LiveEntry e = KoelnEntry();
    e.time = LocalTime{2026, 3, 29, 2, 30, 0, 60};
    e.timeAsGiven = true;
    EXPECT_EQ(LiveLine(LiveFormat::Text, e).substr(0, 23), "02:30:00? 6-9 05-09-83 ");
    EXPECT_EQ(LiveLine(LiveFormat::Text, e, {32, 0, true}).substr(0, 25), "02:30:00?  6-9 05-09-83  ");
    EXPECT_EQ(LiveLine(LiveFormat::Csv, e).substr(0, 22), "2026-03-29 02:30:00?;\"");
    EXPECT_TRUE(LiveLine(LiveFormat::Jsonl, e)
                    .starts_with("{\"time\":\"2026-03-29T02:30:00+01:00\",\"timeAsGiven\":true,\"fms\":"));
    e.timeAsGiven = false;
    EXPECT_TRUE(LiveLine(LiveFormat::Jsonl, e).starts_with("{\"time\":\"2026-03-29T02:30:00+01:00\",\"fms\":"));
}

TEST(LiveLine, LocalTimeCarriesItsOffset)
{
    // Whatever the zone: local time minus the offset is UTC.
    const std::time_t moment = 1797516202; // 2026-12-17 14:03:22 UTC
    const LocalTime t = ToLocalTime(moment);
    const int localMinutes = t.hour * 60 + t.minute;
    const int utcMinutes = 14 * 60 + 3;
    EXPECT_EQ(((localMinutes - t.offsetMinutes - utcMinutes) % 1440 + 1440) % 1440, 0) << IsoTime(t);
    EXPECT_EQ(t.second, 22);
}

} // namespace
} // namespace vorlux::test
