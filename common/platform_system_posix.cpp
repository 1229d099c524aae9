#include "common/platform_system.h"

#include <langinfo.h>
#include <locale.h>

#include <filesystem>
#include <system_error>

namespace vorlux {

std::vector<std::string> ProgramArguments(int argc, char** argv)
{
    return std::vector<std::string>(argv, argv + argc);
}

void PrepareStandardStreams() {}

std::optional<std::string> UserDecimalSeparator()
{
    return std::nullopt;
}

std::optional<std::string> LocaleDecimalSeparator(const char* name)
{
    locale_t loc = newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(nullptr));
    if (!loc)
        return std::nullopt;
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
