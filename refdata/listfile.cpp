/*
 * Reads, compares and writes the list files named in the ReferenceLists table, and formats list
 * lines and line numbers for German messages. ReadListFile and ReadListFolder take a snapshot of a
 * folder's bytes, keeping read failures as text rather than throwing, so two ListFolderState
 * values can tell whether a list changed. WriteListFile copies an existing list to a backup named
 * after the local minute, replaces the list through ReplacementFile, and then prunes old backups.
 * FindBackups finds those backups, ReadStamp parses their names and BackupStamp orders them.
 */
#include "refdata/listfile.h"

#include "common/cp1252.h"
#include "common/error.h"
#include "common/platform_file.h"
#include "common/replacement_file.h"
#include "common/textfile.h"
#include "live/localtime.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace vorlux {

std::vector<ListKind> StartCheckedLists()
{
    std::vector<ListInfo> checked;
    for (const ListInfo& info : ReferenceLists())
        if (info.Required())
            checked.push_back(info);
    // The required lists have distinct startCheck values, so the unstable sort still gives one
    // order: kfz1.fms (1), rufname.fms (2), orte.fms (3), hiorgl.fms (4), hiorgk.fms (5).
    std::sort(checked.begin(), checked.end(), [](const ListInfo& a, const ListInfo& b) { return a.startCheck < b.startCheck; });
    std::vector<ListKind> kinds;
    for (const ListInfo& info : checked)
        kinds.push_back(info.kind);
    return kinds;
}

std::string CodeText(ListKind kind, size_t line)
{
    const ListInfo& info = InfoOf(kind);
    // kfz1.fms has codes 0, so every one of its lines gets an empty code.
    if (line >= static_cast<size_t>(info.codes))
        return {};
    if (info.codes == 16)
        return std::string(1, "0123456789ABCDEF"[line]);
    return std::string(1, static_cast<char>('0' + line / 10)) + static_cast<char>('0' + line % 10);
}

ListFileBytes ReadListFile(const std::string& path)
{
    ListFileBytes file;
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(PathFromText(path), ec);
    // status with an error_code does not throw. A missing path is neither a folder nor special, a
    // directory sets folder, and a pipe or device sets special.
    if (!std::filesystem::is_regular_file(status)) {
        file.folder = std::filesystem::is_directory(status);
        file.special = std::filesystem::exists(status) && !file.folder;
        return file;
    }
    file.exists = true;
    try {
        file.bytes = ReadWholeFile(path);
    } catch (const Error& e) {
        file.error = e.what();
    }
    return file;
}

bool ListFolderState::operator==(const ListFolderState& other) const
{
    if (lists.size() != other.lists.size())
        return false;
    for (size_t i = 0; i < lists.size(); ++i) {
        const ListFileBytes& a = lists[i];
        const ListFileBytes& b = other.lists[i];
        // The lists are compared position by position, in ReferenceLists order.
        if (a.exists != b.exists || a.special != b.special || a.bytes != b.bytes || a.error != b.error)
            return false;
    }
    return true;
}

ListFolderState ReadListFolder(const std::string& dataDir)
{
    ListFolderState state;
    for (const ListInfo& info : ReferenceLists())
        state.lists.push_back(ReadListFile(dataDir + info.fileName));
    return state;
}

namespace {

// A dated backup's name after "NAME.": its minute and its number within the
// minute (1 for the first), or nothing for another name.
struct BackupStamp {
    std::string minute; // YYYYMMDD-HHMM
    int number = 1;
    // minute is fixed-width digit text, so comparing it as text follows time order. Within one
    // minute, the unsuffixed name (number 1) comes before -2.
    bool operator<(const BackupStamp& o) const { return minute != o.minute ? minute < o.minute : number < o.number; }
};

bool AllDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool ReadStamp(std::string_view middle, BackupStamp& stamp)
{
    // YYYYMMDD-HHMM, optionally -N
    if (middle.size() < 13 || !AllDigits(middle.substr(0, 8)) || middle[8] != '-' || !AllDigits(middle.substr(9, 4)))
        return false;
    stamp.minute.assign(middle.substr(0, 13));
    stamp.number = 1;
    if (middle.size() == 13)
        return true;
    // A name longer than 20 would carry more than six digits, which could overflow stoi.
    if (middle[13] != '-' || !AllDigits(middle.substr(14)) || middle.size() > 20)
        return false;
    stamp.number = std::stoi(std::string(middle.substr(14)));
    // "-0" and "-1" are refused because the unsuffixed name already stands for number 1, so each
    // minute and number has one spelling.
    return stamp.number >= 2;
}

struct Backup {
    BackupStamp stamp;
    std::filesystem::path path;
};

std::vector<Backup> FindBackups(const std::string& path)
{
    const std::filesystem::path list = PathFromText(path);
    const std::string prefix = PathText(list.filename()) + ".";
    std::vector<Backup> found;
    std::error_code ec;
    // A bare file name is searched for in the current folder. A directory error ends the loop and
    // returns what was found so far.
    std::filesystem::directory_iterator it(list.parent_path().empty() ? std::filesystem::path(".") : list.parent_path(), ec);
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string name = PathText(it->path().filename());
        // The size check keeps the substr length from underflowing. "orte.fms.bak" starts with
        // "orte.fms." and ends with ".bak", but its 12 characters are fewer than 9 + 4.
        if (!name.starts_with(prefix) || !name.ends_with(".bak") || name.size() < prefix.size() + 4)
            continue;
        BackupStamp stamp;
        if (ReadStamp(std::string_view(name).substr(prefix.size(), name.size() - prefix.size() - 4), stamp))
            found.push_back({stamp, it->path()});
    }
    std::sort(found.begin(), found.end(), [](const Backup& a, const Backup& b) { return a.stamp < b.stamp; });
    return found;
}

