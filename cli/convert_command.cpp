// fmsconv convert: the open operation of the window on a code file, with the
// lists printed side by side, or the merged file written as the window's save
// writes it (without the temporary files in the data directory), or the
// description table for BOSWatch as the window exports it.
#include "cli/convert_command.h"

#include "cli/commands.h"
#include "cli/data_folder.h"
#include "cli/usage.h"
#include "codefile/boswatch.h"
#include "codefile/codefile.h"
#include "codefile/memory_display.h"
#include "codefile/merge.h"
#include "common/cp1252.h"
#include "common/error.h"
#include "common/platform_file.h"
#include "common/textfile.h"

#include <iostream>

namespace vorlux::cli {

namespace {

// Prints "<left line>\t<right line>" for each line both lists hold, in UTF-8.
// Returns false when stdout cannot be written.
bool PrintPairs(const MemoryList& left, const MemoryList& right)
{
    const size_t count = std::min(left.LineCount(), right.LineCount());
    std::string buffer;
    bool ok = true;
    ClearStreamError();
    for (size_t i = 0; i < count && ok; ++i) {
        buffer += Cp1252ToUtf8(left.Line(i));
        buffer += '\t';
        buffer += Cp1252ToUtf8(right.Line(i));
        buffer += '\n';
        if (buffer.size() >= 64 * 1024 || i + 1 == count) {
            ok = static_cast<bool>(std::cout.write(buffer.data(), static_cast<std::streamsize>(buffer.size())));
            buffer.clear();
        }
    }
    return std::cout.flush() && ok;
}

int WriteBoswatch(MemoryDisplay& display, const std::string& output)
{
    const BoswatchTable table = MakeBoswatchTable(display.LeftList(), display.RightList());
    if (output.empty()) {
        // (The table's lines end in LF on every system.)
        if (!WriteOut(table.bytes)) {
            ReportOutputError();
            return kFailed;
        }
    } else {
        try {
            WriteBoswatchTable(output, table);
        } catch (const Error& e) {
            ReportError(e);
            return kFailed;
        }
    }
    std::cerr << BoswatchStatusText(table, output) << "\n";
    return kOk;
}

} // namespace

ConvertCommand::ConvertCommand(CLI::App& app) : Command(app, "convert", "Codedatei konvertieren")
{
    AddConversionOptions(command_, args_, true);
    command_->add_option("DATEI", file_, "Codedatei (.bos)")->type_name("")->required();
    command_->add_option("-o,--output", output_,
                         "in diese Datei schreiben statt auf die Standardausgabe: bei --format pairs die "
                         "konvertierte Codedatei, bei --format boswatch die Tabelle")
        ->type_name("AUSGABE");
    command_->add_option("--format", format_,
                         "pairs (Vorgabe): Codes und Rufnamen nebeneinander; mit -o die konvertierte Codedatei "
                         "(die Rufnamen in eine Kopie der Codedatei eingefügt, wie \"Speichern unter...\" im Fenster). "
                         "boswatch: Rufnamen-Tabelle für BOSWatch (csv/fms.csv)")
        ->type_name("pairs|boswatch")
        ->check(OneOf({"pairs", "boswatch"}));
}

int ConvertCommand::Run(const std::string& program) const
{
    const auto format = format_ == "boswatch" ? ConvertFormat::Boswatch : ConvertFormat::Pairs;
    return RunConvert(DataDirOf(args_.dataDir, program), ToOptions(args_), file_, output_, format);
}

int RunConvert(const std::string& dataDir, const ConversionOptions& options, const std::string& file,
               const std::string& output, ConvertFormat format)
{
    if (!CheckReferenceFiles(dataDir))
        return kFailed;
    const bool toFile = !output.empty();
    if (toFile && NamesSameFile(output, file)) {
        ReportErrorText("Datei kann nicht unter gleichem Namen gespeichert werden!");
        return kFailed;
    }

    // The merged file needs only the right list; the left one just counts.
    const bool pairs = format == ConvertFormat::Pairs;
    MemoryDisplay display(!toFile || !pairs, false);
    CodeFileSession session(display, dataDir);
    try {
        session.Open(file, options);
    } catch (const Error& e) {
        // A table for another program is written whole or not at all.
        if (!toFile && pairs && !PrintPairs(display.LeftList(), display.RightList()))
            ReportOutputError();
        if (const auto line = session.LastOpen().failedLine)
            std::cerr << "fmsconv: " << file << ":" << line << ": " << ErrorBoxText(TellableError(e).what()) << "\n";
        else
            ReportError(e);
        return kFailed;
    }
    if (!session.LastOpen().foundHeader) {
        for (const auto& message : display.Messages())
            ReportErrorText(message);
        return kFailed;
    }

    if (!pairs)
        return WriteBoswatch(display, output);
    if (!toFile) {
        if (!PrintPairs(display.LeftList(), display.RightList())) {
            ReportOutputError();
            return kFailed;
        }
        std::cerr << display.Status() << "\n";
        return kOk;
    }

    try {
        ReplacementFile out(output);
        TextFileReader code(PathFromText(file));
        ListLineSource converted(display.RightList());
        MergeCodeFile(code, session.ShownSection(), converted, options.overwriteExistingNames, out.Writer());
        out.Commit();
    } catch (const Error& e) {
        ReportError(e);
        return kFailed;
    }
    std::cerr << "Datei \"" << FileNameOf(output) << "\" gespeichert.\n";
    return kOk;
}

} // namespace vorlux::cli
