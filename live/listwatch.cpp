/*
 * Watches the data folder's reference lists for changes and reports lists whose damage appears or
 * goes. Per list, kept in the order of ReferenceLists(), it holds the path, the last seen file
 * version, the damage summaries and whether the file was missing. The constructor records all of
 * these as they are at start. Look() then compares versions, and only when a file changed does it
 * check the folder and recompute the damage.
 */
#include "live/listwatch.h"

#include "common/textfile.h"
#include "refdata/listcheck.h"

#include <filesystem>
#include <system_error>

#include <utility>

namespace vorlux {

ListWatch::ListWatch(std::string dataDir) : dataDir_(std::move(dataDir))
{
    for (const ListInfo& info : ReferenceLists())
        paths_.push_back(dataDir_ + info.fileName);
    // The versions first: a change while the lists are checked shows at the next look.
    versions_ = Versions();
    damage_ = Damage();
    for (const auto& version : versions_)
        missing_.push_back(!version);
}

std::vector<std::optional<FileVersion>> ListWatch::Versions() const
{
    std::vector<std::optional<FileVersion>> versions;
    versions.reserve(paths_.size());
    for (const auto& path : paths_)
        versions.push_back(VersionOf(path));
    return versions;
}

std::vector<std::vector<std::string>> ListWatch::Damage() const
{
    const auto& lists = ReferenceLists();
    std::vector<std::vector<std::string>> damage(lists.size());
    // Each damaged list is matched to its index by kind; a list without damage keeps an empty
    // vector.
    for (DamagedList& d : DamagedLists(CheckLists(dataDir_)))
        for (size_t i = 0; i < lists.size(); ++i)
            if (lists[i].kind == d.list)
                damage[i] = std::move(d.summaries);
    return damage;
}

std::vector<ListDamageChange> ListWatch::Look(Time now, bool always)
{
    // The throttle holds only while now is not before the last look. Example: last look at 1000
    // ms, now 1030 ms: 30 < 50, nothing. At 1050 ms, or at 900 ms after a clock set back, it
    // looks.
    if (!always && lastLook_ && now >= *lastLook_ && now - *lastLook_ < kLookInterval)
        return {};
    lastLook_ = now;
    bool changed = false;
    for (size_t i = 0; i < paths_.size(); ++i) {
        auto version = VersionOf(paths_[i]);
        if (version != versions_[i]) {
            versions_[i] = std::move(version);
            changed = true;
        }
    }
    if (!changed)
        return {};
    // The folder gone (moved, renamed, a drive taken away): every list with
    // it, told once as such.
    std::error_code ec;
    if (!std::filesystem::is_directory(PathFromText(dataDir_), ec)) {
        // std::exchange returns the old flag, so only the first look that finds the folder gone
        // reports it.
        if (std::exchange(folderGone_, true))
            return {};
        // With every list marked missing, each list that is in order when the folder is back
        // counts as back and is reported.
        missing_.assign(missing_.size(), true);
        return {{ListKind{}, {}, true}};
    }
    folderGone_ = false;
    std::vector<ListDamageChange> changes;
    auto damage = Damage();
    const auto& lists = ReferenceLists();
    for (size_t i = 0; i < lists.size(); ++i) {
        const bool missing = !versions_[i];
        // A list that was missing and has returned undamaged is reported even when its summaries
        // equal the stored ones.
        const bool back = missing_[i] && !missing && damage[i].empty();
        if (damage[i] != damage_[i] || back)
            changes.push_back({lists[i].kind, damage[i]});
        missing_[i] = missing;
    }
    damage_ = std::move(damage);
    return changes;
}

} // namespace vorlux
