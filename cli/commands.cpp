#include "cli/commands.h"

#include "common/cp1252.h"
#include "common/error.h"
#include "common/platform_file.h"
#include "frequency/frequency.h"
#include "refdata/refdata.h"

#include <iostream>
#include <string_view>

namespace vorlux::cli {

bool CheckReferenceFiles(const std::string& dataDir)
{
    const auto missing = MissingReferenceFiles(dataDir);
    for (const auto& path : missing)
        std::cerr << MissingFileMessage(path) << "\n";
    if (!missing.empty())
        return false;
    WarnAboutDamagedLists(dataDir);
    return true;
}

bool WriteOut(std::string_view bytes)
{
    ClearStreamError();
    std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(std::cout.flush());
}

void ReportErrorText(const std::string& text)
{
    std::cout.flush();
    std::cerr << "fmsconv: " << text << "\n";
}

void ReportError(const std::string& message)
{
    ReportErrorText(ErrorBoxText(message));
}

void ReportError(const Error& error)
{
    ReportErrorText(CommandLineText(MessageWithPath(error), error));
}

int FinishOutput()
{
    ClearStreamError();
    std::cout.flush();
    if (std::cout)
        return kOk;
    ReportError(FileErrorMessage(LastStreamError()));
    return kFailed;
}

namespace {

// Whether a code text (code page 1252) has the shape of an FMS code: 12
// characters, X-X XX-XX-XX, with the separators in their places.
bool HasFmsCodeShape(std::string_view code)
{
    return code.size() == 12 && code[1] == '-' && code[3] == ' ' && code[6] == '-' && code[9] == '-';
}

} // namespace

int RunCode(const std::string& dataDir, const ConversionOptions& options, const std::vector<std::string>& codes)
{
    if (!CheckReferenceFiles(dataDir))
        return kFailed;
    // Each code on its own: a wrong one is told on stderr with its code, and
    // the others are still converted.
    bool failed = false;
    for (const auto& code : codes) {
        if (!HasFmsCodeShape(code)) {
            ReportError("\"" + Cp1252ToUtf8(code) + "\" ist kein FMS-Code der Form X-X XX-XX-XX");
            failed = true;
            continue;
        }
        try {
            std::cout << Cp1252ToUtf8(ConvertFmsCode(code, options, dataDir)) << "\n";
        } catch (const Error& e) {
            ReportErrorText(CommandLineText(CodeErrorMessage(code, e), e));
            failed = true;
        }
    }
    const int status = FinishOutput();
    return failed ? kFailed : status;
}

int RunFreq(int band, const std::string& decimalSeparator, const std::string& channel)
{
    try {
        const auto t = ChannelToFrequency(static_cast<FrequencyBand>(band), channel, decimalSeparator);
        // The prompt and the validity texts tell a wrong channel, not a result.
        if (!t.frequencies) {
            ReportError(t.lower.empty() ? t.upper : t.upper + " " + t.lower);
            return kFailed;
        }
        std::cout << t.upper << "\n" << t.lower << "\n";
    } catch (const Error& e) {
        ReportError(e);
        return kFailed;
    }
    return FinishOutput();
}

int RunFreqTable(int band, const std::string& decimalSeparator)
{
    const auto printBand = [&](FrequencyBand b) {
        std::cout << "Kanal;Oberband;Unterband\n";
        for (const auto& c : ChannelPlan(b, decimalSeparator))
            std::cout << c.channel << ';' << c.upper << ';' << c.lower << '\n';
    };
    if (band == 0) {
        printBand(4);
        std::cout << '\n';
        printBand(2);
    } else {
        printBand(static_cast<FrequencyBand>(band));
    }
    return FinishOutput();
}

} // namespace vorlux::cli
