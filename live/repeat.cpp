#include "live/repeat.h"

#include <algorithm>

namespace vorlux {

namespace {

constexpr size_t kFirstForget = 1024;

// What makes two telegrams the same: the identifier's digits, the status and
// the direction (not the Baustufe, not the TKI).
std::uint64_t KeyOf(const FmsTelegram& t)
{
    std::uint64_t key = 0;
    for (const auto d : t.digits)
        key = key << 4 | (d & 0xf);
    key = key << 4 | (t.status & 0xf);
    return key << 1 | (t.direction == FmsDirection::ControlToVehicle);
}

RepeatFilter::Duration Between(RepeatFilter::Time a, RepeatFilter::Time b)
{
    return a > b ? a - b : b - a;
}

} // namespace

RepeatFilter::RepeatFilter(Duration window) : window_(window), forgetAt_(kFirstForget) {}

bool RepeatFilter::Pass(const FmsTelegram& telegram, Time now)
{
    if (window_ <= Duration::zero())
        return true;
    const auto [it, inserted] = lastHeard_.try_emplace(KeyOf(telegram), now);
    if (inserted) {
        if (lastHeard_.size() >= forgetAt_)
            ForgetOld(now);
        return true;
    }
    const bool repeat = Between(now, it->second) < window_;
    it->second = now;
    return !repeat;
}

// Entries older than the window can no longer suppress anything. The table is
// swept whenever it has doubled since the last sweep, so it stays within twice
// the number of telegrams a window holds.
void RepeatFilter::ForgetOld(Time now)
{
    for (auto it = lastHeard_.begin(); it != lastHeard_.end();) {
        if (Between(now, it->second) >= window_)
            it = lastHeard_.erase(it);
        else
            ++it;
    }
    forgetAt_ = std::max(kFirstForget, 2 * lastHeard_.size());
}

} // namespace vorlux
