/*
 * Checks one name line and words the results in German. CheckName decodes the UTF-8 and stops at
 * the first line break or NUL/Ctrl-Z. Otherwise it trims the name and, on the trimmed text,
 * collects the characters code page 1252 lacks and detects UTF-8 misread as Windows text. The
 * other functions only turn such results into messages.
 */
#include "refdata/namerule.h"

#include "common/cp1252.h"
#include "refdata/listtext.h"

namespace vorlux {

NameCheck CheckName(std::string_view utf8)
{
    NameCheck check;
    std::u32string decoded;
    // Undecodable input is refused before any other test, and `text` stays empty.
    if (!DecodeUtf8(utf8, decoded)) {
        check.refusal = NameCheck::Refusal::NotText;
        return check;
    }
    for (const char32_t cp : decoded) {
        // U+2424 is the picture the window shows for a line feed.
        if (cp == U'\r' || cp == U'\n' || cp == U'\u2424' || cp == U'\u2028' || cp == U'\u2029') {
            check.refusal = NameCheck::Refusal::LineBreak;
            return check;
        }
        if (cp == 0 || cp == 0x1a) {
            check.refusal = NameCheck::Refusal::ControlCharacter;
            return check;
        }
    }
    const size_t first = utf8.find_first_not_of(" \t");
    const size_t last = utf8.find_last_not_of(" \t");
    // Only spaces and tabs are trimmed. An all-blank name gives empty text with trimmed set; "
    // Köln\t" gives "Köln".
    check.text = first == std::string_view::npos ? std::string() : std::string(utf8.substr(first, last - first + 1));
    check.trimmed = check.text.size() != utf8.size();
    check.outsideCodePage = CharactersOutsideCodePage(check.text);
    std::string meant;
    // The misreading is tested only when every character fits the code page, because LineBytes
    // would otherwise have put "?" into the bytes.
    if (check.outsideCodePage.empty() && IsUtf8ReadAsWindowsText(LineBytes(check.text), &meant))
        check.meantText = std::move(meant);
    return check;
}

std::string RefusalText(NameCheck::Refusal refusal)
{
    switch (refusal) {
    case NameCheck::Refusal::None:
        break;
    case NameCheck::Refusal::LineBreak:
        return "Ein Name enth\xc3\xa4lt keinen Zeilenumbruch.";
    case NameCheck::Refusal::ControlCharacter:
        return "Ein Name enth\xc3\xa4lt kein Steuerzeichen (NUL oder Strg+Z): Strg+Z beendet die Datei f\xc3\xbcr "
               "das Programm.";
    case NameCheck::Refusal::NotText:
        return "Der Text ist kein g\xc3\xbcltiges UTF-8.";
    }
    return {};
}

std::string CharactersText(const std::vector<char32_t>& characters)
{
    std::string text;
    for (size_t i = 0; i < characters.size(); ++i) {
        if (i > 0)
            text += i + 1 == characters.size() ? " und " : ", ";
        text += DescribeCharacter(characters[i]);
    }
    return text;
}

std::string MisreadText(std::string_view shown, std::string_view meant)
{
    return "\xe2\x80\x9e" + std::string(shown) + "\xe2\x80\x9c ist UTF-8-Text, der als Windows-Text (Codepage 1252) "
           "gelesen wurde (gemeint ist \xe2\x80\x9e" + std::string(meant) + "\xe2\x80\x9c)";
}

} // namespace vorlux
