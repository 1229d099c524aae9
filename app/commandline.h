// The window program's command line: at most one code file to open, --help
// and --version. Read before the application object exists, so that --help,
// --version and a usage error need no display.
#pragma once

#include <string>
#include <vector>

namespace vorlux::gui {

struct WindowCommandLine {
    enum class Action { Run, Help, Version, Usage };
    Action action = Action::Run;
    std::string file; // the code file to open, as given (see ProgramArguments); empty for none
    std::string error; // for Usage: what was wrong (German)
};

// `args` as ProgramArguments gives them: the program name first.
WindowCommandLine ParseWindowCommandLine(const std::vector<std::string>& args);

// The texts for --help and --version and for a usage error (printed; in a
// message box on Windows, where a window program has no console).
std::string WindowHelpText();
std::string WindowVersionText();
std::string WindowUsageText();

} // namespace vorlux::gui
