// The lists of the main window: the list display element on a QPlainTextEdit
// (code page 1252 in and out, buffered filling) and the lists' look.
#include "guitest.h"

#include <QPlainTextEdit>

namespace vorlux::test {
namespace {

// Reads the lines back through ForEachLine, so the tests compare what the list itself reports,
// including appended lines not yet flushed to the widget.
std::vector<std::string> Collect(const gui::PlainTextList& list)
{
    std::vector<std::string> lines;
    list.ForEachLine([&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

TEST(MemoListTest, EveryByteButCarriageReturnGoesBackUnchanged)
{
    QPlainTextEdit edit;
    gui::PlainTextList list(edit);
    std::string all;
    // Builds one line of 255 bytes, every value from 0 to 255 except 13, so it holds byte 0 and
    // byte 10 as well.
    for (int b = 0; b < 256; ++b) {
        if (b != '\r')
            all.push_back(static_cast<char>(b));
    }
    list.AppendLine("[Rufnamen]");
    list.AppendLine(all);
    list.AppendLine("");
    list.AppendLine("Ende");
    list.Flush();
    // Four blocks although the second line carries byte 10: a newline byte inside a line does not
    // split it into a block of its own.
    EXPECT_EQ(edit.document()->blockCount(), 4);
    EXPECT_EQ(Collect(list), (std::vector<std::string>{"[Rufnamen]", all, "", "Ende"}));
}

TEST(MemoListTest, TextTypedOutsideTheCodePageBecomesQuestionMarks)
{
    QPlainTextEdit edit;
    gui::PlainTextList list(edit);
    // The text goes into the widget directly, past the list, so Collect has to turn the widget's
    // Unicode text into single bytes itself.
    edit.setPlainText(QString::fromUtf16(u"Köln €\u2126 \U0001F692 \u00a0x"));
    // Characters that code page 1252 has keep their one byte; each other character becomes one
    // '?', the emoji too although it takes two UTF-16 units.
    EXPECT_EQ(Collect(list), (std::vector<std::string>{"K\xf6ln \x80? ? \xa0x"}));
}

TEST(MemoListTest, LinesAreSetInOneGoAndSeenBeforeTheFlush)
{
    QPlainTextEdit edit;
    gui::PlainTextList list(edit);
    EXPECT_TRUE(Collect(list).empty());
    list.AppendLine("a");
    list.AppendLine("b");
    EXPECT_TRUE(edit.document()->isEmpty()); // not yet shown
    EXPECT_EQ(Collect(list), (std::vector<std::string>{"a", "b"}));
    list.Flush();
    // Flush joins the buffered lines with '\n' and puts no newline after the last one.
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("a\nb"));
    list.AppendLine("c");
    list.Flush();
    // A second Flush with nothing buffered adds no empty line.
    list.Flush();
    EXPECT_EQ(Collect(list), (std::vector<std::string>{"a", "b", "c"}));
    list.Clear();
    EXPECT_TRUE(Collect(list).empty());
    EXPECT_TRUE(edit.document()->isEmpty());
    // A first empty line is kept when more lines follow in a later flush.
    list.AppendLine("");
    list.Flush();
    // After the first flush the document holds one empty block, which QTextDocument reports as
    // empty; the expected result shows "d" is appended after that block instead of taking its
    // place.
    list.AppendLine("d");
    list.Flush();
    EXPECT_EQ(Collect(list), (std::vector<std::string>{"", "d"}));
}

TEST(MemoListTest, ShowHideAndShownStateIndependentOfTheWindow)
{
    QPlainTextEdit edit;
    gui::PlainTextList list(edit);
    edit.hide();
    EXPECT_FALSE(list.IsShown());
    // IsShown follows the last Show or Hide call, not whether the widget stands on the screen.
    list.Show();
    EXPECT_TRUE(list.IsShown()); // its window is not on the screen
    list.Hide();
    EXPECT_FALSE(list.IsShown());
}

using ListLookTest = GuiTest;

TEST_F(ListLookTest, ListsHaveTheirPlacesColoursAndFonts)
{
    const struct {
        const char* name;
        QRect place;
        QColor text;
        int pixelSize;
        bool readOnly;
    } lists[] = {
        {"codeList", QRect(0, 40, 249, 297), QColor(255, 0, 0), 11, true},
        {"callNameList", QRect(264, 40, 249, 297), QColor(0, 255, 0), 11, false},
        {"mergedList", QRect(0, 40, 513, 297), QColor(255, 255, 0), 13, true},
    };
    // The two lists sit side by side, from 0 to 249 and from 264 to 513, and mergedList spans 0 to
    // 513 at the same top and height, covering both; the status frame ends at 33, above the lists'
    // top at 40.
    for (const auto& l : lists) {
        SCOPED_TRACE(l.name);
        auto* edit = Child<QPlainTextEdit>(Window(), l.name);
        EXPECT_EQ(edit->geometry(), l.place);
        EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(Qt::black));
        EXPECT_EQ(edit->palette().color(QPalette::Text), l.text);
        EXPECT_EQ(edit->font().pixelSize(), l.pixelSize);
        EXPECT_EQ(edit->isReadOnly(), l.readOnly);
        EXPECT_EQ(edit->lineWrapMode(), QPlainTextEdit::NoWrap);
        EXPECT_EQ(edit->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    }
    EXPECT_EQ(Child<QLabel>(Window(), "titlePicture")->geometry(), QRect(56, 40, 401, 297));
    EXPECT_EQ(Child<QWidget>(Window(), "statusFrame")->geometry(), QRect(0, 0, 513, 33));
    EXPECT_GE(Child<QLabel>(Window(), "hintPanel")->width(), 250);
    // The merged list lies over the other two.
    auto* client = Window().centralWidget();
    const auto kids = client->children();
    // Qt paints later children over earlier siblings, so a higher index in children() means
    // mergedList lies over callNameList.
    EXPECT_GT(kids.indexOf(Child<QPlainTextEdit>(Window(), "mergedList")), kids.indexOf(Child<QPlainTextEdit>(Window(), "callNameList")));
}

} // namespace
} // namespace vorlux::test
