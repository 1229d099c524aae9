// A plain model of the code-file rules, written independently of codefile/ so
// that the fuzz targets and the property checks can compare the real open and
// save against it: lines as the reader splits them, the open operation's scan,
// and the merge.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorlux::model {

inline constexpr std::string_view kHeader = "[Rufnamen]";
inline constexpr std::string_view kEnd = "[Selektiv]";

// The lines of a text file's bytes: Ctrl-Z ends the file; CR ends a line and
// takes one LF after it along; an LF alone is a character; the last line needs
// no line end and a final line end opens no further line.
inline std::vector<std::string> Lines(std::string_view bytes)
{
    const auto z = bytes.find('\x1a');
    if (z != std::string_view::npos)
        bytes = bytes.substr(0, z);
    std::vector<std::string> lines;
    while (!bytes.empty()) {
        const auto cr = bytes.find('\r');
        lines.emplace_back(bytes.substr(0, cr));
        if (cr == std::string_view::npos)
            break;
        bytes.remove_prefix(cr + 1);
        if (!bytes.empty() && bytes[0] == '\n')
            bytes.remove_prefix(1);
    }
    return lines;
}

// The lines joined as the program writes them: each followed by CR LF.
inline std::string Joined(const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const auto& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

inline bool IsRecord(std::string_view line)
{
    return line.size() >= 12 && line[1] == '-';
}

// One call-name section as the open operation meets it.
struct Section {
    size_t header = 0;                 // index (from 0) of its header line
    std::vector<size_t> records;       // indexes of its record lines
    size_t end = std::string::npos;    // index of its end line, or npos
};

// The sections in file order: a header line outside a section opens one, which
// runs to its end line or the end of the file.
inline std::vector<Section> Sections(const std::vector<std::string>& lines)
{
    std::vector<Section> sections;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] != kHeader)
            continue;
        Section s;
        s.header = i;
        for (++i; i < lines.size(); ++i) {
            if (lines[i] == kEnd) {
                s.end = i;
                break;
            }
            if (IsRecord(lines[i]))
                s.records.push_back(i);
        }
        sections.push_back(s);
    }
    return sections;
}

// The section (counted from 1, 0 for none) the lists show after an open: the
// one whose record line `failedLine` (from 1) failed to convert, or the last
// one when no line failed.
inline size_t ShownSection(const std::vector<Section>& sections, std::uint64_t failedLine)
{
    size_t shown = sections.size();
    if (failedLine != 0) {
        while (shown > 0 && sections[shown - 1].header + 1 >= failedLine)
            --shown;
    }
    return shown;
}

// The merged copy: the header line of section `shown` (from 1, as ShownSection
// gives it) kept as it is, the first converted line standing for it unused;
// its record lines paired in order
// with the further converted lines (fewer than 15 characters or `overwrite`:
// characters 1-14, a blank and the converted line; otherwise unchanged), other
// lines copied where they stand without using a converted line; the pairing ends when the converted
// lines are used up, at the end line or at the end of the file. Every other
// line is copied.
// `kept` counts the paired record lines that kept their own name.
inline std::vector<std::string> Merge(const std::vector<std::string>& lines, const std::vector<std::string>& converted,
                                      bool overwrite, size_t shownSection, size_t* kept = nullptr)
{
    const auto sections = Sections(lines);
    const size_t shown = shownSection == 0 ? std::string::npos : sections.at(shownSection - 1).header;
    std::vector<std::string> out;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i != shown) {
            out.push_back(lines[i]);
            continue;
        }
        out.push_back(lines[i]);
        size_t next = 1;
        while (next < converted.size() && i + 1 < lines.size()) {
            const std::string& line = lines[++i];
            if (line == kEnd) {
                out.push_back(line);
                break;
            }
            if (!IsRecord(line)) {
                out.push_back(line);
                continue;
            }
            const std::string& name = converted[next++];
            if (line.size() < 15 || overwrite) {
                out.push_back(line.substr(0, 14) + " " + name);
            } else {
                out.push_back(line);
                if (kept)
                    ++*kept;
            }
        }
    }
    return out;
}

} // namespace vorlux::model
