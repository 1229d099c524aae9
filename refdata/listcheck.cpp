/*
 * Checks the bytes of one reference list and describes each problem as a finding with a German
 * summary and message. Checker first recovers the text as meant and its code page 1252 bytes. It
 * then runs a fixed sequence of checks, covering encoding, line ends, NUL bytes, vehicle-block
 * entries, surplus or missing lines and text after the end mark. Finally it moves the damage
 * findings ahead of the notes. CheckLists does this for every list in a data folder and adds
 * findings for missing or unreadable files. DamagedLists and SummaryText reduce the findings that
 * damage content to one summary line per list.
 */
#include "refdata/listcheck.h"

#include "common/cp1252.h"
#include "common/error.h"
#include "common/textfile.h"
#include "refdata/listtext.h"
#include "refdata/namerule.h"
#include "refdata/refdata.h"
#include "refdata/vehicleentry.h"

#include <algorithm>
#include <map>

namespace vorlux {

namespace {

// Only the ASCII digits, regardless of locale.
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Puts the same fixed opening and closing mark bytes around the text in every message.
std::string Quoted(std::string_view utf8)
{
    return "\xe2\x80\x9e" + std::string(utf8) + "\xe2\x80\x9c";
}

// Called only for blocks with two or more entries. Two and three are written as words, and any
// other count as digits, so 4 gives "4-mal".
std::string CountWord(size_t n)
{
    switch (n) {
    case 2: return "zweimal";
    case 3: return "dreimal";
    default: return std::to_string(n) + "-mal";
    }
}

// Section 1 names vehicle numbers 1-4, and any other value names 5-8. The literal is split after
// each \x escape so the following digit is not read as part of the hex escape. The same split
// appears wherever an escape is followed by a hex letter, such as "\xc3\xb6" "cke".
const char* GroupText(int section)
{
    return section == 1 ? "der Fahrzeugnummern 1\xe2\x80\x93" "4" : "der Fahrzeugnummern 5\xe2\x80\x93" "8";
}

// Damage is the default. Notes pass false, and Run and CheckLists sort notes behind all damage.
// lineNotes is left empty for the caller to fill.
ListFinding MakeFinding(ListKind list, FindingKind kind, std::vector<size_t> lines, std::string summary,
                        std::string message, bool damage = true)
{
    ListFinding f;
    f.list = list;
    f.kind = kind;
    f.damage = damage;
    f.lines = std::move(lines);
    f.summary = std::move(summary);
    f.message = std::move(message);
    return f;
}

// "in Zeile 6 (Code 05)" or "in 3 Zeilen" for a summary.
std::string InLines(ListKind list, const std::vector<size_t>& lines)
{
    // A single line is named by its place. Any other count is given only as a number, for example
    // "in 3 Zeilen".
    return lines.size() == 1 ? "in " + LinePlace(list, lines.front()) : "in " + std::to_string(lines.size()) + " Zeilen";
}

// Holds a view of the caller's bytes, so they must outlive Run. Run moves the findings out and can
// therefore be used only once per Checker; CheckListBytes builds a temporary for each call.
class Checker {
public:
    Checker(ListKind list, std::string_view bytes) : list_(list), info_(InfoOf(list)), bytes_(bytes) {}

