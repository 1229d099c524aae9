/*
 * Converts between code page 1252 list lines and the text a QPlainTextEdit shows, and fills such
 * an edit in batches. Each byte maps to one QChar through a table built once, with the line feed
 * byte shown as LineFeedMark(); the way back reverses that table and writes "?" for any character
 * the code page lacks. PlainTextList joins appended lines in pending_ until Flush() puts them into
 * the edit, while ForEachLine() reads the flushed blocks first and then the pending lines, so
 * callers see every line in order either way.
 */
#include "gui/plaintextlist.h"

#include "common/cp1252.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPlainTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>

#include <array>

namespace vorlux::gui {

QChar LineFeedMarkFor(const std::function<bool(char32_t)>& fontHas)
{
    constexpr char16_t kMarks[] = {u'\u2424', u'\u21b5', u'\u23ce', u'\u2193'};
    for (const char16_t mark : kMarks)
        if (fontHas(mark))
            return QChar(mark);
    // No candidate is in the font: the first one is used anyway.
    return QChar(kMarks[0]);
}

QChar LineFeedMark()
{
    // Chosen on the first call and kept for the whole run; a call before the application object
    // exists finds no font and so fixes U+2424.
    static const QChar mark = LineFeedMarkFor([](char32_t c) {
        return QGuiApplication::instance() && QFontMetrics(QGuiApplication::font()).inFontUcs4(c);
    });
    return mark;
}

namespace {

const std::array<QChar, 256>& ByteChars()
{
    // Built on first use, after LineFeedMark() can be asked; every entry except the line feed's
    // comes from Cp1252ToUnicode.
    static const std::array<QChar, 256> table = [] {
        std::array<QChar, 256> t{};
        for (int b = 0; b < 256; ++b)
            t[static_cast<size_t>(b)] = QChar(static_cast<char16_t>(Cp1252ToUnicode(static_cast<unsigned char>(b))));
        t['\n'] = LineFeedMark();
        return t;
    }();
    return table;
}

void AppendListText(QString& out, std::string_view bytes)
{
    // One byte always gives one QChar, so the string grows once by the byte count and is written
    // in place.
    const auto& chars = ByteChars();
    const qsizetype start = out.size();
    out.resize(start + static_cast<qsizetype>(bytes.size()));
    QChar* dst = out.data() + start;
    for (const char c : bytes)
        *dst++ = chars[static_cast<unsigned char>(c)];
}

void AppendCp1252(std::string& out, const QChar* text, qsizetype length)
{
    const char16_t lineFeedMark = LineFeedMark().unicode();
    for (qsizetype i = 0; i < length; ++i) {
        const char16_t u = text[i].unicode();
        // ASCII is copied as it is; a real line feed is excluded here, since a list line can only
        // hold the mark for one.
        if (u < 0x80 && u != '\n') {
            out.push_back(static_cast<char>(u));
            continue;
        }
        if (u == lineFeedMark) {
            out.push_back('\n');
            continue;
        }
        // A surrogate pair is consumed whole and yields a single "?", e.g. U+1F600 becomes one
        // byte, not two; a lone surrogate also yields "?".
        if (QChar::isHighSurrogate(u) && i + 1 < length && QChar::isLowSurrogate(text[i + 1].unicode()))
            ++i; // one character outside the code page
        const int byte = QChar::isSurrogate(u) ? -1 : UnicodeToCp1252(u);
        out.push_back(byte < 0 ? '?' : static_cast<char>(byte));
    }
}

} // namespace

QString ListTextFromCp1252(std::string_view bytes)
{
    QString text;
    AppendListText(text, bytes);
    return text;
}

std::string Cp1252FromListText(const QString& text)
{
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    AppendCp1252(out, text.constData(), text.size());
    return out;
}

QStringList CharactersOutsideCp1252(const QString& text)
{
    QStringList found;
    const char16_t lineFeedMark = LineFeedMark().unicode();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        // The mark stands for a line feed, which the code page has, so it is never reported.
        if (u < 0x80 || u == lineFeedMark)
            continue;
        QString character(text[i]);
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode()))
            character += text[++i];
        else if (!QChar::isSurrogate(u) && UnicodeToCp1252(u) >= 0)
            continue;
        // Duplicates are dropped by a linear search, keeping the order of first occurrence.
        if (!found.contains(character))
            found << character;
    }
    return found;
}

