/*
 * Quotes a CSV field, doubling each inner quote: a"b becomes "a""b".
 */
#include "common/csv.h"

namespace vorlux {

std::string CsvQuoted(std::string_view text)
{
    std::string field = "\"";
    for (const char c : text) {
        if (c == '"')
            field += '"';
        field += c;
    }
    field += '"';
    return field;
}

} // namespace vorlux
