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
// end, NUL or Ctrl-Z inside a line; and show then import gives a list whose
// names within the codes read back the same.
#include "codefile_model.h"
#include "common/cp1252.h"
#include "common/error.h"
#include "fuzz_support.h"
#include "refdata/listcheck.h"
#include "refdata/listcsv.h"
#include "refdata/listrepair.h"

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

// How many lines the list means to have: what the reader splits, or for a
// file without any CR, the lines its LFs end. A UTF-8 byte-order mark is no
// line's text.
size_t MeantLineCount(std::string_view bytes)
{
    std::string_view read = bytes.substr(0, bytes.find('\x1a'));
    if (read.substr(0, 3) == "\xef\xbb\xbf")
        read.remove_prefix(3);
    if (read.find('\r') != std::string_view::npos || read.find('\n') == std::string_view::npos)
        return vorlux::model::Lines(read).size();
    size_t lines = static_cast<size_t>(std::count(read.begin(), read.end(), '\n'));
    return read.back() == '\n' ? lines : lines + 1;
}

vorlux::CsvTable TableOf(vorlux::ListKind kind)
{
    switch (kind) {
    case vorlux::ListKind::Places: return vorlux::CsvTable::Places;
    case vorlux::ListKind::Police: return vorlux::CsvTable::Police;
    default: return vorlux::CsvTable::Organisations;
    }
}

void CheckImported(const std::vector<vorlux::ImportedList>& lists)
{
    for (const auto& list : lists) {
        const vorlux::ListText text = vorlux::SplitListText(list.bytes);
        const size_t codes = static_cast<size_t>(vorlux::InfoOf(list.list).codes);
        for (size_t i = 0; i < text.lines.size() && i < codes; ++i)
            FUZZ_CHECK(text.lines[i].find_first_of(std::string_view("\n\0\x1a", 3)) == std::string::npos);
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
        const auto table = info.kind == vorlux::ListKind::VehicleBlocks ? vorlux::CsvTable::Places : TableOf(info.kind);
        try {
            CheckImported(vorlux::ListsFromCsv(dataDir, table, bytes));
        } catch (const vorlux::Error& e) {
            FUZZ_CHECK(IsUtf8Text(e.what()));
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

    if ((mode & 16) && info.kind != vorlux::ListKind::VehicleBlocks) {
        // The list, and empty lists beside it for the table's other columns.
        for (const auto& l : vorlux::ReferenceLists())
            vorlux::fuzz::WriteBytes(dir / l.fileName, l.kind == info.kind ? std::string_view(bytes) : std::string_view());
        const std::string csv = vorlux::ListsAsCsv(dataDir, TableOf(info.kind));
        FUZZ_CHECK(IsUtf8Text(csv));
        const size_t codes = static_cast<size_t>(info.codes);
        const bool importable = std::none_of(text.lines.begin(), text.lines.begin() + static_cast<long>(std::min(codes, text.lines.size())),
                                             [](const std::string& l) { return l.find_first_of(std::string_view("\n\0", 2)) != std::string::npos; });
        try {
            const auto lists = vorlux::ListsFromCsv(dataDir, TableOf(info.kind), csv);
            CheckImported(lists);
            for (const auto& list : lists)
                if (list.list == info.kind)
                    FUZZ_CHECK(vorlux::SplitListText(list.bytes).lines == text.lines);
        } catch (const vorlux::Error&) {
            FUZZ_CHECK(!importable);
        }
    }
    return 0;
}
