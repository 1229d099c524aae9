/*
 * Turns the bytes of a list into lines in two readings and turns lines back into bytes.
 * SplitListText splits off the rest with SplitAtEnd and cuts the read part at CR only.
 * ReadMeantText tries UTF-16 behind its byte-order mark first; otherwise it splits the read part
 * and decides each line's encoding in LineOfBytes, reading lines after the last CR as ended by LF.
 * LineBytes and JoinMeantLines write lines back as code page 1252.
 */
#include "refdata/listtext.h"

#include "common/cp1252.h"
#include "common/textfile.h"

#include <algorithm>

namespace vorlux {

namespace {

// Splits `text` at `end`; a CR end takes an LF right after it along. Calls
// `line(piece, ended)` for each line; a text ending with a line end has no
// further, empty line.
template <class Line>
void SplitAt(std::string_view text, char end, Line&& line)
{
    // The loop stops once the text is used up, so a final line end adds no empty line:
    // "a\r\nb\r\n" split at CR gives "a" and "b", both ended.
    while (!text.empty()) {
        const size_t at = text.find(end);
        if (at == std::string_view::npos) {
            line(text, false);
            return;
        }
        line(text.substr(0, at), true);
        text.remove_prefix(at + 1);
        // Only a CR split swallows a following LF. The LF split is used only where no CR is left,
        // so no CR can stay behind in a line.
        if (end == '\r' && !text.empty() && text.front() == '\n')
            text.remove_prefix(1);
    }
}

MeantLine LineOfBytes(std::string_view bytes)
{
    MeantLine line;
    // A line that passes LooksLikeUtf8 is kept byte for byte. Any other line is converted from
    // code page 1252, so `text` is UTF-8 either way.
    line.utf8 = LooksLikeUtf8(bytes);
    line.text = line.utf8 ? std::string(bytes) : Cp1252ToUtf8(bytes);
    return line;
}

} // namespace

ListText SplitListText(std::string_view bytes)
{
    const ReadPart part = SplitAtEnd(bytes);
    ListText text;
    text.rest.assign(part.rest);
    // The ended flag is ignored because the lookups read a last line the same with or without its
    // end.
    SplitAt(part.read, '\r', [&](std::string_view line, bool) { text.lines.emplace_back(line); });
    return text;
}

std::string JoinListText(const ListText& text)
{
    std::string bytes;
    for (const auto& line : text.lines) {
        bytes += line;
        bytes += "\r\n";
    }
    // The rest is appended untouched. A last line without CR LF gains one on the way back.
    bytes += text.rest;
    return bytes;
}

bool MeantText::MixedEncoding() const
{
    // Lines of a UTF-16 file carry utf8 false, so such a file can never count as mixed.
    if (utf16 || !AnyUtf8())
        return false;
    // A line beyond ASCII that is no UTF-8 beside one that is.
    return std::any_of(lines.begin(), lines.end(), [](const MeantLine& l) {
        return !l.utf8 && std::any_of(l.text.begin(), l.text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    });
}

bool MeantText::AnyUtf8() const
{
    return std::any_of(lines.begin(), lines.end(), [](const MeantLine& l) { return l.utf8; });
}

MeantText ReadMeantText(std::string_view bytes)
{
    MeantText meant;
    if (HasUtf16ByteOrderMark(bytes)) {
        std::string utf8;
        // The mark's two bytes are skipped, and FE FF selects big-endian. If conversion fails,
        // brokenUtf16 is set and the bytes are read by the code below.
        if (Utf16ToUtf8(bytes.substr(2), bytes.starts_with("\xfe\xff"), utf8)) {
            meant.utf16 = true;
            // Notepad's "Unicode" ends its lines with CR LF; LF alone ends them too.
            const bool hasCr = utf8.find('\r') != std::string::npos;
            // LF counts as the line end only when there is no CR at all. A UTF-16 file gets no
            // rest, because no Ctrl-Z split is made for it.
            meant.lineFeedsOnly = !hasCr && utf8.find('\n') != std::string::npos;
            SplitAt(utf8, hasCr ? '\r' : '\n', [&](std::string_view line, bool ended) {
                meant.lines.push_back({std::string(line), false, false});
                meant.lastLineEnded = ended;
            });
            return meant;
        }
        meant.brokenUtf16 = true;
    }

    const ReadPart part = SplitAtEnd(bytes);
    meant.rest.assign(part.rest);
    std::string_view read = part.read;
    // The mark is taken off before splitting so it does not become part of the first line's text.
    if (read.starts_with(kUtf8ByteOrderMark)) {
        meant.byteOrderMark = true;
        read.remove_prefix(kUtf8ByteOrderMark.size());
    }
    const size_t lastCr = read.rfind('\r');
    if (lastCr == std::string_view::npos) {
        // Without any LF, the CR split below finds nothing and the whole text becomes one line.
        meant.lineFeedsOnly = read.find('\n') != std::string_view::npos;
        SplitAt(read, meant.lineFeedsOnly ? '\n' : '\r', [&](std::string_view line, bool ended) {
            meant.lines.push_back(LineOfBytes(line));
            meant.lastLineEnded = ended;
        });
        return meant;
    }
    // Up to the last CR (and its LF) as the lookups read it; after it, the
    // lines an editor appended with LF alone.
    size_t tail = lastCr + 1;
    // An LF right after the last CR belongs to that line end. For "a\r\nb\nc", lastCr is 1 and
    // tail is 3: the head gives "a", and the tail gives "b" (lineFeedEnd) and "c" (unended).
    if (tail < read.size() && read[tail] == '\n')
        ++tail;
    SplitAt(read.substr(0, tail), '\r', [&](std::string_view line, bool ended) {
        meant.lines.push_back(LineOfBytes(line));
        meant.lastLineEnded = ended;
    });
    // An empty tail makes no call, so lastLineEnded keeps what the head set.
    SplitAt(read.substr(tail), '\n', [&](std::string_view line, bool ended) {
        MeantLine meantLine = LineOfBytes(line);
        meantLine.lineFeedEnd = ended;
        meant.lines.push_back(std::move(meantLine));
        meant.lastLineEnded = ended;
    });
    return meant;
}

std::string LineBytes(std::string_view utf8)
{
    return Utf8ToCp1252(utf8);
}

std::vector<char32_t> CharactersOutsideCodePage(std::string_view utf8)
{
    std::vector<char32_t> missing;
    std::u32string decoded;
    // Text that does not decode adds U+FFFD after whatever was decoded, so the failure is checked
    // against the code page like a character.
    if (!DecodeUtf8(utf8, decoded))
        decoded.push_back(0xFFFD);
    for (const char32_t cp : decoded)
        if (UnicodeToCp1252(cp) < 0 && std::find(missing.begin(), missing.end(), cp) == missing.end())
            missing.push_back(cp);
    return missing;
}

std::string JoinMeantLines(const std::vector<std::string>& utf8Lines, std::string_view rest, bool lastLineEnded)
{
    std::string bytes;
    for (size_t i = 0; i < utf8Lines.size(); ++i) {
        bytes += LineBytes(utf8Lines[i]);
        // Example: {"a","b"} with lastLineEnded false gives "a\r\nb", then the rest.
        if (i + 1 < utf8Lines.size() || lastLineEnded)
            bytes += "\r\n";
    }
    bytes += rest;
    return bytes;
}

bool IsUtf8ReadAsWindowsText(std::string_view cp1252, std::string* meant)
{
    if (!LooksLikeUtf8(cp1252))
        return false;
    // Code page 1252 bytes that form UTF-8, read as UTF-8, are the intended text, so `meant` gets
    // the same bytes.
    if (meant)
        meant->assign(cp1252);
    return true;
}

} // namespace vorlux
