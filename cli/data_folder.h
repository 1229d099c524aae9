// The data folder of a command: the one --data names, else the one used
// without it (the working folder's data/, the program's, or the per-user one).
#pragma once

#include "userdata/userdata.h"

#include <string>

namespace vorlux::cli {

// "data/", or "data\" on Windows: the folder as the system writes it.
std::string DataFolderName();

// The folder whose data/ is used when --data is not given: the working folder
// or the program's folder when its data/ holds the reference lists, else
// (installed fmsconv) the per-user folder. `program` is argv[0].
WorkFolder DefaultWorkFolder(const std::string& program);

// The data directory for the value of --data (empty when it was not given),
// ending with the directory separator. A per-user folder is created and
// filled on its first use. fmsconv keeps its working folder, so relative file
// names stay relative to where it was started.
std::string DataDirOf(const std::string& dataOption, const std::string& program);

} // namespace vorlux::cli
