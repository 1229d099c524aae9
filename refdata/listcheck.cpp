#include "refdata/listcheck.h"

#include "common/cp1252.h"
#include "common/error.h"
#include "common/intconv.h"
#include "refdata/refdata.h"

#include <algorithm>
#include <map>

namespace vorlux {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string Quoted(std::string_view utf8)
{
    return "\xe2\x80\x9e" + std::string(utf8) + "\xe2\x80\x9c";
}

// UTF-8 text cut to `maxChars` characters, for a message.
std::string ShownUtf8(std::string_view utf8, size_t maxChars = 40)
{
    std::string shown;
    size_t count = 0;
    size_t i = 0;
    while (i < utf8.size() && count < maxChars) {
        size_t len = 1;
        while (i + len < utf8.size() && (static_cast<unsigned char>(utf8[i + len]) & 0xC0) == 0x80)
            ++len;
        const std::string_view one = utf8.substr(i, len);
        if (one.size() == 1 && static_cast<unsigned char>(one[0]) < 0x20)
            shown += ShownLine(one);
        else
            shown += one;
        i += len;
        ++count;
    }
    if (i < utf8.size())
        shown += "\xe2\x80\xa6";
    return shown;
}

// The lines of the part the lookups read, as they are meant: split at CR as
// the lookups split them, or at LF in a file that has no CR at all (the lines
// the repair gives it). A leading UTF-8 byte-order mark is left out.
std::vector<std::string_view> MeantLines(std::string_view read, bool lineFeedsOnly)
{
    std::vector<std::string_view> lines;
    const char end = lineFeedsOnly ? '\n' : '\r';
    while (!read.empty()) {
        const size_t at = read.find(end);
        lines.push_back(read.substr(0, at));
        if (at == std::string_view::npos)
            break;
        read.remove_prefix(at + 1);
        if (!lineFeedsOnly && !read.empty() && read.front() == '\n')
            read.remove_prefix(1);
    }
    return lines;
}

std::string CountWord(size_t n)
{
    switch (n) {
    case 2: return "zweimal";
    case 3: return "dreimal";
    default: return std::to_string(n) + "-mal";
    }
}

const char* GroupText(int section)
{
    return section == 1 ? "der Fahrzeugnummern 1\xe2\x80\x93" "4" : "der Fahrzeugnummern 5\xe2\x80\x93" "8";
}

class Checker {
public:
    Checker(ListKind list, std::string_view bytes) : list_(list), info_(InfoOf(list)), bytes_(bytes) {}

    std::vector<ListFinding> Run()
    {
        if (HasUtf16ByteOrderMark(bytes_)) {
            Add(FindingKind::Utf16Text, {}, "UTF-16 statt Codepage 1252",
                "ist in UTF-16 (Unicode) gespeichert statt in Codepage 1252: zwischen den Buchstaben stehen "
                "NUL-Bytes, kein Name wird richtig gelesen.");
            return std::move(findings_);
        }
        std::string_view read = bytes_.substr(0, bytes_.find('\x1a'));
        const bool bom = read.starts_with(kUtf8ByteOrderMark);
        if (bom)
            read.remove_prefix(kUtf8ByteOrderMark.size());
        const bool hasCr = read.find('\r') != std::string_view::npos;
        const bool lineFeedsOnly = !hasCr && read.find('\n') != std::string_view::npos;
        lines_ = MeantLines(read, lineFeedsOnly);

        if (bom)
            CheckByteOrderMark();
        if (LooksLikeUtf8(read))
            CheckUtf8();
        if (lineFeedsOnly)
            AddLineFeedsOnly();
        else
            CheckLineFeedsInLines();
        CheckNulBytes(read);
        if (list_ == ListKind::VehicleBlocks)
            CheckEntries();

        CheckSurplus();
        if (list_ == ListKind::Police)
            CheckPoliceLength();
        if (list_ == ListKind::VehicleBlocks) {
            CheckRepeatedEntries();
            CheckBuiltInBlocks();
            CheckMarkerLookalikes();
        }
        CheckTextAfterEnd();
        std::stable_partition(findings_.begin(), findings_.end(), [](const ListFinding& f) { return f.damage; });
        return std::move(findings_);
    }

private:
    ListFinding& Add(FindingKind kind, std::vector<size_t> lines, std::string summary, std::string message,
                     bool damage = true)
    {
        ListFinding f;
        f.list = list_;
        f.kind = kind;
        f.damage = damage;
        f.lines = std::move(lines);
        f.summary = std::move(summary);
        f.message = std::move(message);
        findings_.push_back(std::move(f));
        return findings_.back();
    }

