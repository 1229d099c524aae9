// Decoding and converting one code over reference files made from the input.
//
// Input: one option byte, then pieces separated by "|||":
//   code ||| kfz1.fms ||| orte.fms ||| pol.fms ||| organisation table
// A piece that is not there means the file is missing; the piece "<dir>" puts
// a folder in the file's place. Option bits: 0 showOrganisation, 1-2 police choice,
// 3 showPlace, 4 othersAsFireBrigade, 5 twoDigitNumbers, 6-7 organisation table name
// (rufname.fms, hiorgk.fms, hiorgl.fms, or one that is never written).
#include "common/error.h"
#include "convert/convert.h"
#include "fuzz_support.h"

#include <string>

namespace {

using vorlux::fuzz::kOrgTables;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const unsigned bits = data[0];
    const auto parts = vorlux::fuzz::Split(vorlux::fuzz::AsText(data + 1, size - 1), "|||", 5);
    auto piece = [&](size_t i) -> const std::string_view* { return i < parts.size() ? &parts[i] : nullptr; };

    const vorlux::ConversionOptions options = vorlux::fuzz::OptionsFromBits(bits);

    const auto& dir = vorlux::fuzz::ScratchDir::Path();
    vorlux::fuzz::PlaceFile(dir / "kfz1.fms", piece(1));
    vorlux::fuzz::PlaceFile(dir / "orte.fms", piece(2));
    vorlux::fuzz::PlaceFile(dir / "pol.fms", piece(3));
    for (const vorlux::ListKind table : kOrgTables)
        vorlux::fuzz::PlaceFile(dir / vorlux::InfoOf(table).fileName, nullptr);
    if (!vorlux::fuzz::OrgTableMissing(bits))
        vorlux::fuzz::PlaceFile(dir / vorlux::InfoOf(options.organisationTable).fileName, piece(4));

    const std::string dataDir = dir.string() + "/";
    const std::string_view code = parts[0];

    bool decoded = false;
    try {
        const vorlux::DecodedFmsCode d = vorlux::DecodeFmsCode(code, dataDir);
        decoded = true;
        FUZZ_CHECK(d.orgCode >= 0 && d.orgCode <= 15);
        FUZZ_CHECK(d.placeCode >= 0 && d.placeCode <= 99);
        FUZZ_CHECK(d.vehicleBlock >= 0 && d.vehicleBlock <= 255);
        FUZZ_CHECK(d.vehicleBlockText.size() <= 2);
        FUZZ_CHECK(d.vehicleType.has_value() == d.vehicleNumber.has_value());
    } catch (const vorlux::Error&) {
    }

    std::string first;
    bool converted = false;
    try {
        first = vorlux::ConvertFmsCode(code, options, dataDir);
        converted = true;
        if (code.empty()) {
            FUZZ_CHECK(first.empty());
        } else {
            FUZZ_CHECK(decoded);
            FUZZ_CHECK(!first.empty() && first.back() != ' ');
        }
    } catch (const vorlux::Error& e) {
        FUZZ_CHECK(*e.what() != '\0');
    }

    // Nothing changed in between, so a second conversion gives the same.
    try {
        const std::string second = vorlux::ConvertFmsCode(code, options, dataDir);
        FUZZ_CHECK(converted && second == first);
    } catch (const vorlux::Error&) {
        FUZZ_CHECK(!converted);
    }
    return 0;
}
