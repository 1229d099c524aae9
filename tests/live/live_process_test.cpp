// fmsconv live run as a process on decoder output from a file or standard
// input: options, formats, recorded logs, bad input, a broken data folder,
// conversion failures. (Under wine too: standard input is read as bytes.)
#include "common/platform_file.h"
#include "live_fixture.h"
#include "support/process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vorlux::test {
namespace {

using namespace std::string_literals;

// multimon-ng's lines (-j form) for 6-9 05-09-83 status 3, 1-9 05-08-15 status 0
// and 6-9 05-0A-83 status 3 (a station block that is no number).
const std::string kKoeln = "FMS: 148338905096 CRC correct";
const std::string kPolice = "FMS: 640051805091 CRC correct";
const std::string kBadStation = "FMS: 278338a05096 CRC correct";

size_t LineCount(const std::string& text)
{
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

class LiveProcess : public ::testing::Test {
protected:
    void SetUp() override { WriteLiveReferenceFiles(data_); }
    // fmsconv live --data <dir> <args...> with `input` on standard input.
    ProcessResult Live(const std::string& input, std::vector<std::string> args = {}, ProcessOptions options = {})
    {
        WriteFile(root_ / "input", input);
        args.insert(args.begin(), {"live", "--data", data_.string()});
        options.stdinFile = std::filesystem::absolute(root_ / "input");
        return RunProgram(FmsconvProgram(), args, options);
    }

    TempDir root_;
    const std::filesystem::path data_ = root_ / "data";
};

TEST_F(LiveProcess, ReadsStandardInputOrAFileWithEveryLineEnd)
{
    const std::string input = kKoeln + "\r\n" + "noise\n" + kPolice + "\r";
    const std::string expected = "T 6-9 05-09-83 ORG6 Köln 02/85/09    →LST 3 Einsatzauftrag übernommen\n"
                                 "T 1-9 05-08-15 POL5 8/15             →LST 0 Priorisierter Sprechwunsch\n";
    const ProcessResult r = Live(input);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(WithoutTimes(r.out), expected);
    EXPECT_EQ(r.err, "2 Telegramme angezeigt.\n");

    const ProcessResult dash = Live(input, {"-"});
    EXPECT_EQ(WithoutTimes(dash.out), expected);

    WriteFile(root_ / "log.txt", input);
    const ProcessResult file = Live("", {(root_ / "log.txt").string()});
    EXPECT_EQ(file.exitCode, 0) << file.err;
    EXPECT_EQ(WithoutTimes(file.out), expected);
}

// A missing file or a folder: told with its path, before anything is written.
TEST_F(LiveProcess, InputErrorsNameTheFileAndTheReason)
{
    const std::string missing = (root_ / "fehlt.txt").string();
    const std::string folder = root_.path().string();
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{missing}, "fmsconv: Datei nicht gefunden: " + missing + "\n"},
        {{folder}, "fmsconv: " + folder + " ist ein Ordner.\n"},
        {{"--format", "csv", missing}, "fmsconv: Datei nicht gefunden: " + missing + "\n"},
    };
    for (const auto& c : cases) {
        const ProcessResult r = Live("", c.args);
        EXPECT_EQ(r.exitCode, 1) << c.args.back();
        EXPECT_EQ(r.out, "") << c.args.back();
        EXPECT_EQ(r.err, c.err);
    }
}

