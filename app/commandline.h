// The window program's command line: at most one code file to open, --help
// and --version. Read before the application object exists, so that --help,
// --version and a usage error need no display.
#pragma once

#include <string>

namespace vorlux::gui {

struct WindowCommandLine {
    enum class Action { Run, Help, Version, Usage };
    Action action = Action::Run;
    std::string file; // the code file to open, as given; empty for none
    std::string error; // for Usage: what was wrong (German)
};

WindowCommandLine ParseWindowCommandLine(int argc, char** argv);

// The texts printed for --help and --version and, on stderr, for a usage error.
std::string WindowHelpText();
std::string WindowVersionText();
std::string WindowUsageText();

} // namespace vorlux::gui
