// fmsconv live run as a process on decoder output from a file or standard
// input: options, formats, bad input, conversion failures. (Under wine too:
// standard input is read as bytes.)
#include "live_fixture.h"
#include "support/process.h"

#include <gtest/gtest.h>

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

class LiveProcess : public ::testing::Test {
protected:
    void SetUp() override { WriteLiveReferenceFiles(data_); }
    // fmsconv live --data <dir> <args...> with `input` on standard input.
    ProcessResult Live(const std::string& input, std::vector<std::string> args = {})
    {
        WriteFile(root_ / "input", input);
        args.insert(args.begin(), {"live", "--data", data_.string()});
        ProcessOptions options;
        options.stdinFile = std::filesystem::absolute(root_ / "input");
        return RunProgram(FmsconvProgram(), args, options);
    }

    TempDir root_;
    const std::filesystem::path data_ = root_ / "data";
};

TEST_F(LiveProcess, ReadsStandardInputOrAFileWithEveryLineEnd)
{
    const std::string input = kKoeln + "\r\n" + "noise\n" + kPolice + "\r";
    const std::string expected = "T  6-9 05-09-83  ORG6 Köln 02/85/09              FZG→LST  3 Einsatzauftrag übernommen\n"
                                 "T  1-9 05-08-15  POL5 8/15                       FZG→LST  0 Priorisierter Sprechwunsch\n";
    const ProcessResult r = Live(input);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(WithoutTimes(r.out), expected);
    EXPECT_EQ(r.err, "");

    const ProcessResult dash = Live(input, {"-"});
    EXPECT_EQ(WithoutTimes(dash.out), expected);

    WriteFile(root_ / "log.txt", input);
    const ProcessResult file = Live("", {(root_ / "log.txt").string()});
    EXPECT_EQ(file.exitCode, 0) << file.err;
    EXPECT_EQ(WithoutTimes(file.out), expected);

    const ProcessResult missing = Live("", {(root_ / "fehlt.txt").string()});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err, "fmsconv: Datei nicht gefunden.\n");
}

TEST_F(LiveProcess, ConversionOptionsAndFormats)
{
    const ProcessResult withPlace = Live(kPolice + "\n", {"--police", "with-place", "--format", "csv"});
    EXPECT_EQ(withPlace.exitCode, 0) << withPlace.err;
    EXPECT_EQ(WithoutTimes(withPlace.out), "time;code;name;status;statusText;direction;tki\n"
                                           "T;1-9 05-08-15;POL5 Köln 8/15;0;Priorisierter Sprechwunsch;FZG->LST;0\n");

    const ProcessResult json = Live(kKoeln + "\n", {"--format", "jsonl", "--org", "kurz", "--no-two-digit"});
    EXPECT_EQ(json.exitCode, 0) << json.err;
    EXPECT_EQ(WithoutTimes(json.out), "{\"time\":\"T\",\"fms\":\"69050983\",\"code\":\"6-9 05-09-83\","
                                      "\"name\":\"KURZ6 Köln 2/85/9\",\"status\":\"3\","
                                      "\"statusText\":\"Einsatzauftrag übernommen\",\"direction\":\"FZG->LST\",\"tki\":2}\n");
}

TEST_F(LiveProcess, RepeatsWithinTheWindowShowOnce)
{
    const std::string input = kKoeln + "\n" + kKoeln + "\n" + kPolice + "\n" + kKoeln + "\n";
    const auto lines = [](const std::string& out) { return std::count(out.begin(), out.end(), '\n'); };
    EXPECT_EQ(lines(Live(input).out), 2);
    EXPECT_EQ(lines(Live(input, {"--repeat-window", "0"}).out), 4);
    EXPECT_EQ(lines(Live(input, {"--repeat-window", "3600"}).out), 2);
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
    EXPECT_EQ(WithoutTimes(r.out), "T  1-9 05-08-15  POL5 8/15                       FZG→LST  0 Priorisierter Sprechwunsch\n");
    EXPECT_EQ(r.err, "2 Telegramme mit falscher Prüfsumme nicht angezeigt. "
                     "4 unvollständige FMS-Zeilen übersprungen.\n");
}

TEST_F(LiveProcess, FailedConversionShowsTheCodeAndItsMessageOnce)
{
    std::filesystem::remove(data_ / "pol.fms");
    const std::string input = kPolice + "\n" + kKoeln + "\n" + kBadStation + "\n" + kPolice + "\n" + kBadStation + "\n";
    const ProcessResult r = Live(input, {"--repeat-window", "0"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(WithoutTimes(r.out),
              "T  1-9 05-08-15                                  FZG→LST  0 Priorisierter Sprechwunsch\n"
              "T  6-9 05-09-83  ORG6 Köln 02/85/09              FZG→LST  3 Einsatzauftrag übernommen\n"
              "T  6-9 05-0A-83                                  FZG→LST  3 Einsatzauftrag übernommen\n"
              "T  1-9 05-08-15                                  FZG→LST  0 Priorisierter Sprechwunsch\n"
              "T  6-9 05-0A-83                                  FZG→LST  3 Einsatzauftrag übernommen\n");
    EXPECT_EQ(r.err, "fmsconv: Datei nicht gefunden.\n"
                     "fmsconv: '0A' ist kein gültiger Integerwert.\n");
}

TEST_F(LiveProcess, UsageErrors)
{
    const std::vector<std::vector<std::string>> cases = {
        {"--format", "xml"},
        {"--repeat-window", "-1"},
        {"--repeat-window", "bald"},
        {"--keep-names"},
        {"a.txt", "b.txt"},
    };
    for (const auto& args : cases) {
        const ProcessResult r = Live("", args);
        EXPECT_EQ(r.exitCode, 2) << args[0];
        EXPECT_NE(r.err.find("fmsconv live"), std::string::npos) << args[0] << ": " << r.err;
    }
}

} // namespace
} // namespace vorlux::test
