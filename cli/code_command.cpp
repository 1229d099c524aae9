#include "cli/code_command.h"

#include "cli/commands.h"
#include "cli/data_folder.h"
#include "common/cp1252.h"
#include "common/error.h"

#include <iostream>
#include <string_view>

namespace vorlux::cli {

namespace {

// Whether a code text (code page 1252) has the shape of an FMS code: 12
// characters, X-X XX-XX-XX, with the separators in their places.
bool HasFmsCodeShape(std::string_view code)
{
    return code.size() == 12 && code[1] == '-' && code[3] == ' ' && code[6] == '-' && code[9] == '-';
}

} // namespace

CodeCommand::CodeCommand(CLI::App& app) : Command(app, "code", "Rufname jedes FMS-Codes, eine Zeile je Code")
{
    AddConversionOptions(command_, args_, false);
    command_->add_option("CODE", codes_, "FMS-Code, z. B. \"6-9 05-09-83\"")->type_name("")->required();
}

int CodeCommand::Run(const std::string& program) const
{
    std::vector<std::string> cpCodes;
    for (const auto& c : codes_)
        cpCodes.push_back(Utf8ToCp1252(c));
    return RunCode(DataDirOf(args_.dataDir, program), ToOptions(args_), cpCodes);
}

int RunCode(const std::string& dataDir, const ConversionOptions& options, const std::vector<std::string>& codes)
{
    if (!CheckReferenceFiles(dataDir))
        return kFailed;
    // Each code on its own: a wrong one is told on stderr with its code, and
    // the others are still converted.
    bool failed = false;
    for (size_t i = 0; i < codes.size(); ++i) {
        const std::string& code = codes[i];
        // A code typed without quotes reaches the program as two arguments,
        // split at its blank: one message for both.
        if (!HasFmsCodeShape(code) && i + 1 < codes.size() && HasFmsCodeShape(code + " " + codes[i + 1])) {
            // Broken after the quoted code, so that no line is longer than
            // the help's (a code always has 12 characters).
            const std::string joined = Cp1252ToUtf8(code + " " + codes[++i]);
            ReportError(joined + ": den Code in Anführungszeichen angeben, \"" + joined
                        + "\",\nsonst sind es zwei Argumente");
            failed = true;
            continue;
        }
        if (!HasFmsCodeShape(code)) {
            ReportError("\"" + Cp1252ToUtf8(code) + "\" ist kein FMS-Code der Form X-X XX-XX-XX");
            failed = true;
            continue;
        }
        try {
            std::cout << Cp1252ToUtf8(ConvertFmsCode(code, options, dataDir)) << "\n";
        } catch (const Error& e) {
            ReportErrorText(CodeErrorText(code, e));
            failed = true;
        }
    }
    const int status = FinishOutput();
    return failed ? kFailed : status;
}

} // namespace vorlux::cli
