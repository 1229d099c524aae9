// The reference lists of a data folder as they are edited: in the lists
// window, and by the CSV import of fmsconv.
//
// Each list holds its lines as the user means them (UTF-8; see listtext.h),
// whatever encoding and line ends the file had, so that any list can be shown
// and edited. The set keeps what it read from disk, tells whether the file
// changed on disk since, gives the findings of each list as edited, converts
// codes from the lists as edited (Source), and saves a list in code page 1252
// with CR LF: a character the code page lacks becomes "?", so the window asks
// first while one is left (OutsideCodePage).
//
// Every edit is one step of undo and redo. Edits take texts that passed the
// name rule (namerule.h); the set itself refuses only what would break a
// list's layout.
#pragma once

#include "refdata/listcheck.h"
#include "refdata/listfile.h"
#include "refdata/listsource.h"
#include "refdata/listtext.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vorlux {

class ListSet {
public:
    explicit ListSet(std::string dataDir);

    const std::string& DataDir() const { return dataDir_; }
    std::string PathOf(ListKind kind) const { return dataDir_ + InfoOf(kind).fileName; }

    // Reads every list afresh: the edits and the undo history are gone.
    void Load();
    // Reads one list afresh (after a repair on disk): its edits and the undo history are gone.
    void Reload(ListKind kind);

    // A readable file, or a list created here and not saved yet.
    bool Present(ListKind kind) const;
    // No file at all (a folder of its name counts as none): it may be created.
    bool Missing(ListKind kind) const;
    // Why a list that exists is not shown (German): a file that cannot be read,
    // or something that is no file; empty otherwise.
    std::string Problem(ListKind kind) const;
    bool Created(ListKind kind) const { return At(kind).created; }

    // The lines as the user means them (UTF-8). Code tables may be shorter
    // than their codes, and may have lines beyond them (never read).
    const std::vector<std::string>& Lines(ListKind kind) const { return At(kind).lines; }
    // The text of code (line) `line`, empty beyond the list's end.
    std::string Text(ListKind kind, size_t line) const;
    // The list as read from disk (or as saved last).
    const MeantText& AsRead(ListKind kind) const { return At(kind).read; }
    const ListFileBytes& Disk(ListKind kind) const { return At(kind).disk; }

    // Changed here since it was read or saved (an edit undone counts no more).
    bool Edited(ListKind kind) const;
    bool AnyEdited() const;
    std::vector<ListKind> EditedLists() const;
    // The file differs from what the set read or saved last (written by
    // another program, or created or removed meanwhile).
    bool DiskChanged(ListKind kind) const;

    // The list is unchanged here, but its file has damage of encoding or
    // line ends that a save mends (it writes the lines as meant).
    bool SaveMends(ListKind kind) const;

    // The bytes a save writes: code page 1252, CR LF, the text behind a Ctrl-Z
    // as it stood.
    std::string SavedBytes(ListKind kind) const;
    // The lines (from 0) that hold characters code page 1252 lacks.
    struct Unconvertible {
        size_t line;
        std::vector<char32_t> characters;
    };
    std::vector<Unconvertible> OutsideCodePage(ListKind kind) const;

    // The findings: of the file as read while the list is unchanged, of what a
    // save would write once it is edited; characters the code page lacks are
    // damage either way.
    const std::vector<ListFinding>& Findings(ListKind kind) const { return At(kind).findings; }

    // The lists as edited for the conversion; missing lists fail as on disk.
    MemoryListSource Source() const;

    // Edits. Each is one step of undo; false when nothing changed.
    struct LineEdit {
        ListKind kind;
        size_t line;
        std::string text; // UTF-8
    };
    // Code tables: a line beyond a table's end makes the table reach it: the
    // lines in between are empty, in pol.fms the copies of its last line
    // (which those codes read so far). kfz1.fms: the line must exist.
    bool SetLines(const std::vector<LineEdit>& edits, const std::string& what);
    bool SetLine(ListKind kind, size_t line, std::string text, const std::string& what);

    // kfz1.fms. `block` two hexadecimal digits, `type` two decimal digits.
    // Changes the block and type of an entry line, keeping its separator.
    bool SetEntry(size_t line, const std::string& block, const std::string& type);
    // Adds an entry to the group (1 or 2): below `near` when that is an entry
    // of the group, else after the group's last entry (group 1: before the
    // line "[2]", or at the end; group 2: after "[2]", which is added at the
    // end when missing). Returns its line.
    size_t AddEntry(const std::string& block, const std::string& type, int group, std::optional<size_t> near = {});
    // Moves an entry into the other group, after that group's last entry.
    // Returns its new line.
    size_t MoveEntry(size_t line);
    // Removes a line of kfz1.fms.
    bool RemoveLine(size_t line);

    // All lines of a list at once (the CSV import of kfz1.fms).
    bool ReplaceLines(ListKind kind, std::vector<std::string> lines, const std::string& what);

    // A missing list made here: a code table with an empty line per code.
    void Create(ListKind kind);

    bool CanUndo() const { return done_ > 0; }
    bool CanRedo() const { return done_ < steps_.size(); }
    // What the next undo or redo does ("Eingabe in orte.fms").
    std::string UndoText() const;
    std::string RedoText() const;
    // The lists the step changed.
    std::vector<ListKind> Undo();
    std::vector<ListKind> Redo();

    // Writes the list (SavedBytes) through WriteListFile; afterwards it is
    // the list as read. Throws Error and leaves the list edited when the write
    // fails. Returns where the old file was kept.
    WrittenList Save(ListKind kind);

    // Told after every change of the lists (edit, undo, redo, load, save).
    void SetListener(std::function<void(const std::vector<ListKind>&)> listener) { listener_ = std::move(listener); }

private:
    struct List {
        ListKind kind = ListKind::Places;
        ListFileBytes disk;
        MeantText read;
        std::vector<std::string> readLines; // read.lines' texts
        std::vector<std::string> lines;
        bool created = false;
        std::vector<ListFinding> findings;
    };
    struct Snapshot {
        ListKind kind;
        std::vector<std::string> lines;
        bool created;
    };
    struct Step {
        std::string what;
        std::vector<Snapshot> before;
        std::vector<Snapshot> after;
    };

    List& At(ListKind kind) { return lists_[static_cast<size_t>(kind)]; }
    const List& At(ListKind kind) const { return lists_[static_cast<size_t>(kind)]; }
    void Read(List& list);
    void UpdateFindings(List& list);
    Snapshot Take(ListKind kind) const;
    void Restore(const Snapshot& snapshot);
    // Runs `change` on the lists `kinds` as one step named `what`; false
    // (and no step) when they are unchanged afterwards.
    bool Change(const std::vector<ListKind>& kinds, const std::string& what, const std::function<void()>& change);
    void Tell(const std::vector<ListKind>& kinds);

    std::string dataDir_;
    std::array<List, kListKinds> lists_;
    std::vector<Step> steps_;
    size_t done_ = 0; // steps_[0, done_) are done; the rest can be redone
    std::function<void(const std::vector<ListKind>&)> listener_;
};

} // namespace vorlux
