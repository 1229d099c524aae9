// What a line of a reference list may hold, for the lists window and the CSV
// import alike.
//
// A line holds no line break (CR or LF would split it, or shift every later
// name onto the next code) and no NUL or Ctrl-Z (Ctrl-Z ends the file for the
// program). Blanks at either end are taken off: the conversion writes a name
// exactly as stored, so they would stand in the call name ("Florian   Köln").
// Characters code page 1252 lacks are named: the window keeps them marked
// until they are replaced, the import refuses them. Text that is UTF-8 read as
// Windows text ("KÃ¶ln") is named too.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorlux {

struct NameCheck {
    enum class Refusal { None, LineBreak, ControlCharacter, NotText };
    Refusal refusal = Refusal::None;
    std::string text;                     // UTF-8, without blanks at either end
    bool trimmed = false;                 // blanks were taken off
    std::vector<char32_t> outsideCodePage; // characters code page 1252 lacks, each once
    std::string meantText;                // for UTF-8 read as Windows text: what it stands for; else empty

    bool Refused() const { return refusal != Refusal::None; }
};

// Checks a line typed, pasted or imported (UTF-8).
NameCheck CheckName(std::string_view utf8);

// Why a name is refused (German, UTF-8): "Ein Name enthält keinen Zeilenumbruch."
std::string RefusalText(NameCheck::Refusal refusal);

// "„Ω“ (U+03A9)" or "„ł“ (U+0142) und „Ω“ (U+03A9)".
std::string CharactersText(const std::vector<char32_t>& characters);

// "„KÃ¶ln“ ist UTF-8-Text, der als Windows-Text gelesen wurde (gemeint ist „Köln“)".
std::string MisreadText(std::string_view shown, std::string_view meant);

} // namespace vorlux
