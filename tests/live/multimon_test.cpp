// fmsconv live behind the real decoder: audio from our FMS transmitter
// (fms_audio.h), decoded by multimon-ng (Debian package, installed by
// scripts/setup.sh test), piped into fmsconv live.
#include "live_fixture.h"
#include "fms_audio.h"
#include "support/process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace vorlux::test {
namespace {

std::string Quoted(const std::string& text)
{
    std::string q = "'";
    for (const char c : text)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

struct Heard {
    AudioTelegram telegram;
    // What fmsconv live shows for it; no statusText: not shown.
    const char* name;
    const char* fms;
    const char* statusText;
    const char* land = "Nordrhein-Westfalen";
};

// The telegrams, in the order sent: Ort below 10, hexadecimal letters in the
// identifier, both directions, a repeat, a flipped bit the decoder cannot
// repair, another state.
const Heard kHeard[] = {
    {{"6-9 05-09-83", 3, false, 2}, "ORG6 Köln 02/85/09", "69050983", "Einsatzauftrag übernommen"},
    {{"6-9 05-09-83", 3, false, 2}, nullptr, nullptr, nullptr}, // repeat within the window
    {{"A-9 07-04-0A", 6, true, 3}, "ORG10 ORT7 01/12/01", "a907040a", "Sprechaufforderung"},
    {{"1-9 05-08-15", 0, false, 0}, "POL5 8/15", "19050815", "Priorisierter Sprechwunsch"},
    {{"6-9 05-09-83", 3, false, 2, 21}, nullptr, nullptr, nullptr}, // a vehicle bit flipped
    {{"D-9 32-12-CE", 15, false, 1}, "ORG6 ORT32 03/\?\?/\?\?", "d93212ce", "Sprechtaste"},
    {{"6-9 05-09-83", 4, false, 2}, "ORG6 Köln 02/85/09", "69050983", "Am Einsatzort"},
    {{"6-9 05-09-83", 3, true, 0}, "ORG6 Köln 02/85/09", "69050983", "Melden für Einsatzübernahme"},
    {{"6-8 05-09-83", 5, false, 2}, "", "68050983", "Sprechwunsch", "Niedersachsen"},
};

// The end summary of the telegrams above.
const char* const kSummary = "7 Telegramme angezeigt, 1 Wiederholung unterdrückt. "
                             "1 Telegramm mit falscher Prüfsumme nicht angezeigt.\n";

class Multimon : public ::testing::Test {
protected:
    void SetUp() override
    {
        multimon_ = FindOnPath("multimon-ng");
        ASSERT_FALSE(multimon_.empty()) << "multimon-ng fehlt: scripts/setup.sh test installiert es";
        WriteLiveReferenceFiles(data_);
    }

    std::filesystem::path Audio(const std::string& name, const std::vector<AudioTelegram>& telegrams,
                                double noise = 0)
    {
        const auto path = root_ / name;
        WriteFile(path, FmsAudioWriter::Audio(telegrams, noise));
        return path;
    }

    // The decoder on `audio` ("-j" in `decoderOptions` for the hex form).
    std::string Decoder(const std::filesystem::path& audio, const std::string& decoderOptions = "")
    {
        return Quoted(multimon_) + " -t raw -a FMSFSK " + decoderOptions + " - < " + Quoted(audio.string())
               + " 2>/dev/null";
    }

    std::string LiveCommand(const std::string& options)
    {
        return Quoted(std::filesystem::path(FmsconvProgram()).string()) + " live --data " + Quoted(data_.string()) + " "
               + options;
    }

    static ProcessResult Shell(const std::string& command)
    {
        return RunProgram("/bin/sh", {"-c", command});
    }

    std::string multimon_;
    TempDir root_;
    const std::filesystem::path data_ = root_ / "data";
};

std::vector<AudioTelegram> Telegrams()
{
    std::vector<AudioTelegram> t;
    for (const auto& h : kHeard)
        t.push_back(h.telegram);
    return t;
}

std::string ExpectedJsonl()
{
    std::string out;
    for (const auto& h : kHeard) {
        if (!h.statusText)
            continue;
        std::string code = h.telegram.code;
        const auto& t = h.telegram;
        out += std::string("{\"time\":\"T\",\"fms\":\"") + h.fms + "\",\"code\":\"" + code + "\",\"name\":\"" + h.name
               + "\",\"land\":\"" + h.land + "\",\"status\":\"" + "0123456789abcdef"[t.status] + "\",\"statusText\":\""
               + h.statusText + "\",\"direction\":\"" + (t.toVehicle ? "LST->FZG" : "FZG->LST") + "\",\"tki\":"
               + std::to_string(t.tki) + ",\"repaired\":false,\"label\":\"\"}\n";
    }
    return out;
}

TEST_F(Multimon, DecoderOutputBecomesCallNamesInBothFormsAndEveryFormat)
{
    const auto audio = Audio("clean.raw", Telegrams());

    // What the decoder itself makes of our audio: its fields as the layout says.
    const ProcessResult decoded = Shell(Decoder(audio));
    ASSERT_EQ(decoded.exitCode, 0);
    for (const char* field : {"6=Feuerwehr", "Ort 0x 5=005", "FZG 0983", "Status 3=", "0=FZG->LST", "2=III",
                              "a=Johanniter", "Ort 0x 7=007", "FZG 040a", "1=LST->FZG", "3=IV", "Ort 0x32=050",
                              "FZG 12ce", "Status f=", "CRC INCORRECT"})
        EXPECT_NE(decoded.out.find(field), std::string::npos) << field << " in\n" << decoded.out;
    std::stringstream decodedLines(decoded.out);
    int telegramLines = 0;
    for (std::string line; std::getline(decodedLines, line);)
        telegramLines += line.rfind("FMS: ", 0) == 0;
    EXPECT_EQ(telegramLines, 9) << decoded.out;

    for (const char* form : {"", "-j"}) {
        const ProcessResult json = Shell(Decoder(audio, form) + " | " + LiveCommand("--format jsonl"));
        EXPECT_EQ(json.exitCode, 0) << form << json.err;
        EXPECT_EQ(WithoutTimes(json.out), ExpectedJsonl()) << "form " << form;
        EXPECT_EQ(json.err, kSummary) << form;

        for (const char* format : {"text", "csv"}) {
            const ProcessResult r = Shell(Decoder(audio, form) + " | " + LiveCommand(std::string("--format ") + format));
            EXPECT_EQ(r.exitCode, 0) << form << format << r.err;
            std::stringstream lines(r.out);
            std::string line;
            if (std::string(format) == "csv") {
                std::getline(lines, line);
                EXPECT_EQ(line, "time;code;name;status;statusText;direction;tki;land;repaired;label");
            }
            for (const auto& h : kHeard) {
                if (!h.statusText)
                    continue;
                ASSERT_TRUE(std::getline(lines, line)) << form << format;
                const std::string name = *h.name                      ? h.name
                                         : std::string(format) == "text" ? "(Niedersachsen)"
                                                                         : ";\"\";";
                for (const std::string& part : {h.telegram.code, name, std::string(h.statusText)})
                    EXPECT_NE(line.find(part), std::string::npos) << form << " " << format << ": " << part << " in " << line;
            }
            EXPECT_FALSE(std::getline(lines, line)) << form << format << ": " << line;
        }
    }
}

TEST_F(Multimon, NoisyAudioGivesTheSameTelegrams)
{
    const auto audio = Audio("noisy.raw", Telegrams(), 0.1);
    const ProcessResult r = Shell(Decoder(audio) + " | " + LiveCommand("--format jsonl"));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(WithoutTimes(r.out), ExpectedJsonl());
    EXPECT_EQ(r.err, kSummary);
}

// A telegram received with one bit inverted: multimon-ng 1.2.0 prints it with
// "CRC INCORRECT" and, when its repair makes the check bits hold, once more
// with "CRC correct AFTER SWAPPING ONE BIT". Bit 3 (in the BOS digit) it
// repairs; its try for bit 15 inverts bits 15-47 together, which for bit 37
// (the direction) gives check bits that hold on a telegram nobody sent.
TEST_F(Multimon, RepairedTelegramsAreShownOnlyWhenAccepted)
{
    const auto audio = Audio("repaired.raw", {{"6-9 05-09-83", 3, false, 2, 3},
                                              {"6-9 05-09-83", 3, false, 2, 37},
                                              {"1-9 05-08-15", 0, false, 0}});
    for (const char* form : {"", "-j"}) {
        const ProcessResult decoded = Shell(Decoder(audio, form));
        std::vector<std::string> lines;
        std::stringstream out(decoded.out);
        for (std::string line; std::getline(out, line);)
            if (line.rfind("FMS: ", 0) == 0)
                lines.push_back(line.substr(0, 17) + (line.find(" AFTER SWAPPING ONE BIT") != std::string::npos ? " *"
                                                      : line.find("CRC INCORRECT") != std::string::npos ? " -"
                                                                                                        : ""));
        EXPECT_EQ(lines, (std::vector<std::string>{"FMS: 14833890509e -", "FMS: 148338905096 *", "FMS: 14a338905096 -",
                                                    "FMS: eb5cc76fd096 *", "FMS: 640051805091"}))
            << decoded.out;

        const ProcessResult hidden = Shell(Decoder(audio, form) + " | " + LiveCommand("--format csv"));
        EXPECT_EQ(hidden.exitCode, 0) << hidden.err;
        EXPECT_EQ(WithoutTimes(hidden.out), "time;code;name;status;statusText;direction;tki;land;repaired;label\n"
                                            "T;\"1-9 05-08-15\";\"POL5 8/15\";0;\"Priorisierter Sprechwunsch\";"
                                            "\"FZG->LST\";0;\"Nordrhein-Westfalen\";0;\"\"\n")
            << form;
        EXPECT_EQ(hidden.err, "1 Telegramm angezeigt. 1 Telegramm mit falscher Prüfsumme nicht angezeigt. "
                              "1 Telegramm mit getauschtem Bit nicht angezeigt.\n")
            << form;

        const ProcessResult accepted = Shell(Decoder(audio, form) + " | " + LiveCommand("--accept-repaired"));
        EXPECT_EQ(accepted.exitCode, 0) << accepted.err;
        EXPECT_EQ(WithoutTimes(accepted.out),
                  "T 6-9 05-09-83 ORG6 Köln 02/85/09    →LST 3* Einsatzauftrag übernommen\n"
                  "T 1-9 05-08-15 POL5 8/15             →LST 0 Priorisierter Sprechwunsch\n")
            << form;
        EXPECT_EQ(accepted.err, "2 Telegramme angezeigt (1 mit getauschtem Bit). "
                                "1 Telegramm mit falscher Prüfsumme nicht angezeigt.\n")
            << form;
    }
}

// A log written with --label and --timestamp (the label "FMS" too): every
// telegram is read, with the time the decoder wrote and its label.
TEST_F(Multimon, LabelAndTimeStampOfTheDecoder)
{
    const auto audio = Audio("stamped.raw", Telegrams());
    for (const char* label : {"FMS", "rx 1"}) {
        const auto log = root_ / "decoder.log";
        const ProcessResult decoded =
            Shell(Decoder(audio, std::string("--timestamp --label '") + label + "'") + " > " + Quoted(log.string()));
        ASSERT_EQ(decoded.exitCode, 0);
        const ProcessResult r = Shell(LiveCommand("--format csv --repeat-window 0 " + Quoted(log.string())));
        EXPECT_EQ(r.exitCode, 0) << r.err;
        std::stringstream logLines(ReadFile(log));
        std::stringstream shown(r.out);
        std::string line;
        std::getline(shown, line); // the header
        int telegrams = 0;
        for (std::string logLine; std::getline(logLines, logLine);) {
            if (logLine.find("CRC correct") == std::string::npos)
                continue;
            ASSERT_TRUE(std::getline(shown, line)) << logLine;
            // "<label>: 2026-12-17 10:35:33: FMS: ..." and "2026-12-17 10:35:33;..."
            const std::string stamp = logLine.substr(std::string(label).size() + 2, 19);
            EXPECT_EQ(line.substr(0, 20), stamp + ";") << logLine;
            EXPECT_EQ(CsvLineFields(line).at(9), label) << logLine;
            ++telegrams;
        }
        EXPECT_EQ(telegrams, 8) << label;
        EXPECT_FALSE(std::getline(shown, line)) << line;
    }
}

TEST_F(Multimon, RepeatsOutsideTheWindowShowAgain)
{
    const auto audio = Audio("one.raw", {{"6-9 05-09-83", 3, false, 2}, {"6-9 05-09-83", 3, false, 2}});
    // The decoder twice, a second apart.
    const std::string twice = "{ " + Decoder(audio) + "; sleep 1; " + Decoder(audio) + "; }";
    const auto count = [](const std::string& out) { return std::count(out.begin(), out.end(), '\n'); };
    const ProcessResult within = Shell(twice + " | " + LiveCommand(""));
    EXPECT_EQ(count(within.out), 1) << within.out << within.err;
    const ProcessResult outside = Shell(twice + " | " + LiveCommand("--repeat-window 0.5"));
    EXPECT_EQ(count(outside.out), 2) << outside.out << outside.err;
    const ProcessResult every = Shell(twice + " | " + LiveCommand("--repeat-window 0"));
    EXPECT_EQ(count(every.out), 4) << every.out << every.err;
}

// A vehicle that goes 3, 4, 3, E (control room to vehicle), 3, each telegram
// sent twice: every change of status is shown, only the second of each pair
// is a repeat, so the screen never says 4 while the vehicle reported 3 again.
TEST_F(Multimon, AStatusChangedBackIsShownAgain)
{
    std::vector<AudioTelegram> telegrams;
    for (const AudioTelegram& t : std::vector<AudioTelegram>{{"6-9 05-09-83", 3, false, 2},
                                                             {"6-9 05-09-83", 4, false, 2},
                                                             {"6-9 05-09-83", 3, false, 2},
                                                             {"6-9 05-09-83", 14, true, 2},
                                                             {"6-9 05-09-83", 3, false, 2}})
        telegrams.insert(telegrams.end(), {t, t});
    const auto audio = Audio("changes.raw", telegrams);
    for (const char* form : {"", "-j"}) {
        const ProcessResult r = Shell(Decoder(audio, form) + " | " + LiveCommand("--format csv"));
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(CsvColumns(r.out, {3, 5}), "3 FZG->LST|4 FZG->LST|3 FZG->LST|e LST->FZG|3 FZG->LST|") << form;
        EXPECT_EQ(r.err, "5 Telegramme angezeigt, 5 Wiederholungen unterdrückt.\n") << form;
    }
}

// The decoder's verbose log copied from a terminal or passed through
// `expand`: its TABs became blanks, and every telegram is read all the same.
TEST_F(Multimon, ALogWhoseTabsBecameBlanksIsReadAsItWas)
{
    const auto audio = Audio("clean.raw", Telegrams());
    const auto log = root_ / "decoder.log";
    ASSERT_EQ(Shell(Decoder(audio, "--timestamp --label rx1") + " > " + Quoted(log.string())).exitCode, 0);
    ASSERT_NE(ReadFile(log).find("\t"), std::string::npos);
    const ProcessResult original = Shell(LiveCommand("--format jsonl " + Quoted(log.string())));
    EXPECT_EQ(original.exitCode, 0) << original.err;
    EXPECT_EQ(std::count(original.out.begin(), original.out.end(), '\n'), 7) << original.out; // one repeat
    for (const char* filter : {"expand", "expand -t 4", "tr '\\t' ' '", "sed 's/\\t/   /g'"}) {
        const ProcessResult copied = Shell(std::string(filter) + " < " + Quoted(log.string()) + " | "
                                           + LiveCommand("--format jsonl"));
        EXPECT_EQ(copied.exitCode, 0) << filter << copied.err;
        EXPECT_EQ(copied.out, original.out) << filter;
        EXPECT_EQ(copied.err, original.err) << filter;
    }
}

// Two receivers, each with its own decoder and label, share one stream (each
// decoder's lines kept whole by a line-buffered grep, as the README shows): each
// telegram is shown once per receiver, with its label, whichever way their
// lines interleave; the text form gets a label column.
TEST_F(Multimon, TwoReceiversShareOneStream)
{
    std::vector<AudioTelegram> telegrams;
    std::multiset<std::string> expected;
    for (const auto& h : kHeard) {
        if (h.telegram.code == kHeard[0].telegram.code && &h == &kHeard[1])
            continue; // each telegram once: no repeats, whatever the order
        telegrams.push_back(h.telegram);
        for (const char* label : {"rx1", "Süd"})
            if (h.statusText)
                expected.insert(std::string(label) + " " + h.telegram.code + " " + "0123456789abcdef"[h.telegram.status]);
    }
    const auto audio = Audio("clean.raw", telegrams);
    const auto receiver = [&](const char* label) {
        return Decoder(audio, std::string("--label ") + label) + " | grep --line-buffered ''";
    };
    const std::string both = "{ " + receiver("rx1") + " & " + receiver("Süd") + " & wait; }";
    const ProcessResult csv = Shell(both + " | " + LiveCommand("--format csv"));
    EXPECT_EQ(csv.exitCode, 0) << csv.err;
    std::multiset<std::string> shown;
    std::stringstream lines(csv.out);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "time;code;name;status;statusText;direction;tki;land;repaired;label");
    while (std::getline(lines, line)) {
        const auto f = CsvLineFields(line);
        shown.insert(f[9] + " " + f[1] + " " + f[3]);
    }
    EXPECT_EQ(shown, expected) << csv.out;
    EXPECT_EQ(csv.err, "14 Telegramme angezeigt. 2 Telegramme mit falscher Prüfsumme nicht angezeigt.\n");

    const ProcessResult text = Shell(both + " | " + LiveCommand(""));
    std::stringstream textLines(text.out);
    int labelled = 0;
    for (std::string l; std::getline(textLines, l);)
        labelled += l.substr(8, 5) == " rx1 " || l.substr(8, 6) == " Süd ";
    EXPECT_EQ(labelled, 14) << text.out;
}

// Repairs that make telegrams nobody could have sent: our transmitter sends
// each with one of its first bits inverted, which multimon-ng repairs. Shown
// with --accept-repaired is only the one whose code converts under the lists'
// own Land; the others are counted as implausible.
TEST_F(Multimon, ImplausibleRepairsAreNotShown)
{
    const auto audio = Audio("phantoms.raw", {{"D-3 EB-9C-EE", 15, false, 1, 3}, // another state, letters in the place
                                              {"6-9 05-0A-83", 3, false, 2, 2},  // a letter in the station block
                                              {"6-9 A5-09-83", 4, false, 2, 1}}); // converts (place 0)
    const ProcessResult decoded = Shell(Decoder(audio, "-j"));
    size_t repaired = 0;
    for (size_t at = 0; (at = decoded.out.find("AFTER SWAPPING ONE BIT", at)) != std::string::npos; ++at)
        ++repaired;
    ASSERT_EQ(repaired, 3u) << decoded.out;

    for (const char* form : {"", "-j"}) {
        const ProcessResult r = Shell(Decoder(audio, form) + " | " + LiveCommand("--accept-repaired --format csv"));
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(CsvColumns(r.out, {1, 2, 8}), "6-9 A5-09-83 ORG6 ORT0 02/85/09 1|") << form;
        EXPECT_EQ(r.err, "1 Telegramm angezeigt (1 mit getauschtem Bit). 2 Telegramme mit getauschtem Bit unplausibel "
                         "(anderes Land oder nicht umsetzbar), nicht angezeigt.\n")
            << form;
    }
}

} // namespace
} // namespace vorlux::test