std::vector<std::string> ListLinesAsUtf8(const QPlainTextEdit& edit)
{
    std::vector<std::string> lines;
    const QTextDocument* doc = edit.document();
    if (doc->isEmpty())
        return lines;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        QString text = block.text();
        // The mark goes back to a real line feed, and toStdString() yields UTF-8.
        text.replace(LineFeedMark(), QChar(u'\n'));
        lines.push_back(text.toStdString());
    }
    return lines;
}

PlainTextList::PlainTextList(QPlainTextEdit& edit) : edit_(edit)
{
    edit_.setTabChangesFocus(true);
}

void PlainTextList::Clear()
{
    pending_.clear();
    hasPending_ = false;
    hasLines_ = false;
    edit_.clear();
}

// Lines are separated by "\n" in pending_; hasPending_ tells one empty line from none, e.g.
// AppendLine("") then AppendLine("x") leave "\nx", read back as "" and "x".
void PlainTextList::AppendLine(std::string_view line)
{
    if (hasPending_)
        pending_.append(QChar(u'\n'));
    AppendListText(pending_, line);
    hasPending_ = true;
}

void PlainTextList::Show()
{
    edit_.show();
}

void PlainTextList::Hide()
{
    edit_.hide();
}

bool PlainTextList::IsShown() const
{
    // The list's own visibility, whether or not its window is on the screen.
    return !edit_.isHidden();
}

void PlainTextList::ForEachLine(const std::function<void(std::string_view)>& fn) const
{
    const QTextDocument* doc = edit_.document();
    if (!doc->isEmpty()) {
        // The blocks' own texts: QTextDocument::toPlainText() would turn a
        // no-break space into a plain blank.
        std::string line;
        // Each block goes through AppendCp1252, which turns the mark back into byte 10.
        for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
            const QString text = block.text();
            line.clear();
            AppendCp1252(line, text.constData(), text.size());
            fn(line);
        }
    }
    if (hasPending_) {
        // Lines not yet flushed, as they will be shown.
        qsizetype start = 0;
        std::string line;
        for (;;) {
            qsizetype end = pending_.indexOf(QChar(u'\n'), start);
            if (end < 0)
                end = pending_.size();
            line.clear();
            AppendCp1252(line, pending_.constData() + start, end - start);
            fn(line);
            // Stopping only when the last piece reaches the end keeps a trailing empty line: "a\n"
            // gives "a" and "".
            if (end == pending_.size())
                break;
            start = end + 1;
        }
    }
}

void PlainTextList::Flush()
{
    if (!hasPending_)
        return;
    QString text;
    text.swap(pending_);
    hasPending_ = false;
    // Filling the list is no edit: it cannot be undone, and the list counts
    // as unmodified afterwards.
    const bool undo = edit_.isUndoRedoEnabled();
    // appendPlainText() adds the text as new blocks after the existing ones; undo is switched off
    // meanwhile and restored after.
    if (!edit_.document()->isEmpty()) {
        edit_.setUndoRedoEnabled(false);
        edit_.appendPlainText(text);
    } else {
        // An edit holding one flushed empty line reports an empty document; the leading "\n" keeps
        // that line, so "x" becomes blocks "" and "x".
        if (hasLines_)
            text.prepend(QChar(u'\n')); // keep the one empty line before
        // A new document filled before the edit shows it: less than half the
        // time of setPlainText() on the document the edit already lays out.
        auto* doc = new QTextDocument(&edit_);
        doc->setDocumentLayout(new QPlainTextDocumentLayout(doc));
        doc->setDefaultFont(edit_.font());
        doc->setUndoRedoEnabled(false);
        doc->setPlainText(text);
        // The edit deletes its own first document; the ones made here are ours.
        const QPointer<QTextDocument> old = edit_.document();
        edit_.setDocument(doc);
        // QPointer guards against the edit having already deleted its old document; only documents
        // parented to the edit are deleted here.
        if (old && old->parent() == &edit_)
            delete old;
    }
    edit_.setUndoRedoEnabled(undo);
    edit_.document()->setModified(false);
    hasLines_ = true;
}

} // namespace vorlux::gui
