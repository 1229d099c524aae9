// Channel number to the upper-band and lower-band frequency texts.
#include "common/error.h"
#include "common/platform_file.h"
#include "frequency/frequency.h"
#include "printable.h"
#include "support/testutil.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace vorlux::test {
namespace {

// The upper text for an empty channel or one that reads as zero, and, per the EdgeCases below, for
// a negative channel in band 4 or band 0; the lower text is then empty.
const std::string kPrompt = "Bitte Kanal eingeben!";
// The upper text for a channel that reads as a number outside the band; the lower text then names
// the band's valid range.
const std::string kInvalid = "Kein gültiger BOS-Kanal!";
// The valid range named for band 4, and for band 0, which gives the same results as band 4 in the
// cases below.
const std::string kValid4m = "Gültig: Kanal 347-510.";
const std::string kValid2m = "Gültig: Kanal 01-92; 101-125.";

// One expected result: the band as an int for the cast to FrequencyBand, the channel text as
// typed, and the two texts expected with a comma separator.
struct FreqCase {
    int band;
    std::string channel;
    std::string upper;
    std::string lower;
};

// Names each parameter in the test output by band and channel only; Printable keeps channels such
// as " 12" or "$5C" readable.
void PrintTo(const FreqCase& c, std::ostream* os)
{
    *os << "band " << c.band << " channel " << Printable(c.channel);
}

class FrequencyTest : public ::testing::TestWithParam<FreqCase> {};

// Each case is run twice: once with a comma separator, as the expected texts are written, and once
// with a point.
TEST_P(FrequencyTest, GivesBothTexts)
{
    const auto& c = GetParam();
    const auto t = ChannelToFrequency(static_cast<FrequencyBand>(c.band), c.channel, ",");
    EXPECT_EQ(t.upper, c.upper);
    EXPECT_EQ(t.lower, c.lower);
    // With a point the same texts appear with the point in place of the comma.
    auto point = [](std::string s) {
        for (auto& ch : s)
            if (ch == ',')
                ch = '.';
        return s;
    };
    const auto p = ChannelToFrequency(static_cast<FrequencyBand>(c.band), c.channel, ".");
    EXPECT_EQ(p.upper, point(c.upper));
    EXPECT_EQ(p.lower, c.lower == kValid2m ? c.lower : point(c.lower));
}

// The limits of each band and of its gaps. For example, channel 347 gives 84,015 MHz and 74,215
// MHz, 9,8 MHz lower. In band 2, channel 23 gives 172,160 + 22 × 0,020 = 172,600 MHz on the upper
// band and 168,000 MHz on the lower band, shown as "168" without a separator.
INSTANTIATE_TEST_SUITE_P(
    SampleResults, FrequencyTest,
    ::testing::Values(FreqCase{4, "346", kInvalid, kValid4m},
                      FreqCase{4, "347", "Oberband:  84,015 MHz", "Unterband: 74,215 MHz"},
                      FreqCase{4, "375", "Oberband:  84,575 MHz", "Unterband: 74,775 MHz"},
                      // Channels 376-396 have no lower band (75 MHz marker beacons).
                      FreqCase{4, "376", "Oberband:  84,595 MHz", "(Kein Unterband!)"},
                      FreqCase{4, "386", "Oberband:  84,795 MHz", "(Kein Unterband!)"},
                      FreqCase{4, "396", "Oberband:  84,995 MHz", "(Kein Unterband!)"},
                      FreqCase{4, "397", "Oberband:  85,015 MHz", "Unterband: 75,215 MHz"},
                      FreqCase{4, "509", "Oberband:  87,255 MHz", "Unterband: 77,455 MHz"},
                      // Channel 510 has no upper band.
                      FreqCase{4, "510", "(Kein Oberband!)", "Unterband: 77,475 MHz"},
                      FreqCase{4, "511", kInvalid, kValid4m},
                      FreqCase{2, "1", "Oberband:  172,160 MHz", "Unterband: 167,560 MHz"},
                      FreqCase{2, "3", "Oberband:  172,200 MHz", "Unterband: 167,600 MHz"},
                      FreqCase{2, "23", "Oberband:  172,600 MHz", "Unterband: 168 MHz"},
                      FreqCase{2, "43", "Oberband:  173 MHz", "Unterband: 168,400 MHz"},
                      FreqCase{2, "73", "Oberband:  173,600 MHz", "Unterband: 169 MHz"},
                      FreqCase{2, "92", "Oberband:  173,980 MHz", "Unterband: 169,380 MHz"},
                      FreqCase{2, "93", kInvalid, kValid2m},
                      FreqCase{2, "101", "Oberband:  169,810 MHz", "Unterband: 165,210 MHz"},
                      FreqCase{2, "125", "Oberband:  170,290 MHz", "Unterband: 165,690 MHz"},
                      FreqCase{2, "126", kInvalid, kValid2m}));

// Band 0 acts like band 4. Channels are read like StrToInt reads them: "$5C" is 92, and "x1",
// "0x1", "001" and "+1" are 1. A leading blank is accepted, and "$FF" (255) is out of range for
// band 4.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, FrequencyTest,
    ::testing::Values(FreqCase{4, "", kPrompt, ""}, FreqCase{2, "", kPrompt, ""}, FreqCase{0, "", kPrompt, ""},
                      FreqCase{4, "0", kPrompt, ""}, FreqCase{4, "00", kPrompt, ""}, FreqCase{4, "000", kPrompt, ""},
                      FreqCase{4, "-0", kPrompt, ""}, FreqCase{2, "0", kPrompt, ""}, FreqCase{2, "000", kPrompt, ""},
                      FreqCase{2, "-0", kPrompt, ""}, FreqCase{4, "-5", kPrompt, ""},
                      FreqCase{0, "-99", kPrompt, ""}, FreqCase{2, "-5", kInvalid, kValid2m},
                      FreqCase{2, "100", kInvalid, kValid2m}, FreqCase{4, "50", kInvalid, kValid4m},
                      FreqCase{2, "400", kInvalid, kValid2m}, FreqCase{4, "1", kInvalid, kValid4m},
                      FreqCase{4, "999", kInvalid, kValid4m},
                      FreqCase{0, "347", "Oberband:  84,015 MHz", "Unterband: 74,215 MHz"},
                      FreqCase{0, "510", "(Kein Oberband!)", "Unterband: 77,475 MHz"},
                      FreqCase{2, "$5C", "Oberband:  173,980 MHz", "Unterband: 169,380 MHz"},
                      FreqCase{2, "x1", "Oberband:  172,160 MHz", "Unterband: 167,560 MHz"},
                      FreqCase{2, "0x1", "Oberband:  172,160 MHz", "Unterband: 167,560 MHz"},
                      FreqCase{2, "001", "Oberband:  172,160 MHz", "Unterband: 167,560 MHz"},
                      FreqCase{2, "+1", "Oberband:  172,160 MHz", "Unterband: 167,560 MHz"},
                      FreqCase{4, "$FF", kInvalid, kValid4m},
                      FreqCase{2, " 12", "Oberband:  172,380 MHz", "Unterband: 167,780 MHz"},
                      FreqCase{2, "8", "Oberband:  172,300 MHz", "Unterband: 167,700 MHz"},
                      FreqCase{2, "88", "Oberband:  173,900 MHz", "Unterband: 169,300 MHz"}));

