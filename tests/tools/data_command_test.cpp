// The data command's contract: arguments, output lines and exit status of each subcommand.
#include "data_command.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "store/keyed_file.h"
#include "support/temp_dir.h"

namespace {

using testing_support::readFile;
using testing_support::TempDir;

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

Outcome run(const TempDir& dir, std::vector<std::string> args) {
    std::ostringstream out, err;
    int status = datacmd::run(args, dir.path(), out, err);
    return {status, out.str(), err.str()};
}

// A memory file holding banks 001 and 003 (records 3 and 4).
void memoryFile(const TempDir& dir) {
    ASSERT_EQ(run(dir, {"init", "MEMORIAS"}).status, 0);
    auto file = store::KeyedFile::open(store::kMemorias, dir.path());
    ASSERT_TRUE(file);
    for (const char* bank : {"001", "003"}) {
        store::Record r(*store::kMemorias.layout);
        r.setText(store::memorias::Banco, bank);
        r.setText(store::memorias::Modo, "00000");
        r.setText(store::memorias::Frecuencia, "0000000000");
        r.setText(store::memorias::Comentario, std::string("Banco ") + bank + " \xD1");  // Ñ
        ASSERT_TRUE((*file)->insert(r));
    }
}

TEST(DataCommandTest, RepairMendsADamagedFileAndSaysWhat) {
    TempDir dir;
    memoryFile(dir);
    Outcome sound = run(dir, {"repair", "MEMORIAS"});
    EXPECT_EQ(sound.status, 0) << sound.err;
    EXPECT_EQ(sound.out, "");

    // Record 4 (bank 003) loses its link to the end record.
    std::string bytes = readFile(dir / "MEMORIAS.DAT");
    bytes[3 * 52 + 50] = '\x63';
    bytes[3 * 52 + 51] = '\x00';
    testing_support::writeFile(dir / "MEMORIAS.DAT", bytes);
    EXPECT_EQ(run(dir, {"check", "MEMORIAS"}).status, 1);
    Outcome repaired = run(dir, {"repair", "memorias"});
    EXPECT_EQ(repaired.status, 0) << repaired.err;
    EXPECT_EQ(repaired.out,
              "MEMORIAS.DAT: records relinked: 1\n"
              "MEMORIAS.DAT: the old file was kept as MEMORIAS.DAT.bak\n");
    EXPECT_EQ(readFile(dir / "MEMORIAS.DAT.bak"), bytes);
    Outcome checked = run(dir, {"check", "MEMORIAS"});
    EXPECT_EQ(checked.status, 0) << checked.out;
    EXPECT_EQ(run(dir, {"find", "MEMORIAS", "003", "00000", "0000000000"}).out, "1 4\n");

    std::filesystem::remove(dir / "MEMORIAS.DAT");
    std::filesystem::create_directory(dir / "MEMORIAS.DAT");
    Outcome folder = run(dir, {"repair", "MEMORIAS"});
    EXPECT_EQ(folder.status, 2);
    EXPECT_EQ(folder.err, "MEMORIAS.DAT: is a folder, not a data file\n");
}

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
    EXPECT_EQ(run(dir, {"rebuild", "Memorias"}).status, 0);
    Outcome sound = run(dir, {"check"});
    EXPECT_EQ(sound.status, 0);
    EXPECT_EQ(sound.out, "");

    std::string bytes = readFile(dir / "MEMORIAS.DAT");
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
    std::string indBefore = readFile(dir / "MEMORIAS.IND");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        Outcome r = run(dir, c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
    }
    EXPECT_EQ(readFile(dir / "MEMORIAS.DAT"), bytes);
    EXPECT_EQ(readFile(dir / "MEMORIAS.IND"), indBefore);
    EXPECT_EQ(run(dir, {}).status, 2);
    EXPECT_EQ(run(dir, {"--help"}).status, 0);
}