TEST_F(LiveProcess, ConversionOptionsAndFormats)
{
    const ProcessResult withPlace = Live(kPolice + "\n", {"--police", "with-place", "--format", "csv"});
    EXPECT_EQ(withPlace.exitCode, 0) << withPlace.err;
    // On Windows with the byte-order mark spreadsheets there need.
    EXPECT_EQ(WithoutTimes(withPlace.out),
              std::string(kWindowsFiles ? "\xef\xbb\xbf" : "")
                  + "time;code;name;status;statusText;direction;tki;land;repaired;label\n"
                    "T;\"1-9 05-08-15\";\"POL5 Köln 8/15\";0;\"Priorisierter Sprechwunsch\";\"FZG->LST\";0;"
                    "\"Nordrhein-Westfalen\";0;\"\"\n");

    const ProcessResult json = Live(kKoeln + "\n", {"--format", "jsonl", "--org", "kurz", "--no-two-digit"});
    EXPECT_EQ(json.exitCode, 0) << json.err;
    EXPECT_EQ(WithoutTimes(json.out),
              "{\"time\":\"T\",\"fms\":\"69050983\",\"code\":\"6-9 05-09-83\",\"name\":\"KURZ6 Köln 2/85/9\","
              "\"land\":\"Nordrhein-Westfalen\",\"status\":\"3\",\"statusText\":\"Einsatzauftrag übernommen\","
              "\"direction\":\"FZG->LST\",\"tki\":2,\"repaired\":false,\"label\":\"\"}\n");
}

// A recorded log is read in moments: its repeats are judged by the time stamps
// multimon-ng wrote; lines without one are all shown.
TEST_F(LiveProcess, RecordedLogJudgesRepeatsByItsTimeStamps)
{
    const std::string stamped = "2026-12-16 06:00:00: " + kKoeln + "\n" + "2026-12-16 06:00:02: " + kKoeln + "\n"
                                + "2026-12-16 06:00:06: " + kKoeln + "\n" + "2026-12-16 06:00:07: " + kPolice + "\n"
                                + "2026-12-16 09:00:00: " + kKoeln + "\n";
    const struct {
        const char* window;
        size_t lines;
    } cases[] = {
        {nullptr, 3},  // 5 s: 06:00:02 and 06:00:06 are repeats
        {"0", 5},
        {"2,5", 4},    // 06:00:06 is 4 s after the repeat before it
        {"4", 3},      // exactly 4 s after it: the window's edge belongs to it
        {"1.5", 5},
        {"3600", 3},   // 09:00:00 is three hours later
        {"1e10", 2},   // any window takes
    };
    WriteFile(root_ / "stamped.log", stamped);
    for (const auto& c : cases) {
        std::vector<std::string> args;
        if (c.window)
            args = {"--repeat-window", c.window};
        const ProcessResult viaStdin = Live(stamped, args);
        EXPECT_EQ(viaStdin.exitCode, 0) << viaStdin.err;
        EXPECT_EQ(LineCount(viaStdin.out), c.lines + 1) << (c.window ? c.window : "5") << "\n" << viaStdin.out;
        args.push_back((root_ / "stamped.log").string());
        EXPECT_EQ(LineCount(Live("", args).out), c.lines + 1) << (c.window ? c.window : "5");
    }

    const std::string unstamped = kKoeln + "\n" + kKoeln + "\n" + kPolice + "\n" + kKoeln + "\n";
    const ProcessResult r = Live(unstamped);
    EXPECT_EQ(LineCount(r.out), 4u) << r.out;
    EXPECT_EQ(r.err, "4 Telegramme angezeigt.\n");
}

#ifndef _WIN32
// The log of a night in which summer time ended, read with Germany's time
// zone: the jsonl times carry the offset each had, and the second 02:00 hour
// follows the first.
TEST_F(LiveProcess, StampedLogAcrossMidnightAndTheEndOfSummerTime)
{
    const std::string log = "2026-10-24 23:59:59: " + kKoeln + "\n" + "2026-10-25 00:00:02: " + kKoeln + "\n"
                            + "2026-10-25 02:59:58: " + kPolice + "\n" + "2026-10-25 02:00:01: " + kPolice + "\n"
                            + "2026-10-25 02:00:01: " + kKoeln + "\n";
    ProcessOptions options;
    options.addVariables = {"TZ=CET-1CEST,M3.5.0,M10.5.0/3"};
    options.dropVariable = [](const std::string& v) { return v.rfind("TZ=", 0) == 0; };
    const ProcessResult json = Live(log, {"--format", "jsonl"}, options);
    EXPECT_EQ(json.exitCode, 0) << json.err;
    std::string times;
    for (size_t at = 0; (at = json.out.find("\"time\":\"", at)) != std::string::npos; at += 8)
        times += json.out.substr(at + 8, 25) + "\n";
    EXPECT_EQ(times, "2026-10-24T23:59:59+02:00\n"
                     "2026-10-25T02:59:58+02:00\n"
                     "2026-10-25T02:00:01+01:00\n");
    EXPECT_EQ(json.err, "3 Telegramme angezeigt, 2 Wiederholungen unterdrückt.\n");

    const ProcessResult text = Live(log, {}, options);
    EXPECT_EQ(text.out.substr(0, text.out.find('\n')), "— 24.10.2026 —") << text.out;
    EXPECT_EQ(LineCount(text.out), 5u) << "a date line for each day:\n" << text.out;
}
#endif

