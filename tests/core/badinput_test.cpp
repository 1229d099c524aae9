// Any code text, whatever its bytes and length, gives a call name or the number
// error: never another exception, a crash or a read out of range (the sanitizer
// build checks the last two).
#include "common/error.h"
#include "convert/convert.h"
#include "fixture.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace vorlux::test {
namespace {

// kfz1.fms with entries of every length, so that the kfz1.fms path meets short,
// odd and over-long lines.
const char* const kOddKfz = "10 11\r\n"
                            "0a 2\r\n"
                            "1\r\n"
                            "\r\n"
                            "[2]\r\n"
                            "11 12 34\r\n"
                            "12 x\r\n"
                            "13 45 7 \r\n"
                            "Ff 99\r\n"
                            "27\r\n";

bool IsNumberError(const std::string& message)
{
    const std::string tail = "' ist kein gültiger Integerwert";
    return message.size() >= tail.size() + 1 && message.front() == '\''
           && message.compare(message.size() - tail.size(), tail.size(), tail) == 0;
}

std::string Mutate(std::mt19937& rng, std::string code)
{
    std::uniform_int_distribution<int> byte(0, 255);
    const int edits = std::uniform_int_distribution<int>(0, 3)(rng);
    for (int e = 0; e < edits && !code.empty(); ++e) {
        const size_t at = std::uniform_int_distribution<size_t>(0, code.size() - 1)(rng);
        switch (std::uniform_int_distribution<int>(0, 3)(rng)) {
        case 0: code[at] = static_cast<char>(byte(rng)); break;
        case 1: code[at] = "0123456789ABCDEFabcdef $x+- "[std::uniform_int_distribution<int>(0, 27)(rng)]; break;
        case 2: code.resize(at); break;
        default: code.insert(at, 1, static_cast<char>(byte(rng))); break;
        }
    }
    return code;
}

TEST(BadInput, AnyCodeTextGivesACallNameOrTheNumberError)
{
    TempDir dir;
    WriteReferenceFiles(dir, kOddKfz);
    std::mt19937 rng(20240611); // fixed seed: the same texts on every run
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> length(0, 64);
    const char* const valid[] = {"6-9 05-09-83", "1-9 05-08-15", "9-9 99-99-86", "6-9 05-07-10",
                                 "6-9 05-00-0a", "A-9 17-04-13", "D-9 05-09-27", "F-9 05-07-0A"};

    int names = 0;
    int errors = 0;
    for (int i = 0; i < 6000; ++i) {
        std::string code;
        if (i % 2 == 0) {
            code.resize(static_cast<size_t>(length(rng)));
            for (auto& c : code)
                c = static_cast<char>(byte(rng));
        } else {
            code = Mutate(rng, valid[static_cast<size_t>(i / 2) % std::size(valid)]);
        }
        ConversionOptions o;
        o.police = static_cast<PoliceChoice>(i % 3);
        o.showOrganisation = i % 5 != 0;
        o.showPlace = i % 7 != 0;
        o.twoDigitNumbers = i % 4 != 0;
        try {
            const std::string name = ConvertFmsCode(code, o, dir.dir());
            ++names;
            if (!code.empty()) {
                EXPECT_FALSE(name.empty()) << "case " << i;
                if (!name.empty()) {
                    EXPECT_NE(name.back(), ' ') << "case " << i;
                }
            }
        } catch (const Error& e) {
            ++errors;
            EXPECT_TRUE(IsNumberError(e.what())) << "case " << i << ": " << e.what();
        } catch (const std::exception& e) {
            ADD_FAILURE() << "case " << i << ": unexpected exception " << e.what();
        }
    }
    // Both outcomes must have been reached for the run to mean anything.
    EXPECT_GT(names, 500);
    EXPECT_GT(errors, 3000);
}

} // namespace
} // namespace vorlux::test