// Texts that are no integer at all give the number error in every band.
class FrequencyErrorTest : public ::testing::TestWithParam<std::string> {};

TEST_P(FrequencyErrorTest, RaisesTheNumberErrorNamingTheText)
{
    for (FrequencyBand band : {0, 2, 4}) {
        try {
            ChannelToFrequency(band, GetParam(), ",");
            // ADD_FAILURE rather than FAIL, so that the loop goes on to check the remaining bands.
            ADD_FAILURE() << "no error for \"" << GetParam() << "\" in band " << int(band);
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), "'" + GetParam() + "' ist kein gültiger Integerwert");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FrequencyErrorTest,
                         ::testing::Values("12 ", " ", "   ", "+", "-", "-$1", "+x1", "1a", "$G", "x", "0x", "$",
                                           "abc", "4m", "3,5"));

// The exact decimal text of a value given in thousandths of a MHz, with the
// 2 m band's filling to three decimals (whole numbers stay without separator).
std::string Decimal(long thousandths, const std::string& sep)
{
    // Splits the value into MHz and thousandths. For example, 84015 gives 84 and 15, and "%03ld"
    // pads the 15 to "015", which gives "84,015".
    const long whole = thousandths / 1000;
    const long frac = thousandths % 1000;
    // A whole number such as 168000 is shown as "168", with no separator and no zeros.
    if (frac == 0)
        return std::to_string(whole);
    // Because frac is below 1000 here, at most three digits and the NUL are written.
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03ld", frac);
    return std::to_string(whole) + sep + digits;
}

