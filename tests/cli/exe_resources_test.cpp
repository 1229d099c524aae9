// What Explorer shows of fmsconv.exe: its German version information and the
// programs' icon, read back from the built file as Windows reads them.
#include "support/process.h"

#include <gtest/gtest.h>

#include <shellapi.h>

#include <string>
#include <vector>

namespace vorlux::test {
namespace {

// A text of the German version information block, empty when it is missing.
std::wstring VersionText(const std::vector<char>& block, const wchar_t* name)
{
    void* value = nullptr;
    UINT size = 0;
    const std::wstring key = std::wstring(L"\\StringFileInfo\\040704B0\\") + name;
    if (!VerQueryValueW(block.data(), key.c_str(), &value, &size) || size == 0)
        return {};
    return std::wstring(static_cast<const wchar_t*>(value));
}

TEST(FmsconvExe, CarriesVersionInformationAndIcon)
{
    const std::wstring exe = FmsconvProgram().wstring();
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(exe.c_str(), &ignored);
    ASSERT_GT(size, 0u) << "keine Versionsinformation";
    std::vector<char> block(size);
    ASSERT_TRUE(GetFileVersionInfoW(exe.c_str(), 0, size, block.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT fixedSize = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixedSize));
    EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(0, 2)); // 2.0
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

    const struct {
        const wchar_t* name;
        const wchar_t* text;
    } texts[] = {
        {L"ProductName", L"Vorlux File Converter NRW"},
        {L"ProductVersion", L"2.0"},
        {L"FileVersion", L"2.0"},
        {L"OriginalFilename", L"fmsconv.exe"},
        {L"FileDescription", L"fmsconv - FMS-Codes in BOS-Rufnamen umsetzen (Eingabeaufforderung)"},
    };
    for (const auto& t : texts)
        EXPECT_EQ(VersionText(block, t.name), t.text) << Utf8Text(t.name);

    EXPECT_EQ(ExtractIconExW(exe.c_str(), -1, nullptr, nullptr, 0), 1u) << "kein Symbol";
}

} // namespace
} // namespace vorlux::test
