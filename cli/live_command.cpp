// fmsconv live: decoder output in, one line per telegram out, written and
// flushed as soon as its input line has arrived.
#include "cli/live_command.h"

#include "cli/commands.h"
#include "cli/data_folder.h"
#include "cli/usage.h"
#include "common/cp1252.h"
#include "common/error.h"
#include "common/platform_file.h"
#include "common/platform_system.h"
#include "common/textfile.h"
#include "live/session.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <iostream>

namespace vorlux::cli {

namespace {

// Decoder lines are short; a longer line is no telegram and is passed over
// without being kept.
constexpr size_t kMaxLineLength = 4096;

bool ReadsStandardInput(const std::string& file)
{
    return file.empty() || file == "-";
}

// The decoder output to read. Throws Error naming the file or standard input.
NativeFile OpenInput(const std::string& file)
{
    if (ReadsStandardInput(file)) {
        if (!StandardInputIsOpen())
            throw Error("Die Standardeingabe ist geschlossen");
        return NativeFile::StandardInput();
    }
    RefuseFolder(file);
    return NativeFile(file, NativeFile::Mode::Read);
}

// A failure of reading, told with what was read.
Error InputError(const Error& error, const std::string& file)
{
    if (ReadsStandardInput(file))
        return Error(std::string("Die Standardeingabe kann nicht gelesen werden: ") + error.what());
    return WithPath(error, file);
}

// What live says when a list's damage changed while it ran: the warning of
// the start, or that the list is in order again; or that the data folder is gone.
std::string ListChangeText(const std::string& dataDir, const ListDamageChange& change)
{
    if (change.folderGone)
        return "Warnung: Datenordner " + dataDir + " nicht gefunden, Telegramme bis auf Weiteres ohne Rufnamen. "
               "Ist er wieder da, geht es mit Rufnamen weiter.";
    if (change.summaries.empty())
        return "Hinweis: " + dataDir + InfoOf(change.list).fileName + " ist wieder in Ordnung.";
    return DamagedListWarning(dataDir, DamagedList{change.list, change.summaries});
}

} // namespace

LiveCommand::LiveCommand(CLI::App& app)
    : Command(app, "live", "FMS-Telegramme aus multimon-ng mit Rufnamen und Statustext anzeigen")
{
    AddConversionOptions(command_, args_, false);
    command_->add_option("DATEI", file_, "Ausgabe von multimon-ng (ohne DATEI oder mit -: die Standardeingabe)")->type_name("");
    command_->add_option("--format", format_,
                         "text: ausgerichtete Zeilen für 80 Spalten (lange Statustexte umbrochen, "
                         "volle Breite mit --wide); csv: Tabelle mit ; als Trennzeichen; "
                         "jsonl: ein JSON-Objekt je Zeile")
        ->type_name("text|csv|jsonl")
        ->check(OneOf({"text", "csv", "jsonl"}));
    command_->add_option("--repeat-window", repeatWindow_,
                         "ein Telegramm wie das zuletzt gehörte desselben Fahrzeugs (Status, Richtung) innerhalb so "
                         "vieler Sekunden nur einmal zeigen, je Empfänger; jedes andere Telegramm des Fahrzeugs beendet "
                         "die Folge; 0 zeigt jedes (Vorgabe: 5; Dezimalpunkt oder -komma)")
        ->type_name("SEKUNDEN")
        ->transform(NotNegativeNumber());
    command_->add_option("--land", land_,
                         "Landeskennung des Bundeslandes, für das die Referenzlisten gelten (Vorgabe: 9, "
                         "Nordrhein-Westfalen); Telegramme anderer Länder mit Code und Land, ohne Rufnamen")
        ->type_name("ZIFFER")
        ->check(OneOf({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    command_->add_flag("--accept-repaired", acceptRepaired_,
                       "auch Telegramme zeigen, die multimon-ng durch Tauschen eines Bits repariert hat "
                       "(\"AFTER SWAPPING ONE BIT\"), mit * hinter dem Status, wenn ihr Code umsetzbar ist");
    command_->add_flag("--bom", bom_,
                       "csv mit Byte-Order-Mark, damit Tabellenkalkulationen UTF-8 erkennen "
                       "(Vorgabe unter Windows, außer in der Konsole)");
    command_->add_flag("--no-bom", noBom_, "csv ohne Byte-Order-Mark");
    command_->add_flag("--wide", wide_,
                       "text in voller Breite: je Telegramm eine Zeile, Namen und Statustexte "
                       "ungekürzt in breiten Spalten (für Fenster über 100 Spalten)");
}

int LiveCommand::Run(const std::string& program) const
{
    LiveOptions options;
    options.format = format_ == "csv"     ? LiveFormat::Csv
                     : format_ == "jsonl" ? LiveFormat::Jsonl
                                          : LiveFormat::Text;
    // A window from about 31 years on is as long as any run.
    options.repeatWindow = std::chrono::duration_cast<RepeatFilter::Duration>(
        std::chrono::duration<double>(std::min(repeatWindow_, 1e9)));
    options.land = static_cast<std::uint8_t>(land_[0] - '0');
    options.acceptRepaired = acceptRepaired_;
    if (bom_ || noBom_) {
        if (format_ != "csv")
            throw UsageFault("--bom und --no-bom gelten nur für --format csv");
        if (bom_ && noBom_)
            throw UsageFault("--bom oder --no-bom, nicht beide");
        options.byteOrderMark = bom_;
    }
    if (wide_ && format_ != "text")
        throw UsageFault("--wide gilt nur für --format text");
    options.wideText = wide_;
    options.conversion = ToOptions(args_);
    options.dataDir = DataDirOf(args_.dataDir, program);
    return RunLive(options, file_);
}

int RunLive(const LiveOptions& liveOptions, const std::string& file)
{
    if (!CheckReferenceFiles(liveOptions.dataDir))
        return kFailed;
    if (!StandardOutputIsOpen()) {
        ReportError("Die Standardausgabe ist geschlossen");
        return kFailed;
    }
    LiveOptions options = liveOptions;
    NativeFile input;
    try {
        input = OpenInput(file);
    } catch (const Error& e) {
        ReportError(e);
        return kFailed;
    }
    // A recorded log (a file, or standard input redirected from one) is read in
    // moments: the time of reading cannot tell its repeats.
    options.judgeUnstampedRepeats = !input.IsDiskFile();

    LineRules rules;
    rules.lfEndsLine = true;
    rules.ctrlZEndsFile = false;
    rules.maxLineLength = kMaxLineLength;
    TextFileReader reader(std::move(input), rules);
    LiveSession session(options);
    // Ctrl-C, SIGTERM and SIGHUP (the terminal closed) end live with the same
    // summary as the end of the input.
    std::uint64_t published = session.Revision();
    SetInterruptText(session.Summary());

    int status = kOk;
    // Spreadsheets take CSV without a byte-order mark as text of the system's
    // code page; on Windows that is not UTF-8, so there the mark is the
    // custom, except on the console, which shows text and no file.
    const bool byteOrderMark = options.format == LiveFormat::Csv
                               && options.byteOrderMark.value_or(kWindowsFiles && !StandardOutputIsTerminal());
    // A reader that has gone (`fmsconv live < log | head -n 3`) ends live as
    // the end of the input does: with the summary, where stderr is still open.
    LetClosedPipesFailWrites();
    const auto outputFailed = [&] {
        if (LastStreamError() == EPIPE) {
            std::cerr << session.Summary();
            return kOk;
        }
        ReportOutputError();
        return kFailed;
    };
    if (!WriteOut((byteOrderMark ? std::string(kUtf8ByteOrderMark) : std::string()) + LiveHeader(options.format)))
        return outputFailed();
    try {
        std::string_view line;
        std::string storage;
        while (reader.ReadLineView(line, storage)) {
            std::string out;
            if (reader.LineWasCut())
                session.SkipLongLine(line);
            else
                out = session.HandleLine(
                    line, std::chrono::time_point_cast<RepeatFilter::Duration>(std::chrono::system_clock::now()));
            // The summary first: interrupted while the line is written, it
            // counts the line.
            if (session.Revision() != published) {
                published = session.Revision();
                SetInterruptText(session.Summary());
            }
            for (const auto& change : session.TakeListChanges())
                ReportErrorText(ListChangeText(options.dataDir, change));
            for (const auto& message : session.TakeMessages())
                ReportErrorText(message);
            if (!out.empty() && !WriteOut(out)) {
                session.LineNotWritten();
                return outputFailed();
            }
        }
    } catch (const Error& e) {
        ReportError(InputError(e, file));
        status = kFailed;
    }
    std::cout.flush();
    std::cerr << session.Summary();
    return status;
}

} // namespace vorlux::cli
