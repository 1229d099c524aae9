// The display elements through which opening and saving a code file reach the
// window: three lists, the title picture, the status line, the save command and
// the message box. The window binds them to its controls; tests and fmsconv use
// plain implementations.
//
// List lines are code page 1252 bytes; status and message texts are UTF-8.
#pragma once

#include <functional>
#include <string_view>

namespace vorlux {

class ListElement {
public:
    virtual ~ListElement() = default;
    virtual void Clear() = 0;
    // May be buffered by the implementation until Flush().
    virtual void AppendLine(std::string_view line) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool IsShown() const = 0;
    // Calls `fn` for each line as the user sees it, in order (appended lines included).
    virtual void ForEachLine(const std::function<void(std::string_view)>& fn) const = 0;
    // Makes every appended line visible. Called when an operation ends, however it ends.
    virtual void Flush() {}
};

class DisplayElements {
public:
    virtual ~DisplayElements() = default;
    virtual ListElement& LeftList() = 0;
    virtual ListElement& RightList() = 0;
    virtual ListElement& ThirdList() = 0;
    virtual void HideTitlePicture() = 0;
    virtual void SetStatus(std::string_view text) = 0;
    virtual void EnableSaveCommand() = 0;
    // A modal message box with one OK button; returns when it is closed.
    virtual void ShowMessage(std::string_view text) = 0;
};

} // namespace vorlux