    std::vector<ListFinding> Run()
    {
        meant_ = ReadMeantText(bytes_);
        // The content as the repair or a save will write it: code page 1252.
        for (const MeantLine& line : meant_.lines)
            lines_.push_back(LineBytes(line.text));

        // The checks run in this order so that, inside the damage group and the note group,
        // encoding findings come before line-end findings, and those before entry findings.
        if (meant_.utf16 || meant_.brokenUtf16)
            AddUtf16();
        if (meant_.byteOrderMark)
            CheckByteOrderMark();
        if (meant_.AnyUtf8())
            CheckUtf8();
        CheckOutsideCodePage();
        // A UTF-16 file is already reported as unreadable as a whole, so its line ends get no
        // finding of their own.
        if (meant_.lineFeedsOnly && !meant_.utf16)
            AddLineFeedsOnly();
        CheckLineFeedsAtEnd();
        CheckLineFeedsInLines();
        CheckNulBytes();
        // CheckEntries must run before the later vehicle-block checks: its CollectEntries fills
        // entries_, byBlock_ and builtIn_, which those checks read.
        if (list_ == ListKind::VehicleBlocks)
            CheckEntries();

        CheckSurplus();
        if (list_ == ListKind::Police)
            CheckPoliceLength();
        if (list_ == ListKind::VehicleBlocks) {
            CheckRepeatedEntries();
            CheckBuiltInBlocks();
            CheckLowerCaseBlocks();
            CheckMarkerLookalikes();
        }
        CheckTextAfterEnd();
        // Stable, so the order within the damage group and within the note group stays the order
        // in which the checks added them.
        std::stable_partition(findings_.begin(), findings_.end(), [](const ListFinding& f) { return f.damage; });
        return std::move(findings_);
    }

private:
    // Returns a reference so the caller can add line notes. The reference stays valid only until
    // the next Add, which may reallocate findings_.
    ListFinding& Add(FindingKind kind, std::vector<size_t> lines, std::string summary, std::string message,
                     bool damage = true)
    {
        findings_.push_back(MakeFinding(list_, kind, std::move(lines), std::move(summary), std::move(message), damage));
        return findings_.back();
    }

    // In a code table, line i is the name of code i. The other lists are searched by their
    // entries' content instead.
    bool CodeTable() const { return info_.codes > 0; }

    // Both forms report the whole file, with no line list and the same kind and summary. Only the
    // message differs between a truncated or incomplete file and a complete one.
    void AddUtf16()
    {
        if (meant_.brokenUtf16) {
            Add(FindingKind::Utf16Text, {}, "UTF-16 statt Codepage 1252",
                "beginnt wie eine Datei in UTF-16 (Unicode), ist aber abgeschnitten oder enth\xc3\xa4lt "
                "unvollst\xc3\xa4ndige Zeichen: kein Name wird richtig gelesen.");
            return;
        }
        Add(FindingKind::Utf16Text, {}, "UTF-16 statt Codepage 1252",
            "ist in UTF-16 (Unicode) gespeichert statt in Codepage 1252: zwischen den Buchstaben stehen "
            "NUL-Bytes, kein Name wird richtig gelesen.");
    }

    // In a code table the mark ends up at the start of code 0's name. In the other lists it spoils
    // the first line, which is then not found if it is an entry.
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
        // Called only when AnyUtf8 holds, and the example is taken from the first flagged line, so
        // at least one line must be flagged.
        std::vector<size_t> lines;
        for (size_t i = 0; i < meant_.lines.size(); ++i)
            if (meant_.lines[i].utf8)
                lines.push_back(i);
        // How the program reads the first of them, and what it means.
        const std::string& meant = meant_.lines[lines.front()].text;
        const std::string example = "in " + LinePlace(list_, lines.front()) + " " + Quoted(ShownLine(meant)) + " statt "
                                    + Quoted(ShownText(meant));
        // A file that is UTF-8 throughout gets the whole-file summary. A file that mixes encodings
        // gets a summary naming the affected lines.
        if (!meant_.MixedEncoding()) {
            Add(FindingKind::Utf8Text, lines, "UTF-8 statt Codepage 1252",
                "ist in UTF-8 gespeichert statt in Codepage 1252: Umlaute, \xc3\x9f und andere Sonderzeichen werden "
                "verf\xc3\xa4lscht gelesen, z. B. " + example + ". Betroffen: " + LinePlaces(list_, lines) + ".");
            return;
        }
        Add(FindingKind::Utf8Text, lines, "UTF-8 " + InLines(list_, lines),
            "ist in Codepage 1252 gespeichert, aber " + LinePlaces(list_, lines) + (lines.size() == 1 ? " ist" : " sind")
                + " in UTF-8 geschrieben (gemischte Kodierung): das Programm liest sie verf\xc3\xa4lscht, z. B. "
                + example + ".");
    }

