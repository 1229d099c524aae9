// CSV fields as the program writes them for spreadsheets and other programs.
#pragma once

#include <string>
#include <string_view>

namespace vorlux {

// A field in double quotes, a double quote inside doubled.
std::string CsvQuoted(std::string_view text);

} // namespace vorlux
