// The open operation on any code file, over a small fixed data directory,
// compared with the model of the scan and with ConvertFmsCode per record.
//
// Input: one option byte (bits as in convert_fuzz.cpp: 0 showOrganisation, 1-2 police
// choice, 3 showPlace, 4 othersAsFireBrigade, 5 twoDigitNumbers, 6-7 organisation
// table), then the code file's bytes.
#include "codefile/codefile.h"
#include "codefile/memory_display.h"
#include "codefile_model.h"
#include "common/error.h"
#include "fuzz_support.h"
#include "reference_fixture.h"

#include <string>
#include <vector>

namespace {

using vorlux::fuzz::OptionsFromBits;

// What the lists must hold after the open, per the model.
struct Expected {
    bool found = false;
    std::uint64_t records = 0;
    std::vector<std::string> left;
    std::vector<std::string> right;
    std::string error; // the message of the conversion that stops the open
};

Expected Predict(const std::vector<std::string>& lines, const vorlux::ConversionOptions& options,
                 const std::string& dataDir)
{
    Expected e;
    for (const auto& section : vorlux::model::Sections(lines)) {
        e.found = true;
        e.left.assign(1, lines[section.header]);
        e.right.assign(1, lines[section.header]);
        for (size_t index : section.records) {
            ++e.records;
            const std::string code = lines[index].substr(0, 12);
            e.left.push_back(code);
            try {
                e.right.push_back(vorlux::ConvertFmsCode(code, options, dataDir));
            } catch (const vorlux::Error& err) {
                e.error = err.what();
                return e;
            }
        }
    }
    return e;
}

void CheckFlushed(vorlux::MemoryDisplay& display)
{
    FUZZ_CHECK(display.LeftList().Unflushed() == 0);
    FUZZ_CHECK(display.RightList().Unflushed() == 0);
    FUZZ_CHECK(display.ThirdList().Unflushed() == 0);
    FUZZ_CHECK(display.MessagesBeforeFlush() == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    static const bool ready = [] {
        vorlux::fuzz::WriteReferenceFiles(vorlux::fuzz::ScratchDir::Path());
        return true;
    }();
    (void)ready;
    const auto& dir = vorlux::fuzz::ScratchDir::Path();
    const std::string dataDir = dir.string() + "/";
    const vorlux::ConversionOptions options = OptionsFromBits(data[0]);
    const std::string_view bytes = vorlux::fuzz::AsText(data + 1, size - 1);
    const std::string path = (dir / "code.bos").string();
    vorlux::fuzz::WriteBytes(path, bytes);

    const Expected expected = Predict(vorlux::model::Lines(bytes), options, dataDir);

    vorlux::MemoryDisplay display;
    vorlux::CodeFileSession session(display, dataDir);
    std::string error;
    try {
        session.Open(path, options);
    } catch (const vorlux::Error& e) {
        error = e.what();
    }
    CheckFlushed(display);
    FUZZ_CHECK(error == expected.error);
    FUZZ_CHECK(session.LastOpen().foundHeader == expected.found);
    FUZZ_CHECK(session.LastOpen().records == expected.records);
    FUZZ_CHECK(!display.ThirdList().IsShown() && display.ThirdList().LineCount() == 0);
    FUZZ_CHECK(display.StatusHistory().size() >= 2 && display.StatusHistory()[0] == "Öffne Datei..."
               && display.StatusHistory()[1] == "Prüfe Datei...");
    if (!expected.found) {
        FUZZ_CHECK(display.Status() == "Falsches Dateiformat, bitte neue Datei wählen.");
        FUZZ_CHECK(display.Messages() == std::vector<std::string>{"Falsches Dateiformat oder Datei manipuliert"});
        FUZZ_CHECK(!display.SaveEnabled() && display.TitlePictureShown() && !display.LeftList().IsShown());
        FUZZ_CHECK(session.SourceFileName().empty());
        return 0;
    }
    FUZZ_CHECK(session.SourceFileName() == path);
    FUZZ_CHECK(display.SaveEnabled() && !display.TitlePictureShown());
    FUZZ_CHECK(display.LeftList().IsShown() && display.RightList().IsShown());
    FUZZ_CHECK(display.LeftList().Lines() == expected.left);
    FUZZ_CHECK(display.RightList().Lines() == expected.right);
    FUZZ_CHECK(display.Messages().empty());
    if (!expected.error.empty()) {
        FUZZ_CHECK(session.LastOpen().failedLine > 0);
        FUZZ_CHECK(display.Status() == "Konvertierung läuft...");
        return 0;
    }
    FUZZ_CHECK(session.LastOpen().failedLine == 0);
    FUZZ_CHECK(display.Status() == std::to_string(expected.records) + " Datensätze konvertiert.");

    // A second open of the unchanged file gives the same lists.
    const auto left = display.LeftList().Lines();
    const auto right = display.RightList().Lines();
    session.Open(path, options);
    FUZZ_CHECK(display.LeftList().Lines() == left && display.RightList().Lines() == right);
    return 0;
}
