// What a program needs from the system besides files, with one implementation
// per system (platform_system_posix.cpp, platform_system_win.cpp): its
// arguments as UTF-8, its standard streams, the user's decimal separator, its
// own place and the user's folder for program data.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorlux {

// The program's arguments (the program name first) as UTF-8 texts. POSIX: argv
// as it is. Windows: the wide command line, so that names outside the ANSI code
// page arrive unchanged.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Prepares std::cout and std::cerr for UTF-8 text with LF line ends; the
// program writes its output through these two and not through the C streams.
// Nothing to do on POSIX. On Windows both go in binary mode (no CR before each
// LF), and each one that is a console gets its text as UTF-16 through the
// console's own interface (WriteConsoleW): umlauts show right in every console
// code page, and the code page stays as the user set it for the commands that
// follow. Redirected to a file or a pipe, a stream carries the UTF-8 bytes.
void PrepareStandardStreams();

// Sets the text written on stderr when the program is interrupted, before it
// ends as the interruption ends it without (POSIX: SIGINT, SIGTERM or SIGHUP,
// the terminal closed, the process ending by that signal; Windows: Ctrl-C,
// Ctrl-Break or the console window closed, the system's handler ending the
// process). The first call
// installs the handlers; each call replaces the text (of at most 4096 bytes),
// so a program keeps it up to date as it goes. The text is written as it is,
// from a signal handler: no allocation, no locks.
void SetInterruptText(std::string_view text);

// Lets a write to a pipe whose reader has gone (`| head`) fail with EPIPE
// instead of ending the program (POSIX: SIGPIPE ignored; Windows writes fail
// so anyway), so that the program can end in its own way.
void LetClosedPipesFailWrites();

// The decimal separator of the user's settings where the system keeps one
// (Windows: GetLocaleInfoEx); nothing on POSIX, where the locale variables say it.
std::optional<std::string> UserDecimalSeparator();

// The decimal separator of the installed locale `name` (POSIX: newlocale and
// nl_langinfo); nothing when it is not installed, and always nothing on Windows.
std::optional<std::string> LocaleDecimalSeparator(const char* name);

// The full path of the running program as UTF-8 text (Linux: /proc/self/exe;
// Windows: GetModuleFileNameW); empty where the system does not tell.
std::string ExecutablePath();

// The user's folder for program data that stays on this computer, as UTF-8
// text: on Windows the known folder "Local AppData" (normally
// C:\Users\NAME\AppData\Local); empty on POSIX, where the XDG variables say it.
std::string LocalAppDataFolder();

} // namespace vorlux
