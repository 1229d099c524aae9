/*
 * Keeps lists and display in memory for tests and fmsconv. A list always counts its lines, stores
 * them only when it keeps lines, and counts lines appended since the last flush; the display reads
 * that count to note message boxes shown before a flush.
 */
#include "codefile/memory_display.h"

namespace vorlux {

void MemoryList::Clear()
{
    // The flush count is not reset, so FlushCount keeps counting across clears.
    bytes_.clear();
    ends_.clear();
    count_ = 0;
    unflushed_ = 0;
}

void MemoryList::AppendLine(std::string_view line)
{
    // A list that only counts stores nothing, so ForEachLine and Lines see no lines while
    // LineCount still grows.
    if (keepLines_) {
        bytes_.append(line);
        ends_.push_back(bytes_.size());
    }
    ++count_;
    ++unflushed_;
}

void MemoryList::Flush()
{
    unflushed_ = 0;
    ++flushes_;
}

std::string_view MemoryList::Line(size_t index) const
{
    const size_t begin = index == 0 ? 0 : ends_[index - 1];
    return std::string_view(bytes_).substr(begin, ends_[index] - begin);
}

void MemoryList::ForEachLine(const std::function<void(std::string_view)>& fn) const
{
    for (size_t i = 0; i < ends_.size(); ++i)
        fn(Line(i));
}

std::vector<std::string> MemoryList::Lines() const
{
    std::vector<std::string> lines;
    lines.reserve(ends_.size());
    ForEachLine([&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

void MemoryList::SetLines(const std::vector<std::string>& lines)
{
    Clear();
    for (const auto& line : lines)
        AppendLine(line);
    // The lines are the user's own, so they count as flushed.
    unflushed_ = 0;
}

void MemoryDisplay::SetStatus(std::string_view text)
{
    if (!keepStatusHistory_)
        statuses_.clear();
    statuses_.emplace_back(text);
    if (onStatus)
        onStatus(text);
}

void MemoryDisplay::ShowMessage(std::string_view text)
{
    if (left_.Unflushed() || right_.Unflushed() || third_.Unflushed())
        ++messagesBeforeFlush_;
    messages_.emplace_back(text);
}

void MemoryDisplay::ClearHistory()
{
    statuses_.clear();
    messages_.clear();
    messagesBeforeFlush_ = 0;
}

} // namespace vorlux
