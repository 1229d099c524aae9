// Opening a code file (its call-name section converted into the lists) and
// saving the merged copy.
#pragma once

#include "codefile/display.h"
#include "convert/convert.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vorlux {

// The refusal of a target that names the opened code file itself: the message
// box, then the status text that asks for another name. The save and the
// export of the BOSWatch table refuse such a target alike.
void ShowSameNameRefusal(DisplayElements& display);

// The message for a file without header line whose lines end in LF alone,
// which the reader takes for one long line.
std::string LineFeedOnlyMessage(const std::string& path);

// The message for a file without header line that is stored in another
// encoding than code page 1252, as Windows' editor saves it on request: UTF-16
// (its "Unicode"; with or without byte-order mark) or UTF-8 with a byte-order
// mark in front of the header line. Judged by the file's first line as the
// reader gives it; empty when the file is none of them.
std::string EncodingMessage(const std::string& path, std::string_view firstLine);

// The status after a save: "Datei "NAME" gespeichert." (the save names the
// file by its name beside the code file, elsewhere by its whole path), then
// how many record lines kept their own name (the option to overwrite them was
// off) and, when the right list's first line was no longer the header line,
// that the merge kept the file's own header line instead.
std::string SavedStatusText(const std::string& fileName, std::uint64_t keptNames, bool headerChanged);

// The status after a save that failed: "Nichts gespeichert: NAME wurde nicht
// geschrieben." (the error box tells why).
std::string NotSavedStatusText(const std::string& target);

class CodeFileSession {
public:
    // `dataDir` ends with the directory separator; the temporary files of the
    // save are created there.
    CodeFileSession(DisplayElements& display, std::string dataDir);

    // The open operation once the file dialog has returned `path` (a full path
    // in the platform's encoding). Throws Error (file or number error) after
    // leaving the display elements as far as the operation got, the status
    // saying where it stopped: "Datei "NAME" nicht geöffnet.", "Konvertierung
    // bei CODE (Zeile N) abgebrochen." or "Datei "NAME" nicht vollständig
    // gelesen.".
    void Open(const std::string& path, const ConversionOptions& options);

    // The save once the save dialog has returned `target`. True when the
    // target was written; false when nothing was saved (no list shown, the
    // target is the code file itself). Throws Error; the lists then stay as
    // they were (the third list shows only what a save wrote) and the status
    // says that nothing was saved (NotSavedStatusText).
    bool SaveConverted(const std::string& target, const ConversionOptions& options);

    // The code file whose codes the lists show (empty before the first open).
    const std::string& SourceFileName() const { return sourceFileName_; }
    // Which call-name section of that file the lists show, counted from 1:
    // the section of the last header line the open read, also when the open
    // then failed inside that section (0 before the first open). The save
    // merges the call names into this section.
    std::uint64_t ShownSection() const { return shownSection_; }

    // How the last open operation went.
    struct OpenOutcome {
        bool foundHeader = false;     // a header line was found: the lists were refilled
        std::uint64_t records = 0;    // record lines converted, over all sections
        std::uint64_t failedLine = 0; // number (from 1) of the record line whose conversion failed, or 0
        std::string failedCode;       // the code of that line (code page 1252), or empty
    };
    const OpenOutcome& LastOpen() const { return lastOpen_; }

private:
    bool SaveShownLists(const std::string& target, const ConversionOptions& options);

    DisplayElements& display_;
    std::string dataDir_;
    std::string sourceFileName_;
    std::uint64_t shownSection_ = 0;
    OpenOutcome lastOpen_;
};

} // namespace vorlux
