// The one error type of the program: a German message for the user (UTF-8).
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace vorlux {

class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message, std::string path = {})
        : std::runtime_error(message), path_(std::move(path))
    {
    }

    // The file a file error concerns (a UTF-8 path text), empty when it names
    // none. The window's boxes show what() alone; the command line adds the path.
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// The file errors that have a message of their own; every other number is
// shown as "E/A-Fehler <number>".
enum class FileErrorKind { FileNotFound, PathNotFound, TooManyOpenFiles, AccessDenied, DiskFull, Other };

// Which kind a number of the operating system is: an errno value on POSIX
// systems, a Windows error number on Windows (defined with the file layer,
// common/platform_file_*.cpp).
FileErrorKind KindOfFileError(int errnum);

// German text for a file error reported by the operating system.
std::string FileErrorMessage(int errnum);

// An Error carrying FileErrorMessage(errnum), and the path of the file concerned
// when it is known.
Error FileError(int errnum, const std::string& path = {});

// The same error with the path of its file, unless it names one already.
Error WithPath(const Error& error, const std::string& path);

// The message followed by ": " and the path when the error names a file
// ("Datei nicht gefunden: /home/anna/data/pol.fms"); the message alone otherwise.
std::string MessageWithPath(const Error& error);

// The number error: "'<text>' ist kein gültiger Integerwert". The text is code
// page 1252 bytes as read; it is shown converted to UTF-8, a NUL byte as "?".
Error NumberError(std::string_view cp1252Text);

// "<path> ist ein Ordner" for a folder where the command line expects a file.
Error FolderError(const std::string& path);

// "Datei <path> kann nicht erstellt werden" for a list that cannot be saved.
Error CreateError(const std::string& path);

// "Datei <path> ist eine Temporärdatei des Programms und kann nicht gespeichert
// werden" for a code file that the save's own temporary files would overwrite.
Error TemporaryFileError(const std::string& path);

// The text the error box shows for a message: a full stop is appended when the
// last character comes after "." in the code page (a letter, a digit, an umlaut),
// not when the message ends in ".", "!", ")" or is empty.
std::string ErrorBoxText(std::string_view message);

// The text of a message about `error` (MessageWithPath, or CodeErrorMessage
// in convert/convert.h) as both programs tell it: the error box text, except
// that a message ending in the path of a file error gets no full stop, which
// would read as part of the name.
std::string CommandLineText(const std::string& message, const Error& error);

// The error as it is told: an error about a file that is a folder (the system
// says "Dateizugriff verweigert", or "Datei nicht gefunden" where a list is
// looked for) is FolderError; any other error stays as it is.
Error TellableError(const Error& error);

// The text of an error as fmsconv and the window's error boxes tell it: the
// message of TellableError(error) with the file it names ("Datei nicht
// gefunden: /home/anna/x.bos", no full stop after the path; "/home/anna/x
// ist ein Ordner."; "Zu wenig Arbeitsspeicher.").
std::string ErrorText(const Error& error);

// "unbekannte Option: <option>", the usage error of an option that a program
// does not know; fmsconv and the window program word it alike.
std::string UnknownOptionText(std::string_view option);

} // namespace vorlux
