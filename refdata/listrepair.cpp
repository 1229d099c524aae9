#include "refdata/listrepair.h"

#include "common/cp1252.h"
#include "common/error.h"

#include <algorithm>

namespace vorlux {

namespace {

// UTF-16 after its byte-order mark; false when it is cut short or holds an
// unpaired surrogate.
bool DecodeUtf16(std::string_view bytes, bool bigEndian, std::u32string& out)
{
    if (bytes.size() % 2 != 0)
        return false;
    const auto unit = [&](size_t i) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char32_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
    };
    for (size_t i = 0; i < bytes.size(); i += 2) {
        const char32_t u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 3 >= bytes.size())
                return false;
            const char32_t low = unit(i + 2);
            if (low < 0xDC00 || low > 0xDFFF)
                return false;
            out += 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            return false;
        } else {
            out += u;
        }
    }
    return true;
}

// The code page bytes of decoded text. Characters the code page lacks are
// collected with their lines (split as the repaired file will be) instead.
struct Encoded {
    std::string bytes;
    std::vector<std::pair<size_t, char32_t>> missing;
};

Encoded EncodeCp1252(const std::u32string& text)
{
    const bool lineFeedsOnly = text.find(U'\r') == std::u32string::npos;
    Encoded e;
    e.bytes.reserve(text.size());
    size_t line = 0;
    for (const char32_t cp : text) {
        const int byte = UnicodeToCp1252(cp);
        if (byte < 0)
            e.missing.emplace_back(line, cp);
        else
            e.bytes += static_cast<char>(byte);
        if (cp == (lineFeedsOnly ? U'\n' : U'\r'))
            ++line;
    }
    return e;
}

// LF alone becomes CR LF in a text that has no CR at all.
std::string WithCrLf(std::string_view read)
{
    std::string out;
    out.reserve(read.size() + read.size() / 16);
    for (const char c : read) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

std::vector<ListFinding> ContentDamage(ListKind list, std::string_view bytes)
{
    std::vector<ListFinding> damage;
    for (auto& f : CheckListBytes(list, bytes))
        if (IsContentDamage(f))
            damage.push_back(std::move(f));
    return damage;
}

} // namespace

ListRepair PlanListRepair(ListKind list, std::string_view bytes)
{
    ListRepair r;
    r.list = list;

    std::u32string decoded;
    bool isDecoded = false;
    std::string_view rest;
    if (HasUtf16ByteOrderMark(bytes)) {
        if (!DecodeUtf16(bytes.substr(2), bytes.starts_with("\xfe\xff"), decoded)) {
            r.refusal = "ist kein gültiges UTF-16 (abgeschnitten oder mit unvollständigen Zeichen).";
            r.remaining = ContentDamage(list, bytes);
            return r;
        }
        isDecoded = true;
        r.changes.push_back("von UTF-16 in Codepage 1252 umgewandelt");
    } else {
        std::string_view read = bytes.substr(0, bytes.find('\x1a'));
        rest = bytes.substr(read.size());
        if (read.starts_with(kUtf8ByteOrderMark)) {
            read.remove_prefix(kUtf8ByteOrderMark.size());
            r.changes.push_back("Byte-Order-Mark entfernt");
        }
        if (LooksLikeUtf8(read)) {
            DecodeUtf8(read, decoded);
            isDecoded = true;
            r.changes.push_back("von UTF-8 in Codepage 1252 umgewandelt");
        } else {
            r.bytes.assign(read);
        }
    }

    if (isDecoded) {
        Encoded e = EncodeCp1252(decoded);
        if (!e.missing.empty()) {
            std::string text = "nicht geändert: ";
            for (size_t i = 0; i < e.missing.size() && i < 5; ++i) {
                if (i > 0)
                    text += "; ";
                text += LinePlace(list, e.missing[i].first) + " enthält " + DescribeCharacter(e.missing[i].second);
            }
            if (e.missing.size() > 5)
                text += " und " + std::to_string(e.missing.size() - 5) + " weitere Zeichen";
            text += e.missing.size() == 1 ? ", das es in Codepage 1252 nicht gibt." : ", die es in Codepage 1252 nicht gibt.";
            text += " Bitte ersetzen (etwa im Fenster \xe2\x80\x9eReferenzlisten\xe2\x80\x9c) und dann erneut reparieren.";
            r.refusal = std::move(text);
            r.changes.clear();
            r.bytes.clear();
            r.remaining = ContentDamage(list, bytes);
            return r;
        }
        r.bytes = std::move(e.bytes);
    }

    // The line ends of what is read: a file without any CR gets CR LF. Text
    // behind a Ctrl-Z is never read and stays as it stood.
    const std::string_view read = std::string_view(r.bytes).substr(0, r.bytes.find('\x1a'));
    if (read.find('\r') == std::string_view::npos && read.find('\n') != std::string_view::npos) {
        r.bytes = WithCrLf(read) + r.bytes.substr(read.size());
        r.changes.push_back("Zeilenenden LF in CR LF umgewandelt");
    }
    r.bytes.append(rest);
    r.changed = r.bytes != bytes;
    r.remaining = ContentDamage(list, r.bytes);
    return r;
}

std::vector<ListRepairOutcome> RepairLists(const std::string& dataDir, bool write)
{
    std::vector<ListRepairOutcome> outcomes;
    for (const ListInfo& info : ReferenceLists()) {
        const std::string path = dataDir + info.fileName;
        const ListFileBytes file = ReadListFile(path);
        if (!file.exists || !file.error.empty())
            continue;
        if (ContentDamage(info.kind, file.bytes).empty())
            continue;
        ListRepairOutcome o;
        o.repair = PlanListRepair(info.kind, file.bytes);
        if (write && o.repair.changed && o.repair.refusal.empty()) {
            try {
                ReplaceListFile(path, o.repair.bytes);
                o.written = true;
            } catch (const Error& e) {
                o.error = CommandLineText(MessageWithPath(e), e);
            }
        }
        outcomes.push_back(std::move(o));
    }
    return outcomes;
}

std::vector<std::string> RepairReport(const std::vector<ListRepairOutcome>& outcomes, bool dryRun)
{
    std::vector<std::string> lines;
    for (const ListRepairOutcome& o : outcomes) {
        const ListRepair& r = o.repair;
        const std::string name = InfoOf(r.list).fileName;
        if (!r.refusal.empty()) {
            lines.push_back(name + ": " + r.refusal);
            continue;
        }
        if (r.changed) {
            std::string what;
            for (size_t i = 0; i < r.changes.size(); ++i)
                what += (i > 0 ? "; " : "") + r.changes[i];
            if (!o.error.empty())
                lines.push_back(name + ": nicht repariert, die Liste ist unverändert: " + o.error);
            else if (dryRun || !o.written)
                lines.push_back(name + ": würde repariert (" + what + ").");
            else
                lines.push_back(name + ": repariert (" + what + "). Die alte Datei liegt daneben als " + name + ".bak.");
        }
        if (!o.error.empty())
            continue;
        for (const ListFinding& f : r.remaining)
            lines.push_back(name + ": nicht automatisch reparierbar: " + f.message);
    }
    return lines;
}

bool RepairLeftListsSound(const std::vector<ListRepairOutcome>& outcomes, bool dryRun)
{
    return std::all_of(outcomes.begin(), outcomes.end(), [dryRun](const ListRepairOutcome& o) {
        return o.repair.refusal.empty() && o.error.empty() && (o.written || !o.repair.changed || dryRun)
               && o.repair.remaining.empty();
    });
}

} // namespace vorlux
