// The check, the repair and the CSV of the reference lists on any bytes.
//
// Input: one mode byte, then the bytes. Mode bits 0-2 choose the list (modulo
// six: orte, pol, rufname, hiorgk, hiorgl, kfz1). Bit 3 reads the bytes as a
// CSV to import instead of as a list; bit 4 also shows the list as CSV and
// reads that back.
//
// Checked: the findings are German UTF-8 texts; the lines a list is split
// into are the reader's; a repair that goes ahead keeps every name on its line
// (as many lines as the list meant to have); an imported list holds no line
// end, NUL or Ctrl-Z inside a line it was given; and show then import changes
// nothing, unless a line holds a character code page 1252 lacks (refused).
#include "codefile_model.h"
#include "common/cp1252.h"
#include "common/error.h"
#include "fuzz_support.h"
#include "refdata/listcheck.h"
#include "refdata/listcsv.h"
#include "refdata/listrepair.h"
#include "refdata/listset.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using vorlux::fuzz::AsText;

bool IsUtf8Text(const std::string& text)
{
    std::u32string decoded;
    return vorlux::DecodeUtf8(text, decoded);
}

// How many lines ended by LF `text` holds (a last line without end counts).
size_t LineFeedLines(std::string_view text)
{
    if (text.empty())
        return 0;
    const size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
    return text.back() == '\n' ? lines : lines + 1;
}

// How many lines the list means to have: what the reader splits up to the
// last CR, and after it the lines its LFs end (for a file without any CR,
// all of them). A UTF-8 byte-order mark is no line's text.
size_t MeantLineCount(std::string_view bytes)
{
    std::string_view read = bytes.substr(0, bytes.find('\x1a'));
    if (read.substr(0, 3) == "\xef\xbb\xbf")
        read.remove_prefix(3);
    const size_t lastCr = read.rfind('\r');
    if (lastCr == std::string_view::npos)
        return LineFeedLines(read);
    size_t tail = lastCr + 1;
    if (tail < read.size() && read[tail] == '\n')
        ++tail;
    return vorlux::model::Lines(read.substr(0, tail)).size() + LineFeedLines(read.substr(tail));
}

vorlux::CsvTable TableOf(vorlux::ListKind kind)
{
    switch (kind) {
    case vorlux::ListKind::Places: return vorlux::CsvTable::Places;
    case vorlux::ListKind::Police: return vorlux::CsvTable::Police;
    case vorlux::ListKind::VehicleBlocks: return vorlux::CsvTable::VehicleBlocks;
    default: return vorlux::CsvTable::Organisations;
    }
}

// Lists made by an import onto empty lists: no line end, NUL or Ctrl-Z in a line.
void CheckImported(const vorlux::ListSet& set, const vorlux::CsvImport& result)
{
    for (const auto& list : result.lists) {
        const vorlux::ListText text = vorlux::SplitListText(set.SavedBytes(list.list));
        for (const std::string& line : text.lines)
            FUZZ_CHECK(line.find_first_of(std::string_view("\n\0\x1a", 3)) == std::string::npos);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const unsigned mode = data[0];
    const auto& info = vorlux::ReferenceLists()[(mode & 7) % 6];
    const std::string bytes(AsText(data + 1, size - 1));
    const auto& dir = vorlux::fuzz::ScratchDir::Path();
    const std::string dataDir = dir.string() + "/";

    if (mode & 8) {
        // The bytes as a CSV to import, onto empty lists.
        for (const auto& l : vorlux::ReferenceLists())
            vorlux::fuzz::RemovePath(dir / l.fileName);
        vorlux::ListSet set(dataDir);
        set.Load();
        try {
            CheckImported(set, vorlux::ImportCsv(set, TableOf(info.kind), bytes));
        } catch (const vorlux::Error& e) {
            FUZZ_CHECK(IsUtf8Text(e.what()));
            FUZZ_CHECK(!set.AnyEdited());
        }
        return 0;
    }

    // The lines as the reader splits them, and back.
    const vorlux::ListText text = vorlux::SplitListText(bytes);
    FUZZ_CHECK(text.lines == vorlux::model::Lines(bytes));
    const vorlux::ListText again = vorlux::SplitListText(vorlux::JoinListText(text));
    FUZZ_CHECK(again.lines == text.lines && again.rest == text.rest);

    for (const auto& f : vorlux::CheckListBytes(info.kind, bytes)) {
        FUZZ_CHECK(!f.summary.empty() && IsUtf8Text(f.summary));
        FUZZ_CHECK(!f.message.empty() && IsUtf8Text(f.message));
        FUZZ_CHECK(f.lineNotes.empty() || f.lineNotes.size() == f.lines.size());
    }

    const vorlux::ListRepair repair = vorlux::PlanListRepair(info.kind, bytes);
    FUZZ_CHECK(IsUtf8Text(repair.refusal));
    if (!repair.refusal.empty()) {
        FUZZ_CHECK(!repair.changed);
    } else if (repair.changed && bytes.substr(0, 2) != "\xff\xfe" && bytes.substr(0, 2) != "\xfe\xff") {
        // Line N stays line N.
        FUZZ_CHECK(vorlux::model::Lines(repair.bytes).size() == MeantLineCount(bytes));
    }

    if (mode & 16) {
        // The list, and empty lists beside it for the table's other columns.
        for (const auto& l : vorlux::ReferenceLists())
            vorlux::fuzz::WriteBytes(dir / l.fileName, l.kind == info.kind ? std::string_view(bytes) : std::string_view());
        const std::string csv = vorlux::ListsAsCsv(dataDir, TableOf(info.kind)).csv;
        FUZZ_CHECK(IsUtf8Text(csv));
        vorlux::ListSet set(dataDir);
        set.Load();
        const bool importable = set.OutsideCodePage(info.kind).empty();
        try {
            const vorlux::CsvImport result = vorlux::ImportCsv(set, TableOf(info.kind), csv);
            FUZZ_CHECK(importable);
            FUZZ_CHECK(!set.AnyEdited());
        } catch (const vorlux::Error&) {
            FUZZ_CHECK(!importable);
        }
    }
    return 0;
}
