/*
 * POSIX side of the system interface: arguments, streams, the user's decimal separator and the
 * app-data folder pass through or return nothing. SetInterruptText stores its text in the shared
 * interruptText and installs handlers that write it to stderr and then re-raise the signal.
 */
#include "common/platform_system.h"

#include "common/interrupttext.h"

#include <langinfo.h>
#include <locale.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace vorlux {

std::vector<std::string> ProgramArguments(int argc, char** argv)
{
    return std::vector<std::string>(argv, argv + argc);
}

void PrepareStandardStreams() {}

namespace {

InterruptText interruptText;

void WriteInterruptTextAndEnd(int signal)
{
    const std::string_view current = interruptText.Current();
    const char* text = current.data();
    std::size_t left = current.size();
    // Plain write() calls only, as a signal handler needs: a partial write advances, EINTR
    // retries, and an error or zero write gives up.
    while (left > 0) {
        const ssize_t n = ::write(STDERR_FILENO, text, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        text += n;
        left -= static_cast<std::size_t>(n);
    }
    // The handler was installed to run once: the signal, blocked while it
    // runs, now ends the process as it would have without it.
    ::raise(signal);
}

} // namespace

void SetInterruptText(std::string_view text)
{
    // Handlers are installed only when Set returns true; otherwise only the text changes.
    if (!interruptText.Set(text))
        return;
    struct sigaction action {};
    action.sa_handler = WriteInterruptTextAndEnd;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND restores the default action on entry, so the raise() in the handler ends the
    // process.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction old {};
        // A signal ignored by whoever started the program stays ignored.
        if (::sigaction(signal, nullptr, &old) == 0 && old.sa_handler != SIG_IGN)
            ::sigaction(signal, &action, nullptr);
    }
}

void LetClosedPipesFailWrites()
{
    ::signal(SIGPIPE, SIG_IGN);
}

std::optional<std::string> UserDecimalSeparator()
{
    return std::nullopt;
}

std::optional<std::string> LocaleDecimalSeparator(const char* name)
{
    locale_t loc = newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(nullptr));
    if (!loc)
        return std::nullopt;
    // The separator is copied before freelocale, since the returned pointer belongs to `loc`.
    std::string sep = nl_langinfo_l(RADIXCHAR, loc);
    freelocale(loc);
    if (sep.empty())
        return std::nullopt;
    return sep;
}

std::string ExecutablePath()
{
#ifdef __linux__
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    // A failed or relative link result gives the empty path.
    if (!ec && self.is_absolute())
        return self.string();
#endif
    return {};
}

std::string LocalAppDataFolder()
{
    return {};
}

} // namespace vorlux
