// Display elements held in memory, for fmsconv and the tests.
//
// A list keeps its lines back to back in one buffer with an end offset per
// line, so a list of a million short lines costs little more than their bytes.
// A list made with `keepLines` false only counts its lines (fmsconv's left list
// when it writes a file and prints nothing).
#pragma once

#include "codefile/display.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vorlux {

class MemoryList : public ListElement {
public:
    explicit MemoryList(bool keepLines = true) : keepLines_(keepLines) {}

    void Clear() override;
    void AppendLine(std::string_view line) override;
    void Show() override { shown_ = true; }
    void Hide() override { shown_ = false; }
    bool IsShown() const override { return shown_; }
    void ForEachLine(const std::function<void(std::string_view)>& fn) const override;
    void Flush() override;

    size_t LineCount() const { return count_; }
    // Line `index` (from 0); only for a list that keeps its lines.
    std::string_view Line(size_t index) const;
    std::vector<std::string> Lines() const;
    // Replaces the whole content, as a user's edit does.
    void SetLines(const std::vector<std::string>& lines);

    // Lines appended since the last Flush() (or Clear()).
    size_t Unflushed() const { return unflushed_; }
    size_t FlushCount() const { return flushes_; }

private:
    bool keepLines_;
    bool shown_ = false;
    std::string bytes_;
    std::vector<size_t> ends_;
    size_t count_ = 0;
    size_t unflushed_ = 0;
    size_t flushes_ = 0;
};

class MemoryDisplay : public DisplayElements {
public:
    // `keepLeftLines` false: the left list only counts its lines.
    // `keepStatusHistory` false: only the last status text is kept (a file of
    // many sections sets a status text for each).
    explicit MemoryDisplay(bool keepLeftLines = true, bool keepStatusHistory = true)
        : left_(keepLeftLines), keepStatusHistory_(keepStatusHistory)
    {
    }

    MemoryList& LeftList() override { return left_; }
    MemoryList& RightList() override { return right_; }
    MemoryList& ThirdList() override { return third_; }
    void HideTitlePicture() override { titlePictureShown_ = false; }
    void SetStatus(std::string_view text) override;
    void EnableSaveCommand() override { saveEnabled_ = true; }
    void ShowMessage(std::string_view text) override;

    bool TitlePictureShown() const { return titlePictureShown_; }
    bool SaveEnabled() const { return saveEnabled_; }
    // Every status text set, in order; the status line shows the last one.
    const std::vector<std::string>& StatusHistory() const { return statuses_; }
    std::string Status() const { return statuses_.empty() ? std::string() : statuses_.back(); }
    const std::vector<std::string>& Messages() const { return messages_; }
    // Messages shown while a list still had lines that were not flushed.
    size_t MessagesBeforeFlush() const { return messagesBeforeFlush_; }
    void ClearHistory();

    // Called after each status text is recorded (tests use it to act at a step).
    std::function<void(std::string_view)> onStatus;

private:
    MemoryList left_;
    MemoryList right_;
    MemoryList third_;
    bool keepStatusHistory_;
    bool titlePictureShown_ = true;
    bool saveEnabled_ = false;
    std::vector<std::string> statuses_;
    std::vector<std::string> messages_;
    size_t messagesBeforeFlush_ = 0;
};

} // namespace vorlux
