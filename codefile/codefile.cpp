#include "codefile/codefile.h"

#include "codefile/merge.h"
#include "codefile/recordline.h"
#include "common/cp1252.h"
#include "common/error.h"
#include "common/textfile.h"

#include <memory>
#include <utility>
#include <vector>

namespace vorlux {

namespace {

// How much of a file's first line tells its encoding.
constexpr size_t kEncodingSample = 256;

// The status after an open that an error ended: where it stopped.
std::string OpenFailedStatus(const std::string& path, const CodeFileSession::OpenOutcome& outcome)
{
    if (outcome.failedLine != 0)
        return "Konvertierung bei " + Cp1252ToUtf8(outcome.failedCode) + " (Zeile " + std::to_string(outcome.failedLine)
               + ") abgebrochen.";
    if (outcome.foundHeader)
        return "Datei \"" + FileNameOf(path) + "\" nicht vollständig gelesen.";
    return "Datei \"" + FileNameOf(path) + "\" nicht geöffnet.";
}

// Makes every appended line of the three lists visible.
void FlushLists(DisplayElements& display)
{
    display.LeftList().Flush();
    display.RightList().Flush();
    display.ThirdList().Flush();
}

// Flushes the three lists when an operation ends, whichever way it ends, and
// on request before a message box.
class ListFlusher {
public:
    explicit ListFlusher(DisplayElements& display) : display_(display) {}
    ~ListFlusher()
    {
        try {
            Now();
        } catch (...) {
            // Nothing more can be shown; the operation's own error goes on.
        }
    }
    ListFlusher(const ListFlusher&) = delete;
    ListFlusher& operator=(const ListFlusher&) = delete;

