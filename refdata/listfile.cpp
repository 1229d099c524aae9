#include "refdata/listfile.h"

#include "common/cp1252.h"
#include "common/error.h"
#include "common/intconv.h"
#include "common/platform_file.h"
#include "common/replacement_file.h"
#include "common/textfile.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace vorlux {

const std::vector<ListInfo>& ReferenceLists()
{
    static const std::vector<ListInfo> lists = {
        {ListKind::Places, "orte.fms", 100, true},          {ListKind::Police, "pol.fms", 100, false},
        {ListKind::OrgCallNames, "rufname.fms", 16, true},  {ListKind::OrgShortNames, "hiorgk.fms", 16, true},
        {ListKind::OrgLongNames, "hiorgl.fms", 16, true},   {ListKind::VehicleBlocks, "kfz1.fms", 0, true},
    };
    return lists;
}

bool IsVehicleEntryLine(std::string_view line)
{
    return line.size() >= 2 && HexDigitValue(line[0]) >= 0 && HexDigitValue(line[1]) >= 0;
}

const ListInfo& InfoOf(ListKind kind)
{
    for (const ListInfo& info : ReferenceLists())
        if (info.kind == kind)
            return info;
    return ReferenceLists().front();
}

std::string CodeText(ListKind kind, size_t line)
{
    const ListInfo& info = InfoOf(kind);
    if (line >= static_cast<size_t>(info.codes))
        return {};
    if (info.codes == 16)
        return std::string(1, "0123456789ABCDEF"[line]);
    return std::string(1, static_cast<char>('0' + line / 10)) + static_cast<char>('0' + line % 10);
}

ListText SplitListText(std::string_view bytes)
{
    ListText text;
    const size_t z = bytes.find('\x1a');
    if (z != std::string_view::npos) {
        text.rest.assign(bytes.substr(z));
        bytes = bytes.substr(0, z);
    }
    while (!bytes.empty()) {
        const size_t cr = bytes.find('\r');
        text.lines.emplace_back(bytes.substr(0, cr));
        if (cr == std::string_view::npos)
            break;
        bytes.remove_prefix(cr + 1);
        if (!bytes.empty() && bytes.front() == '\n')
            bytes.remove_prefix(1);
    }
    return text;
}

std::string JoinListText(const ListText& text)
{
    std::string bytes;
    for (const auto& line : text.lines) {
        bytes += line;
        bytes += "\r\n";
    }
    bytes += text.rest;
    return bytes;
}

ListText WithTableTexts(const ListText& old, int codes, const std::vector<const std::string*>& texts)
{
    const size_t table = static_cast<size_t>(codes);
    size_t length = std::min(old.lines.size(), table);
    for (size_t i = 0; i < texts.size() && i < table; ++i)
        if (texts[i])
            length = std::max(length, i + 1);
    ListText result;
    result.lines.reserve(std::max(length, old.lines.size()));
    for (size_t i = 0; i < length; ++i)
        result.lines.push_back(i < texts.size() && texts[i] ? *texts[i] : std::string());
    // Surplus lines are never read; they stay as the user left them.
    for (size_t i = table; i < old.lines.size(); ++i)
        result.lines.push_back(old.lines[i]);
    result.rest = old.rest;
    return result;
}

ListFileBytes ReadListFile(const std::string& path)
{
    ListFileBytes file;
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(PathFromText(path), ec);
    if (!std::filesystem::is_regular_file(status)) {
        file.folder = std::filesystem::is_directory(status);
        file.special = std::filesystem::exists(status) && !file.folder;
        return file;
    }
    file.exists = true;
    try {
        file.bytes = ReadWholeFile(path);
    } catch (const Error& e) {
        file.error = e.what();
    }
    return file;
}

bool ReplaceListFile(const std::string& path, std::string_view bytes)
{
    bool backup = false;
    if (IsExistingFile(PathFromText(path))) {
        const std::string old = ReadWholeFile(path);
        ReplacementFile bak(path + ".bak");
        bak.Writer().Write(old);
        bak.Commit();
        backup = true;
    }
    ReplacementFile out(path);
    out.Writer().Write(bytes);
    out.Commit();
    return backup;
}

std::string ShownLine(std::string_view bytes, size_t maxChars)
{
    std::string shown;
    size_t chars = 0;
    for (const char c : bytes) {
        if (chars == maxChars) {
            shown += "\xe2\x80\xa6"; // …
            break;
        }
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20) {
            // U+2400 + b: the control pictures (␀, ␉, ␊, …).
            shown += "\xe2\x90";
            shown += static_cast<char>(0x80 + b);
        } else if (b == 0x7f) {
            shown += "\xe2\x90\xa1"; // ␡
        } else {
            shown += Cp1252ToUtf8(std::string_view(&c, 1));
        }
        ++chars;
    }
    return shown;
}

std::string LinePlace(ListKind kind, size_t line)
{
    std::string place = "Zeile " + std::to_string(line + 1);
    const std::string code = CodeText(kind, line);
    if (!code.empty())
        place += " (Code " + code + ")";
    return place;
}

std::string LinePlaces(ListKind kind, const std::vector<size_t>& lines)
{
    constexpr size_t kNamed = 5;
    std::string text;
    for (size_t i = 0; i < lines.size() && i < kNamed; ++i) {
        if (i > 0)
            text += (i + 1 == lines.size()) ? " und " : ", ";
        text += LinePlace(kind, lines[i]);
    }
    if (lines.size() > kNamed)
        text += " und " + std::to_string(lines.size() - kNamed) + " weitere";
    return text;
}

} // namespace vorlux