TEST(DataCommandTest, LoadsTheShippedBandPlan) {
    TempDir dir;
    const char* data = std::getenv("TSFREC_SOURCE_DATA");
    ASSERT_NE(data, nullptr);
    for (int i = 1; i <= 5; ++i) {
        std::string name = "F" + std::to_string(i) + ".CSV";
        std::filesystem::copy_file(std::filesystem::path(data) / name, dir / name);
    }
    Outcome ok = run(dir, {"load", "frecs"});
    EXPECT_EQ(ok.status, 0) << ok.err;
    std::string plan = readFile(dir / "Frecs.DAT");
    EXPECT_EQ(plan.size() % 138, 0u);
    EXPECT_GT(plan.size(), 138u * 10);

    std::filesystem::remove(dir / "F3.CSV");
    Outcome refused = run(dir, {"load", "FRECS"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("F3.CSV"), std::string::npos) << refused.err;
    EXPECT_EQ(readFile(dir / "Frecs.DAT"), plan);
}

// A prefix file loaded from column files: EA (country only), EA8 (a region) and K.
void prefixColumns(const TempDir& dir) {
    using testing_support::writeFile;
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
    Outcome loaded = run(dir, {"load", "prefijos"});
    ASSERT_EQ(loaded.status, 0) << loaded.err;
    ASSERT_EQ(run(dir, {"rebuild", "PREFIJOS"}).status, 0);
    EXPECT_EQ(run(dir, {"check", "PREFIJOS"}).status, 0);
    struct Case {
        std::string callSign;
        std::string out;
    } cases[] = {
        {"EA8ABC", "1 EA8 ESP CN -\n"}, {"EA4XYZ", "1 EA ESP - -\n"}, {"K1ABC", "1 K USA - -\n"},
        {"ea8abc", "2 - - - -\n"},      {"F5ABC", "2 - - - -\n"},     {"EA", "1 EA ESP - -\n"},
    };
    for (const Case& c : cases) {
        Outcome r = run(dir, {"resolve", c.callSign});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.out) << c.callSign;
    }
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
    EXPECT_EQ(readFile(dir / "PREFIJOS.DAT"), before);
}

TEST(DataCommandTest, TheProgramRunsInTheCurrentDirectory) {
    TempDir dir;
    std::string command = "cd '" + dir.path().string() +
                          "' && '" TSFREC_DATA_BINARY "' init CONTACTOS && '" TSFREC_DATA_BINARY
                          "' find contactos EA4XYZ";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char line[64] = {};
    ASSERT_NE(fgets(line, sizeof line, pipe), nullptr);
    EXPECT_EQ(pclose(pipe), 0);
    EXPECT_STREQ(line, "2 2\n");
    EXPECT_EQ(readFile(dir / "CONTACTOS.DAT").size(), 656u);
}

}  // namespace

namespace {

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
    EXPECT_EQ(r.out,
              "record 2: the call sign EA7XYZZZ is longer than six characters\n"
              "1 added, 1 skipped\n");
    // The contact and its station are in the files.
    EXPECT_EQ(run(dir, {"find", "CONTACTOS", "EA7XY", "20240105", "1200"}).out, "1 3\n");
    EXPECT_EQ(run(dir, {"find", "INDICATIVOS", "EA7XY"}).out, "1 3\n");

    const std::string out = (dir / "out.adi").string();
    r = run(dir, {"export", "adif", out});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string written = readFile(dir / "out.adi");
    EXPECT_NE(written.find("<CALL:5>EA7XY <QSO_DATE:8>20240105 <TIME_ON:4>1200 <FREQ:6>14.195 "
                           "<BAND:3>20m <MODE:2>CW "),
              std::string::npos)
        << written;
    EXPECT_NE(written.find("<PROGRAMID:6>TSFREC"), std::string::npos);

    // Importing the export again adds nothing: every contact is logged already.
    r = run(dir, {"import", "ADIF", out});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.substr(r.out.rfind('\n', r.out.size() - 2) + 1), "0 added, 1 skipped\n");

    // Files that cannot be read or are not ADIF.
    testing_support::writeFile(dir / "junk.adi", std::string("\x01\x02\xFF", 3));
    for (const std::string& file : {(dir / "missing.adi").string(), (dir / "junk.adi").string()}) {
        r = run(dir, {"import", "ADIF", file});
        EXPECT_EQ(r.status, 2) << file;
        EXPECT_NE(r.err.find(file), std::string::npos) << r.err;
    }
    EXPECT_EQ(run(dir, {"import", "CSV", in}).status, 2);
    EXPECT_EQ(run(dir, {"export", "ADIF"}).status, 2);
}

}  // namespace
