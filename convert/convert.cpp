/*
 * Turns an FMS code text into its numbers and then into a call name. DecodeFmsCode reads fixed
 * character positions and takes vehicle type and number from the built-in vehicle block table or,
 * failing that, from the vehicle block list of the ListSource. ConvertFmsCode decodes first and
 * then joins names and numbers as the ConversionOptions ask. The data-folder overloads build a
 * FolderListSource for that one call.
 */
#include "convert/convert.h"

#include "common/cp1252.h"
#include "common/intconv.h"
#include "refdata/listsource.h"
#include "refdata/refdata.h"
#include "refdata/vehicleentry.h"

#include <string>

namespace vorlux {

namespace {

// Characters `from` to `to` (counted from 1) of a text; only those that exist.
std::string_view Chars(std::string_view text, size_t from, size_t to)
{
    // A start past the end gives an empty view, and substr clamps the count. So Chars("1-9
    // 05-08-15", 8, 9) gives "08", and a short text gives fewer characters.
    if (from > text.size())
        return {};
    return text.substr(from - 1, to - from + 1);
}

int ReadHex(std::string_view chars)
{
    std::string field = "$";
    field.append(chars);
    return StrToInt(field);
}

std::string Number(int value, bool twoDigits)
{
    std::string text = std::to_string(value);
    // Pads only a one-character text: 5 gives "05", 12 stays "12".
    if (twoDigits && text.size() < 2)
        text.insert(0, 1, '0');
    return text;
}

std::string OptionalNumber(const std::optional<int>& value, bool twoDigits)
{
    return value ? Number(*value, twoDigits) : std::string("??");
}

bool TakesShortForm(int orgCode)
{
    switch (orgCode) {
    case 1: case 2: case 3: case 5: case 7: case 15:
        return true;
    default:
        return false;
    }
}

} // namespace

DecodedFmsCode DecodeFmsCode(std::string_view code, const ListSource& lists)
{
    DecodedFmsCode d;
    d.orgCode = ReadHex(Chars(code, 1, 1));
    StrToInt(Chars(code, 3, 3)); // federal state: must read, value unused

    const int place5 = ReadHex(Chars(code, 5, 5));
    // A fifth character reading 10 to 15 gives place code 0 without looking at the sixth.
    // Otherwise the sixth is checked the same way before both are read as one decimal number.
    if (place5 >= 10 && place5 <= 15) {
        d.placeCode = 0;
    } else {
        const int place6 = ReadHex(Chars(code, 6, 6));
        d.placeCode = (place6 >= 10 && place6 <= 15) ? 0 : StrToInt(Chars(code, 5, 6));
    }

    d.stationBlock = StrToInt(Chars(code, 8, 9));
    d.vehicleBlockText = std::string(Chars(code, 11, 12));
    d.vehicleBlock = ReadHex(d.vehicleBlockText);

    int remainder;
    // Example: block 9 gives station 2, remainder 1. A negative block keeps station 0 and passes
    // the block itself on as the remainder.
    if (d.stationBlock >= 0) {
        d.stationNumber = d.stationBlock / 4;
        remainder = d.stationBlock % 4;
    } else {
        d.stationNumber = 0;
        remainder = d.stationBlock;
    }

    if (const BuiltInVehicleBlock* row = FindBuiltInVehicleBlock(d.vehicleBlock)) {
        // The two hex digits are read back as decimal digits: 0x83 (131) gives 8 * 10 + 3 = 83.
        const int decimal = (d.vehicleBlock >> 4) * 10 + (d.vehicleBlock & 0xF);
        d.vehicleType = row->type;
        d.vehicleNumber = row->perRemainder * remainder + decimal - row->offset;
        return d;
    }

    const std::string entry = lists.VehicleBlock(d.vehicleBlockText);
    if (entry != "----") {
        const KfzEntry read = ReadKfzEntry(entry);
        d.vehicleType = read.type;
        // Example: section 2 and remainder 1 give 4 * 2 + 1 - 3 = 6.
        d.vehicleNumber = 4 * read.section + remainder - 3;
    }
    return d;
}

DecodedFmsCode DecodeFmsCode(std::string_view code, const std::string& dataDir)
{
    return DecodeFmsCode(code, FolderListSource(dataDir));
}

std::string ConvertFmsCode(std::string_view code, const ConversionOptions& options, const std::string& dataDir)
{
    // Checked before the FolderListSource is built, so an empty code touches no folder.
    if (code.empty())
        return {};
    return ConvertFmsCode(code, options, FolderListSource(dataDir));
}

std::string ConvertFmsCode(std::string_view code, const ConversionOptions& options, const ListSource& lists)
{
    if (code.empty())
        return {};
    const DecodedFmsCode d = DecodeFmsCode(code, lists);
    const bool police = d.orgCode == 1;

    std::string name;
    if (options.showOrganisation) {
        if (police && options.police != PoliceChoice::NoPolNames)
            name += lists.Police(d.placeCode);
        else
            name += lists.Organisation(options.organisationTable, d.orgCode, options.othersAsFireBrigade);
        name += ' ';
    }
    if (options.showPlace && (!police || options.police != PoliceChoice::SuppressPlace)) {
        name += lists.Place(d.placeCode);
        name += ' ';
    }
    // The short form writes the station block as read, dropping a leading zero ("08" gives 8),
    // then the vehicle block text unchanged, as in "8/15".
    if (TakesShortForm(d.orgCode)) {
        name += std::to_string(d.stationBlock);
        name += '/';
        name += d.vehicleBlockText;
    } else {
        name += Number(d.stationNumber, options.twoDigitNumbers);
        name += '/';
        name += OptionalNumber(d.vehicleType, options.twoDigitNumbers);
        name += '/';
        name += OptionalNumber(d.vehicleNumber, options.twoDigitNumbers);
    }
    return name;
}

std::string CodeErrorMessage(std::string_view cp1252Code, const Error& error)
{
    return Cp1252ToUtf8(cp1252Code) + ": " + MessageWithPath(error);
}

std::string CodeErrorText(std::string_view cp1252Code, const Error& error)
{
    const Error told = TellableError(error);
    return CommandLineText(CodeErrorMessage(cp1252Code, told), told);
}

} // namespace vorlux
