/*
 * Builds the program's German error texts and decides how an Error is told. File errors take their
 * message from the kind KindOfFileError gives the system number, and may carry the path of their
 * file. ErrorText runs the telling chain in a fixed order: TellableError may swap in a folder
 * message, MessageWithPath appends ": path", and CommandLineText adds a full stop unless the text
 * ends in that path.
 */
#include "common/error.h"

#include "common/cp1252.h"
#include "common/textfile.h"

#include <filesystem>
#include <system_error>

namespace vorlux {

std::string FileErrorMessage(int errnum)
{
    switch (KindOfFileError(errnum)) {
    case FileErrorKind::FileNotFound:
        return "Datei nicht gefunden";
    case FileErrorKind::PathNotFound:
        return "Ungültiger Dateiname";
    case FileErrorKind::TooManyOpenFiles:
        return "Zu viele geöffnete Dateien";
    case FileErrorKind::AccessDenied:
        return "Dateizugriff verweigert";
    case FileErrorKind::DiskFull:
        return "Zu wenig Speicherplatz";
    case FileErrorKind::Other:
        break;
    }
    // Kind Other leaves the switch, so the number itself is shown: errnum 77 of kind Other gives
    // "E/A-Fehler 77".
    return "E/A-Fehler " + std::to_string(errnum);
}

Error FileError(int errnum, const std::string& path)
{
    return Error(FileErrorMessage(errnum), path);
}

Error WithPath(const Error& error, const std::string& path)
{
    // A path the error already names wins; the new path only fills an empty one.
    return error.Path().empty() ? Error(error.what(), path) : error;
}

std::string MessageWithPath(const Error& error)
{
    if (error.Path().empty())
        return error.what();
    return std::string(error.what()) + ": " + error.Path();
}

Error NumberError(std::string_view cp1252Text)
{
    // The message is read back as a C string (what()), which would end at a NUL
    // byte of the text; such a byte is shown as "?".
    std::string text = Cp1252ToUtf8(cp1252Text);
    for (char& c : text)
        if (c == '\0')
            c = '?';
    return Error("'" + text + "' ist kein gültiger Integerwert");
}

Error FolderError(const std::string& path)
{
    return Error(path + " ist ein Ordner");
}

Error CreateError(const std::string& path)
{
    return Error("Datei " + path + " kann nicht erstellt werden");
}

Error TemporaryFileError(const std::string& path)
{
    return Error("Datei " + path + " ist eine Temporärdatei des Programms und kann nicht gespeichert werden");
}

std::string ErrorBoxText(std::string_view message)
{
    std::string text(message);
    // UTF-8 continuation and lead bytes are all above '.', as are the code page's
    // letters, so comparing the last byte gives the code page rule.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
        text += '.';
    return text;
}

std::string CommandLineText(const std::string& message, const Error& error)
{
    const std::string& path = error.Path();
    // The message is kept without a full stop only when its last bytes equal the path exactly.
    // With path "/a/x.bos", "Datei nicht gefunden: /a/x.bos" comes back unchanged. The size test
    // keeps the tail comparison from starting before the message.
    if (!path.empty() && message.size() >= path.size() && message.compare(message.size() - path.size(), path.size(), path) == 0)
        return message;
    return ErrorBoxText(message);
}

Error TellableError(const Error& error)
{
    std::error_code ec;
    // The error_code overload does not throw: a path that cannot be examined counts as no folder,
    // and the error stays as it was.
    if (!error.Path().empty() && std::filesystem::is_directory(PathFromText(error.Path()), ec))
        return FolderError(error.Path());
    return error;
}

std::string ErrorText(const Error& error)
{
    // TellableError runs first because FolderError carries no path. The folder text then passes
    // MessageWithPath alone and gets its full stop, as in "/home/anna/x ist ein Ordner.".
    const Error told = TellableError(error);
    return CommandLineText(MessageWithPath(told), told);
}

std::string UnknownOptionText(std::string_view option)
{
    return "unbekannte Option: " + std::string(option);
}

} // namespace vorlux
