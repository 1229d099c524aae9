// The window program's start: its command line, the German Qt texts, the
// working folder (the per-user folder of an installed program, the program's
// own folder of a portable one) and the code file given on the command line.
#pragma once

namespace vorlux::gui {

// The program: returns its exit status.
int RunWindowProgram(int argc, char** argv);

} // namespace vorlux::gui
