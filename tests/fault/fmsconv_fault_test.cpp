// fmsconv under faults injected while it runs: reference files removed,
// emptied, made unreadable or replaced by a folder between two codes; the code
// file or the target folder vanishing between the open and the write; a
// write-protected data directory; a full disk; too many open files. Each ends
// with the German message of the file error and leaves every file intact.
#include "fault_support.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace vorlux::test {
namespace {

using Lines = std::vector<std::string>;

class FmsconvFault : public ::testing::Test {
protected:
    void SetUp() override { files = WriteDataDir(data); }

    // Runs fmsconv with `args` in the temporary folder while the gate serves
    // pol.fms; `fault` runs when lookup number `at` of pol.fms waits.
    int RunGated(const Lines& args, int at, const std::function<void(pid_t)>& fault)
    {
        LookupGate gate(data / "pol.fms", kPolContent);
        Lines argv = {FMSCONV_PATH};
        argv.insert(argv.end(), args.begin(), args.end());
        Child child(root.path(), argv, outputs.path());
        gate.Serve(at, [&] { fault(child.Pid()); }, [&] { return child.Running(); });
        const int status = child.Wait();
        out = child.Out();
        err = child.Err();
        return status;
    }

    // Runs a shell command in the temporary folder.
    int Shell(const std::string& command)
    {
        Child child(root.path(), {"/bin/sh", "-c", command}, outputs.path());
        const int status = child.Wait();
        out = child.Out();
        err = child.Err();
        return status;
    }

    // Every reference file except `except` still holds its bytes.
    void ExpectReferenceFilesIntact(const std::string& except = "")
    {
        for (const auto& [name, bytes] : files) {
            if (name != except) {
                EXPECT_EQ(ReadFile(data / name), bytes) << name;
            }
        }
    }

