// The data command's contract: arguments, output lines and exit status of each subcommand.
#include "data_command.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "log/adif.h"
#include "store/data_dir_lock.h"
#include "store/keyed_file.h"
#include "store/record_file.h"
#include "support/temp_dir.h"

namespace {

using testing_support::readFile;
using testing_support::TempDir;

// What one run of the command gives: the exit status and the text written to standard output and
// standard error.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Runs the command in-process with `dir` as the data directory and captures both streams. No shell
// folder is passed here.
Outcome run(const TempDir& dir, std::vector<std::string> args) {
    std::ostringstream out, err;
    int status = datacmd::run(args, dir.path(), out, err);
    return {status, out.str(), err.str()};
}

// A memory file holding banks 001 and 003 (records 3 and 4).
void memoryFile(const TempDir& dir) {
    // The file is made by the command's own init, then filled through KeyedFile directly. The
    // tests below therefore read what the store wrote, not what a command wrote.
    ASSERT_EQ(run(dir, {"init", "MEMORIAS"}).status, 0);
    auto file = store::KeyedFile::open(store::kMemorias, dir.path());
    ASSERT_TRUE(file);
    for (const char* bank : {"001", "003"}) {
        store::Record r(*store::kMemorias.layout);
        r.setText(store::memorias::Banco, bank);
        r.setText(store::memorias::Modo, "00000");
        r.setText(store::memorias::Frecuencia, "0000000000");
        // The comment ends in one non-ASCII byte, which dump writes back as the two UTF-8 bytes of
        // the same character.
        r.setText(store::memorias::Comentario, std::string("Banco ") + bank + " \xD1");  // Ñ
        ASSERT_TRUE((*file)->insert(r));
    }
}

// A sound file repairs silently with status 0. A damaged one is relinked and its old bytes are
// kept beside it as .bak; after that, check passes and find reaches the relinked record again.
TEST(DataCommandTest, RepairMendsADamagedFileAndSaysWhat) {
    TempDir dir;
    memoryFile(dir);
    Outcome sound = run(dir, {"repair", "MEMORIAS"});
    EXPECT_EQ(sound.status, 0) << sound.err;
    EXPECT_EQ(sound.out, "");

    // Record 4 (bank 003) loses its link to the end record.
    std::string bytes = readFile(dir / "MEMORIAS.DAT");
    // Records are 52 bytes, record n starting at (n-1)*52, and the link this test breaks sits at
    // offset 50. Record 4 starts at 156, so bytes 206 and 207 are overwritten.
    bytes[3 * 52 + 50] = '\x63';
    bytes[3 * 52 + 51] = '\x00';
    testing_support::writeFile(dir / "MEMORIAS.DAT", bytes);
    // check reports a fault with status 1, which is distinct from 2 for a refusal.
    EXPECT_EQ(run(dir, {"check", "MEMORIAS"}).status, 1);
    // Lower-case file names are accepted.
    Outcome repaired = run(dir, {"repair", "memorias"});
    EXPECT_EQ(repaired.status, 0) << repaired.err;
    EXPECT_EQ(repaired.out,
              "MEMORIAS.DAT: records relinked: 1\n"
              "MEMORIAS.DAT: the old file was kept as MEMORIAS.DAT.bak\n");
    // The .bak file holds the damaged bytes exactly, not the repaired ones.
    EXPECT_EQ(readFile(dir / "MEMORIAS.DAT.bak"), bytes);
    Outcome checked = run(dir, {"check", "MEMORIAS"});
    EXPECT_EQ(checked.status, 0) << checked.out;
    EXPECT_EQ(run(dir, {"find", "MEMORIAS", "003", "00000", "0000000000"}).out, "1 4\n");

    // A folder in the file's place is refused with status 2 and one line on standard error.
    std::filesystem::remove(dir / "MEMORIAS.DAT");
    std::filesystem::create_directory(dir / "MEMORIAS.DAT");
    Outcome folder = run(dir, {"repair", "MEMORIAS"});
    EXPECT_EQ(folder.status, 2);
    EXPECT_EQ(folder.err, "MEMORIAS.DAT: is a folder, not a data file\n");
}

// find prints status 1 and the record number when the key is found. Otherwise it prints status 2
// and the record that follows in key order, 2 being the end record. A name with the .DAT suffix
// and no key gives the first record, 3.
TEST(DataCommandTest, FindPrintsStatusAndRecord) {
    TempDir dir;
    memoryFile(dir);
    struct Case {
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {{"find", "MEMORIAS", "001", "00000", "0000000000"}, "1 3\n"},
        {{"find", "memorias", "003", "00000", "0000000000"}, "1 4\n"},
        {{"find", "MEMORIAS", "002"}, "2 4\n"},
        {{"find", "MEMORIAS", "004"}, "2 2\n"},
        {{"find", "MEMORIAS.DAT"}, "2 3\n"},
    };
    for (const Case& c : cases) {
        Outcome r = run(dir, c.args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.out);
    }
}

// Each line holds the record number, the fields in layout order, then the two links. Record 3
// links back to 1 and on to 4; record 4 links back to 3 and on to the end record, 2.
TEST(DataCommandTest, DumpPrintsEveryFieldInKeyOrder) {
    TempDir dir;
    memoryFile(dir);
    Outcome r = run(dir, {"dump", "MEMORIAS"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "3\t001\t00000\t0000000000\tBanco 001 \xC3\x91\t1\t4\n"
              "4\t003\t00000\t0000000000\tBanco 003 \xC3\x91\t3\t2\n");
}

TEST(DataCommandTest, InitRebuildAndCheck) {
    TempDir dir;
    memoryFile(dir);
    // rebuild takes any letter case. check with no file name prints nothing and exits 0 when all
    // is sound.
    EXPECT_EQ(run(dir, {"rebuild", "Memorias"}).status, 0);
    Outcome sound = run(dir, {"check"});
    EXPECT_EQ(sound.status, 0);
    EXPECT_EQ(sound.out, "");

    std::string bytes = readFile(dir / "MEMORIAS.DAT");
    // Record 3 starts at 104, so its link at offset 50 is byte 154. The value 9 points past this
    // four-record file.
    bytes[52 * 2 + 50] = 9;  // record 3's next record -> 9
    testing_support::writeFile(dir / "MEMORIAS.DAT", bytes);
    Outcome faulty = run(dir, {"check", "MEMORIAS"});
    EXPECT_EQ(faulty.status, 1);
    EXPECT_NE(faulty.out.find("MEMORIAS.DAT: record 3: next record 9 is outside the file\n"),
              std::string::npos)
        << faulty.out;
}

TEST(DataCommandTest, RefusalsAreOneLineAndWriteNothing) {
    TempDir dir;
    memoryFile(dir);
    std::string bytes = readFile(dir / "MEMORIAS.DAT");
    // Cutting 7 bytes leaves only three whole records for a header that counts four.
    bytes.resize(bytes.size() - 7);  // a short file
    testing_support::writeFile(dir / "MEMORIAS.DAT", bytes);
    struct Case {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        // The last record counted is cut short: damage, not a write that never finished.
        {{"find", "MEMORIAS", "001"},
         "MEMORIAS.DAT: the header counts 4 records but the file holds 3\n"},
        {{"dump", "MEMORIAS"}, "MEMORIAS.DAT: the header counts 4 records but the file holds 3\n"},
        {{"rebuild", "MEMORIAS"},
         "MEMORIAS.DAT: the header counts 4 records but the file holds 3\n"},
        {{"check", "PAISES"}, "PAISES.DAT: the file does not exist\n"},
        {{"dump", "FOO"}, "tsfrec-data: unknown file \"FOO\" (see tsfrec-data --help)\n"},
        {{"init", "PAISES"},
         "tsfrec-data: PAISES.DAT is not made by an initialisation (only MEMORIAS, INDICATIVOS "
         "and CONTACTOS are)\n"},
        {{"find", "PAISES", "EA", "X"}, "tsfrec-data: the key of PAISES.DAT has 1 components\n"},
        {{"find", "PREFIJOS", "\xE2\x82\xAC\xE2\x98\x83"},
         "tsfrec-data: \"\xE2\x82\xAC\xE2\x98\x83\" holds a character that the files cannot "
         "store\n"},
        {{"frobnicate"}, "tsfrec-data: unknown command \"frobnicate\"\n"},
        {{"load", "MEMORIAS"},
         "tsfrec-data: cannot load \"MEMORIAS\" (FRECS, IDIOMAS, PAISES, REGIONES, PROVINCIAS, "
         "CIUDADES and PREFIJOS can be loaded)\n"},
        {{"load", "PAISES"}, "PAIS01.CSV: the file does not exist\n"},
        {{"resolve"}, "tsfrec-data: usage: tsfrec-data resolve CALLSIGN\n"},
        {{"resolve", "EA4XYZ"}, "PREFIJOS.DAT: the file does not exist\n"},
    };
    // The index is read too, so the loop can confirm that no refusal touched either file.
    std::string indBefore = readFile(dir / "MEMORIAS.IND");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        Outcome r = run(dir, c.args);
        // Every refusal exits 2 with exactly one line on standard error and nothing on standard
        // output.
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
    }
    EXPECT_EQ(readFile(dir / "MEMORIAS.DAT"), bytes);
    EXPECT_EQ(readFile(dir / "MEMORIAS.IND"), indBefore);
    // Running with no arguments is a usage error, while --help succeeds.
    EXPECT_EQ(run(dir, {}).status, 2);
    EXPECT_EQ(run(dir, {"--help"}).status, 0);
}

TEST(DataCommandTest, LoadsTheShippedBandPlan) {
    TempDir dir;
    // The shipped CSV files are found through this environment variable, and the test fails
    // without it.
    const char* data = std::getenv("TSFREC_SOURCE_DATA");
    ASSERT_NE(data, nullptr);
    for (int i = 1; i <= 5; ++i) {
        std::string name = "F" + std::to_string(i) + ".CSV";
        // F1 to F5 are copied into a fresh directory so that the load writes nowhere else.
        std::filesystem::copy_file(std::filesystem::path(data) / name, dir / name);
    }
    Outcome ok = run(dir, {"load", "frecs"});
    EXPECT_EQ(ok.status, 0) << ok.err;
    // The band plan is written as Frecs.DAT in that letter case. Its size must be a whole number
    // of 138-byte units, more than ten of them.
    std::string plan = readFile(dir / "Frecs.DAT");
    EXPECT_EQ(plan.size() % 138, 0u);
    EXPECT_GT(plan.size(), 138u * 10);

    // With one column file removed, the load is refused, the error names that file, and the
    // earlier Frecs.DAT stays byte for byte.
    std::filesystem::remove(dir / "F3.CSV");
    Outcome refused = run(dir, {"load", "FRECS"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("F3.CSV"), std::string::npos) << refused.err;
    EXPECT_EQ(readFile(dir / "Frecs.DAT"), plan);
}

// A prefix file loaded from column files: EA (country only), EA8 (a region) and K.
void prefixColumns(const TempDir& dir) {
    using testing_support::writeFile;
    // Each PRE0n file is one column, and line k of every file makes up record k. CRLF ends each
    // line, and "888" leaves the field empty, as the dump below shows.
    writeFile(dir / "PRE01.CSV", "EA\r\nEA8\r\nK\r\n");
    writeFile(dir / "PRE02.CSV", "ESP\r\nESP\r\nUSA\r\n");
    writeFile(dir / "PRE03.CSV", "888\r\nCN\r\n888\r\n");
    writeFile(dir / "PRE04.CSV", "888\r\n888\r\n888\r\n");
    writeFile(dir / "PRE05.CSV",
              "Espa\xF1"
              "a\r\nCanarias\r\n888\r\n");
}

TEST(DataCommandTest, LoadsAReferenceFileAndResolvesCallSigns) {
    TempDir dir;
    prefixColumns(dir);
    // The loaded file is rebuilt and checked before call signs are resolved against it.
    Outcome loaded = run(dir, {"load", "prefijos"});
    ASSERT_EQ(loaded.status, 0) << loaded.err;
    ASSERT_EQ(run(dir, {"rebuild", "PREFIJOS"}).status, 0);
    EXPECT_EQ(run(dir, {"check", "PREFIJOS"}).status, 0);
    // resolve picks the longest stored prefix that the call sign begins with, ignoring letter
    // case, so EA8ABC matches EA8, not EA. A call sign with no prefix gives status 2, and a dash
    // marks each empty or absent field.
    struct Case {
        std::string callSign;
        std::string out;
    } cases[] = {
        {"EA8ABC", "1 EA8 ESP CN -\n"}, {"EA4XYZ", "1 EA ESP - -\n"}, {"K1ABC", "1 K USA - -\n"},
        {"ea8abc", "1 EA8 ESP CN -\n"}, {"F5ABC", "2 - - - -\n"},     {"EA", "1 EA ESP - -\n"},
    };
    for (const Case& c : cases) {
        Outcome r = run(dir, {"resolve", c.callSign});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.out) << c.callSign;
    }
    // The loaded file numbers its records from 2, each linking back to the one before and on to
    // the next, with 1 and 5 at the ends. The non-ASCII byte of PRE05 comes back as two UTF-8
    // bytes.
    EXPECT_EQ(run(dir, {"dump", "PREFIJOS"}).out,
              "2\tEA\tESP\t\t\tEspa\xC3\xB1"
              "a\t1\t3\n"
              "3\tEA8\tESP\tCN\t\tCanarias\t2\t4\n"
              "4\tK\tUSA\t\t\t\t3\t5\n");
}

TEST(DataCommandTest, ARefusedReferenceLoadNamesFileAndLineAndKeepsTheOldFile) {
    TempDir dir;
    prefixColumns(dir);
    ASSERT_EQ(run(dir, {"load", "PREFIJOS"}).status, 0);
    std::string before = readFile(dir / "PREFIJOS.DAT");
    testing_support::writeFile(dir / "PRE01.CSV", "EA\r\nK\r\nEA8\r\n");
    Outcome refused = run(dir, {"load", "PREFIJOS"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err,
              "PRE01.CSV: line 3: the key does not follow the key of line 2 in ascending order\n");
    // The refused load leaves the previously loaded file as it was.
    EXPECT_EQ(readFile(dir / "PREFIJOS.DAT"), before);
}

// Runs the built binary through a shell so that, with no --data-dir, it takes the current
// directory as its data directory.
TEST(DataCommandTest, TheProgramRunsInTheCurrentDirectory) {
    TempDir dir;
    std::string command = "cd '" + dir.path().string() +
                          "' && '" TSFREC_DATA_BINARY "' init CONTACTOS && '" TSFREC_DATA_BINARY
                          "' find contactos EA4XYZ";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char line[64] = {};
    // Only the first output line is read.
    ASSERT_NE(fgets(line, sizeof line, pipe), nullptr);
    EXPECT_EQ(pclose(pipe), 0);
    // A find in a freshly initialised contact file finds nothing and points at the end record, 2.
    EXPECT_STREQ(line, "2 2\n");
    // The file lands in the folder the shell changed to, with the size init gives it.
    EXPECT_EQ(readFile(dir / "CONTACTOS.DAT").size(), 656u);
}

}  // namespace

namespace {

// import ADIF adds each valid record to CONTACTOS and its station to INDICATIVOS. It reports each
// skipped record on standard output and writes the skipped ones to a file named after the input
// with .rejected before .adi.
TEST(DataCommandTest, ExportAndImportADIF) {
    TempDir dir;
    ASSERT_EQ(run(dir, {"init", "CONTACTOS"}).status, 0);
    ASSERT_EQ(run(dir, {"init", "INDICATIVOS"}).status, 0);
    const std::string in = (dir / "in.adi").string();
    testing_support::writeFile(
        dir / "in.adi",
        "<CALL:5>EA7XY<QSO_DATE:8>20240105<TIME_ON:4>1200<FREQ:6>14.195<MODE:2>CW<EOR>\n"
        "<CALL:8>EA7XYZZZ<QSO_DATE:8>20240105<TIME_ON:4>1200<EOR>\n");
    Outcome r = run(dir, {"import", "ADIF", in});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string rejected = (dir / "in.rejected.adi").string();
    // The eight-character call sign exceeds six letters and digits, so record 2 is skipped, with
    // its reason line ahead of the summary.
    EXPECT_EQ(r.out,
              "record 2: the call sign EA7XYZZZ has no home call of six letters and digits at "
              "most\n1 added, 1 skipped (written to " +
                  rejected + ")\n");
    // The skipped record, byte for byte as read.
    EXPECT_EQ(readFile(dir / "in.rejected.adi"),
              "\n<CALL:8>EA7XYZZZ<QSO_DATE:8>20240105<TIME_ON:4>1200<EOR>\r\n");
    // The contact and its station are in the files.
    EXPECT_EQ(run(dir, {"find", "CONTACTOS", "EA7XY", "20240105", "1200"}).out, "1 3\n");
    EXPECT_EQ(run(dir, {"find", "INDICATIVOS", "EA7XY"}).out, "1 3\n");

    const std::string out = (dir / "out.adi").string();
    // The format name is accepted in any letter case. The export follows each field with a blank
    // and names the program in a PROGRAMID field.
    r = run(dir, {"export", "adif", out});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string written = readFile(dir / "out.adi");
    // As read: no BAND, which the file did not have.
    EXPECT_NE(written.find("<CALL:5>EA7XY <QSO_DATE:8>20240105 <TIME_ON:4>1200 <FREQ:6>14.195 "
                           "<MODE:2>CW <EOR>"),
              std::string::npos)
        << written;
    EXPECT_NE(written.find("<PROGRAMID:6>TSFREC"), std::string::npos);

    // Importing the export again adds nothing: every contact is logged already.
    r = run(dir, {"import", "ADIF", out});
    EXPECT_EQ(r.status, 0);
    // Only the summary line is compared. rfind from size-2 skips the final newline and finds the
    // one before the last line, whatever reason lines come first.
    EXPECT_EQ(r.out.substr(r.out.rfind('\n', r.out.size() - 2) + 1),
              "0 added, 1 skipped (written to " + (dir / "out.rejected.adi").string() + ")\n");

    // Files that cannot be read or are not ADIF.
    testing_support::writeFile(dir / "junk.adi", std::string("\x01\x02\xFF", 3));
    // An absent file and a binary one are each refused with status 2 and an error naming the file.
    for (const std::string& file : {(dir / "missing.adi").string(), (dir / "junk.adi").string()}) {
        r = run(dir, {"import", "ADIF", file});
        EXPECT_EQ(r.status, 2) << file;
        EXPECT_NE(r.err.find(file), std::string::npos) << r.err;
    }
    // Only ADIF is accepted as a format, and export needs a file argument.
    EXPECT_EQ(run(dir, {"import", "CSV", in}).status, 2);
    EXPECT_EQ(run(dir, {"export", "ADIF"}).status, 2);
}

// One writer per data directory: while another process holds it, the commands that write are
// refused with one line and write nothing; those that only read run.
TEST(DataCommandTest, CommandsThatWriteAreRefusedWhileTheDataDirectoryIsInUse) {
    // shell is a separate folder, so the export written while the lock is held lands outside the
    // data directory.
    TempDir dir, shell;
    memoryFile(dir);
    ASSERT_EQ(run(dir, {"rebuild", "MEMORIAS"}).status, 0);
    ASSERT_EQ(run(dir, {"init", "CONTACTOS"}).status, 0);
    ASSERT_EQ(run(dir, {"init", "INDICATIVOS"}).status, 0);
    testing_support::writeFile(dir / "in.adi",
                               "<CALL:5>EA7XY<QSO_DATE:8>20240105<TIME_ON:4>1200<EOR>\n");
    const std::string before = readFile(dir / "MEMORIAS.DAT");
    const std::string table = readFile(dir / "MEMORIAS.IND");
    {
        // The running program (this process, through another open of the lock file).
        auto held = store::DataDirLock::take(dir.path());
        // The lock must be taken here, or the refusals below would show nothing.
        ASSERT_TRUE(held.isOk()) << held.error().text();

        // The refusal names the holder's process id, which here is this test's own.
        const std::string refusal =
            "tsfrec-data: the data directory is in use by another copy of the "
            "program (process " +
            std::to_string(::getpid()) + ")\n";
        // Even a load whose CSV files are absent gets the lock's refusal, not a missing-file
        // error, so the lock is checked before the files are looked at.
        const std::vector<std::vector<std::string>> writers = {
            {"init", "MEMORIAS"},   {"rebuild", "MEMORIAS"},
            {"load", "FRECS"},      {"load", "PAISES"},
            {"repair", "MEMORIAS"}, {"import", "ADIF", (dir / "in.adi").string()},
        };
        for (const auto& args : writers) {
            Outcome r = run(dir, args);
            EXPECT_EQ(r.status, 2) << args[0];
            EXPECT_EQ(r.err, refusal) << args[0];
            EXPECT_EQ(r.out, "") << args[0];
        }
        EXPECT_EQ(readFile(dir / "MEMORIAS.DAT"), before);
        EXPECT_EQ(readFile(dir / "MEMORIAS.IND"), table);
        // The refused import added nothing: the contact is not found and find points at the end
        // record.
        EXPECT_EQ(run(dir, {"find", "CONTACTOS", "EA7XY"}).out, "2 2\n");

        // Readers run while the lock is held. resolve fails here only because its reference file
        // is absent, not because of the lock.
        EXPECT_EQ(run(dir, {"find", "MEMORIAS", "003", "00000", "0000000000"}).out, "1 4\n");
        EXPECT_EQ(run(dir, {"dump", "MEMORIAS"}).status, 0);
        EXPECT_EQ(run(dir, {"check"}).status, 0);
        EXPECT_EQ(run(dir, {"resolve", "EA4XYZ"}).err, "PREFIJOS.DAT: the file does not exist\n");
        Outcome exported = run(dir, {"export", "ADIF", (shell / "log.adi").string()});
        EXPECT_EQ(exported.status, 0) << exported.err;
        EXPECT_TRUE(std::filesystem::exists(shell / "log.adi"));
    }
    // Released, the writers run.
    Outcome imported = run(dir, {"import", "ADIF", (dir / "in.adi").string()});
    EXPECT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.out, "1 added, 0 skipped\n");
}

// An export never goes over a data file, a read-only file or anything that is no regular file;
// "-" is the standard output; a relative FILE is the shell's, also with --data-dir.
TEST(DataCommandTest, ExportTargetsAreCheckedAndFilesAreTheShells) {
    TempDir dir, shell;
    ASSERT_EQ(run(dir, {"init", "CONTACTOS"}).status, 0);
    ASSERT_EQ(run(dir, {"init", "INDICATIVOS"}).status, 0);
    testing_support::writeFile(shell / "in.adi",
                               "<CALL:5>EA7XY<QSO_DATE:8>20240105<TIME_ON:4>1200<EOR>\n");
    testing_support::writeFile(shell / "kept.adi", "an older export");
    std::filesystem::permissions(shell / "kept.adi", std::filesystem::perms::owner_read);
    testing_support::writeFile(dir / "TSFREC.INI", "COM1=sim\r\n");
    // runIn passes the shell's folder as the fifth argument, so relative FILE names resolve there,
    // not in the data directory.
    auto runIn = [&](std::vector<std::string> args) {
        std::ostringstream out, err;
        const int status = datacmd::run(args, dir.path(), out, err, shell.path());
        return Outcome{status, out.str(), err.str()};
    };
    Outcome imported = runIn({"import", "ADIF", "in.adi"});
    ASSERT_EQ(imported.status, 0) << imported.err;
    const std::string log = readFile(dir / "CONTACTOS.DAT");

    // Data files are recognised in any letter case, and TSFREC.INI counts as one.
    struct Case {
        std::string file;  // as typed
        std::string why;
    } cases[] = {
        {(dir / "CONTACTOS.DAT").string(), "is a data file of the data directory"},
        {(dir / "indicativos.ind").string(), "is a data file of the data directory"},
        {(dir / "TSFREC.INI").string(), "is a data file of the data directory"},
        {"kept.adi", "is read-only"},
        {"/dev/null", "is a device, not a regular file"},
        {".", "is a folder, not a regular file"},
    };
    for (const Case& c : cases) {
        Outcome r = runIn({"export", "ADIF", c.file});
        EXPECT_EQ(r.status, 2) << c.file;
        // kept.adi and "." were typed as relative names, so the message shows them joined to the
        // shell's folder; absolute paths appear as typed.
        const std::string shown =
            c.file == "kept.adi" || c.file == "." ? (shell.path() / c.file).string() : c.file;
        EXPECT_EQ(r.err, "tsfrec-data: " + shown + ": " + c.why + "; nothing was written\n");
    }
    // None of the refusals changed the log, the settings file, or the read-only file's bytes and
    // permissions.
    EXPECT_EQ(readFile(dir / "CONTACTOS.DAT"), log);
    EXPECT_EQ(readFile(dir / "TSFREC.INI"), "COM1=sim\r\n");
    EXPECT_EQ(readFile(shell / "kept.adi"), "an older export");
    EXPECT_EQ(std::filesystem::status(shell / "kept.adi").permissions(),
              std::filesystem::perms::owner_read);

    // A FILE of "-" sends the export to standard output and creates no file of that name.
    Outcome toOutput = runIn({"export", "ADIF", "-"});
    EXPECT_EQ(toOutput.status, 0) << toOutput.err;
    EXPECT_NE(toOutput.out.find("<CALL:5>EA7XY "), std::string::npos) << toOutput.out;
    EXPECT_FALSE(std::filesystem::exists(shell / "-"));

    // A relative name: in the shell's folder, not the data directory.
    ASSERT_EQ(runIn({"export", "ADIF", "CONTACTOS.DAT"}).status, 0);
    EXPECT_NE(readFile(shell / "CONTACTOS.DAT").find("<CALL:5>EA7XY "), std::string::npos);
    EXPECT_EQ(readFile(dir / "CONTACTOS.DAT"), log);
}

// The built command with --data-dir: FILE is where the shell is, not in DIR.
TEST(DataCommandTest, WithDataDirTheFileIsTakenFromTheShellsFolder) {
    // The relative --data-dir "data" is taken from the shell's folder, and the second init names
    // the same folder by absolute path.
    TempDir shell;
    const std::string command =
        "cd '" + shell.path().string() + "' && '" + TSFREC_DATA_BINARY + "' --data-dir data ";
    ASSERT_EQ(std::system((command + "init CONTACTOS && " + "'" + TSFREC_DATA_BINARY +
                           "' --data-dir '" + (shell / "data").string() + "' init INDICATIVOS")
                              .c_str()),
              0);
    testing_support::writeFile(shell / "in.adi",
                               "<CALL:5>EA7XY<QSO_DATE:8>20240105<TIME_ON:4>1200<EOR>\n");
    // The import summary is discarded; only the exit status counts.
    EXPECT_EQ(std::system((command + "import ADIF in.adi >/dev/null").c_str()), 0);
    EXPECT_EQ(std::system((command + "export ADIF out.adi").c_str()), 0);
    EXPECT_NE(readFile(shell / "out.adi").find("<CALL:5>EA7XY "), std::string::npos);
    // The relative FILE landed where the shell was, not under the data directory.
    EXPECT_FALSE(std::filesystem::exists(shell / "data" / "out.adi"));
}

// A partial record past the count (a write that never finished) is said on standard error: a
// reader leaves it, a writer cuts it off; neither refuses the file.
TEST(DataCommandTest, APartialRecordIsSaidAndDroppedByAWriter) {
    TempDir dir;
    memoryFile(dir);
    const std::string whole = readFile(dir / "MEMORIAS.DAT");
    // Six bytes past the counted records make a partial record.
    testing_support::writeFile(dir / "MEMORIAS.DAT", whole + "004000");
    Outcome dumped = run(dir, {"dump", "MEMORIAS"});
    EXPECT_EQ(dumped.status, 0);
    EXPECT_EQ(dumped.out,
              "3\t001\t00000\t0000000000\tBanco 001 \xC3\x91\t1\t4\n"
              "4\t003\t00000\t0000000000\tBanco 003 \xC3\x91\t3\t2\n");
    // A reader reports the partial record on standard error, still exits 0, and leaves the file as
    // it was.
    EXPECT_EQ(dumped.err,
              "tsfrec-data: MEMORIAS.DAT: a partial record at the end (6 bytes, a write that "
              "never finished) is left alone and not read\n");
    EXPECT_EQ(readFile(dir / "MEMORIAS.DAT"), whole + "004000");
    // A writer cuts the file back to its whole records and says so on standard error.
    Outcome rebuilt = run(dir, {"rebuild", "MEMORIAS"});
    EXPECT_EQ(rebuilt.status, 0);
    EXPECT_EQ(rebuilt.err,
              "tsfrec-data: MEMORIAS.DAT: a partial record at the end (6 bytes, a write that "
              "never finished) was dropped\n");
    EXPECT_EQ(readFile(dir / "MEMORIAS.DAT"), whole);
    EXPECT_EQ(run(dir, {"check", "MEMORIAS"}).status, 0);
}

// A small file system filled up, when the test may mount one (a tmpfs in a mount namespace of
// its own): an import that meets the full disk leaves a log that every command can read, the
// repair says how much room it needs, and once there is room the log is whole again.
TEST(DataCommandTest, AFullFileSystemLeavesALogThatOpensAndARepairThatSaysWhatItNeeds) {
    // unshare -rm creates a user and mount namespace. Where the system refuses, the tmpfs cannot
    // be mounted, so the test is skipped.
    if (std::system("unshare -rm true >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "no mount namespace for a tmpfs here";
    }
    TempDir dir;
    std::string adif;
    // 3000 contacts share one call sign but each has its own date and time. The date repeats every
    // 336 contacts and the time every 1440, so no date-and-time pair repeats before 10080. Days
    // stop at 28, so every date is valid.
    for (int i = 0; i < 3000; ++i) {
        char contact[96];
        std::snprintf(contact, sizeof contact,
                      "<CALL:5>EA7XY<QSO_DATE:8>2024%02d%02d<TIME_ON:4>%02d%02d<EOR>\n",
                      1 + i / 28 % 12, 1 + i % 28, i / 60 % 24, i % 60);
        adif += contact;
    }
    testing_support::writeFile(dir / "in.adi", adif);
    // Mount point for the tmpfs, made outside the namespace so the script can mount over it.
    std::filesystem::create_directory(dir / "fs");
    // A memory file with a record past its count (an insert stopped before it counted it): a
    // fault that only the repair mends.
    ASSERT_TRUE(store::KeyedFile::initialise(store::kMemorias, dir.path()));
    {
        auto file = store::KeyedFile::open(store::kMemorias, dir.path());
        ASSERT_TRUE(file);
        for (const char* bank : {"001", "002"}) {
            store::Record r(*store::kMemorias.layout);
            r.setText(store::memorias::Banco, bank);
            // The write limit applies only to the bank 002 insert and is cleared right after, so
            // bank 001 goes in whole.
            if (bank[2] == '2') store::stopWritingAfter(1);
            (void)(*file)->insert(r);
            store::stopWritingAfter(std::nullopt);
        }
    }
    // Run in a mount namespace of its own, where the tmpfs goes with the script's end.
    testing_support::writeFile(
        dir / "full.sh",
        "set -u\n"
        "D='" +
            std::string(TSFREC_DATA_BINARY) +
            "'\n"
            "cd '" +
            dir.path().string() +
            "'\n"
            "mount -t tmpfs -o size=1m tmpfs fs || exit 3\n"
            "cd fs\n"
            "cp ../MEMORIAS.DAT ../MEMORIAS.IND .\n"
            "\"$D\" init CONTACTOS && \"$D\" init INDICATIVOS || exit 4\n"
            "head -c $(( ($(df -k --output=avail . | tail -1) - 64) * 1024 )) /dev/zero > fill\n"
            "\"$D\" import ADIF ../in.adi > ../import.out 2>&1\n"
            "\"$D\" dump CONTACTOS > ../dump1.out 2> ../dump1.err; echo \"dump $?\" > ../status\n"
            "cat /dev/zero > fill2 2> /dev/null\n"
            "\"$D\" repair MEMORIAS > ../repair1.out 2>&1; echo \"repair $?\" >> ../status\n"
            "rm fill fill2\n"
            "\"$D\" repair CONTACTOS > ../repair2.out 2>&1; echo \"repair $?\" >> ../status\n"
            "\"$D\" repair INDICATIVOS >> ../repair2.out 2>&1; echo \"repair $?\" >> ../status\n"
            "\"$D\" repair MEMORIAS > ../repair3.out 2>&1; echo \"repair $?\" >> ../status\n"
            "\"$D\" check > ../check.out 2>&1; echo \"check $?\" >> ../status\n"
            "\"$D\" dump CONTACTOS > ../dump2.out 2>&1; echo \"dump $?\" >> ../status\n");
    // The script mounts a 1 MiB tmpfs and fills it to within 64 KiB before the import. It fills it
    // entirely before the first MEMORIAS repair, then frees the room, repairs all three files,
    // checks and dumps. Each status goes to a file outside the tmpfs, which vanishes with the
    // namespace.
    ASSERT_EQ(std::system(("unshare -rm sh '" + (dir / "full.sh").string() + "'").c_str()), 0);
    // The disk filled during the import: not every contact went in.
    const std::string after = readFile(dir / "dump1.out");
    // Counts dump lines, one per contact.
    const auto lines = [](const std::string& text) {
        return std::count(text.begin(), text.end(), '\n');
    };
    // At least one contact, and fewer than 3000, went in before the disk was full.
    EXPECT_GT(lines(after), 0) << readFile(dir / "import.out");
    EXPECT_LT(lines(after), 3000);
    // The dump on the full disk succeeds and the first repair is refused with 2 for lack of room.
    // Every command run after the room is freed succeeds.
    EXPECT_EQ(readFile(dir / "status"),
              "dump 0\nrepair 2\nrepair 0\nrepair 0\nrepair 0\ncheck 0\ndump 0\n")
        << readFile(dir / "repair2.out") << readFile(dir / "check.out");
    const std::string refusal = readFile(dir / "repair1.out");
    // The refusal starts with the file name and states the room it needs against 0 KiB free.
    EXPECT_EQ(refusal.rfind("MEMORIAS.DAT: the repair needs ", 0), 0u) << refusal;
    EXPECT_NE(refusal.find(" KiB of free room in the data directory (the repaired file, a copy of "
                           "the old one and the access table) but 0 KiB is free; nothing was "
                           "changed\n"),
              std::string::npos)
        << refusal;
    // The last MEMORIAS repair takes in the uncounted record 4.
    EXPECT_NE(readFile(dir / "repair3.out").find("record 4, past the count, was taken in"),
              std::string::npos);
    // Every contact the log held after the import is still there.
    const std::string repaired = readFile(dir / "dump2.out");
    std::size_t at = 0;
    std::string_view line;
    // Each line of the dump made on the full disk must appear whole in the dump taken after the
    // repairs.
    while (store::nextLine(after, at, line)) {
        EXPECT_NE(repaired.find(std::string(line) + "\n"), std::string::npos) << line;
    }
}

}  // namespace

namespace {

// An import stopped at each of its writes in turn, then the log repaired: every contact in the
// log is whole with every field it was read with; the one being written is whole or absent.
TEST(DataCommandTest, AnImportStoppedAtAnyWriteLeavesWholeContactsAfterTheRepair) {
    // The three contacts carry many fields, including a submode, a six-digit time, a portable call
    // sign and a non-ASCII name, so a record cut short would show as a wrong or absent field.
    const std::vector<std::vector<std::pair<std::string, std::string>>> contacts = {
        {{"CALL", "EA1AAA"},
         {"QSO_DATE", "20240105"},
         {"TIME_ON", "120015"},
         {"FREQ", "14.074"},
         {"MODE", "FT8"},
         {"GRIDSQUARE", "IN73dm45"},
         {"SIG", "POTA"},
         {"SIG_INFO", "EA-0001"}},
        {{"CALL", "EA1AAA"},
         {"QSO_DATE", "20240105"},
         {"TIME_ON", "120045"},
         {"FREQ", "7.074"},
         {"MODE", "MFSK"},
         {"SUBMODE", "FT4"},
         {"NOTES", "second in the minute"}},
        {{"CALL", "YB9/ON6HX"},
         {"QSO_DATE", "20240106"},
         {"TIME_ON", "0800"},
         {"BAND", "20m"},
         {"MODE", "CW"},
         {"NAME", "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD"}},
    };
    // A header ends at <EOH>. Each field length is value.size(), a count of bytes, so the
    // multi-byte name is measured in bytes.
    std::string text = "test\r\n<EOH>\r\n";
    for (const auto& c : contacts) {
        for (const auto& [name, value] : c)
            text += "<" + name + ":" + std::to_string(value.size()) + ">" + value + " ";
        text += "<EOR>\r\n";
    }
    // Each pass stops the store one write later than the pass before, in a fresh directory, until
    // an import runs to its end.
    for (long stop = 0;; ++stop) {
        SCOPED_TRACE("stopped after " + std::to_string(stop) + " writes");
        TempDir dir;
        ASSERT_EQ(run(dir, {"init", "CONTACTOS"}).status, 0);
        ASSERT_EQ(run(dir, {"init", "INDICATIVOS"}).status, 0);
        testing_support::writeFile(dir / "in.adi", text);
        // stopWritingAfter sets a write limit for the store in this process. It is cleared before
        // the repairs so that they can write.
        store::stopWritingAfter(stop);
        const int status = run(dir, {"import", "ADIF", (dir / "in.adi").string()}).status;
        store::stopWritingAfter(std::nullopt);
        // Both files must repair with status 0, whichever write the import stopped at.
        for (const char* file : {"CONTACTOS", "INDICATIVOS"})
            ASSERT_EQ(run(dir, {"repair", file}).status, 0);
        Outcome checked = run(dir, {"check"});
        EXPECT_EQ(checked.status, 0) << checked.out;
        ASSERT_EQ(run(dir, {"export", "ADIF", (dir / "out.adi").string()}).status, 0);
        const auto records = stationlog::adif::parse(readFile(dir / "out.adi")).records;
        // The contacts written before the stop, in the order they were read, each whole.
        ASSERT_LE(records.size(), contacts.size());
        for (std::size_t n = 0; n < records.size(); ++n) {
            for (const auto& [name, value] : contacts[n])
                EXPECT_EQ(records[n].get(name), value) << "contact " << n << " " << name;
        }
        // Status 0 means the stop came after the import's last write, so all three contacts are
        // there and the loop ends.
        if (status == 0) {
            EXPECT_EQ(records.size(), contacts.size());
            break;
        }
        // Bounds the loop in case the import never reaches its end.
        ASSERT_LT(stop, 200) << "the import never ends";
    }
}

}  // namespace

namespace {

// The reference data as shipped, loaded into `dir`: countries, prefixes and cities.
void shippedReference(const TempDir& dir) {
    // TSFREC_SOURCE_DATA is a build-time macro here, unlike the environment variable the band-plan
    // test reads.
    const std::filesystem::path data = TSFREC_SOURCE_DATA;
    for (const auto& entry : std::filesystem::directory_iterator(data)) {
        const std::string name = entry.path().filename().string();
        // Only the country, prefix and city column files are copied, picked by their name
        // prefixes.
        if (name.rfind("PAIS", 0) == 0 || name.rfind("PRE", 0) == 0 || name.rfind("CIUDAD", 0) == 0)
            std::filesystem::copy_file(entry.path(), dir / name);
    }
    for (const char* file : {"PAISES", "PREFIJOS", "CIUDADES"}) {
        // Each file is loaded and then rebuilt before use.
        ASSERT_EQ(run(dir, {"load", file}).status, 0) << file;
        ASSERT_EQ(run(dir, {"rebuild", file}).status, 0) << file;
    }
}

TEST(DataCommandTest, LocateGivesThePlaceDistancesAndHeadingOfACallSign) {
    TempDir dir;
    // The helper's ASSERTs return only from the helper, so ASSERT_NO_FATAL_FAILURE is what stops
    // the test when one of them fails.
    ASSERT_NO_FATAL_FAILURE(shippedReference(dir));
    ASSERT_EQ(run(dir, {"init", "INDICATIVOS"}).status, 0);
    {
        auto file = store::KeyedFile::open(store::kIndicativos, dir.path());
        ASSERT_TRUE(file);
        namespace i = store::indicativos;
        store::Record station(*store::kIndicativos.layout);
        // The station has a city, so its locate line gives the city's position and ends in "city".
        station.setText(i::Codigo, "EA7XYZ");
        station.setText(i::CodigoPais, "ESP");
        station.setText(i::CodigoRegion, "AN");
        station.setText(i::CodigoProvincia, "SE");
        station.setText(i::NombreCiudad, "Sevilla");
        ASSERT_TRUE((*file)->insert(station));
    }
    // Sevilla (37 22.97 N 5 58.39 W) from 40 25 N 3 42 W, computed apart: 390 km, 39,633 km the
    // long way, heading 211 degrees; the prefixes' entities from their shipped positions.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"locate", "ea7xyz"}, "1 EA7 ESP 37.3828 -5.9732 IM77AJ 390 39633 211 city\n"},
        {{"locate", "EA4XYZ", "PM95vq"},
         "1 EA ESP 35.6875 139.7917 PM95VQ 10764 29259 29 locator\n"},
        {{"locate", "JA1XYZ"}, "1 JA JPN 36.4000 138.3800 PM96EJ 10635 29388 30 entity\n"},
        {{"locate", "4U1ITU"}, "1 4U1ITU CHE 46.1700 6.0500 JN36AE 1014 39009 48 entity\n"},
        {{"locate", "QQ1ABC"}, "2 - - - - - - - - -\n"},
    };
    // Each line holds status, matched prefix, country, latitude, longitude, locator, short and
    // long distance in km, heading in degrees, and the source of the position. In every case here
    // the two distances sum to 40023 km, e.g. 390 + 39633. A locator argument is used over the
    // entity's position and printed in capitals. An unknown prefix gives status 2 and nine dashes.
    for (const auto& [args, line] : cases) {
        Outcome r = run(dir, args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, line) << args[1];
    }
    // From another home station: 4.4 km and 58 degrees, computed apart.
    testing_support::writeFile(dir / "TSFREC.INI", "HOME=35 40 N 139 45 E\r\n");
    EXPECT_EQ(run(dir, {"locate", "EA4XYZ", "PM95VQ"}).out,
              "1 EA ESP 35.6875 139.7917 PM95VQ 4 40019 58 locator\n");
    // A malformed locator is refused with status 2.
    Outcome bad = run(dir, {"locate", "EA4XYZ", "ZZ99"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.err, "tsfrec-data: \"ZZ99\" is not a locator\n");
}

}  // namespace