// Time stamps that name no time (a day the month has not, an hour 25) are
// never replaced by the time of reading: in a replayed log such a line keeps
// the last good stamp; a leap second is shown as written, marked.
// The first is told with its line, all are counted.
TEST_F(LiveProcess, UnreadableStampsAreNeverMadeUp)
{
    const std::string log = "2026-02-28 23:59:58: " + kKoeln + "\n" + "2026-02-30 10:00:00: " + kPolice + "\n"
                            + "rx1: 2026-02-28 25:00:00: " + kKoeln + "\n" + "2026-02-28 23:59:60: " + kPolice + "\n";
    WriteFile(root_ / "decoder.log", log);
    const ProcessResult r = Live("", {"--format", "csv", "--repeat-window", "0", (root_ / "decoder.log").string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::string times;
    for (size_t at = r.out.find('\n') + 1; at < r.out.size(); at = r.out.find('\n', at) + 1)
        times += r.out.substr(at, r.out.find(';', at) - at) + "|";
    EXPECT_EQ(times, "2026-02-28 23:59:58|2026-02-28 23:59:58|2026-02-28 23:59:58|2026-02-28 23:59:60?|");
    EXPECT_EQ(r.err, "fmsconv: Ungültiger Zeitstempel 2026-02-30 10:00:00, gezeigt mit dem letzten gültigen "
                     "(2026-02-28 23:59:58); weitere werden nur gezählt: 2026-02-30 10:00:00: " + kPolice + "\n"
                     "4 Telegramme angezeigt. 2 Telegramme mit ungültigem Zeitstempel.\n");
}

// CSV for spreadsheets: --bom puts a UTF-8 byte-order mark before the header
// (the default on Windows, where spreadsheets take a file without one as the
// system's code page), --no-bom none; other formats take neither.
TEST_F(LiveProcess, CsvForSpreadsheets)
{
    const std::string bom = "\xef\xbb\xbf";
    const std::string header = "time;code;name;status;statusText;direction;tki;land;repaired;label\n";
    const struct {
        std::vector<std::string> args;
        std::string begins;
    } cases[] = {
        {{"--format", "csv", "--bom"}, bom + header},
        {{"--format", "csv", "--no-bom"}, header},
        {{"--format", "csv"}, (kWindowsFiles ? bom : "") + header},
    };
    for (const auto& c : cases) {
        const ProcessResult r = Live(kPolice + "\n", c.args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out.substr(0, c.begins.size()), c.begins) << c.args.back();
        EXPECT_EQ(r.out.find(bom, 1), std::string::npos);
    }
    for (const char* format : {"text", "jsonl"}) {
        const ProcessResult r = Live(kPolice + "\n", {"--format", format, "--bom"});
        EXPECT_EQ(r.exitCode, 2) << format;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), "fmsconv: --bom und --no-bom gelten nur für --format csv");
    }
    const ProcessResult both = Live(kPolice + "\n", {"--format", "csv", "--bom", "--no-bom"});
    EXPECT_EQ(both.exitCode, 2);
    EXPECT_EQ(both.out, "");
    EXPECT_EQ(both.err.substr(0, both.err.find('\n')), "fmsconv: --bom oder --no-bom, nicht beide");
}