    TempDir root;
    TempDir outputs;
    const fs::path data = root / "data";
    std::map<std::string, std::string> files;
    std::string out;
    std::string err;
    const std::string dataArg = data.string();
};

struct ReferenceFaultCase {
    const char* file;
    FileFault fault;
    // What the conversions from the fault on give: the third code (police) and
    // the fourth (fire brigade); "" for one that fails (fmsconv convert ends
    // at the first that fails, fmsconv code goes on with the next code).
    const char* police;
    const char* fire;
};

std::string CaseName(const ::testing::TestParamInfo<ReferenceFaultCase>& info)
{
    std::string name = info.param.file;
    name = name.substr(0, name.find('.'));
    return name + FaultName(info.param.fault);
}

void PrintTo(const ReferenceFaultCase& c, std::ostream* os)
{
    *os << c.file << " " << FaultName(c.fault);
}

class ReferenceFileFault : public FmsconvFault, public ::testing::WithParamInterface<ReferenceFaultCase> {
protected:
    void SetUp() override
    {
        if (GetParam().fault == FileFault::Unreadable && RunningAsRoot())
            GTEST_SKIP() << "root reads unreadable files";
        FmsconvFault::SetUp();
    }
    // The names printed before the run ends, and the error it ends with.
    Lines ExpectedNames() const
    {
        Lines names = {kPoliceName, kFireName};
        if (*GetParam().police)
            names.push_back(GetParam().police);
        if (*GetParam().police && *GetParam().fire)
            names.push_back(GetParam().fire);
        return names;
    }
    std::string ExpectedError() const { return FaultMessage(GetParam().fault); }
    // How fmsconv tells the fault of a code; a folder is named as such.
    std::string ToldError() const
    {
        const std::string path = dataArg + "/" + GetParam().file;
        if (GetParam().fault == FileFault::Folder)
            return path + " ist ein Ordner.";
        return ExpectedError() + ": " + path;
    }
    void Inject() { ApplyFault(data / GetParam().file, GetParam().fault); }
};

// fmsconv code with four codes: police, fire brigade, then the fault, then
// police and fire brigade again. Each code that fails is named with the
// error and the file; the others are converted.
TEST_P(ReferenceFileFault, CodeCommand)
{
    const int status = RunGated({"code", "--data", dataArg, "--police", "with-place", kPoliceCode, kFireCode,
                                 kPoliceCode, kFireCode},
                                2, [&](pid_t) { Inject(); });
    std::string expectedOut = kPoliceName + "\n" + kFireName + "\n";
    std::string expectedErr;
    const std::pair<std::string, std::string> afterFault[] = {{kPoliceCode, GetParam().police},
                                                              {kFireCode, GetParam().fire}};
    for (const auto& [code, name] : afterFault) {
        if (!name.empty())
            expectedOut += name + "\n";
        else
            expectedErr += "fmsconv: " + code + ": " + ToldError() + "\n";
    }
    EXPECT_EQ(out, expectedOut);
    EXPECT_EQ(err, expectedErr);
    EXPECT_EQ(status, expectedErr.empty() ? 0 : 1);
    ExpectReferenceFilesIntact(GetParam().file);
}

// fmsconv convert, printing the lists and writing a file: the same codes as
// record lines 2 to 5; a failure names the record line; an existing output
// file stays as it was.
TEST_P(ReferenceFileFault, ConvertCommand)
{
    const std::string code = CrLfLines({"[Rufnamen]", kPoliceCode, kFireCode, kPoliceCode, kFireCode + " alt"});
    WriteFile(root / "a.bos", code);
    for (bool toFile : {false, true}) {
        SCOPED_TRACE(toFile ? "with -o" : "lists");
        // Each round starts from intact files.
        files = WriteDataDir(data);
        WriteFile(root / "b.bos", "ALT\r\n");
        Lines args = {"convert", "--data", dataArg, "--police", "with-place", "a.bos"};
        if (toFile)
            args.insert(args.end(), {"-o", "b.bos"});
        const int status = RunGated(args, 2, [&](pid_t) { Inject(); });
        const Lines names = ExpectedNames();
        std::string pairs = "[Rufnamen]\t[Rufnamen]\n";
        const Lines codes = {kPoliceCode, kFireCode, kPoliceCode, kFireCode};
        for (size_t i = 0; i < names.size(); ++i)
            pairs += codes[i] + "\t" + names[i] + "\n";
        if (ExpectedError().empty()) {
            EXPECT_EQ(status, 0);
            if (toFile) {
                EXPECT_EQ(out, "");
                EXPECT_EQ(err, "Datei \"b.bos\" gespeichert.\n");
                // The last record line names its unit already: its first 14
                // characters stay, the call name replaces the rest.
                EXPECT_EQ(ReadFile(root / "b.bos"),
                          CrLfLines({"[Rufnamen]", kPoliceCode + " " + names[0], kFireCode + " " + names[1],
                                     kPoliceCode + " " + names[2], kFireCode + " a " + names[3]}));
            } else {
                EXPECT_EQ(out, pairs);
                EXPECT_EQ(err, "4 Datensätze konvertiert.\n");
            }
        } else {
            EXPECT_EQ(status, 1);
            EXPECT_EQ(out, toFile ? "" : pairs);
            // The code that failed and the list it needed, as code tells them.
            const std::string list = dataArg + "/" + GetParam().file;
            const std::string told = GetParam().fault == FileFault::Folder ? list + " ist ein Ordner."
                                                                           : ExpectedError() + ": " + list;
            EXPECT_EQ(err, "fmsconv: a.bos:" + std::to_string(names.size() + 2) + ": " + codes[names.size()] + ": "
                               + told + "\n");
            EXPECT_EQ(ReadFile(root / "b.bos"), "ALT\r\n");
        }
        EXPECT_EQ(ReadFile(root / "a.bos"), code);
        EXPECT_EQ(Listing(root.path()), (Lines{"a.bos", "b.bos", "data"}));
        ExpectReferenceFilesIntact(GetParam().file);
        fs::remove_all(data / GetParam().file);
    }
}

INSTANTIATE_TEST_SUITE_P(
    WhileRunning, ReferenceFileFault,
    ::testing::Values(
        // orte.fms: the third code fails at its place.
        ReferenceFaultCase{"orte.fms", FileFault::Removed, "", ""},
        ReferenceFaultCase{"orte.fms", FileFault::Emptied, "POL5  8/83", "ORG6  01/11/04"},
        ReferenceFaultCase{"orte.fms", FileFault::Unreadable, "", ""},
        ReferenceFaultCase{"orte.fms", FileFault::Folder, "", ""},
        // kfz1.fms: the police code needs none; the fire-brigade code fails.
        ReferenceFaultCase{"kfz1.fms", FileFault::Removed, kPoliceName.c_str(), ""},
        ReferenceFaultCase{"kfz1.fms", FileFault::Emptied, kPoliceName.c_str(), "ORG6 ORT5 01/?" "?/?" "?"},
        ReferenceFaultCase{"kfz1.fms", FileFault::Unreadable, kPoliceName.c_str(), ""},
        ReferenceFaultCase{"kfz1.fms", FileFault::Folder, kPoliceName.c_str(), ""},
        // The organisation table.
        ReferenceFaultCase{"rufname.fms", FileFault::Removed, kPoliceName.c_str(), ""},
        ReferenceFaultCase{"rufname.fms", FileFault::Emptied, kPoliceName.c_str(), " ORT5 01/11/04"},
        ReferenceFaultCase{"rufname.fms", FileFault::Unreadable, kPoliceName.c_str(), ""},
        ReferenceFaultCase{"rufname.fms", FileFault::Folder, kPoliceName.c_str(), ""}),
    CaseName);

// The code file vanishes after its last record line is converted, before the
// merge reads it again: nothing is written.
TEST_F(FmsconvFault, CodeFileVanishesBeforeTheWrite)
{
    const std::string code = CrLfLines({"[Rufnamen]", kFireCode, kPoliceCode});
    WriteFile(root / "a.bos", code);
    const int status = RunGated({"convert", "--data", dataArg, "--police", "with-place", "a.bos", "-o", "b.bos"}, 1,
                                [&](pid_t) { fs::rename(root / "a.bos", root / "weg.bos"); });
    EXPECT_EQ(status, 1);
    EXPECT_EQ(err, "fmsconv: Datei nicht gefunden: a.bos\n");
    EXPECT_EQ(Listing(root.path()), (Lines{"data", "weg.bos"}));
    EXPECT_EQ(ReadFile(root / "weg.bos"), code);
    ExpectReferenceFilesIntact();
}

// The target's folder vanishes while the codes are converted.
TEST_F(FmsconvFault, TargetFolderVanishes)
{
    WriteFile(root / "a.bos", CrLfLines({"[Rufnamen]", kPoliceCode}));
    fs::create_directory(root / "ziel");
    const int status =
        RunGated({"convert", "--data", dataArg, "--police", "with-place", "a.bos", "-o", "ziel/b.bos"}, 1,
                 [&](pid_t) { fs::remove(root / "ziel"); });
    EXPECT_EQ(status, 1);
    EXPECT_EQ(err, "fmsconv: Ungültiger Dateiname: ziel/b.bos\n");
    EXPECT_EQ(Listing(root.path()), (Lines{"a.bos", "data"}));
}

// Too many open files from the third code on: the limit is lowered while the
// program runs (a low limit from the start would stop the program loader).
TEST_F(FmsconvFault, TooManyOpenFiles)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
    GTEST_SKIP() << "the sanitizers' own checks need free file descriptors";
#endif
    const std::string code = CrLfLines({"[Rufnamen]", kPoliceCode, kFireCode, kPoliceCode, kFireCode});
    WriteFile(root / "a.bos", code);
    WriteFile(root / "b.bos", "ALT\r\n");
    bool limited = false;
    // Standard streams and the open code file; the waiting pol.fms lookup
    // already holds its descriptor, the place lookup after it finds none.
    int status = RunGated({"code", "--data", dataArg, "--police", "with-place", kPoliceCode, kFireCode, kPoliceCode}, 2,
                          [&](pid_t pid) { limited = LimitOpenFiles(pid, 3); });
    ASSERT_TRUE(limited);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(out, kPoliceName + "\n" + kFireName + "\n");
    EXPECT_EQ(err, "fmsconv: " + kPoliceCode + ": Zu viele geöffnete Dateien: " + dataArg + "/orte.fms\n");

