#include "cli/commands.h"

#include "common/error.h"
#include "common/platform_file.h"

#include <iostream>

namespace vorlux::cli {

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

} // namespace vorlux::cli
