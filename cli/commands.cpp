#include "cli/commands.h"

#include "common/cp1252.h"
#include "common/error.h"
#include "common/platform_file.h"
#include "frequency/frequency.h"
#include "refdata/refdata.h"

#include <iostream>

namespace vorlux::cli {

bool CheckReferenceFiles(const std::string& dataDir)
{
    const auto missing = MissingReferenceFiles(dataDir);
    for (const auto& path : missing)
        std::cerr << MissingFileMessage(path) << "\n";
    return missing.empty();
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

int RunCode(const std::string& dataDir, const ConversionOptions& options, const std::vector<std::string>& codes)
{
    if (!CheckReferenceFiles(dataDir))
        return kFailed;
    WarnAboutDamagedLists(dataDir);
    try {
        for (const auto& code : codes)
            std::cout << Cp1252ToUtf8(ConvertFmsCode(code, options, dataDir)) << "\n";
    } catch (const Error& e) {
        ReportError(e.what());
        return kFailed;
    }
    return FinishOutput();
}

int RunFreq(int band, const std::string& decimalSeparator, const std::string& channel)
{
    try {
        const auto t = ChannelToFrequency(static_cast<FrequencyBand>(band), channel, decimalSeparator);
        std::cout << t.upper << "\n" << t.lower << "\n";
    } catch (const Error& e) {
        ReportError(e.what());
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
