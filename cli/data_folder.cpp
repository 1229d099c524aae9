/*
 * Resolves the data directory of a command: the --data value made to end in a separator, or the
 * default work folder. The default is chosen from the current folder and the program's folder,
 * then prepared and turned into its data directory.
 */
#include "cli/data_folder.h"

#include "common/platform_file.h"
#include "refdata/refdata.h"

#include <filesystem>
#include <system_error>

namespace vorlux::cli {

std::string DataFolderName()
{
    return "data" + DirSeparator();
}

WorkFolder DefaultWorkFolder(const std::string& program)
{
    std::error_code ec;
    // If the current folder cannot be read, ec is set and an empty path goes to ChooseWorkFolder
    // instead of an exception.
    return ChooseWorkFolder(std::filesystem::current_path(ec), ExecutableDir(program.c_str()));
}

std::string DataDirOf(const std::string& dataOption, const std::string& program)
{
    if (dataOption.empty()) {
        const WorkFolder work = DefaultWorkFolder(program);
        PrepareWorkFolder(work);
        return MakeDataDir(PathText(work.folder));
    }
    std::string dir = dataOption;
    const std::string sep = DirSeparator();
    // Either '/' or the system separator counts as an ending, so "x/" stays and "x" becomes "x"
    // plus the separator; dir is non-empty here, so back() is defined.
    if (dir.back() != '/' && dir.substr(dir.size() - 1) != sep)
        dir += sep;
    return dir;
}

} // namespace vorlux::cli
