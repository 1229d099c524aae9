// File error messages and the error box's full-stop rule.
#include "common/error.h"
#include "common/textfile.h"
#include "convert/convert.h"
#include "fixture.h"
#include "refdata/refdata.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

namespace vorlux::test {
namespace {

#ifdef _WIN32
// The Windows numbers are those of the error table; every other one, a
// sharing violation (32) or an invalid name (123) among them, keeps its number.
TEST(FileErrorMessage, MapsTheWindowsErrorNumbers)
{
    const struct {
        int number;
        const char* message;
    } cases[] = {
        {2, "Datei nicht gefunden"},     {3, "Ungültiger Dateiname"},   {4, "Zu viele geöffnete Dateien"},
        {5, "Dateizugriff verweigert"},  {32, "E/A-Fehler 32"},         {39, "Zu wenig Speicherplatz"},
        {112, "Zu wenig Speicherplatz"}, {123, "E/A-Fehler 123"},       {0, "E/A-Fehler 0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileErrorMessage(c.number), c.message) << "error " << c.number;
        EXPECT_STREQ(FileError(c.number).what(), c.message) << "error " << c.number;
    }
}
#else
TEST(FileErrorMessage, MapsTheSystemErrorNumbers)
{
    const struct {
        int errnum;
        const char* message;
    } cases[] = {
        {ENOENT, "Datei nicht gefunden"},       {ENOTDIR, "Ungültiger Dateiname"},
        {EMFILE, "Zu viele geöffnete Dateien"}, {ENFILE, "Zu viele geöffnete Dateien"},
        {EACCES, "Dateizugriff verweigert"},    {EPERM, "Dateizugriff verweigert"},
        {EROFS, "Dateizugriff verweigert"},     {EISDIR, "Dateizugriff verweigert"},
        {ENOSPC, "Zu wenig Speicherplatz"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileErrorMessage(c.errnum), c.message) << "errno " << c.errnum;
        EXPECT_STREQ(FileError(c.errnum).what(), c.message) << "errno " << c.errnum;
    }
    EXPECT_EQ(FileErrorMessage(EIO), "E/A-Fehler " + std::to_string(EIO));
    EXPECT_EQ(FileErrorMessage(ENAMETOOLONG), "E/A-Fehler " + std::to_string(ENAMETOOLONG));
    EXPECT_EQ(FileErrorMessage(0), "E/A-Fehler 0");
}
#endif

TEST(OtherErrors, CarryTheirTexts)
{
    EXPECT_STREQ(NumberError("1X").what(), "'1X' ist kein gültiger Integerwert");
    EXPECT_STREQ(NumberError("").what(), "'' ist kein gültiger Integerwert");
    // what() is read as a C string, so a NUL byte must not cut the message short.
    EXPECT_STREQ(NumberError(std::string_view("$\0\xfc", 3)).what(), "'$?ü' ist kein gültiger Integerwert");
    EXPECT_STREQ(CreateError("/tmp/a b.bos").what(), "Datei /tmp/a b.bos kann nicht erstellt werden");
}

// The message stays the box's text; the path and the code come beside it, for
// the command line's messages.
TEST(ErrorContext, AFileErrorKnowsItsFileAndAConversionErrorItsCode)
{
    TempDir dir;
    const std::string missing = PathText(dir.path() / "pol.fms");
    try {
        TextFileReader reader(missing);
        FAIL() << "opened a missing file";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Datei nicht gefunden");
        EXPECT_EQ(e.Path(), missing);
        EXPECT_EQ(MessageWithPath(e), "Datei nicht gefunden: " + missing);
        EXPECT_EQ(CodeErrorMessage("1-9 05-08-15", e), "1-9 05-08-15: Datei nicht gefunden: " + missing);
    }
    // A folder opened for reading fails (on reading, on some systems) naming the folder.
    try {
        TextFileReader reader(dir.path());
        std::string line;
        reader.ReadLine(line);
        FAIL() << "read a folder";
    } catch (const Error& e) {
        EXPECT_EQ(e.Path(), PathText(dir.path()));
    }
    const Error number = NumberError("A4");
    EXPECT_EQ(MessageWithPath(number), "'A4' ist kein gültiger Integerwert");
    EXPECT_EQ(CodeErrorMessage("6-9 05-A4-8\xc4", number), "6-9 05-A4-8Ä: 'A4' ist kein gültiger Integerwert");
    // An error that names its file keeps it.
    EXPECT_EQ(WithPath(FileError(0, "a"), "b").Path(), "a");
}

// What both programs say about a data folder that is not one, and which
// errors concern a reference list (the window offers the lists window then).
TEST(DataFolderText, NamesTheFolderOrTheFileInItsPlace)
{
    TempDir dir;
    const std::string data = PathText(dir.path() / "data");
    const std::string folder = data + DirSeparator();
    EXPECT_EQ(DataFolderProblem(folder), "Datenordner " + folder + " nicht gefunden!");
    WriteFile(dir.path() / "data", "x");
    EXPECT_EQ(DataFolderProblem(folder), data + " ist kein Ordner");
    std::filesystem::remove(dir.path() / "data");
    std::filesystem::create_directory(dir.path() / "data");
    EXPECT_EQ(DataFolderProblem(folder), "");

    EXPECT_TRUE(ReferenceListNamed(folder + "pol.fms") == ListKind::Police);
    EXPECT_TRUE(ReferenceListNamed(folder + "kfz1.fms") == ListKind::VehicleBlocks);
    for (const std::string& other : {folder + "koeln.bos", folder + "help.txt", std::string()})
        EXPECT_FALSE(ReferenceListNamed(other).has_value()) << other;
}

TEST(ErrorBoxText, AppendsAFullStopAfterLettersDigitsAndUmlauts)
{
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        {"Datei nicht gefunden", "Datei nicht gefunden."},
        {"E/A-Fehler 5", "E/A-Fehler 5."},
        {"'$G' ist kein gültiger Integerwert", "'$G' ist kein gültiger Integerwert."},
        {"Größe", "Größe."},                    // ends in a UTF-8 umlaut
        {"Preis in €", "Preis in €."},           // 0x80 in the code page
        {"Ende/", "Ende/."},                     // "/" comes after "." in the code page
        {"Programm wird beendet!", "Programm wird beendet!"},
        {"Schon ein Satz.", "Schon ein Satz."},
        {"(Kein Oberband!)", "(Kein Oberband!)"},
        {"Ende,", "Ende,"},                      // characters before "." get nothing
        {"Ende-", "Ende-"},
        {"Ende ", "Ende "},
        {"Zitat'", "Zitat'"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorBoxText(c.message), c.shown) << c.message;
}

} // namespace
} // namespace vorlux::test
