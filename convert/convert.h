// FMS code decoding and call-name assembly.
#pragma once

#include "common/error.h"
#include "refdata/listfile.h"

#include <optional>
#include <string>
#include <string_view>

namespace vorlux {

// The numbers of one FMS code (characters taken by position from 1:
// 1 organisation, 3 federal state, 5-6 place, 8-9 station block, 11-12 vehicle block).
struct DecodedFmsCode {
    int orgCode = 0;
    int placeCode = 0;
    int stationBlock = 0;
    std::string vehicleBlockText;
    int vehicleBlock = 0;
    int stationNumber = 0;
    // Empty when the vehicle block takes the kfz1.fms path and kfz1.fms has no entry.
    std::optional<int> vehicleType;
    std::optional<int> vehicleNumber;
};

class ListSource;

// Decodes a code text; throws the number error or a file error of kfz1.fms.
DecodedFmsCode DecodeFmsCode(std::string_view code, const ListSource& lists);
// The same with the lists of the data folder `dataDir`, read afresh.
DecodedFmsCode DecodeFmsCode(std::string_view code, const std::string& dataDir);

enum class PoliceChoice {
    SuppressPlace, // pol.fms name, no place
    WithPlace,     // pol.fms name and place
    NoPolNames,    // organisation table line 1 and place
};

// The option state read at every conversion; defaults as at program start.
struct ConversionOptions {
    bool showOrganisation = true;
    // The organisation table: OrgCallNames (rufname.fms), OrgShortNames
    // (hiorgk.fms) or OrgLongNames (hiorgl.fms).
    ListKind organisationTable = ListKind::OrgCallNames;
    PoliceChoice police = PoliceChoice::SuppressPlace;
    bool showPlace = true;
    bool othersAsFireBrigade = true;
    bool twoDigitNumbers = true;
    bool overwriteExistingNames = true; // read when a file is saved, not by the conversion
};

// The call name of a code text (code page 1252), the lists read from
// `lists`. An empty code text gives an empty call name and reads no list.
// Throws the number error or a file error.
std::string ConvertFmsCode(std::string_view code, const ConversionOptions& options, const ListSource& lists);
// The same with the lists of the data folder `dataDir`, read afresh at every lookup.
std::string ConvertFmsCode(std::string_view code, const ConversionOptions& options, const std::string& dataDir);

// A conversion error told with the code it belongs to and, for a file error,
// the file: "6-9 05-A4-83: 'A4' ist kein gültiger Integerwert",
// "1-9 05-08-15: Datei nicht gefunden: /home/anna/data/pol.fms" (UTF-8).
std::string CodeErrorMessage(std::string_view cp1252Code, const Error& error);

// The same as fmsconv and the window's error boxes tell it: of
// TellableError(error) (a folder is "… ist ein Ordner"), with the full stop
// of a message that does not end in a path.
std::string CodeErrorText(std::string_view cp1252Code, const Error& error);

} // namespace vorlux
