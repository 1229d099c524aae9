#include "live/repeat.h"

#include <algorithm>

namespace vorlux {

namespace {

constexpr size_t kFirstForget = 1024;

// The vehicle: the identifier's eight digits.
std::uint32_t VehicleKey(const FmsTelegram& t)
{
    std::uint32_t key = 0;
    for (const auto d : t.digits)
        key = key << 4 | (d & 0xf);
    return key;
}

// What makes two telegrams of a vehicle the same: the status and the
// direction (not the Baustufe, not the TKI).
std::uint8_t TelegramKey(const FmsTelegram& t)
{
    return static_cast<std::uint8_t>((t.status & 0xf) << 1 | (t.direction == FmsDirection::ControlToVehicle));
}

RepeatFilter::Duration Between(RepeatFilter::Time a, RepeatFilter::Time b)
{
    return a > b ? a - b : b - a;
}

} // namespace

RepeatFilter::RepeatFilter(Duration window) : window_(window), forgetAt_(kFirstForget) {}

RepeatFilter::Vehicle& RepeatFilter::VehicleOf(const FmsTelegram& telegram, Time now)
{
    if (vehicles_.size() >= forgetAt_)
        ForgetOld(now);
    const auto [it, inserted] = vehicles_.try_emplace(VehicleKey(telegram));
    if (inserted)
        it->second.last = TelegramKey(telegram);
    return it->second;
}

bool RepeatFilter::Pass(const FmsTelegram& telegram, Time now, std::uint32_t receiver)
{
    if (window_ <= Duration::zero())
        return true;
    Vehicle& v = VehicleOf(telegram, now);
    const std::uint8_t key = TelegramKey(telegram);
    if (v.last != key) {
        v.last = key;
        v.heard.clear();
    }
    for (Heard& h : v.heard) {
        if (h.receiver == receiver) {
            // Stamps have whole seconds: a repeat exactly a window later is one.
            const bool repeat = Between(now, h.time) <= window_;
            h.time = now;
            return !repeat;
        }
    }
    // Receivers that heard the telegram longer ago than the window can no
    // longer have a repeat of it: many labels (lines torn apart, stamps in
    // the label) keep no entry each for ever.
    std::erase_if(v.heard, [&](const Heard& h) { return Between(now, h.time) > window_; });
    v.heard.push_back({receiver, now});
    return true;
}

void RepeatFilter::Note(const FmsTelegram& telegram)
{
    if (window_ <= Duration::zero())
        return;
    const auto it = vehicles_.find(VehicleKey(telegram));
    if (it != vehicles_.end() && it->second.last != TelegramKey(telegram)) {
        it->second.last = TelegramKey(telegram);
        it->second.heard.clear();
    }
}

// Vehicles whose telegram no receiver heard within the window can no longer
// have a repeat. The table is swept whenever it has doubled since the last
// sweep, so it stays within twice the number of vehicles a window holds.
void RepeatFilter::ForgetOld(Time now)
{
    std::erase_if(vehicles_, [&](const auto& entry) {
        return std::none_of(entry.second.heard.begin(), entry.second.heard.end(),
                            [&](const Heard& h) { return Between(now, h.time) <= window_; });
    });
    forgetAt_ = std::max(kFirstForget, 2 * vehicles_.size());
}

size_t RepeatFilter::Remembered() const
{
    size_t n = 0;
    for (const auto& entry : vehicles_)
        n += entry.second.heard.size();
    return n;
}

} // namespace vorlux