TEST_F(LiveProcess, BadInputIsSkippedAndCounted)
{
    std::string input;
    input += "\x00\x01\xff\xfe garbage \x1a\x1a\n"s;                        // binary, Ctrl-Z
    input += std::string(1 << 20, 'F') + kKoeln + "\n";                     // an endless line ending like a telegram
    input += kKoeln.substr(0, 20) + "\n";                                   // cut in the middle
    input += "FMS: 1483\0" "38905096 CRC correct\n"s;                       // NUL byte
    input += "FMS: 148338905096 (6=Feuerwehr\t9=NRW\t) CRC correct\n";      // fields missing
    input += "FMS: 148338805096 CRC INCORRECT (1)\n";                        // wrong check bits
    input += "FMS: 148338805096 CRC correct\n";                              // wrong check bits, not seen by the decoder
    input += "\xc3\x28\xa0\xa1 ungültiges UTF-8\n";
    input += kPolice + "\n";
    input += kKoeln.substr(0, 25);                                           // the input ends in the middle
    const ProcessResult r = Live(input);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(WithoutTimes(r.out), "T 1-9 05-08-15 POL5 8/15             →LST 0 Priorisierter Sprechwunsch\n");
    // Each skipped line counted under what was wrong with it.
    EXPECT_EQ(r.err, "1 Telegramm angezeigt. 2 Telegramme mit falscher Prüfsumme nicht angezeigt. "
                     "2 unvollständige FMS-Zeilen übersprungen. 1 FMS-Zeile ohne 12 Hexadezimalziffern übersprungen. "
                     "1 FMS-Zeile mit fehlenden oder widersprüchlichen Feldern übersprungen.\n");
}

// Raw audio piped in instead of the decoder's output: one hint, as soon as
// the first kilobytes show it, before the summary; a few bytes that are no
// text get it with the summary.
TEST_F(LiveProcess, RawAudioGetsAHint)
{
    const std::string advice = "fmsconv live liest, was der Decoder ausgibt, nicht das Audiosignal selbst, etwa:\n"
                               "  rtl_fm -M fm -f 85.075M -s 22050 - | multimon-ng -t raw -a FMSFSK - | fmsconv live\n";
    const ProcessResult r = Live(FmsAudioWriter::Audio({{"6-9 05-09-83", 3, false, 2}}, 0.05));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "fmsconv: Hinweis: Die Eingabe sieht nach einem Audiosignal aus, nicht nach der Ausgabe von "
                     "multimon-ng. " + advice + "0 Telegramme angezeigt.\n");
    const ProcessResult few = Live("\x01\x02\xfe\xff\n");
    EXPECT_EQ(few.err, "0 Telegramme angezeigt.\nHinweis: Keine Zeile sah nach FMS-Ausgabe von multimon-ng aus. " + advice);
}

// Started where reference lists are missing: the start check of fmsconv code,
// and nothing read or written.
TEST_F(LiveProcess, MissingReferenceListsEndItAtTheStartAsInCode)
{
    std::filesystem::remove(data_ / "orte.fms");
    std::filesystem::remove(data_ / "hiorgk.fms");
    const ProcessResult code = RunProgram(FmsconvProgram(), {"code", "--data", data_.string(), "6-9 05-09-83"});
    EXPECT_EQ(code.exitCode, 1);
    EXPECT_NE(code.err.find(" fehlen orte.fms und hiorgk.fms."), std::string::npos) << code.err;
    for (const char* format : {"text", "csv", "jsonl"}) {
        const ProcessResult live = Live(kKoeln + "\n", {"--format", format});
        EXPECT_EQ(live.exitCode, 1) << format;
        EXPECT_EQ(live.out, "") << format;
        EXPECT_EQ(live.err, code.err) << format;
    }
}