// The band plan rebuilt by arithmetic for every channel, with both separators. In band 4 (and band
// 0) the upper band starts at 84,015 MHz for channel 347 and rises 0,020 MHz per channel, and the
// lower band lies 9,8 MHz below it. In band 2 the upper band starts at 172,160 MHz from channel 1
// and at 169,810 MHz from channel 101, and the lower band lies 4,6 MHz below it.
TEST(FrequencyBandPlan, EveryValidChannelShowsTheExactDecimalValue)
{
    for (const std::string sep : {",", "."}) {
        for (FrequencyBand band : {0, 4}) {
            for (int n = 347; n <= 510; ++n) {
                const long upper = 84015 + 20L * (n - 347);
                const long lower = upper - 9800;
                const auto t = ChannelToFrequency(band, std::to_string(n), sep);
                const bool noUpper = n == 510;
                const bool noLower = n >= 376 && n <= 396;
                EXPECT_EQ(t.upper, noUpper ? "(Kein Oberband!)" : "Oberband:  " + Decimal(upper, sep) + " MHz") << n;
                EXPECT_EQ(t.lower, noLower ? "(Kein Unterband!)" : "Unterband: " + Decimal(lower, sep) + " MHz") << n;
            }
        }
        for (int n = 1; n <= 125; ++n) {
            // Channels 93 to 100 are outside band 2, which yields kInvalid for them in the
            // SampleResults cases.
            if (n > 92 && n < 101)
                continue;
            const long upper = n <= 92 ? 172160 + 20L * (n - 1) : 169810 + 20L * (n - 101);
            const long lower = upper - 4600;
            const auto t = ChannelToFrequency(2, std::to_string(n), sep);
            EXPECT_EQ(t.upper, "Oberband:  " + Decimal(upper, sep) + " MHz") << n;
            EXPECT_EQ(t.lower, "Unterband: " + Decimal(lower, sep) + " MHz") << n;
        }
    }
}

TEST(FrequencyBandPlan, FillingCountsDecimalsNotBytes)
{
    // A separator of more than one byte (U+066B) still gives three decimals.
    const auto t = ChannelToFrequency(2, "3", "\xd9\xab");
    // The literal is split after "\xab" so that the "200" that follows does not run on as part of
    // the hex escape.
    EXPECT_EQ(t.upper, "Oberband:  172\xd9\xab" "200 MHz");
    EXPECT_EQ(t.lower, "Unterband: 167\xd9\xab" "600 MHz");
}

