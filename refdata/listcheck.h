// The check of the reference lists: what in a list makes the names wrong
// without a word (damage), and what is worth knowing but changes no name that
// is read (notes).
//
// The check reads a list as the user means it (listtext.h), so it tells
// every line by its own encoding and line end.
//
// Damage: line feeds without a carriage return (the whole file, lines
// appended at its end, or single lines), UTF-8 or UTF-16 text or a
// byte-order mark instead of code page 1252 (a single UTF-8 line in a code
// page 1252 list too), characters code page 1252 lacks, NUL bytes, and
// kfz1.fms lines that the lookup takes as entries but cannot read (no
// two-digit type at characters 4-5, or more than five characters); a missing
// pol.fms (police codes fail).
// Notes: lines no code reaches, a pol.fms shorter than the place codes, a
// kfz1.fms block with more than one entry (the last one is in force), a
// kfz1.fms line for a block the program knows itself (never read), a block
// written in lower case (codes write it in upper case), a line that looks
// like the marker "[2]" but is not, and text behind a Ctrl-Z.
//
// Each finding names what is wrong, the lines concerned and what it does to
// the names, in German (UTF-8).
#pragma once

#include "refdata/listfile.h"

#include <string>
#include <string_view>
#include <vector>

namespace vorlux {

enum class FindingKind {
    // Damage.
    Utf16Text,       // a UTF-16 byte-order mark: the file is UTF-16
    ByteOrderMark,   // a UTF-8 byte-order mark at the start
    Utf8Text,        // lines whose bytes beyond ASCII all form UTF-8 (the whole file, or some)
    NotInCodePage,   // characters code page 1252 lacks
    LineFeedsOnly,   // no CR at all: the whole file is one line
    LineFeedAtEnd,   // lines after the last CR that end in LF alone
    LineFeedInLine,  // CR LF lines, and single lines holding an LF
    NulBytes,        // bytes 0 inside lines
    EntryWithoutType, // kfz1.fms: no two-digit vehicle type at characters 4-5
    EntryTooLong,    // kfz1.fms: an entry longer than five characters
    Missing,         // a list is missing
    Unreadable,      // the list exists but cannot be read
    // Notes.
    SurplusLines,    // lines beyond the codes
    ShortPoliceList, // pol.fms ends before code 99: the later codes take its last line
    RepeatedEntry,   // kfz1.fms: a block with several entries
    BuiltInBlock,    // kfz1.fms: a line for a block the program knows itself, never read
    LowerCaseBlock,  // kfz1.fms: a block in lower case, which codes do not write
    MarkerLookalike, // kfz1.fms: "[2]" with something around it
    TextAfterEnd,    // text behind a Ctrl-Z, never read
};

struct ListFinding {
    ListKind list = ListKind::Places;
    FindingKind kind = FindingKind::LineFeedsOnly;
    bool damage = true; // false: a note
    // The lines concerned, from 0, as the user means the lines (listtext.h);
    // empty when the finding concerns the whole file.
    std::vector<size_t> lines;
    // A few words for the list of damaged lists ("UTF-8 statt Codepage 1252").
    std::string summary;
    // What is wrong, where and what it does to the names (without the file name).
    std::string message;
    // For a note on kfz1.fms entries: per concerned line, what it says about
    // that line ("überdeckt von Zeile 23"); empty otherwise.
    std::vector<std::string> lineNotes;

    // The file name, ": " and the message.
    std::string Text() const;
};

// The findings of one list's bytes, damage first, in the order above.
std::vector<ListFinding> CheckListBytes(ListKind list, std::string_view bytes);

// Characters code page 1252 lacks, with their lines (from 0).
struct CharacterPlace {
    size_t line;
    std::vector<char32_t> characters;
};
// The finding for them: in a list on disk (read as UTF-8 or UTF-16), or in a
// list edited in the window (`edited`: a save writes "?" for them).
ListFinding OutsideCodePageFinding(ListKind list, const std::vector<CharacterPlace>& places, bool edited);

// The finding of a list that is not in the data folder.
ListFinding MissingListFinding(ListKind list, bool folder = false);

// The findings of every list in `dataDir`.
std::vector<ListFinding> CheckLists(const std::string& dataDir);

// True for damage of a list's content: the findings a conversion should be
// warned about. A missing required or unreadable list is left out: the start
// check and the conversion itself report those. A missing pol.fms is in:
// the start check does not need it, and police codes then fail.
bool IsContentDamage(const ListFinding& finding);

// The lists whose content is damaged, each with the summaries of its damage,
// in the order of ReferenceLists().
struct DamagedList {
    ListKind list;
    std::vector<std::string> summaries;
};
std::vector<DamagedList> DamagedLists(const std::vector<ListFinding>& findings);

// "orte.fms: Zeilenenden nur LF statt CR LF; UTF-8 statt Codepage 1252".
std::string DamagedListText(const DamagedList& damaged);

// Its summaries alone: "Zeilenenden nur LF statt CR LF; UTF-8 statt Codepage 1252".
std::string SummaryText(const DamagedList& damaged);

} // namespace vorlux