// live names a telegram as fmsconv code names its code, with the same options
// and the same failures.
TEST_F(LiveProcess, ConvertsAsCodeDoes)
{
    std::filesystem::remove(data_ / "pol.fms");
    const std::vector<AudioTelegram> telegrams = {
        {"6-9 05-09-83", 3}, {"A-9 07-04-0A", 6}, {"D-9 32-12-CE", 15}, {"9-9 99-99-86", 1},
        {"1-9 31-26-77", 2}, {"6-9 05-0A-83", 3}, {"6-9 A5-09-83", 4},
    };
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{}, {"--org", "lang", "--no-place"}, {"--police", "none", "--no-two-digit"}}) {
        std::string input;
        for (const auto& t : telegrams)
            input += "FMS: " + DecoderHex(t) + " CRC correct\n";
        std::vector<std::string> args = options;
        args.insert(args.end(), {"--format", "csv", "--repeat-window", "0"});
        const ProcessResult live = Live(input, args);
        ASSERT_EQ(live.exitCode, 0) << live.err;
        std::vector<std::string> lines;
        for (size_t at = live.out.find('\n') + 1; at < live.out.size(); at = live.out.find('\n', at) + 1)
            lines.push_back(live.out.substr(at, live.out.find('\n', at) - at));
        ASSERT_EQ(lines.size(), telegrams.size()) << live.out;
        for (size_t i = 0; i < telegrams.size(); ++i) {
            std::vector<std::string> codeArgs = {"code", "--data", data_.string()};
            codeArgs.insert(codeArgs.end(), options.begin(), options.end());
            codeArgs.push_back(telegrams[i].code);
            ProcessResult code = RunProgram(FmsconvProgram(), codeArgs);
            // (Both tell the missing pol.fms first, once.)
            code.err = code.err.substr(code.err.find("\nfmsconv: ") + 1);
            const std::string name = CsvLineFields(lines[i])[2]; // after time and code
            if (code.exitCode == 0) {
                EXPECT_EQ(name + "\n", code.out) << telegrams[i].code;
            } else {
                EXPECT_EQ(name, "") << telegrams[i].code;
                // The same failure, told with its code as code tells it.
                EXPECT_EQ(code.err.rfind("fmsconv: " + telegrams[i].code + ": ", 0), 0u) << code.err;
                EXPECT_NE(live.err.find(code.err), std::string::npos)
                    << telegrams[i].code << "\n" << live.err << code.err;
            }
        }
    }
}

TEST_F(LiveProcess, FailedConversionShowsTheCodeAndItsMessageOnce)
{
    std::filesystem::remove(data_ / "pol.fms");
    const std::string input = kPolice + "\n" + kKoeln + "\n" + kBadStation + "\n" + kPolice + "\n" + kBadStation + "\n";
    const ProcessResult r = Live(input, {"--repeat-window", "0"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(WithoutTimes(r.out),
              "T 1-9 05-08-15                       →LST 0 Priorisierter Sprechwunsch\n"
              "T 6-9 05-09-83 ORG6 Köln 02/85/09    →LST 3 Einsatzauftrag übernommen\n"
              "T 6-9 05-0A-83                       →LST 3 Einsatzauftrag übernommen\n"
              "T 1-9 05-08-15                       →LST 0 Priorisierter Sprechwunsch\n"
              "T 6-9 05-0A-83                       →LST 3 Einsatzauftrag übernommen\n");
    const std::string pol = data_.string() + (kWindowsFiles ? "\\" : "/") + "pol.fms";
    // The missing pol.fms is told once before the telegrams, as what it does.
    const std::string warning = "fmsconv: Warnung: " + pol + " fehlt: Polizeicodes brechen mit";
    EXPECT_EQ(r.err.substr(0, warning.size()), warning) << r.err;
    EXPECT_EQ(r.err.substr(r.err.find('\n') + 1), "fmsconv: 1-9 05-08-15: Datei nicht gefunden: " + pol + "\n"
                     "fmsconv: 6-9 05-0A-83: '0A' ist kein gültiger Integerwert.\n"
                     "5 Telegramme angezeigt.\n");
}

} // namespace
} // namespace vorlux::test
