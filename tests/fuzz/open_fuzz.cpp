// The open operation on any code file, over a small fixed data directory,
// compared with the model of the scan and with ConvertFmsCode per record.
//
// Input: one option byte (bits as in convert_fuzz.cpp: 0 showOrganisation, 1-2 police
// choice, 3 showPlace, 4 othersAsFireBrigade, 5 twoDigitNumbers, 6-7 organisation
// table), then the code file's bytes.
//
// After the open, the BOSWatch table of the lists is read back with a CSV reader
// of its own and compared with the lists.
#include "codefile/boswatch.h"
#include "codefile/codefile.h"
#include "codefile/memory_display.h"
#include "codefile_model.h"
#include "common/cp1252.h"
#include "common/error.h"
#include "fuzz_support.h"
#include "reference_fixture.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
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

// The identifier of a code as BOSWatch's decoder shows it: the code without its
// separators (positions 2, 4, 7 and 10 from 1), eight hexadecimal digits in
// lower case; empty otherwise.
std::string ModelIdentifier(const std::string& code)
{
    if (code.size() < 12)
        return {};
    std::string id = code.substr(0, 12);
    for (size_t pos : {9, 6, 3, 1})
        id.erase(pos, 1);
    for (char& c : id) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return {};
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return id;
}

// Reads a comma-separated table with quoted fields (RFC 4180) into rows of
// fields; false when it is malformed.
bool ReadCsv(const std::string& text, std::vector<std::vector<std::string>>& rows)
{
    std::vector<std::string> row(1);
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c != '"')
                row.back() += c;
            else if (i + 1 < text.size() && text[i + 1] == '"')
                row.back() += text[++i];
            else
                quoted = false;
        } else if (c == '"' && row.back().empty()) {
            quoted = true;
        } else if (c == ',') {
            row.emplace_back();
        } else if (c == '\n') {
            rows.push_back(std::move(row));
            row.assign(1, std::string());
        } else {
            row.back() += c;
        }
    }
    return !quoted && row.size() == 1 && row[0].empty();
}

// The BOSWatch table of the lists, read back: one row per code with a valid
// identifier and a call name, in list order; the counts add up.
void CheckBoswatchTable(vorlux::MemoryDisplay& display)
{
    const auto left = display.LeftList().Lines();
    const auto right = display.RightList().Lines();
    const vorlux::BoswatchTable table = vorlux::MakeBoswatchTable(display.LeftList(), display.RightList());
    std::vector<std::vector<std::string>> rows;
    FUZZ_CHECK(ReadCsv(table.bytes, rows));
    FUZZ_CHECK(!rows.empty() && rows[0] == (std::vector<std::string>{"fms", "description"}));
    std::vector<std::vector<std::string>> expected;
    for (size_t i = 1; i < left.size(); ++i) {
        const std::string id = ModelIdentifier(left[i]);
        if (!id.empty() && i < right.size() && !right[i].empty())
            expected.push_back({id, vorlux::Cp1252ToUtf8(right[i])});
    }
    FUZZ_CHECK(rows.size() == expected.size() + 1 && std::equal(expected.begin(), expected.end(), rows.begin() + 1));
    FUZZ_CHECK(table.rows == expected.size());
    FUZZ_CHECK(table.rows + table.invalidCodes + table.withoutName == (left.empty() ? 0 : left.size() - 1));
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
        // Line feeds and no CR before the end of the file: lines ended by LF alone.
        const std::string_view read = bytes.substr(0, bytes.find('\x1a'));
        const bool lineFeedsOnly = read.find('\n') != read.npos && read.find('\r') == read.npos;
        // Another encoding, told by the first line, comes first.
        const std::vector<std::string> lines = vorlux::model::Lines(bytes);
        std::string message = vorlux::EncodingMessage(path, lines.empty() ? std::string() : lines.front());
        if (message.empty())
            message = lineFeedsOnly ? vorlux::LineFeedOnlyMessage(path) : "Falsches Dateiformat oder Datei manipuliert";
        FUZZ_CHECK(display.Messages() == std::vector<std::string>{message});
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
    CheckBoswatchTable(display);
    if (!expected.error.empty()) {
        FUZZ_CHECK(session.LastOpen().failedLine > 0);
        FUZZ_CHECK(display.Status()
                   == "Konvertierung bei " + vorlux::Cp1252ToUtf8(session.LastOpen().failedCode) + " (Zeile "
                          + std::to_string(session.LastOpen().failedLine) + ") abgebrochen.");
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
