// A record line of the call-name section, read one way for every use: the
// open takes its code, the merge writes the call name into it or keeps the
// name it has, and the window's save questions name both.
//
// A record line has at least 12 characters, the second of which is "-"; its
// first 12 characters are the unit's FMS code. The merge keeps the first 14
// characters (the code and its separator) and writes a blank and the call
// name after them, so a line of 15 or more characters has a name of its own.
#pragma once

#include <string>
#include <string_view>

namespace vorlux {

// The characters of the FMS code at the start of a record line.
inline constexpr size_t kRecordCodeLength = 12;
// The characters of a record line the merge keeps before the call name.
inline constexpr size_t kRecordKeptLength = 14;

// A line of at least 12 characters whose second character is "-".
inline bool IsRecordLine(std::string_view line)
{
    return line.size() >= kRecordCodeLength && line[1] == '-';
}

// The FMS code of a record line: its first 12 characters.
inline std::string_view RecordCode(std::string_view record)
{
    return record.substr(0, kRecordCodeLength);
}

// A record line of 15 or more characters has a name of its own, which the
// merge keeps unless existing names are overwritten.
inline bool RecordHasName(std::string_view record)
{
    return record.size() > kRecordKeptLength;
}

// The name a record line has: what follows its first 14 characters, without
// the blanks before it; empty when it has none.
inline std::string_view RecordName(std::string_view record)
{
    const size_t start = record.find_first_not_of(' ', kRecordKeptLength);
    return start == std::string_view::npos ? std::string_view() : record.substr(start);
}

// Puts into `out` the record line as the merge writes it with `name`: its
// first 14 characters, a blank and the name (`out` keeps its storage, as
// the merge writes line after line).
inline void NamedRecord(std::string_view record, std::string_view name, std::string& out)
{
    out.assign(record.substr(0, kRecordKeptLength));
    out += ' ';
    out += name;
}

} // namespace vorlux
