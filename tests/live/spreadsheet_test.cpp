// fmsconv live --format csv opened in a real spreadsheet: LibreOffice Calc
// (Debian package, installed by scripts/setup.sh test) imports the file
// headless into a flat OpenDocument file, and the cells are read back. Taken
// with US English rules, where a text such as 3/20 becomes a date, and with
// German ones, "detect special numbers" on and "format quoted field as text",
// as the README tells.
#include "live_fixture.h"
#include "support/process.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace vorlux::test {
namespace {

struct Cell {
    std::string type; // office:value-type: "string", "float", "date", "boolean"; empty for an empty cell
    std::string value; // office:date-value or office:value
    std::string text;  // what the cell shows
};

std::string Attribute(std::string_view tag, std::string_view name)
{
    const std::string key = std::string(name) + "=\"";
    const size_t at = tag.find(key);
    if (at == std::string_view::npos)
        return {};
    const size_t from = at + key.size();
    return std::string(tag.substr(from, tag.find('"', from) - from));
}

std::string XmlText(std::string_view xml)
{
    std::string text;
    for (size_t i = 0; i < xml.size(); ++i) {
        if (xml[i] == '<') {
            i = xml.find('>', i);
            if (i == std::string_view::npos)
                break;
            continue;
        }
        if (xml[i] == '&') {
            const size_t end = xml.find(';', i);
            const std::string_view entity = xml.substr(i, end - i + 1);
            text += entity == "&gt;" ? ">" : entity == "&lt;" ? "<" : entity == "&quot;" ? "\"" : entity == "&apos;" ? "'" : "&";
            i = end;
            continue;
        }
        text += xml[i];
    }
    return text;
}

// The rows of the first table of a flat OpenDocument spreadsheet, each with
// its cells up to the last one that is not empty.
std::vector<std::vector<Cell>> Rows(const std::string& fods)
{
    std::vector<std::vector<Cell>> rows;
    for (size_t row = fods.find("<table:table-row"); row != std::string::npos;
         row = fods.find("<table:table-row", row + 1)) {
        const size_t rowEnd = fods.find("</table:table-row>", row);
        std::vector<Cell> cells;
        for (size_t at = fods.find("<table:table-cell", row); at < rowEnd; at = fods.find("<table:table-cell", at + 1)) {
            const size_t tagEnd = fods.find('>', at);
            const std::string_view tag(fods.data() + at, tagEnd - at);
            Cell c;
            c.type = Attribute(tag, "office:value-type");
            c.value = c.type == "date" ? Attribute(tag, "office:date-value") : Attribute(tag, "office:value");
            if (tag.back() != '/') {
                const size_t close = fods.find("</table:table-cell>", tagEnd);
                const size_t p = fods.find("<text:p>", tagEnd);
                if (p < close)
                    c.text = XmlText(std::string_view(fods).substr(p + 8, fods.find("</text:p>", p) - p - 8));
            }
            const std::string repeated = Attribute(tag, "table:number-columns-repeated");
            const size_t times = repeated.empty() ? 1 : std::stoul(repeated);
            for (size_t i = 0; i < times && i < 64; ++i)
                cells.push_back(c);
        }
        while (!cells.empty() && cells.back().type.empty())
            cells.pop_back();
        if (!cells.empty())
            rows.push_back(cells);
    }
    return rows;
}

TEST(Spreadsheet, LibreOfficeKeepsNamesAsTextAndReadsTheTimes)
{
    const std::string soffice = FindOnPath("soffice");
    ASSERT_FALSE(soffice.empty()) << "LibreOffice fehlt: scripts/setup.sh test installiert es";
    TempDir root;
    const auto data = root / "data";
    WriteLiveReferenceFiles(data);
    // Names with the numbers piece alone: 8/15 and 3/20 (police short form),
    // 01/12/01 (a triple); a label with an umlaut, status texts with umlauts.
    WriteFile(root / "decoder.log", "2026-12-16 12:00:01: FMS: " + DecoderHex({"1-9 05-08-15", 5}) + " CRC correct\n"
                                        "Süd: 2026-12-16 12:00:02: FMS: " + DecoderHex({"1-9 05-03-20", 3})
                                        + " CRC correct\n"
                                          "2026-12-16 12:00:03: FMS: " + DecoderHex({"A-9 07-04-0A", 6, true, 3})
                                        + " CRC correct\n"
                                          "2026-12-16 12:00:04: FMS: " + DecoderHex({"1-9 05-08-15", 4})
                                        + " CRC correct AFTER SWAPPING ONE BIT\n");
    ProcessOptions toFile;
    toFile.stdoutFile = root / "telegramme.csv";
    const ProcessResult live = RunProgram(FmsconvProgram(),
                                          {"live", "--data", data.string(), "--org", "none", "--no-place", "--format",
                                           "csv", "--bom", "--accept-repaired", (root / "decoder.log").string()},
                                          toFile);
    ASSERT_EQ(live.exitCode, 0) << live.err;

    // Separator ";", text delimiter '"', UTF-8, from row 1, no column types,
    // quoted fields as text, special numbers (dates) detected; with US
    // English rules and with German ones, which read truth values by other
    // words: `repaired` must come in the same in both.
    for (const char* language : {"1033", "1031"}) {
        SCOPED_TRACE(std::string("language ") + language);
        ProcessOptions office;
        office.dropVariable = [](const std::string& v) { return v.rfind("HOME=", 0) == 0; };
        office.addVariables = {"HOME=" + (root / "home").string()};
        const std::filesystem::path out = root / (std::string("out") + language);
        const ProcessResult converted =
            RunProgram(soffice,
                       {"-env:UserInstallation=file://" + (root / "profile").string(), "--headless",
                        std::string("--infilter=CSV:59,34,76,1,,") + language + ",true,true", "--convert-to", "fods",
                        "--outdir", out.string(), (root / "telegramme.csv").string()},
                       office);
        ASSERT_EQ(converted.exitCode, 0) << converted.out << converted.err;
        const auto rows = Rows(ReadFile(out / "telegramme.fods"));
        ASSERT_EQ(rows.size(), 5u);
        ASSERT_EQ(rows[0].size(), 10u);
        EXPECT_EQ(rows[0][0].text, "time") << "the byte-order mark is no part of the first heading";
        EXPECT_EQ(rows[0][9].text, "label");

        const struct {
            const char* time;
            const char* code;
            const char* name;
            const char* statusText;
            const char* repaired;
            const char* label;
        } expected[] = {
            {"2026-12-16T12:00:01", "1-9 05-08-15", "8/15", "Sprechwunsch", "0", ""},
            {"2026-12-16T12:00:02", "1-9 05-03-20", "3/20", "Einsatzauftrag übernommen", "0", "Süd"},
            {"2026-12-16T12:00:03", "A-9 07-04-0A", "01/12/01", "Sprechaufforderung", "0", ""},
            {"2026-12-16T12:00:04", "1-9 05-08-15", "8/15", "Am Einsatzort", "1", ""},
        };
        for (size_t i = 0; i < std::size(expected); ++i) {
            const auto& row = rows[i + 1];
            const auto& e = expected[i];
            ASSERT_GE(row.size(), 9u) << i;
            EXPECT_EQ(row[0].type, "date") << i;
            EXPECT_EQ(row[0].value, e.time) << i;
            for (const auto& [cell, text] : {std::pair{1, e.code}, {2, e.name}, {4, e.statusText}}) {
                EXPECT_EQ(row[static_cast<size_t>(cell)].type, "string") << i << " " << text;
                EXPECT_EQ(row[static_cast<size_t>(cell)].text, text) << i;
            }
            EXPECT_EQ(row[6].type, "float") << "tki " << i;
            EXPECT_EQ(row[8].type, "float") << "repaired " << i;
            EXPECT_EQ(row[8].value, e.repaired) << "repaired " << i;
            EXPECT_EQ(row.size() > 9 ? row[9].text : "", e.label) << i;
        }
    }
}

} // namespace
} // namespace vorlux::test
