// A list display element bound to a QPlainTextEdit.
//
// List lines are code page 1252 bytes. Every byte is shown as its code page
// character (the five undefined bytes as the control characters of the same
// number), so a line that the user leaves alone goes back to the file as it
// came. A line feed inside a line (an ordinary character of a code file line)
// is shown as a visible mark (LineFeedMark) so that it does not split the line.
//
// Appended lines are collected and set in one go on Flush(): filling a list of
// 100,000 lines line by line would lay the text out again after every line.
#pragma once

#include "codefile/display.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QPlainTextEdit;

namespace vorlux::gui {

// The mark that stands for a line feed inside a line: the first of U+2424
// (the symbol for a newline), U+21B5 (↵), U+23CE (⏎) and U+2193 (↓) that
// `fontHas`, else U+2424. None is a code page 1252 character, so the mark
// never stands for one. Fonts without the symbol for a newline (Windows'
// standard fonts) would show an empty box for it.
QChar LineFeedMarkFor(const std::function<bool(char32_t)>& fontHas);
// The mark for the application's font, chosen once.
QChar LineFeedMark();

// Code page 1252 bytes as the list shows them, and back; a character outside
// the code page becomes "?".
QString ListTextFromCp1252(std::string_view bytes);
std::string Cp1252FromListText(const QString& text);

// The characters of a list line that the code page lacks, each once, in the
// order they first occur (a character outside the Basic Multilingual Plane
// as one).
QStringList CharactersOutsideCp1252(const QString& text);

// The lines of a list as the user sees them, in UTF-8 (a line feed inside a
// line as itself): for files that can hold every character.
std::vector<std::string> ListLinesAsUtf8(const QPlainTextEdit& edit);

class PlainTextList : public ListElement {
public:
    // Tab in the list moves the focus on instead of writing a tab character
    // (a tab that comes in otherwise, pasted or from the file, stays as it is).
    explicit PlainTextList(QPlainTextEdit& edit);

    void Clear() override;
    void AppendLine(std::string_view line) override;
    void Show() override;
    void Hide() override;
    bool IsShown() const override;
    // Each text block of the edit is one line; an empty edit has no line.
    void ForEachLine(const std::function<void(std::string_view)>& fn) const override;
    void Flush() override;

private:
    QPlainTextEdit& edit_;
    QString pending_;
    bool hasPending_ = false;
    // The edit holds flushed lines (an edit holding one empty line looks empty).
    bool hasLines_ = false;
};

} // namespace vorlux::gui