    void CheckOutsideCodePage()
    {
        std::vector<CharacterPlace> places;
        for (size_t i = 0; i < meant_.lines.size(); ++i) {
            // Collects, per meant line, the characters that have no code page 1252 form. Passing
            // false selects the message for the file as read rather than as edited.
            std::vector<char32_t> characters = CharactersOutsideCodePage(meant_.lines[i].text);
            if (!characters.empty())
                places.push_back({i, std::move(characters)});
        }
        if (!places.empty())
            findings_.push_back(OutsideCodePageFinding(list_, places, false));
    }

    void AddLineFeedsOnly()
    {
        std::string effect;
        // With one line read, a police list gives that line to every code, the same way a short
        // police list gives its last line to the codes past it. Other code tables give the whole
        // content to code 0 and empty names to every other code.
        switch (list_) {
        case ListKind::Police:
            effect = "Jeder Polizeicode bekommt den ganzen Dateiinhalt als Namen.";
            break;
        case ListKind::VehicleBlocks:
            effect = "Die Eintr\xc3\xa4ge werden nicht gefunden: ihre Bl\xc3\xb6" "cke bekommen keinen Fahrzeugtyp.";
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

    // Lines appended after the last CR LF by an editor that ends them with LF.
    void CheckLineFeedsAtEnd()
    {
        std::vector<size_t> lines;
        for (size_t i = 0; i < meant_.lines.size(); ++i)
            if (meant_.lines[i].lineFeedEnd)
                lines.push_back(i);
        if (lines.empty())
            return;
        const size_t first = lines.front();
        std::string effect;
        // For example, with 100 codes and the first LF-only line at code 97, the message adds that
        // the codes after it get no name. When the first such line is the last code, only the
        // first sentence is used.
        if (CodeTable())
            effect = "Code " + CodeText(list_, first) + " bekommt sie alle als einen einzigen Namen"
                     + (first + 1 < static_cast<size_t>(info_.codes) ? ", die Codes danach bekommen keinen." : ".");
        else
            effect = "Ihre Eintr\xc3\xa4ge werden nicht gefunden.";
        Add(FindingKind::LineFeedAtEnd, lines, "Zeilenende nur LF ab " + LinePlace(list_, first),
            "hat am Ende Zeilen, die nur mit LF (Zeilenvorschub) enden, wie ein Editor sie anh\xc3\xa4ngt, der "
            "LF schreibt (" + LinePlaces(list_, lines) + "): das Programm liest sie mit " + LinePlace(list_, first)
                + " als eine Zeile. " + effect);
    }

    // The lines that hold the byte `c`.
    std::vector<size_t> LinesHolding(char c) const
    {
        // Searches the code page 1252 bytes of each line, not the meant text.
        std::vector<size_t> lines;
        for (size_t i = 0; i < lines_.size(); ++i)
            if (lines_[i].find(c) != std::string::npos)
                lines.push_back(i);
        return lines;
    }

    void CheckLineFeedsInLines()
    {
        // Lines are split only at CR LF, so a lone LF stays inside a line.
        const std::vector<size_t> lines = LinesHolding('\n');
        if (lines.empty())
            return;
        std::string effect;
        if (CodeTable())
            effect = " Ein Editor zeigt dort zwei Zeilen; jede sp\xc3\xa4tere Zeile steht im Editor darum tiefer, als ihr "
                     "Code sie liest.";
        else
            effect = " Ein Eintrag hinter dem Zeilenvorschub wird nicht gefunden.";
        Add(FindingKind::LineFeedInLine, lines, "Zeilenvorschub ohne CR " + InLines(list_, lines),
            "enth\xc3\xa4lt in " + LinePlaces(list_, lines)
                + " einen Zeilenvorschub (LF) ohne Wagenr\xc3\xbc" "cklauf (CR): f\xc3\xbcr das Programm geh\xc3\xb6rt der Text dahinter "
                  "noch zur selben Zeile." + effect);
    }

    void CheckNulBytes()
    {
        const std::vector<size_t> lines = LinesHolding('\0');
        if (lines.empty())
            return;
        std::string message = "enth\xc3\xa4lt NUL-Bytes (Zeichen 0) in " + LinePlaces(list_, lines)
                              + ": sie gehen als unsichtbare Zeichen mit dem Namen in die Codedatei.";
        const std::string_view read = SplitAtEnd(bytes_).read;
        // A hint is given when NUL bytes make up at least a third of the bytes before the end
        // mark. For example, 10 NULs in 30 bytes: 10*3 >= 30, so the hint is added.
        if (static_cast<size_t>(std::count(read.begin(), read.end(), '\0')) * 3 >= read.size())
            message += " (Vielleicht ist die Datei in UTF-16 ohne Byte-Order-Mark gespeichert.)";
        Add(FindingKind::NulBytes, lines, "NUL-Bytes " + InLines(list_, lines), std::move(message));
    }

    // The entries of kfz1.fms that the lookup reads (not those for a block
    // the program knows itself), and the last entry of each block text.
    void CollectEntries()
    {
        // Entries for built-in blocks are only noted by line. The others are appended in file
        // order, so the last index in byBlock_ for a block is the entry in force.
        for (VehicleEntry& e : VehicleEntries(lines_)) {
            if (e.builtIn) {
                builtIn_.push_back(e.line);
                continue;
            }
            byBlock_[e.block].push_back(entries_.size());
            entries_.push_back(std::move(e));
        }
    }

    // The entry in force for the block of entry `e` (the last one).
    const VehicleEntry& InForce(const VehicleEntry& e) const { return entries_[byBlock_.at(e.block).back()]; }

    // What an entry that the lookup returns (the line followed by "-" and its
    // group) does to the code's numbers, as the conversion reads it.
    std::string EntryEffect(const VehicleEntry& e) const
    {
        // Three outcomes. The entry is covered by a later one for its block. Re-reading it as the
        // conversion does (the line, "-", the group) yields another section, or ReadKfzEntry
        // throws. Otherwise it reads right only by chance.
        const std::string& line = lines_[e.line];
        const VehicleEntry& inForce = InForce(e);
        if (inForce.line != e.line)
            return "Die Zeile wird derzeit von " + LinePlace(list_, inForce.line) + " \xc3\xbc" "berdeckt.";
        try {
            if (ReadKfzEntry(line + "-" + std::to_string(e.group)).section != e.group)
                return "Codes mit Block " + ShownLine(e.block) + " bekommen falsche Fahrzeugnummern.";
        } catch (const Error& err) {
            return "Codes mit Block " + ShownLine(e.block) + " brechen mit der Meldung " + Quoted(err.what()) + " ab.";
        }
        return "Das Programm liest sie nur zuf\xc3\xa4llig richtig.";
    }

    void CheckEntries()
    {
        CollectEntries();
        for (const VehicleEntry& e : entries_) {
            const std::string& line = lines_[e.line];
            const std::string shown = LinePlace(list_, e.line) + " " + Quoted(ShownLine(line));
            // A well-formed entry has two block characters, a separator and a two-digit type at
            // indexes 3-4, for example "4A-12". "4A-1" has no type. "4A-12 " is too long, and
            // because only spaces follow index 5 the message mentions the trailing spaces.
            if (line.size() < 5 || !IsDigit(line[3]) || !IsDigit(line[4])) {
                std::string message = shown + " gilt als Eintrag f\xc3\xbcr Block " + ShownLine(e.block)
                                      + " (die ersten beiden Zeichen sind Hexadezimalziffern), hat an Stelle 4\xe2\x80\x93"
                                        "5 aber keinen zweistelligen Fahrzeugtyp. " + EntryEffect(e);
                // The hint about starting headings with ";" is added only when the line holds more
                // than the five entry characters.
                if (line.size() > 5)
                    message += " \xc3\x9c" "berschriften und Kommentare beginnen am besten mit " + Quoted(";") + ".";
                Add(FindingKind::EntryWithoutType, {e.line}, LinePlace(list_, e.line) + " ohne zweistelligen Fahrzeugtyp",
                    std::move(message));
            } else if (line.size() > 5) {
                std::string message = shown + " ist ein Eintrag f\xc3\xbcr Block " + ShownLine(e.block) + ", aber l\xc3\xa4nger als f\xc3\xbcnf "
                                      "Zeichen (Block, Trennzeichen, zweistelliger Typ)";
                if (line.find_first_not_of(' ', 5) == std::string::npos)
                    message += ": am Ende stehen Leerzeichen";
                message += ". Das Programm liest die Gruppe aus dem 7. Zeichen. " + EntryEffect(e);
                Add(FindingKind::EntryTooLong, {e.line}, "Eintrag in " + LinePlace(list_, e.line) + " l\xc3\xa4nger als f\xc3\xbcnf Zeichen",
                    std::move(message));
            }
        }
    }

    void CheckSurplus()
    {
        const size_t count = meant_.lines.size();
        if (!CodeTable() || count <= static_cast<size_t>(info_.codes))
            return;
        std::vector<size_t> lines;
        for (size_t i = static_cast<size_t>(info_.codes); i < count; ++i)
            lines.push_back(i);
        Add(FindingKind::SurplusLines, std::move(lines), "Zeilen ohne Code",
            "hat " + std::to_string(count) + " Zeilen; Zeile " + std::to_string(info_.codes + 1)
                + (count > static_cast<size_t>(info_.codes) + 1 ? " bis " + std::to_string(count) : std::string())
                + " geh\xc3\xb6rt zu keinem Code (" + CodeText(list_, 0) + "\xe2\x80\x93" + CodeText(list_, info_.codes - 1)
                + ") und wird nie gelesen.",
            false);
    }

    void CheckPoliceLength()
    {
        const size_t count = meant_.lines.size();
        if (count >= static_cast<size_t>(info_.codes))
            return;
        if (count == 0) {
            Add(FindingKind::ShortPoliceList, {}, "leer", "ist leer: alle Polizeicodes bekommen einen leeren Namen.", false);
            return;
        }
        Add(FindingKind::ShortPoliceList, {count - 1}, "k\xc3\xbcrzer als die Ortscodes",
            "hat nur " + std::to_string(count) + " Zeilen: die Codes " + CodeText(list_, count) + " bis 99 bekommen die "
                "letzte Zeile (" + LinePlace(list_, count - 1) + " " + Quoted(ShownText(meant_.lines.back().text)) + ").",
            false);
    }

    void CheckRepeatedEntries()
    {
        // Only blocks with at least two entries are reported. bothGroups is true when any entry's
        // group differs from the first entry's group. The last index is the entry in force, and
        // when both groups occur its group decides the vehicle numbers.
        for (const auto& [block, indexes] : byBlock_) {
            if (indexes.size() < 2)
                continue;
            std::vector<size_t> lines;
            bool bothGroups = false;
            for (const size_t i : indexes) {
                lines.push_back(entries_[i].line);
                bothGroups = bothGroups || entries_[i].group != entries_[indexes.front()].group;
            }
            // Sorted for the message. f.lines keeps this order, and lineNotes is filled in the
            // same order, one note per line.
            std::sort(lines.begin(), lines.end());
            const VehicleEntry& last = entries_[indexes.back()];
            std::string message = "Block " + ShownLine(block);
            if (bothGroups)
                message += " steht in beiden Gruppen (";
            else
                message += " steht " + CountWord(indexes.size()) + " in der Gruppe " + GroupText(last.group) + " (";
            message += LinePlaces(list_, lines) + "): es gilt die letzte, " + LinePlace(list_, last.line) + " "
                       + Quoted(ShownLine(lines_[last.line])) + ".";
            if (bothGroups)
                message += std::string(" Codes dieses Blocks bekommen darum immer die Fahrzeugnummern ")
                           + (last.group == 1 ? "1\xe2\x80\x93" "4." : "5\xe2\x80\x93" "8.");
            ListFinding& f = Add(FindingKind::RepeatedEntry, lines, "Block " + ShownLine(block) + " mehrfach",
                                 std::move(message), false);
            for (const size_t line : f.lines)
                f.lineNotes.push_back(line == last.line ? "gilt" : "\xc3\xbc" "berdeckt von " + LinePlace(list_, last.line));
        }
    }

    void CheckBuiltInBlocks()
    {
        for (const size_t i : builtIn_) {
            // The block is shown as the line's first two bytes.
            const std::string block = ShownLine(std::string_view(lines_[i]).substr(0, 2));
            Add(FindingKind::BuiltInBlock, {i}, "Block " + block + " eingebaut",
                LinePlace(list_, i) + " " + Quoted(ShownLine(lines_[i])) + " gilt f\xc3\xbcr Block " + block
                    + ", den das Programm selbst kennt: die Zeile wird nie gelesen.",
                false);
        }
    }

    void CheckLowerCaseBlocks()
    {
        for (const VehicleEntry& e : entries_) {
            if (!e.LowerCase())
                continue;
            std::string upper = e.block;
            // Only a-f are raised, because a block consists of hex digits: "4a" becomes "4A".
            for (char& c : upper)
                c = static_cast<char>(c >= 'a' && c <= 'f' ? c - 'a' + 'A' : c);
            Add(FindingKind::LowerCaseBlock, {e.line}, "Block " + e.block + " klein geschrieben",
                LinePlace(list_, e.line) + " " + Quoted(ShownLine(lines_[e.line])) + ": der Block " + e.block
                    + " ist klein geschrieben und passt nur auf Codes, die ihn ebenso schreiben (\xe2\x80\xa6-" + e.block
                    + "). Decoder und Codedateien schreiben Gro\xc3\x9f" "buchstaben (\xe2\x80\xa6-" + upper
                    + "); solche Codes bekommen aus dieser Zeile keinen Fahrzeugtyp.",
                false);
        }
    }

    void CheckMarkerLookalikes()
    {
        // Only the first line that equals the marker after trimming spaces and tabs is reported.
        // Scanning stops at that finding or at the exact marker, so lines after the real marker
        // are never checked.
        for (size_t i = 0; i < lines_.size(); ++i) {
            const std::string_view line = lines_[i];
            if (line == kSectionMarker)
                return; // the marker itself: whatever follows changes nothing
            const size_t first = line.find_first_not_of(" \t");
            const size_t last = line.find_last_not_of(" \t");
            // A blank line has no non-blank character and is skipped. That check must come first,
            // because first would be npos in the substr.
            if (first == std::string_view::npos || line.substr(first, last - first + 1) != kSectionMarker)
                continue;
            Add(FindingKind::MarkerLookalike, {i}, "Abschnittszeile nicht genau [2]",
                LinePlace(list_, i) + " " + Quoted(ShownLine(line)) + " ist nicht genau " + Quoted(kSectionMarker)
                    + " (drei Zeichen, nichts davor oder dahinter): die Eintr\xc3\xa4ge danach bleiben in der Gruppe "
                    + GroupText(1) + ".",
                false);
            return;
        }
    }

    void CheckTextAfterEnd()
    {
        const std::string_view after = SplitAtEnd(bytes_).rest;
        // A rest holding only Ctrl+Z, CR, LF, spaces and tabs is ignored.
        if (after.find_first_not_of("\x1a\r\n \t") == std::string_view::npos)
            return;
        // The message gives the number of lines read before the end mark and one byte less than
        // the rest's size.
        const size_t read = SplitListText(bytes_).lines.size();
        Add(FindingKind::TextAfterEnd, {}, "Text hinter Strg+Z",
            "endet f\xc3\xbcr das Programm nach " + std::to_string(read) + " Zeilen am Zeichen Strg+Z (26); was danach steht ("
                + std::to_string(after.size() - 1) + " Bytes), wird nie gelesen.",
            false);
    }

    ListKind list_;
    // A reference to what InfoOf returns, kept for the Checker's whole life.
    const ListInfo& info_;
    std::string_view bytes_;
    MeantText meant_;
    std::vector<std::string> lines_; // the meant lines in code page 1252
    std::vector<VehicleEntry> entries_;
    std::vector<size_t> builtIn_; // kfz1.fms lines for built-in blocks
    // Block text mapped to indexes into entries_ in file order. The ordered map makes the
    // repeated-block findings come out in block order.
    std::map<std::string, std::vector<size_t>> byBlock_;
    std::vector<ListFinding> findings_;
};

} // namespace

// Every affected line goes into lines, but only the first five are named with their characters,
// and the rest are counted: 7 places give five named and " und 2 weitere Zeilen". `edited` selects
// the message about saving rather than the one about reading.
ListFinding OutsideCodePageFinding(ListKind list, const std::vector<CharacterPlace>& places, bool edited)
{
    std::vector<size_t> lines;
    std::string named;
    constexpr size_t kNamed = 5;
    for (size_t i = 0; i < places.size(); ++i) {
        lines.push_back(places[i].line);
        if (i < kNamed)
            named += (i > 0 ? "; " : "") + LinePlace(list, places[i].line) + " " + CharactersText(places[i].characters);
    }
    if (places.size() > kNamed)
        named += " und " + std::to_string(places.size() - kNamed) + " weitere Zeilen";
    std::string message = "enth\xc3\xa4lt Zeichen, die es in Codepage 1252 nicht gibt: " + named + ". ";
    if (edited)
        message += "Beim Speichern w\xc3\xbcrde aus jedem ein \xe2\x80\x9e?\xe2\x80\x9c; bitte ersetzen.";
    else
        message += "Das Programm liest sie verf\xc3\xa4lscht; die Reparatur kann die Liste erst umwandeln, wenn sie "
                   "ersetzt sind.";
    return MakeFinding(list, FindingKind::NotInCodePage, std::move(lines), "Zeichen au\xc3\x9f" "erhalb von Codepage 1252 "
                       + InLines(list, lines), std::move(message));
}

ListFinding MissingListFinding(ListKind list, bool folder)
{
    // A folder of the list's name stands for a missing list.
    const std::string what = folder ? "ist ein Ordner" : "fehlt";
    const ListInfo& info = InfoOf(list);
    if (info.Required())
        return MakeFinding(list, FindingKind::Missing, {}, what,
                           what + ": ohne diese Datei startet das Programm nicht, und fmsconv konvertiert nichts.");
    return MakeFinding(list, FindingKind::Missing, {}, what,
                       what + ": Polizeicodes brechen mit "
                           + (folder ? std::string("einem Fehler") : Quoted("Datei nicht gefunden"))
                           + " ab, solange individuelle Polizeirufnamen eingestellt sind (die Vorgabe).");
}

std::string ListFinding::Text() const
{
    return std::string(InfoOf(list).fileName) + ": " + message;
}

std::vector<ListFinding> CheckListBytes(ListKind list, std::string_view bytes)
{
    // The temporary Checker runs at once, while `bytes` is still alive.
    return Checker(list, bytes).Run();
}

// dataDir is joined directly to each file name, so it must already end with a separator. Files
// marked special are skipped without any finding.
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
            findings.push_back(MissingListFinding(info.kind, file.folder));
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
    // A missing list counts as content damage only when it is not required. Unreadable files never
    // count, and everything else follows the damage flag.
    if (finding.kind == FindingKind::Missing)
        return !InfoOf(finding.list).Required();
    return finding.damage && finding.kind != FindingKind::Unreadable;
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
    // Summaries are joined with "; " and no separator comes before the first.
    std::string text;
    for (const std::string& summary : damaged.summaries)
        text += (text.empty() ? "" : "; ") + summary;
    return text;
}

} // namespace vorlux