    status = RunGated({"convert", "--data", dataArg, "--police", "with-place", "a.bos", "-o", "b.bos"}, 2,
                      [&](pid_t pid) { limited = LimitOpenFiles(pid, 4); });
    EXPECT_EQ(status, 1);
    EXPECT_EQ(err.rfind("fmsconv: a.bos:4: " + kPoliceCode + ": Zu viele geöffnete Dateien: " + dataArg + "/", 0), 0u)
        << err;
    EXPECT_EQ(ReadFile(root / "b.bos"), "ALT\r\n");
    EXPECT_EQ(ReadFile(root / "a.bos"), code);
    EXPECT_EQ(Listing(root.path()), (Lines{"a.bos", "b.bos", "data"}));
    ExpectReferenceFilesIntact();
}

// Output that cannot be written (a full disk) is an error, never success.
TEST_F(FmsconvFault, StdoutOnAFullDisk)
{
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    WriteFile(data / "pol.fms", kPolContent);
    WriteFile(root / "a.bos", CrLfLines({"[Rufnamen]", kPoliceCode}));
    WriteFile(root / "a.log", "FMS: 148338905096 CRC correct\n");
    const std::string fmsconv = std::string("'") + FMSCONV_PATH + "'";
    const std::string dataOption = " --data '" + dataArg + "'";
    // Every command that writes to stdout, with the same words.
    for (const std::string& args : {"code" + dataOption + " '" + kPoliceCode + "'", std::string("freq 347"),
                                    std::string("freq --table"), "convert" + dataOption + " a.bos",
                                    "convert" + dataOption + " a.bos --format boswatch", std::string("paths"),
                                    "lists show orte" + dataOption, "lists check" + dataOption,
                                    "live" + dataOption + " < a.log"}) {
        SCOPED_TRACE(args);
        EXPECT_EQ(Shell(fmsconv + " " + args + " >/dev/full"), 1);
        EXPECT_NE(err.find("fmsconv: Die Standardausgabe kann nicht geschrieben werden: Zu wenig Speicherplatz.\n"),
                  std::string::npos)
            << err;
    }
}

