// vorlux-file-converter: the window program. Its data directory is the working
// folder's data/ folder (for an installed program started elsewhere, the
// per-user folder's); an optional code file on the command line is opened at
// start.
#include "app/startup.h"

int main(int argc, char** argv)
{
    return vorlux::gui::RunWindowProgram(argc, argv);
}
