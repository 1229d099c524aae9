#include "userdata/userdata.h"

#include "common/error.h"
#include "common/platform_file.h"
#include "common/platform_system.h"
#include "refdata/refdata.h"

#include <cstdlib>
#include <string>
#include <system_error>

#ifndef VORLUX_INSTALLED_SAMPLES_REL
#define VORLUX_INSTALLED_SAMPLES_REL "../share/vorlux-file-converter/samples"
#endif

namespace fs = std::filesystem;

namespace vorlux {

namespace {

std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// Whether folder/data holds every reference file that the start check needs.
bool HoldsReferenceFiles(const fs::path& folder)
{
    return MissingReferenceFiles(MakeDataDir(PathText(folder))).empty();
}

} // namespace

fs::path ExecutableDir(const char* argv0)
{
    const std::string self = ExecutablePath();
    if (!self.empty())
        return PathFromText(self).parent_path();
    std::error_code ec;
    if (argv0 == nullptr || *argv0 == '\0')
        return {};
    const fs::path given(argv0);
    // A bare name was found through PATH; its folder is not known here.
    if (!given.has_parent_path())
        return {};
    const fs::path full = fs::weakly_canonical(fs::absolute(given, ec), ec);
    return ec ? fs::path() : full.parent_path();
}

fs::path InstalledSampleData(const fs::path& exeDir)
{
    if (exeDir.empty())
        return {};
    std::error_code ec;
    const fs::path samples = (exeDir / VORLUX_INSTALLED_SAMPLES_REL).lexically_normal();
    return fs::is_directory(samples, ec) ? samples : fs::path();
}

fs::path UserDataHome()
{
    // Windows: %LOCALAPPDATA%\vorlux-file-converter, from the known folder
    // (the variable can be missing or point elsewhere).
    const std::string local = LocalAppDataFolder();
    if (!local.empty())
        return PathFromText(local) / kPackageName;
    if constexpr (kWindowsFiles)
        return {};
    const fs::path xdg = Env("XDG_DATA_HOME");
    if (!xdg.empty() && xdg.is_absolute())
        return xdg / kPackageName;
    const std::string home = Env("HOME");
    if (home.empty())
        return {};
    return fs::path(home) / ".local" / "share" / kPackageName;
}

bool IsPortableProgram(const fs::path& exeDir)
{
    return !exeDir.empty() && HoldsReferenceFiles(exeDir);
}

WorkFolder ChooseWorkFolder(const fs::path& startDir, const fs::path& exeDir)
{
    if (HoldsReferenceFiles(startDir))
        return {startDir, {}, false, false};
    if (IsPortableProgram(exeDir))
        return {exeDir, {}, false, true};
    // Not installed (run from its build folder): the start folder, whatever its
    // data/ holds.
    const fs::path samples = InstalledSampleData(exeDir);
    const fs::path user = samples.empty() ? fs::path() : UserDataHome();
    if (user.empty())
        return {startDir, {}, false, false};
    return {user, samples, true, false};
}

std::string CannotCreateMessage(const fs::path& dataFolder)
{
    return "Der Datenordner " + PathText(dataFolder) + " kann nicht angelegt werden.";
}

void PrepareWorkFolder(const WorkFolder& work)
{
    if (work.seedFrom.empty())
        return;
    const fs::path data = work.folder / "data";
    std::error_code ec;
    if (fs::is_directory(data, ec))
        return;
    const auto fail = [&] { throw Error(CannotCreateMessage(data)); };

    fs::create_directories(work.folder, ec);
    if (ec || !fs::is_directory(work.folder, ec))
        fail();
    const fs::path staging = work.folder / "data.neu";
    fs::remove_all(staging, ec); // left over from a start that was cut off
    if (!fs::create_directory(staging, ec) || ec)
        fail();
    bool copied = true;
    try {
        for (const auto& entry : fs::directory_iterator(work.seedFrom)) {
            if (!entry.is_regular_file())
                continue;
            const fs::path target = staging / entry.path().filename();
            fs::copy_file(entry.path(), target);
            // The user's own copies: writable for the user, whatever the installed mode.
            fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
        }
    } catch (const fs::filesystem_error&) {
        copied = false;
    }
    if (copied) {
        fs::rename(staging, data, ec);
        if (!ec)
            return;
    }
    std::error_code ignored;
    fs::remove_all(staging, ignored);
    // Another start may have created data/ at the same moment.
    if (copied && fs::is_directory(data, ignored))
        return;
    fail();
}

} // namespace vorlux