// Sets LC_NUMERIC of the C library to a locale with a decimal comma: an
// installed one, or else one built with localedef into `dir` (found through
// LOCPATH). Returns its name, or nullptr when there is none.
const char* SetCommaLocale(const TempDir& dir)
{
    // Installed locales are tried in order, and setlocale returns null for a locale that is not
    // available.
    const char* const names[] = {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8"};
    for (const char* name : names)
        if (std::setlocale(LC_NUMERIC, name))
            return name;
    const std::string target = (dir / "de_DE.UTF-8").string();
    const std::string cmd = "localedef -i de_DE -f UTF-8 '" + target + "' >/dev/null 2>&1";
    // std::system returns -1 only when it cannot run the command, so success is judged by whether
    // the built LC_NUMERIC file exists.
    if (std::system(cmd.c_str()) == -1 || !std::filesystem::exists(dir / "de_DE.UTF-8" / "LC_NUMERIC"))
        return nullptr;
    // LOCPATH is set only around the setlocale call that loads the built locale.
    SetEnvironment("LOCPATH", dir.path().string().c_str());
    const char* set = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    SetEnvironment("LOCPATH", nullptr);
    return set ? "de_DE.UTF-8 (localedef)" : nullptr;
}

// The texts do not depend on the numeric locale of the C library, which the
// window toolkit sets from the environment.
TEST(FrequencyBandPlan, IgnoresTheCLibraryLocale)
{
    // The returned name is copied, because a later setlocale call may overwrite the string that
    // the pointer refers to.
    const std::string old = std::setlocale(LC_NUMERIC, nullptr);
    TempDir dir;
    const char* comma = SetCommaLocale(dir);
    if (!comma)
        GTEST_SKIP() << "no locale with a decimal comma available";
    // Both results are taken while the comma locale is active; the old locale is restored before
    // the checks so that nothing after this test runs under it.
    const auto point = ChannelToFrequency(2, "3", ".");
    // A separator the locale never uses shows that the given text is inserted as it stands.
    const auto other = ChannelToFrequency(4, "347", "#");
    std::setlocale(LC_NUMERIC, old.c_str());
    EXPECT_EQ(point.upper, "Oberband:  172.200 MHz") << comma;
    EXPECT_EQ(point.lower, "Unterband: 167.600 MHz") << comma;
    EXPECT_EQ(other.upper, "Oberband:  84#015 MHz") << comma;
}

// Sets or clears the locale variables for one test and restores them afterwards.
class LocaleEnvironment : public ::testing::Test {
protected:
    // A skip in SetUp also skips the test body; TearDown then finds saved_ empty and changes
    // nothing.
    void SetUp() override
    {
        if (kWindowsFiles)
            GTEST_SKIP() << "on Windows the user's settings give the separator, not the environment";
        for (const char* v : kVars) {
            const char* value = std::getenv(v);
            // nullopt marks a variable that was unset, so TearDown can clear it rather than set it
            // to an empty text.
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override
    {
        // saved_ is indexed like kVars, in the order SetUp read them.
        for (size_t i = 0; i < saved_.size(); ++i)
            Set(kVars[i], saved_[i] ? saved_[i]->c_str() : nullptr);
    }
    static void Set(const char* var, const char* value) { SetEnvironment(var, value); }
    // All three variables are set on each call, so values from an earlier call cannot carry over;
    // nullptr passes a variable to SetEnvironment without a value, as TearDown does for one that
    // was unset.
    static std::string With(const char* lcAll, const char* lcNumeric, const char* lang)
    {
        Set("LC_ALL", lcAll);
        Set("LC_NUMERIC", lcNumeric);
        Set("LANG", lang);
        return DecimalSeparatorFromEnvironment();
    }
    static constexpr const char* kVars[] = {"LC_ALL", "LC_NUMERIC", "LANG"};
    std::vector<std::optional<std::string>> saved_;
};

TEST_F(LocaleEnvironment, SeparatorFollowsTheFirstSetVariable)
{
    // LC_ALL takes precedence, then LC_NUMERIC, then LANG. "C", "POSIX", "C.UTF-8" and no variable
    // at all give a point, while a German locale, even a bare "de" or "de_AT@euro", gives a comma.
    EXPECT_EQ(With(nullptr, nullptr, "de_DE.UTF-8"), ",");
    EXPECT_EQ(With(nullptr, nullptr, "en_US.UTF-8"), ".");
    EXPECT_EQ(With(nullptr, nullptr, "C"), ".");
    EXPECT_EQ(With(nullptr, nullptr, "POSIX"), ".");
    EXPECT_EQ(With(nullptr, nullptr, "C.UTF-8"), ".");
    EXPECT_EQ(With(nullptr, nullptr, nullptr), ".");
    EXPECT_EQ(With(nullptr, nullptr, "de_AT@euro"), ",");
    EXPECT_EQ(With(nullptr, nullptr, "de"), ",");
    EXPECT_EQ(With("C", "de_DE.UTF-8", "de_DE.UTF-8"), ".") << "LC_ALL first";
    EXPECT_EQ(With("de_DE.UTF-8", "C", "en_US.UTF-8"), ",") << "LC_ALL first";
    EXPECT_EQ(With(nullptr, "de_DE.UTF-8", "en_US.UTF-8"), ",") << "then LC_NUMERIC";
    EXPECT_EQ(With(nullptr, "en_GB.UTF-8", "de_DE.UTF-8"), ".") << "then LC_NUMERIC";
    EXPECT_EQ(With("", "", "de_DE.UTF-8"), ",") << "an empty variable counts as unset";
}

// The channel table shows what the calculator shows, for exactly the channels
// it accepts.
TEST(ChannelPlan, HoldsTheCalculatorsNumbersForEveryValidChannel)
{
    // Channels 1 to 999 are walked through the calculator, and every one that is not kInvalid must
    // match the next plan entry. The final check then proves that the plan holds exactly those
    // channels, in ascending order, with an empty text where a band is missing.
    for (FrequencyBand band : {2, 4}) {
        const auto plan = ChannelPlan(band, ",");
        size_t next = 0;
        for (int n = 1; n <= 999; ++n) {
            const auto t = ChannelToFrequency(band, std::to_string(n), ",");
            if (t.upper == kInvalid)
                continue;
            // The ASSERT stops the test before plan is indexed past its end.
            ASSERT_LT(next, plan.size()) << n;
            const auto& c = plan[next++];
            EXPECT_EQ(c.channel, n);
            EXPECT_EQ(t.upper, c.upper.empty() ? "(Kein Oberband!)" : "Oberband:  " + c.upper + " MHz") << n;
            EXPECT_EQ(t.lower, c.lower.empty() ? "(Kein Unterband!)" : "Unterband: " + c.lower + " MHz") << n;
        }
        EXPECT_EQ(next, plan.size());
    }
}

} // namespace
} // namespace vorlux::test
