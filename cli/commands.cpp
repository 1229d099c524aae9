/*
 * Output and error helpers shared by the commands: stdout writes whose failure shows in the stream
 * state and the stream error number, messages on stderr prefixed with "fmsconv: ", and the final
 * flush that turns lost output into kFailed. ClearStreamError runs before each write, so a later
 * error number belongs to that write.
 */
#include "cli/commands.h"

#include "common/error.h"
#include "common/platform_file.h"
#include "common/textfile.h"

#include <filesystem>
#include <iostream>
#include <system_error>

namespace vorlux::cli {

bool WriteOut(std::string_view bytes)
{
    ClearStreamError();
    std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(std::cout.flush());
}

void ReportErrorText(const std::string& text)
{
    // Flushed first, so that an error appears after the output already printed and not inside it.
    std::cout.flush();
    std::cerr << "fmsconv: " << text << "\n";
}

void ReportError(const std::string& message)
{
    ReportErrorText(ErrorBoxText(message));
}

void ReportError(const Error& error)
{
    ReportErrorText(ErrorText(error));
}

void ReportOutputError()
{
    ReportError("Die Standardausgabe kann nicht geschrieben werden: " + FileErrorMessage(LastStreamError()));
}

int FinishOutput()
{
    // A write that failed earlier (more than the buffer held) left its
    // error number; only a stream still sound starts afresh.
    if (std::cout) {
        ClearStreamError();
        std::cout.flush();
        if (std::cout)
            return kOk;
    }
    ReportOutputError();
    return kFailed;
}

void RefuseFolder(const std::string& path)
{
    std::error_code ec;
    // With an error_code, a path that cannot be examined is not refused here and fails later,
    // where it is opened.
    if (std::filesystem::is_directory(PathFromText(path), ec))
        throw FolderError(path);
}

} // namespace vorlux::cli