std::string MinuteNow()
{
    const LocalTime t = ToLocalTime(std::time(nullptr));
    char text[32];
    // Gives the 13-character YYYYMMDD-HHMM form that ReadStamp expects.
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d", t.year, t.month, t.day, t.hour, t.minute);
    return text;
}

// A name for a new backup that no file has.
std::string FreeBackupName(const std::string& path)
{
    const std::string minute = MinuteNow();
    // The names tried are the unsuffixed one, then -2, -3 and so on. symlink_status lets a
    // dangling link count as taken.
    for (int number = 1;; ++number) {
        const std::string candidate = path + "." + minute + (number == 1 ? "" : "-" + std::to_string(number)) + ".bak";
        std::error_code ec;
        if (!std::filesystem::exists(std::filesystem::symlink_status(PathFromText(candidate), ec)))
            return candidate;
    }
}

} // namespace

std::vector<std::string> ListBackups(const std::string& path)
{
    std::vector<std::string> paths;
    for (const Backup& b : FindBackups(path))
        paths.push_back(PathText(b.path));
    return paths;
}

WrittenList WriteListFile(const std::string& path, std::string_view bytes)
{
    WrittenList written;
    // The backup is written before the list is replaced, so a failure while backing up throws with
    // the list untouched.
    if (IsExistingFile(PathFromText(path))) {
        written.existed = true;
        const std::string old = ReadWholeFile(path);
        written.backup = FreeBackupName(path);
        ReplacementFile bak(written.backup);
        bak.Writer().Write(old);
        bak.Commit();
    }
    ReplacementFile out(path);
    out.Writer().Write(bytes);
    out.Commit();
    // The oldest backups go; the one just written is the newest.
    std::vector<Backup> backups = FindBackups(path);
    // (A clock set back could sort the new one first: it is never removed.)
    for (size_t i = 0; i + kKeptBackups < backups.size(); ++i) {
        if (backups[i].path.filename() == PathFromText(written.backup).filename())
            continue;
        std::error_code ec;
        std::filesystem::remove(backups[i].path, ec);
    }
    return written;
}

std::string ShownLine(std::string_view bytes, size_t maxChars)
{
    return ShownText(Cp1252ToUtf8(bytes), maxChars);
}

std::string ShownText(std::string_view utf8, size_t maxChars)
{
    std::string shown;
    size_t chars = 0;
    size_t i = 0;
    while (i < utf8.size()) {
        // The check comes before each character is appended. With maxChars 3, "abcd" becomes
        // "abc…", while "abc" stays "abc" with no ellipsis.
        if (chars == maxChars) {
            shown += "\xe2\x80\xa6"; // …
            break;
        }
        size_t len = 1;
        // A lead byte and its following 10xxxxxx continuation bytes count as one character.
        while (i + len < utf8.size() && (static_cast<unsigned char>(utf8[i + len]) & 0xC0) == 0x80)
            ++len;
        const auto b = static_cast<unsigned char>(utf8[i]);
        // Line feed 0x0A becomes E2 90 8A, which is U+240A "␊".
        if (b < 0x20) {
            // U+2400 + b: the control pictures (␀, ␉, ␊, …).
            shown += "\xe2\x90";
            shown += static_cast<char>(0x80 + b);
        } else if (b == 0x7f) {
            shown += "\xe2\x90\xa1"; // ␡
        } else {
            shown.append(utf8.substr(i, len));
        }
        i += len;
        ++chars;
    }
    return shown;
}

std::string LinePlace(ListKind kind, size_t line)
{
    // Lines are counted from 1 here, while callers index them from 0.
    std::string place = "Zeile " + std::to_string(line + 1);
    const std::string code = CodeText(kind, line);
    if (!code.empty())
        place += " (Code " + code + ")";
    return place;
}

std::string LinePlaces(ListKind kind, const std::vector<size_t>& lines)
{
    constexpr size_t kNamed = 5;
    std::string text;
    for (size_t i = 0; i < lines.size() && i < kNamed; ++i) {
        // " und " joins a name only when it is the last of all lines. With 7 lines the fifth name
        // follows ", " and then " und 2 weitere" is added.
        if (i > 0)
            text += (i + 1 == lines.size()) ? " und " : ", ";
        text += LinePlace(kind, lines[i]);
    }
    if (lines.size() > kNamed)
        text += " und " + std::to_string(lines.size() - kNamed) + " weitere";
    return text;
}

std::string BaseName(const std::string& path)
{
    return PathText(PathFromText(path).filename());
}

} // namespace vorlux
