/*
 * Holds every reference list of a data folder in memory for editing, with undo and redo. Each List
 * keeps the bytes read from disk, their meant text, the lines as read and the lines as edited.
 * Edited compares the last two, and findings come from the disk bytes or from SavedBytes depending
 * on that. Every edit runs through Change, which snapshots the named lists before and after a
 * callback, records a Step and drops the steps that could be redone. Load and Reload reread files
 * and clear the history, while Save rereads the written file but keeps the history. The listener
 * is told after each of these.
 */
#include "refdata/listset.h"

#include "common/error.h"
#include "refdata/namerule.h"
#include "refdata/vehicleentry.h"

#include <algorithm>

namespace vorlux {

// Sets each slot's kind so that At(kind).kind is correct. Nothing is read before Load.
ListSet::ListSet(std::string dataDir) : dataDir_(std::move(dataDir))
{
    for (const ListInfo& info : ReferenceLists())
        At(info.kind).kind = info.kind;
}

// The order matters: UpdateFindings calls Missing, Present and Edited, which read the fields set
// just before it.
void ListSet::Read(List& list)
{
    list.disk = ReadListFile(PathOf(list.kind));
    list.read = ReadMeantText(list.disk.bytes);
    list.readLines.clear();
    for (const MeantLine& line : list.read.lines)
        list.readLines.push_back(line.text);
    // Starting `lines` equal to `readLines` makes Edited false right after a read.
    list.lines = list.readLines;
    list.created = false;
    UpdateFindings(list);
}

void ListSet::Load()
{
    std::vector<ListKind> all;
    for (List& list : lists_) {
        Read(list);
        all.push_back(list.kind);
    }
    // The history is cleared because its snapshots hold lines from before this read.
    steps_.clear();
    done_ = 0;
    Tell(all);
}

void ListSet::Reload(ListKind kind)
{
    Read(At(kind));
    steps_.clear();
    done_ = 0;
    Tell({kind});
}

bool ListSet::Present(ListKind kind) const
{
    const List& list = At(kind);
    // A list created here counts as present even though no file exists yet.
    return list.created || (list.disk.exists && list.disk.error.empty());
}

bool ListSet::Missing(ListKind kind) const
{
    const List& list = At(kind);
    // Something that is not a regular file is not missing, so Create leaves it alone. An
    // unreadable file exists, so it is not missing either.
    return !list.created && !list.disk.exists && !list.disk.special;
}

std::string ListSet::Problem(ListKind kind) const
{
    const List& list = At(kind);
    const std::string name = InfoOf(kind).fileName;
    if (list.created)
        return {};
    if (list.disk.special)
        return name + " ist keine gew\xc3\xb6hnliche Datei und wird hier nicht bearbeitet.";
    if (!list.disk.error.empty())
        return name + " kann nicht gelesen werden: " + list.disk.error + ".";
    return {};
}

std::string ListSet::Text(ListKind kind, size_t line) const
{
    const std::vector<std::string>& lines = Lines(kind);
    return line < lines.size() ? lines[line] : std::string();
}

bool ListSet::Edited(ListKind kind) const
{
    const List& list = At(kind);
    // The comparison is by value, so undoing back to the lines as read makes the list unedited
    // again.
    return list.created || list.lines != list.readLines;
}

bool ListSet::AnyEdited() const
{
    return !EditedLists().empty();
}

std::vector<ListKind> ListSet::EditedLists() const
{
    std::vector<ListKind> edited;
    for (const ListInfo& info : ReferenceLists())
        if (Edited(info.kind))
            edited.push_back(info.kind);
    return edited;
}

// Rereads the file on every call and compares all four fields with what Read stored.
bool ListSet::DiskChanged(ListKind kind) const
{
    const List& list = At(kind);
    const ListFileBytes now = ReadListFile(PathOf(kind));
    return now.exists != list.disk.exists || now.special != list.disk.special || now.bytes != list.disk.bytes
           || now.error != list.disk.error;
}

// Applies only to a present, unedited list. Returns true if any finding is one of the five
// encoding or line-end kinds.
bool ListSet::SaveMends(ListKind kind) const
{
    if (!Present(kind) || Edited(kind))
        return false;
    return std::any_of(Findings(kind).begin(), Findings(kind).end(), [](const ListFinding& f) {
        switch (f.kind) {
        case FindingKind::Utf16Text:
        case FindingKind::ByteOrderMark:
        case FindingKind::Utf8Text:
        case FindingKind::LineFeedsOnly:
        case FindingKind::LineFeedAtEnd:
            return true;
        default:
            return false;
        }
    });
}

std::string ListSet::SavedBytes(ListKind kind) const
{
    const List& list = At(kind);
    // Joins the edited lines with the text that followed the lines when the file was read.
    return JoinMeantLines(list.lines, list.read.rest);
}

std::vector<ListSet::Unconvertible> ListSet::OutsideCodePage(ListKind kind) const
{
    std::vector<Unconvertible> found;
    const std::vector<std::string>& lines = Lines(kind);
    for (size_t i = 0; i < lines.size(); ++i) {
        std::vector<char32_t> characters = CharactersOutsideCodePage(lines[i]);
        if (!characters.empty())
            found.push_back({i, std::move(characters)});
    }
    return found;
}

// There are four cases. A missing list gets one finding. A list present neither on disk nor as
// created gets none. An unedited list is checked from its disk bytes, and an edited list from what
// a save would write.
void ListSet::UpdateFindings(List& list)
{
    list.findings.clear();
    if (Missing(list.kind)) {
        list.findings.push_back(MissingListFinding(list.kind));
        return;
    }
    if (!Present(list.kind))
        return;
    if (!Edited(list.kind)) {
        list.findings = CheckListBytes(list.kind, list.disk.bytes);
        return;
    }
    // What a save would write, and the characters it could not.
    list.findings = CheckListBytes(list.kind, SavedBytes(list.kind));
    std::vector<CharacterPlace> missing;
    for (const Unconvertible& u : OutsideCodePage(list.kind))
        missing.push_back({u.line, u.characters});
    if (!missing.empty())
        list.findings.insert(list.findings.begin(), OutsideCodePageFinding(list.kind, missing, true));
}

// Lists that are not Present are never set, so MemoryListSource::Lines throws file-not-found for
// them, as a missing file would.
MemoryListSource ListSet::Source() const
{
    MemoryListSource source(dataDir_);
    for (const List& list : lists_)
        if (Present(list.kind))
            source.SetList(list.kind, SavedBytes(list.kind));
    return source;
}

// A snapshot holds only the lines and the created flag; the disk bytes and the meant text are not
// part of undo.
ListSet::Snapshot ListSet::Take(ListKind kind) const
{
    return {kind, At(kind).lines, At(kind).created};
}

// Findings are recomputed because the lines may differ from the current ones.
void ListSet::Restore(const Snapshot& snapshot)
{
    List& list = At(snapshot.kind);
    list.lines = snapshot.lines;
    list.created = snapshot.created;
    UpdateFindings(list);
}

void ListSet::Tell(const std::vector<ListKind>& kinds)
{
    if (listener_)
        listener_(kinds);
}

// The steps run in order: snapshot before, run `change`, snapshot after, compare. When nothing
// differs, no step is recorded and the listener is not told. With 3 steps and `done_` 1, a new
// step cuts `steps_` to 1 and appends, which leaves a size of 2 and `done_` 2.
bool ListSet::Change(const std::vector<ListKind>& kinds, const std::string& what, const std::function<void()>& change)
{
    Step step;
    step.what = what;
    for (const ListKind kind : kinds)
        step.before.push_back(Take(kind));
    change();
    bool changed = false;
    for (const Snapshot& before : step.before) {
        step.after.push_back(Take(before.kind));
        changed = changed || step.after.back().lines != before.lines || step.after.back().created != before.created;
    }
    if (!changed)
        return false;
    for (const ListKind kind : kinds)
        UpdateFindings(At(kind));
    steps_.resize(done_);
    steps_.push_back(std::move(step));
    ++done_;
    Tell(kinds);
    return true;
}

// Every edit is validated before anything changes, so an Error leaves all lists untouched. `kinds`
// holds each list once, in the order first seen.
bool ListSet::SetLines(const std::vector<LineEdit>& edits, const std::string& what)
{
    std::vector<ListKind> kinds;
    for (const LineEdit& e : edits) {
        if (!Present(e.kind))
            throw Error(std::string(InfoOf(e.kind).fileName) + " fehlt im Datenordner");
        if (e.kind == ListKind::VehicleBlocks && e.line >= Lines(e.kind).size())
            throw Error("kfz1.fms hat keine Zeile " + std::to_string(e.line + 1));
        if (std::find(kinds.begin(), kinds.end(), e.kind) == kinds.end())
            kinds.push_back(e.kind);
    }
    return Change(kinds, what, [&] {
        for (const LineEdit& e : edits) {
            std::vector<std::string>& lines = At(e.kind).lines;
            if (e.line >= lines.size()) {
                // Codes between the end and this line read the empty text,
                // pol.fms codes its last line: they keep reading it.
                const std::string filler = e.kind == ListKind::Police && !lines.empty() ? lines.back() : std::string();
                lines.resize(e.line + 1, filler);
            }
            lines[e.line] = e.text;
        }
    });
}

bool ListSet::SetLine(ListKind kind, size_t line, std::string text, const std::string& what)
{
    return SetLines({{kind, line, std::move(text)}}, what);
}

// If the old line is an entry with the same block and type, it is kept byte for byte, and SetLine
// then returns false because nothing changed.
bool ListSet::SetEntry(size_t line, const std::string& block, const std::string& type)
{
    const std::vector<std::string>& lines = Lines(ListKind::VehicleBlocks);
    if (line >= lines.size())
        throw Error("kfz1.fms hat keine Zeile " + std::to_string(line + 1));
    const std::string& old = lines[line];
    // The separator is the third character of the old line, or a space when the line has two
    // characters or fewer.
    const char separator = old.size() > 2 ? old[2] : ' ';
    // An entry is block, separator and type; whatever stood behind the type
    // is kept only while the entry stays as it was.
    std::string text = EntryLine(block, type, separator);
    if (IsVehicleEntryLine(old) && old.substr(0, 2) == block && old.size() > 3 && old.substr(3, 2) == type)
        text = old;
    return SetLine(ListKind::VehicleBlocks, line, std::move(text), "Eintrag in kfz1.fms");
}

// `at` is set inside the callback. An insert always changes the lines, so a step is always
// recorded.
size_t ListSet::AddEntry(const std::string& block, const std::string& type, int group, std::optional<size_t> near)
{
    if (!Present(ListKind::VehicleBlocks))
        throw Error("kfz1.fms fehlt im Datenordner");
    size_t at = 0;
    Change({ListKind::VehicleBlocks}, "Eintrag hinzuf\xc3\xbcgen", [&] {
        std::vector<std::string>& lines = At(ListKind::VehicleBlocks).lines;
        // The entry goes below `near` only when `near` is an in-range entry of the same group;
        // otherwise InsertEntryLine chooses the place.
        if (near && *near < lines.size() && IsVehicleEntryLine(lines[*near]) && GroupOfLine(lines, *near) == group) {
            at = *near + 1;
            lines.insert(lines.begin() + static_cast<long>(at), EntryLine(block, type));
        } else {
            at = InsertEntryLine(lines, EntryLine(block, type), group);
        }
    });
    return at;
}

size_t ListSet::MoveEntry(size_t line)
{
    const std::vector<std::string>& current = Lines(ListKind::VehicleBlocks);
    if (line >= current.size() || !IsVehicleEntryLine(current[line]))
        throw Error("Zeile " + std::to_string(line + 1) + " von kfz1.fms ist kein Eintrag");
    size_t at = line;
    Change({ListKind::VehicleBlocks}, "Eintrag in die andere Gruppe", [&] {
        std::vector<std::string>& lines = At(ListKind::VehicleBlocks).lines;
        // Group 1 moves to 2, and any other group moves to 1.
        const int target = GroupOfLine(lines, line) == 1 ? 2 : 1;
        std::string entry = lines[line];
        // The entry is erased before the insert, so InsertEntryLine works on the shortened list
        // and the returned line counts without the old place.
        lines.erase(lines.begin() + static_cast<long>(line));
        at = InsertEntryLine(lines, std::move(entry), target);
    });
    return at;
}

// A line out of range returns false without a step instead of throwing. The step is named by
// whether the line is an entry.
bool ListSet::RemoveLine(size_t line)
{
    if (line >= Lines(ListKind::VehicleBlocks).size())
        return false;
    const std::string what = IsVehicleEntryLine(Lines(ListKind::VehicleBlocks)[line]) ? "Eintrag entfernen" : "Zeile entfernen";
    return Change({ListKind::VehicleBlocks}, what, [&] {
        std::vector<std::string>& lines = At(ListKind::VehicleBlocks).lines;
        lines.erase(lines.begin() + static_cast<long>(line));
    });
}

bool ListSet::ReplaceLines(ListKind kind, std::vector<std::string> lines, const std::string& what)
{
    if (!Present(kind))
        throw Error(std::string(InfoOf(kind).fileName) + " fehlt im Datenordner");
    // Returns false, with no step, when the new lines equal the current ones.
    return Change({kind}, what, [&] { At(kind).lines = std::move(lines); });
}

// Only a missing list is created, with one empty line per code. `created` then makes the list
// Present and Edited until it is saved.
void ListSet::Create(ListKind kind)
{
    if (!Missing(kind))
        return;
    Change({kind}, std::string(InfoOf(kind).fileName) + " anlegen", [&] {
        List& list = At(kind);
        list.created = true;
        list.lines.assign(static_cast<size_t>(InfoOf(kind).codes), std::string());
    });
}

std::string ListSet::UndoText() const
{
    // `steps_[done_ - 1]` is the last step done, and `steps_[done_]` is the next one to redo.
    return CanUndo() ? steps_[done_ - 1].what : std::string();
}

std::string ListSet::RedoText() const
{
    return CanRedo() ? steps_[done_].what : std::string();
}

// Moves `done_` back one and restores the step's before-snapshots. The lists it touched are told
// to the listener and returned.
std::vector<ListKind> ListSet::Undo()
{
    if (!CanUndo())
        return {};
    const Step& step = steps_[--done_];
    std::vector<ListKind> kinds;
    for (const Snapshot& s : step.before) {
        Restore(s);
        kinds.push_back(s.kind);
    }
    Tell(kinds);
    return kinds;
}

std::vector<ListKind> ListSet::Redo()
{
    if (!CanRedo())
        return {};
    // Restores the after-snapshots and moves `done_` forward one.
    const Step& step = steps_[done_++];
    std::vector<ListKind> kinds;
    for (const Snapshot& s : step.after) {
        Restore(s);
        kinds.push_back(s.kind);
    }
    Tell(kinds);
    return kinds;
}

WrittenList ListSet::Save(ListKind kind)
{
    // If WriteListFile throws, Read is never reached, so the edited lines stay. On success, Read
    // resets the lines to what is on disk, but the undo history is kept.
    const WrittenList written = WriteListFile(PathOf(kind), SavedBytes(kind));
    // What is on disk now, read as any list is: characters the code page
    // lacks stand there as "?".
    Read(At(kind));
    Tell({kind});
    return written;
}

} // namespace vorlux
