// The text a program writes when it is interrupted (SetInterruptText in
// platform_system.h), kept where a signal handler may read it: two copies of
// fixed size, so the one the handler may write is never changed; Set fills the
// other and then makes it the one to write. For the system layers only.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace vorlux {

class InterruptText {
public:
    static constexpr std::size_t kSize = 4096;

    // Returns true at the first call.
    bool Set(std::string_view text)
    {
        const int before = current_.load();
        const int next = before == 0 ? 1 : 0;
        const std::size_t n = std::min(text.size(), kSize);
        std::memcpy(texts_[next], text.data(), n);
        lengths_[next] = n;
        current_.store(next);
        return before < 0;
    }

    // The text to write now (empty before the first Set).
    std::string_view Current() const
    {
        const int which = current_.load();
        return which < 0 ? std::string_view() : std::string_view(texts_[which], lengths_[which]);
    }

private:
    char texts_[2][kSize] = {};
    std::size_t lengths_[2] = {};
    std::atomic<int> current_{-1};
};

} // namespace vorlux