    void Now() { FlushLists(display_); }

private:
    DisplayElements& display_;
};

} // namespace

CodeFileSession::CodeFileSession(DisplayElements& display, std::string dataDir)
    : display_(display), dataDir_(std::move(dataDir))
{
}

void CodeFileSession::Open(const std::string& path, const ConversionOptions& options)
{
    ListFlusher flusher(display_);
    lastOpen_ = OpenOutcome{};
    ListElement& left = display_.LeftList();
    ListElement& right = display_.RightList();
    ListElement& third = display_.ThirdList();

    third.Clear();
    third.Hide();
    display_.SetStatus("Öffne Datei...");
    bool lineFeedsOnly = false;
    // The start of the file, which tells another encoding (the file's first
    // line begins at its first byte).
    std::string firstLine;
    try {
        TextFileReader reader(PathFromText(path));
        display_.SetStatus("Prüfe Datei...");
        std::string line;
        std::uint64_t number = 0;
        std::uint64_t sections = 0;
        bool sawLineFeed = false;
        while (reader.ReadLine(line)) {
            if (++number == 1)
                firstLine = line.substr(0, kEncodingSample);
            if (line != kHeaderLine) {
                sawLineFeed = sawLineFeed || line.find('\n') != std::string::npos;
                continue;
            }
            // The lists are refilled from here on, so from here on they show
            // this file: the save must merge into it.
            if (!lastOpen_.foundHeader)
                sourceFileName_ = path;
            shownSection_ = ++sections;
            display_.EnableSaveCommand();
            display_.SetStatus("Konvertierung läuft...");
            lastOpen_.foundHeader = true;
            left.Clear();
            right.Clear();
            display_.HideTitlePicture();
            left.Show();
            right.Show();
            left.AppendLine(line);
            right.AppendLine(line);

            while (reader.ReadLine(line)) {
                ++number;
                if (line == kEndLine)
                    break;
                if (!IsRecordLine(line))
                    continue;
                ++lastOpen_.records;
                const std::string_view code = RecordCode(line);
                left.AppendLine(code);
                try {
                    right.AppendLine(ConvertFmsCode(code, options, dataDir_));
                } catch (...) {
                    lastOpen_.failedLine = number;
                    lastOpen_.failedCode = std::string(code);
                    throw;
                }
            }
        }
        lineFeedsOnly = sawLineFeed && !reader.SawCarriageReturn();
    } catch (...) {
        // The status says where the open stopped, not what it was doing then;
        // the error itself tells why.
        display_.SetStatus(OpenFailedStatus(path, lastOpen_));
        throw;
    }

    if (!lastOpen_.foundHeader) {
        display_.SetStatus("Falsches Dateiformat, bitte neue Datei wählen.");
        flusher.Now();
        // Another encoding, or lines ended by LF alone (as a Linux editor
        // saves them, which read as one line): say so rather than suspect the
        // file of being tampered with.
        std::string message = EncodingMessage(path, firstLine);
        if (message.empty())
            message = lineFeedsOnly ? LineFeedOnlyMessage(path) : "Falsches Dateiformat oder Datei manipuliert";
        display_.ShowMessage(message);
        return;
    }
    display_.SetStatus(std::to_string(lastOpen_.records) + " Datensätze konvertiert.");
}

std::string LineFeedOnlyMessage(const std::string& path)
{
    return "Die Datei „" + FileNameOf(path)
           + "“ hat nur LF-Zeilenenden (Linux-Format). Die Codedatei braucht CR LF (Windows-Format).";
}

std::string EncodingMessage(const std::string& path, std::string_view firstLine)
{
    std::string encoding;
    switch (DetectUtf16(firstLine.substr(0, kEncodingSample))) {
    case Utf16Order::LittleEndian:
        encoding = "UTF-16 LE (Unicode)";
        break;
    case Utf16Order::BigEndian:
        encoding = "UTF-16 BE (Unicode Big Endian)";
        break;
    case Utf16Order::None:
        if (firstLine.starts_with(kUtf8ByteOrderMark) && firstLine.substr(kUtf8ByteOrderMark.size()) == kHeaderLine)
            encoding = "UTF-8 mit BOM";
        break;
    }
    if (encoding.empty())
        return {};
    return "Die Datei „" + FileNameOf(path) + "“ ist in " + encoding
           + " gespeichert. Die Codedatei braucht Codepage 1252 (ANSI): im Editor mit „Speichern unter“ und der "
             "Codierung „ANSI“ speichern.";
}

std::string SavedStatusText(const std::string& fileName, std::uint64_t keptNames, bool headerChanged)
{
    std::string text = "Datei \"" + fileName + "\" gespeichert.";
    if (keptNames == 1)
        text += " 1 vorhandener Rufname beibehalten.";
    else if (keptNames > 1)
        text += " " + std::to_string(keptNames) + " vorhandene Rufnamen beibehalten.";
    if (headerChanged)
        text += " Geänderte Kopfzeile nicht übernommen.";
    return text;
}

void ShowSameNameRefusal(DisplayElements& display)
{
    display.ShowMessage("Datei kann nicht unter gleichem Namen gespeichert werden!");
    display.SetStatus("Bitte Datei unter anderem Namen speichern!");
}

std::string NotSavedStatusText(const std::string& target)
{
    return "Nichts gespeichert: " + FileNameOf(target) + " wurde nicht geschrieben.";
}

bool CodeFileSession::SaveConverted(const std::string& target, const ConversionOptions& options)
{
    ListFlusher flusher(display_);
    if (!display_.RightList().IsShown())
        return false;
    // A save that fails leaves the lists as they were (the edit view, or the
    // third list of an earlier save) and says that nothing was saved; the
    // error itself goes on to the caller.
    try {
        return SaveShownLists(target, options);
    } catch (...) {
        display_.SetStatus(NotSavedStatusText(target));
        throw;
    }
}

bool CodeFileSession::SaveShownLists(const std::string& target, const ConversionOptions& options)
{
    ListElement& right = display_.RightList();
    ListElement& third = display_.ThirdList();

    display_.SetStatus("Speichere Datei: " + target);
    const std::string listFile = dataDir_ + "fmsconv.tmp";
    const std::string mergedFile = dataDir_ + "fmsconv2.tmp";
    // A code file opened from the data directory under a temporary file's name
    // would be overwritten by that temporary file: the save is refused.
    if (NamesSameFile(sourceFileName_, listFile) || NamesSameFile(sourceFileName_, mergedFile))
        throw TemporaryFileError(sourceFileName_);
    // The list's first line stands for the header line; the merge keeps the
    // file's own header line whatever the list shows there.
    bool firstLine = true;
    bool headerChanged = true;
    {
        std::unique_ptr<TextFileWriter> writer;
        try {
            writer = std::make_unique<TextFileWriter>(PathFromText(listFile));
        } catch (const Error&) {
            throw CreateError(listFile);
        }
        right.ForEachLine([&](std::string_view line) {
            if (firstLine)
                headerChanged = line != kHeaderLine;
            firstLine = false;
            writer->WriteLine(line);
        });
        writer->Close();
    }

    display_.SetStatus("Erzeuge Temporärdatei...");
    MergeOutcome outcome;
    {
        TextFileReader code(PathFromText(sourceFileName_));
        TextFileReader list(PathFromText(listFile));
        TextFileWriter merged(PathFromText(mergedFile));
        FileLineSource converted(list);
        outcome = MergeCodeFile(code, shownSection_, converted, options.overwriteExistingNames, merged,
                                [&] { display_.SetStatus("Rufnamen werden in Temporärdatei geschrieben..."); });
        merged.Close();
    }

    if (NamesSameFile(target, sourceFileName_)) {
        FlushLists(display_);
        ShowSameNameRefusal(display_);
        return false;
    }

    const std::string name = FileNameOf(target);
    display_.SetStatus("Speichere konvertierte Daten in: " + name);
    ReplacementFile out(target);
    TextFileReader merged(PathFromText(mergedFile));
    // The third list shows what was written, once it is in the target's place.
    std::vector<std::string> written;
    std::string line;
    while (merged.ReadLine(line)) {
        out.Writer().WriteLine(line);
        written.push_back(line);
    }
    out.Commit();
    third.Show();
    for (const std::string& w : written)
        third.AppendLine(w);
    // Saved beside the code file, its name says where it is; elsewhere the
    // whole path does.
    const bool besideCodeFile = NamesSameFile(FolderOf(target), FolderOf(sourceFileName_));
    display_.SetStatus(SavedStatusText(besideCodeFile ? name : target, outcome.keptNames, headerChanged));
    return true;
}

} // namespace vorlux