// Runs `setup` and then `command` in a private mount namespace (as root, or as
// a user through a user namespace); false when the system allows neither.
class PrivateMounts : public FmsconvFault {
protected:
    void SetUp() override
    {
        FmsconvFault::SetUp();
        unshare_ = RunningAsRoot() ? "unshare -m" : "unshare -r -m";
        if (Shell(unshare_ + " true") != 0)
            GTEST_SKIP() << "no private mount namespace here: " << err;
    }
    int InPrivateMounts(const std::string& script)
    {
        return Shell(unshare_ + " sh -c '" + script + "'");
    }
    std::string unshare_;
};

// The output file's folder is a file system of 16 KiB that fills up while
// fmsconv writes: the old file stays whole and no partial file remains.
TEST_F(PrivateMounts, OutputOnAFullDisk)
{
    WriteFile(data / "pol.fms", kPolContent);
    Lines lines = {"[Rufnamen]"};
    for (int i = 0; i < 2000; ++i)
        lines.push_back("6-9 05-09-83 " + std::to_string(i));
    const std::string code = CrLfLines(lines);
    WriteFile(root / "gross.bos", code);
    fs::create_directory(root / "klein");
    const std::string fmsconv = std::string("\"") + FMSCONV_PATH + "\"";
    const int status = InPrivateMounts(
        "mount -t tmpfs -o size=16k tmpfs klein && printf ALT > klein/b.bos && "
        + fmsconv + " convert --data \"" + dataArg + "\" gross.bos -o klein/b.bos; echo $? > status; "
        "cat klein/b.bos > inhalt; ls -A klein > liste");
    ASSERT_EQ(status, 0) << err;
    EXPECT_EQ(ReadFile(root / "status"), "1\n");
    EXPECT_EQ(err, "fmsconv: Zu wenig Speicherplatz.\n");
    EXPECT_EQ(ReadFile(root / "inhalt"), "ALT");
    EXPECT_EQ(ReadFile(root / "liste"), "b.bos\n");
    EXPECT_EQ(ReadFile(root / "gross.bos"), code);
    ExpectReferenceFilesIntact();
}

// A write-protected data directory: fmsconv writes nothing there, so convert
// -o works and the directory stays as it was.
TEST_F(PrivateMounts, ReadOnlyDataDir)
{
    WriteFile(data / "pol.fms", kPolContent);
    WriteFile(root / "a.bos", CrLfLines({"[Rufnamen]", kPoliceCode, kFireCode}));
    const Lines before = Listing(data);
    const std::string fmsconv = std::string("\"") + FMSCONV_PATH + "\"";
    const int status = InPrivateMounts("mount --bind data data && mount -o remount,bind,ro data && "
                                       "touch data/probe 2>/dev/null && exit 3; "
                                       + fmsconv + " convert --data \"" + dataArg + "\" a.bos -o b.bos");
    ASSERT_NE(status, 3) << "the data directory is still writable";
    EXPECT_EQ(status, 0) << err;
    EXPECT_EQ(err, "Datei \"b.bos\" gespeichert.\n");
    EXPECT_EQ(ReadFile(root / "b.bos"),
              CrLfLines({"[Rufnamen]", kPoliceCode + " POL5 8/83", kFireCode + " " + kFireName}));
    EXPECT_EQ(Listing(data), before);
    ExpectReferenceFilesIntact();
}

} // namespace
} // namespace vorlux::test