    bool CodeTable() const { return info_.codes > 0; }

    void CheckByteOrderMark()
    {
        std::string effect;
        if (CodeTable())
            effect = "der Name von Code " + CodeText(list_, 0) + " beginnt mit den Zeichen " + Quoted("\xc3\xaf\xc2\xbb\xc2\xbf") + ".";
        else
            effect = "die erste Zeile beginnt mit den Zeichen " + Quoted("\xc3\xaf\xc2\xbb\xc2\xbf")
                     + "; ist sie ein Eintrag, wird er nicht gefunden.";
        Add(FindingKind::ByteOrderMark, {0}, "Byte-Order-Mark am Anfang",
            "beginnt mit einer Byte-Order-Mark (die Bytes EF BB BF, die manche Editoren beim Speichern in UTF-8 "
            "voranstellen): " + effect);
    }

    void CheckUtf8()
    {
        std::vector<size_t> lines;
        for (size_t i = 0; i < lines_.size(); ++i)
            if (std::any_of(lines_[i].begin(), lines_[i].end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
                lines.push_back(i);
        std::string message = "ist in UTF-8 gespeichert statt in Codepage 1252: Umlaute, \xc3\x9f und andere "
                              "Sonderzeichen werden verfälscht gelesen";
        if (!lines.empty()) {
            const std::string_view first = lines_[lines.front()];
            message += ", z. B. in " + LinePlace(list_, lines.front()) + " " + Quoted(ShownLine(first)) + " statt "
                       + Quoted(ShownUtf8(first)) + ". Betroffen: " + LinePlaces(list_, lines);
        }
        message += ".";
        Add(FindingKind::Utf8Text, std::move(lines), "UTF-8 statt Codepage 1252", std::move(message));
    }

    void AddLineFeedsOnly()
    {
        std::string effect;
        switch (list_) {
        case ListKind::Police:
            effect = "Jeder Polizeicode bekommt den ganzen Dateiinhalt als Namen.";
            break;
        case ListKind::VehicleBlocks:
            effect = "Die Einträge werden nicht gefunden: ihre Blöcke bekommen keinen Fahrzeugtyp.";
            break;
        default:
            effect = "Code " + CodeText(list_, 0)
                     + " bekommt den ganzen Dateiinhalt als Namen, alle anderen Codes einen leeren Namen.";
            break;
        }
        Add(FindingKind::LineFeedsOnly, {}, "Zeilenenden nur LF statt CR LF",
            "hat Zeilenenden nur mit LF (Zeilenvorschub) statt CR LF: das Programm liest die ganze Datei als eine "
            "einzige Zeile. " + effect);
    }

    // The lines that hold the byte `c`.
    std::vector<size_t> LinesHolding(char c) const
    {
        std::vector<size_t> lines;
        for (size_t i = 0; i < lines_.size(); ++i)
            if (lines_[i].find(c) != std::string_view::npos)
                lines.push_back(i);
        return lines;
    }

    void CheckLineFeedsInLines()
    {
        const std::vector<size_t> lines = LinesHolding('\n');
        if (lines.empty())
            return;
        std::string effect;
        if (CodeTable())
            effect = " Ein Editor zeigt dort zwei Zeilen; jede spätere Zeile steht im Editor darum tiefer, als ihr "
                     "Code sie liest.";
        else
            effect = " Ein Eintrag hinter dem Zeilenvorschub wird nicht gefunden.";
        const std::string summary = lines.size() == 1 ? "Zeilenvorschub ohne CR in " + LinePlace(list_, lines.front())
                                                      : "Zeilenvorschub ohne CR in " + std::to_string(lines.size()) + " Zeilen";
        Add(FindingKind::LineFeedInLine, lines, summary,
            "enthält in " + LinePlaces(list_, lines)
                + " einen Zeilenvorschub (LF) ohne Wagenrücklauf (CR): für das Programm gehört der Text dahinter "
                  "noch zur selben Zeile." + effect);
    }

    void CheckNulBytes(std::string_view read)
    {
        const std::vector<size_t> lines = LinesHolding('\0');
        if (lines.empty())
            return;
        std::string message = "enthält NUL-Bytes (Zeichen 0) in " + LinePlaces(list_, lines)
                              + ": sie gehen als unsichtbare Zeichen mit dem Namen in die Codedatei.";
        if (static_cast<size_t>(std::count(read.begin(), read.end(), '\0')) * 3 >= read.size())
            message += " (Vielleicht ist die Datei in UTF-16 ohne Byte-Order-Mark gespeichert.)";
        const std::string summary = lines.size() == 1 ? "NUL-Bytes in " + LinePlace(list_, lines.front())
                                                      : "NUL-Bytes in " + std::to_string(lines.size()) + " Zeilen";
        Add(FindingKind::NulBytes, lines, summary, std::move(message));
    }

    // The entry lines of kfz1.fms as the lookup takes them: the first two
    // characters are hexadecimal digits. Their section (1 before the first
    // "[2]", 2 from it on) and the last entry of each block text. A line for
    // a block the program knows itself is never looked up: no entry.
    void CollectEntries()
    {
        int section = 1;
        for (size_t i = 0; i < lines_.size(); ++i) {
            const std::string_view line = lines_[i];
            if (line == kSectionMarker)
                section = 2;
            if (IsVehicleEntryLine(line)) {
                if (FindBuiltInVehicleBlock(HexDigitValue(line[0]) * 16 + HexDigitValue(line[1]))) {
                    builtInLines_.push_back(i);
                    continue;
                }
                entries_.push_back({i, section});
                byBlock_[std::string(line.substr(0, 2))].push_back(entries_.size() - 1);
            }
        }
    }

    struct Entry {
        size_t line;
        int section;
    };

    // The entry in force for the block of entry `e` (the last one).
    const Entry& InForce(const Entry& e) const
    {
        return entries_[byBlock_.at(std::string(lines_[e.line].substr(0, 2))).back()];
    }

    // What an entry that the lookup returns (the line followed by "-" and its
    // section) does to the code's numbers, as the conversion reads it.
    std::string EntryEffect(const Entry& e) const
    {
        const std::string_view line = lines_[e.line];
        const std::string block(line.substr(0, 2));
        const Entry& inForce = InForce(e);
        if (inForce.line != e.line)
            return "Die Zeile wird derzeit von " + LinePlace(list_, inForce.line) + " überdeckt.";
        try {
            if (ReadKfzEntry(std::string(line) + "-" + std::to_string(e.section)).section != e.section)
                return "Codes mit Block " + block + " bekommen falsche Fahrzeugnummern.";
        } catch (const Error& err) {
            return "Codes mit Block " + block + " brechen mit der Meldung " + Quoted(err.what()) + " ab.";
        }
        return "Das Programm liest sie nur zufällig richtig.";
    }

    void CheckEntries()
    {
        CollectEntries();
        for (const Entry& e : entries_) {
            const std::string_view line = lines_[e.line];
            const std::string block(line.substr(0, 2));
            const std::string shown = LinePlace(list_, e.line) + " " + Quoted(ShownLine(line));
            if (line.size() < 5 || !IsDigit(line[3]) || !IsDigit(line[4])) {
                std::string message = shown + " gilt als Eintrag für Block " + ShownLine(block)
                                      + " (die ersten beiden Zeichen sind Hexadezimalziffern), hat an Stelle 4\xe2\x80\x93"
                                        "5 aber keinen zweistelligen Fahrzeugtyp. " + EntryEffect(e);
                if (line.size() > 5)
                    message += " Überschriften und Kommentare beginnen am besten mit " + Quoted(";") + ".";
                Add(FindingKind::EntryWithoutType, {e.line}, LinePlace(list_, e.line) + " ohne zweistelligen Fahrzeugtyp",
                    std::move(message));
            } else if (line.size() > 5) {
                std::string message = shown + " ist ein Eintrag für Block " + ShownLine(block) + ", aber länger als fünf "
                                      "Zeichen (Block, Trennzeichen, zweistelliger Typ)";
                if (line.find_first_not_of(' ', 5) == std::string_view::npos)
                    message += ": am Ende stehen Leerzeichen";
                message += ". Das Programm liest die Gruppe aus dem 7. Zeichen. " + EntryEffect(e);
                Add(FindingKind::EntryTooLong, {e.line}, "Eintrag in " + LinePlace(list_, e.line) + " länger als fünf Zeichen",
                    std::move(message));
            }
        }
    }

    void CheckSurplus()
    {
        if (!CodeTable() || lines_.size() <= static_cast<size_t>(info_.codes))
            return;
        std::vector<size_t> lines;
        for (size_t i = static_cast<size_t>(info_.codes); i < lines_.size(); ++i)
            lines.push_back(i);
        Add(FindingKind::SurplusLines, std::move(lines), "Zeilen ohne Code",
            "hat " + std::to_string(lines_.size()) + " Zeilen; Zeile " + std::to_string(info_.codes + 1)
                + (lines_.size() > static_cast<size_t>(info_.codes) + 1 ? " bis " + std::to_string(lines_.size()) : std::string())
                + " gehört zu keinem Code (" + CodeText(list_, 0) + "\xe2\x80\x93" + CodeText(list_, info_.codes - 1)
                + ") und wird nie gelesen.",
            false);
    }

    void CheckPoliceLength()
    {
        const size_t count = lines_.size();
        if (count >= static_cast<size_t>(info_.codes))
            return;
        if (count == 0) {
            Add(FindingKind::ShortPoliceList, {}, "leer", "ist leer: alle Polizeicodes bekommen einen leeren Namen.", false);
            return;
        }
        Add(FindingKind::ShortPoliceList, {count - 1}, "kürzer als die Ortscodes",
            "hat nur " + std::to_string(count) + " Zeilen: die Codes " + CodeText(list_, count) + " bis 99 bekommen die "
                "letzte Zeile (" + LinePlace(list_, count - 1) + " " + Quoted(ShownLine(lines_.back())) + ").",
            false);
    }

    void CheckRepeatedEntries()
    {
        for (const auto& [block, indexes] : byBlock_) {
            if (indexes.size() < 2)
                continue;
            std::vector<size_t> lines;
            bool bothGroups = false;
            for (const size_t i : indexes) {
                lines.push_back(entries_[i].line);
                bothGroups = bothGroups || entries_[i].section != entries_[indexes.front()].section;
            }
            std::sort(lines.begin(), lines.end());
            const Entry& last = entries_[indexes.back()];
            std::string message = "Block " + ShownLine(block);
            if (bothGroups)
                message += " steht in beiden Gruppen (";
            else
                message += " steht " + CountWord(indexes.size()) + " in der Gruppe " + GroupText(last.section) + " (";
            message += LinePlaces(list_, lines) + "): es gilt die letzte, " + LinePlace(list_, last.line) + " "
                       + Quoted(ShownLine(lines_[last.line])) + ".";
            if (bothGroups)
                message += std::string(" Codes dieses Blocks bekommen darum immer die Fahrzeugnummern ")
                           + (last.section == 1 ? "1\xe2\x80\x93" "4." : "5\xe2\x80\x93" "8.");
            ListFinding& f = Add(FindingKind::RepeatedEntry, lines, "Block " + ShownLine(block) + " mehrfach",
                                 std::move(message), false);
            for (const size_t line : f.lines)
                f.lineNotes.push_back(line == last.line ? "gilt" : "überdeckt von " + LinePlace(list_, last.line));
        }
    }

    void CheckBuiltInBlocks()
    {
        for (const size_t i : builtInLines_) {
            const std::string block = ShownLine(lines_[i].substr(0, 2));
            Add(FindingKind::BuiltInBlock, {i}, "Block " + block + " eingebaut",
                LinePlace(list_, i) + " " + Quoted(ShownLine(lines_[i])) + " gilt f\xc3\xbcr Block " + block
                    + ", den das Programm selbst kennt: die Zeile wird nie gelesen.",
                false);
        }
    }

    void CheckMarkerLookalikes()
    {
        for (size_t i = 0; i < lines_.size(); ++i) {
            const std::string_view line = lines_[i];
            if (line == kSectionMarker)
                return; // the marker itself: whatever follows changes nothing
            const size_t first = line.find_first_not_of(" \t");
            const size_t last = line.find_last_not_of(" \t");
            if (first == std::string_view::npos || line.substr(first, last - first + 1) != kSectionMarker)
                continue;
            Add(FindingKind::MarkerLookalike, {i}, "Abschnittszeile nicht genau [2]",
                LinePlace(list_, i) + " " + Quoted(ShownLine(line)) + " ist nicht genau " + Quoted(kSectionMarker)
                    + " (drei Zeichen, nichts davor oder dahinter): die Einträge danach bleiben in der Gruppe "
                    + GroupText(1) + ".",
                false);
            return;
        }
    }

    void CheckTextAfterEnd()
    {
        const size_t z = bytes_.find('\x1a');
        if (z == std::string_view::npos)
            return;
        const std::string_view after = bytes_.substr(z);
        if (after.find_first_not_of("\x1a\r\n \t") == std::string_view::npos)
            return;
        const size_t read = SplitListText(bytes_).lines.size();
        Add(FindingKind::TextAfterEnd, {}, "Text hinter Strg+Z",
            "endet für das Programm nach " + std::to_string(read) + " Zeilen am Zeichen Strg+Z (26); was danach steht ("
                + std::to_string(after.size() - 1) + " Bytes), wird nie gelesen.",
            false);
    }

    ListKind list_;
    const ListInfo& info_;
    std::string_view bytes_;
    std::vector<std::string_view> lines_;
    std::vector<Entry> entries_;
    std::vector<size_t> builtInLines_; // kfz1.fms lines for built-in blocks
    std::map<std::string, std::vector<size_t>> byBlock_;
    std::vector<ListFinding> findings_;
};

} // namespace

std::string ListFinding::Text() const
{
    return std::string(InfoOf(list).fileName) + ": " + message;
}

std::vector<ListFinding> CheckListBytes(ListKind list, std::string_view bytes)
{
    return Checker(list, bytes).Run();
}

std::vector<ListFinding> CheckLists(const std::string& dataDir)
{
    std::vector<ListFinding> findings;
    for (const ListInfo& info : ReferenceLists()) {
        const ListFileBytes file = ReadListFile(dataDir + info.fileName);
        if (file.special)
            continue;
        ListFinding f;
        f.list = info.kind;
        if (!file.exists) {
            // A folder of the list's name stands for a missing list.
            const std::string what = file.folder ? "ist ein Ordner" : "fehlt";
            f.kind = FindingKind::Missing;
            f.damage = info.required;
            f.summary = what;
            f.message = info.required
                            ? what + ": ohne diese Datei startet das Programm nicht, und fmsconv konvertiert nichts."
                            : what + ": Polizeicodes brechen mit "
                                  + (file.folder ? std::string("einem Fehler") : Quoted("Datei nicht gefunden"))
                                  + " ab, solange individuelle Polizeirufnamen eingestellt sind.";
            findings.push_back(std::move(f));
            continue;
        }
        if (!file.error.empty()) {
            f.kind = FindingKind::Unreadable;
            f.summary = "nicht lesbar";
            f.message = "kann nicht gelesen werden: " + file.error + ".";
            findings.push_back(std::move(f));
            continue;
        }
        for (auto& found : CheckListBytes(info.kind, file.bytes))
            findings.push_back(std::move(found));
    }
    // Damage of every list before the notes.
    std::stable_partition(findings.begin(), findings.end(), [](const ListFinding& f) { return f.damage; });
    return findings;
}

bool IsContentDamage(const ListFinding& finding)
{
    return finding.damage && finding.kind != FindingKind::Missing && finding.kind != FindingKind::Unreadable;
}

std::vector<DamagedList> DamagedLists(const std::vector<ListFinding>& findings)
{
    std::vector<DamagedList> damaged;
    for (const ListInfo& info : ReferenceLists()) {
        DamagedList d{info.kind, {}};
        std::vector<size_t> entryLines;
        for (const ListFinding& f : findings) {
            if (f.list != info.kind || !IsContentDamage(f))
                continue;
            // Unreadable entries are told together: there may be many.
            if (f.kind == FindingKind::EntryWithoutType || f.kind == FindingKind::EntryTooLong)
                entryLines.insert(entryLines.end(), f.lines.begin(), f.lines.end());
            else
                d.summaries.push_back(f.summary);
        }
        if (!entryLines.empty()) {
            std::sort(entryLines.begin(), entryLines.end());
            d.summaries.push_back(std::string(entryLines.size() == 1 ? "unlesbarer Eintrag in " : "unlesbare Einträge in ")
                                  + LinePlaces(info.kind, entryLines));
        }
        if (!d.summaries.empty())
            damaged.push_back(std::move(d));
    }
    return damaged;
}

std::string DamagedListText(const DamagedList& damaged)
{
    return std::string(InfoOf(damaged.list).fileName) + ": " + SummaryText(damaged);
}

std::string SummaryText(const DamagedList& damaged)
{
    std::string text;
    for (const std::string& summary : damaged.summaries)
        text += (text.empty() ? "" : "; ") + summary;
    return text;
}

} // namespace vorlux
