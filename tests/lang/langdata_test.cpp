// Tests of the language-data generator: key order, the number and length columns, the six
// column files, the refusals of a bad source and the command's exit statuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "column_files.h"
#include "generator.h"
#include "language_source.h"

namespace {

using langdata::SourceRow;
using langdata::TextRecord;

// Each case pairs a number with the text the number column must hold; the column always starts
// with 1, so 7 becomes "107" and 99 becomes "199", keeping the two-digit part zero-padded.
TEST(NumberColumn, IsTheNumberPlusOneHundred) {
    const struct {
        int number;
        const char* column;
    } cases[] = {{0, "100"}, {7, "107"}, {10, "110"}, {25, "125"}, {99, "199"}};
    for (const auto& c : cases) {
        EXPECT_EQ(langdata::numberColumn(c.number), c.column) << c.number;
    }
}

// The length column is four characters starting with 1, so 37 becomes "1037" and 128, the longest
// text the parser accepts, becomes "1128".
TEST(LengthColumn, IsTheLengthPlusOneThousand) {
    const struct {
        std::size_t length;
        const char* column;
    } cases[] = {{0, "1000"}, {1, "1001"}, {9, "1009"}, {37, "1037"}, {128, "1128"}};
    for (const auto& c : cases) {
        EXPECT_EQ(langdata::lengthColumn(c.length), c.column) << c.length;
    }
}

// The key is the two-character language, the window padded to 11, the element padded to 8 and a
// two-digit number: 2 + 11 + 8 + 2 = 23. "INDICATIVOS" already fills its 11 characters and gets no
// blanks.
TEST(TextKey, PadsWindowAndElementAndWritesTwoDigits) {
    const struct {
        const char* language;
        const char* window;
        const char* element;
        int number;
        const char* key;
    } cases[] = {
        {"00", "TSFREC", "C", 1, "00TSFREC     C       01"},
        {"01", "INDICATIVOS", "M", 7, "01INDICATIVOSM       07"},
        {"00", "MENUAGC", "MIC_AGC", 12, "00MENUAGC    MIC_AGC 12"},
        {"01", "About", "L", 0, "01About      L       00"},
        {"00", "MENUCFG", "Paridad", 1, "00MENUCFG    Paridad 01"},
    };
    // The size check catches a key whose parts are right but whose padding is off, which would
    // still sort in a different place.
    for (const auto& c : cases) {
        std::string key = langdata::textKey(c.language, c.window, c.element, c.number);
        EXPECT_EQ(key, c.key);
        EXPECT_EQ(key.size(), 23u);
    }
}

// Builds a SourceRow with line number 0, since these tests look only at the records made from the
// rows, never at a refusal that would name a line.
SourceRow row(const char* window, const char* element, int number, const char* spanish,
              const char* english) {
    return {0, window, element, number, spanish, english};
}

// Ordering by the padded key puts "M" before "M0": at the element's second character the key holds
// a blank, 0x20, against '0', 0x30.
TEST(BuildRecords, SortsBothLanguagesByKeyInByteOrder) {
    // Given out of order on purpose: "M" sorts before "M0" (blank before digit), "About" before
    // the capitals, "MENUAGC" before "MENUAT", and every Spanish record before every English one.
    std::vector<SourceRow> rows = {
        row("TSFREC", "M0", 0, "a", "A"),   row("TSFREC", "M", 1, "b", "B"),
        row("MENUAT", "L", 0, "c", "C"),    row("About", "L", 4, "d", "D"),
        row("MENUAGC", "L", 10, "e", "E"),  row("MENUAGC", "L", 2, "f", "F"),
        row("CIUDADES", "M", 10, "g", "G"), row("TSFREC", "C", 9, "h", "H"),
    };
    // Each row yields one Spanish and one English record, so eight rows give sixteen keys. MENUAGC
    // 02 comes before MENUAGC 10 because the zero-padded number sorts like a number.
    const std::vector<std::string> expected = {
        "00About      L       04", "00CIUDADES   M       10", "00MENUAGC    L       02",
        "00MENUAGC    L       10", "00MENUAT     L       00", "00TSFREC     C       09",
        "00TSFREC     M       01", "00TSFREC     M0      00", "01About      L       04",
        "01CIUDADES   M       10", "01MENUAGC    L       02", "01MENUAGC    L       10",
        "01MENUAT     L       00", "01TSFREC     C       09", "01TSFREC     M       01",
        "01TSFREC     M0      00",
    };
    // The keys are rebuilt from the returned records, so the check covers both the order and the
    // fields each record carries.
    std::vector<TextRecord> records = langdata::buildRecords(rows);
    std::vector<std::string> keys;
    for (const TextRecord& r : records) keys.push_back(langdata::textKey(r));
    EXPECT_EQ(keys, expected);
    // The first record is About L 04 in Spanish with text "d", and the last is TSFREC M0 00 in
    // English with text "A": each text moves with its key through the sort.
    EXPECT_EQ(records.front().text, "d");
    EXPECT_EQ(records.back().text, "A");
}

// The six strings are, in order, the language, the window padded to 11, the element as written,
// the number column, the text and the length column, each line ending in CR LF.
TEST(ColumnFiles, WritesOneCrLfLinePerRecordInEveryColumn) {
    std::vector<SourceRow> rows = {
        row("MENUDIG", "F", 0,
            "Procesamiento de la Se\xF1"
            "al Digital",
            "Digital Signal Processing"),
        row("MENUCFG", "Paridad", 1, "Espacio", "Space"),
    };
    auto files = langdata::columnFiles(langdata::buildRecords(rows));
    // MENUCFG sorts before MENUDIG, so in both language blocks its line comes first in every
    // column.
    EXPECT_EQ(files[0], "00\r\n00\r\n01\r\n01\r\n");
    EXPECT_EQ(files[1], "MENUCFG    \r\nMENUDIG    \r\nMENUCFG    \r\nMENUDIG    \r\n");
    EXPECT_EQ(files[2], "Paridad\r\nF\r\nParidad\r\nF\r\n");
    // MENUCFG Paridad is number 1, giving "101"; MENUDIG F is number 0, giving "100".
    EXPECT_EQ(files[3], "101\r\n100\r\n101\r\n100\r\n");
    EXPECT_EQ(files[4],
              "Espacio\r\nProcesamiento de la Se\xF1"
              "al Digital\r\nSpace\r\n"
              "Digital Signal Processing\r\n");
    // The length counts Windows-1252 bytes: the n with tilde is one byte.
    EXPECT_EQ(files[5], "1007\r\n1033\r\n1005\r\n1025\r\n");
}

// The text " 5 seg " keeps both blanks and counts 7 bytes ("1007"); "  5 s" keeps its two leading
// blanks and counts 5 ("1005").
TEST(ColumnFiles, KeepsLeadingAndTrailingBlanksOfATextAndCountsThem) {
    auto files =
        langdata::columnFiles(langdata::buildRecords({row("MENUDRU", "L", 1, " 5 seg ", "  5 s")}));
    EXPECT_EQ(files[4], " 5 seg \r\n  5 s\r\n");
    EXPECT_EQ(files[5], "1007\r\n1005\r\n");
}

TEST(ParseSource, ReadsRowsAndPassesOverCommentsBlankLinesCrAndByteOrderMark) {
    const std::string source =
        "\xEF\xBB\xBF# texts\r\n"
        "\r\n"
        "TSFREC\tC\t01\tBuscar\tSearch\r\n"
        "#\n"
        "MENUDIG\tF\t00\tProcesamiento de la Se\xC3\xB1"
        "al Digital\tDigital Signal Processing\n"
        "MENUTX\tTX_EQ\t03\t Convencional \t\xE2\x82\xAC 5";
    // A parse either gives rows or an error; the message is streamed only when the assertion
    // fails, so error is dereferenced only when it is set.
    langdata::SourceResult result = langdata::parseSource(source);
    ASSERT_FALSE(result.error) << result.error->message;
    ASSERT_EQ(result.rows.size(), 3u);
    EXPECT_EQ(result.rows[0].line, 3);
    EXPECT_EQ(result.rows[0].window, "TSFREC");
    EXPECT_EQ(result.rows[0].element, "C");
    EXPECT_EQ(result.rows[0].number, 1);
    EXPECT_EQ(result.rows[0].spanish, "Buscar");
    EXPECT_EQ(result.rows[0].english, "Search");
    // A multi-byte UTF-8 sequence in the source comes out as one Windows-1252 byte in the row, as
    // the expected Spanish text shows.
    EXPECT_EQ(result.rows[1].line, 5);
    EXPECT_EQ(result.rows[1].spanish,
              "Procesamiento de la Se\xF1"
              "al Digital");
    // The number field "03" is read as 3.
    EXPECT_EQ(result.rows[2].number, 3);
    // Blanks around a field are kept; only tabs split fields.
    EXPECT_EQ(result.rows[2].spanish, " Convencional ");
    EXPECT_EQ(result.rows[2].english, "\x80 5");
}

TEST(ParseSource, AcceptsTextsOfExactly128WindowsBytes) {
    // 128 n-with-tilde are 256 bytes of UTF-8 but 128 bytes of Windows-1252.
    std::string tildes;
    for (int i = 0; i < 128; ++i) tildes += "\xC3\xB1";
    // The Spanish side is 128 ASCII bytes and the English side 128 two-byte sequences, so both sit
    // exactly at the 128-byte limit once converted.
    const std::string source = "About\tL\t00\t" + std::string(128, 'x') + "\t" + tildes + "\n";
    langdata::SourceResult result = langdata::parseSource(source);
    ASSERT_FALSE(result.error) << result.error->message;
    ASSERT_EQ(result.rows.size(), 1u);
    EXPECT_EQ(result.rows[0].english, std::string(128, '\xF1'));
}

TEST(ParseSource, RefusesABadRowNamingItsLine) {
    const std::string good = "# header\nTSFREC\tC\t00\tEXIT\tEXIT\n";
    const struct {
        std::string row;
        const char* reason;  // part of the message
    } cases[] = {
        {"TSFREC\tC\t01\tBuscar", "expected 5 tab-separated fields"},
        {"TSFREC\tC\t01\tBuscar\tSearch\textra", "found 6"},
        {"TSFREC C 01 Buscar Search", "found 1"},
        {"\tC\t01\tBuscar\tSearch", "window name is empty"},
        {"PROVINCIASXX\tL\t00\tCodigo\tCode", "longer than 11"},
        {"TS FREC\tC\t01\tBuscar\tSearch", "only letters, digits and '_'"},
        {"TSFREC\t\t01\tBuscar\tSearch", "element is empty"},
        {"MENUAGC\tAF_AGC_LV\t00\tLento\tSlow", "longer than 8"},
        {"MENUAGC\tAF-AGC\t00\tLento\tSlow", "only letters, digits and '_'"},
        {"TSFREC\tC\t1\tBuscar\tSearch", "not two digits"},
        {"TSFREC\tC\t100\tBuscar\tSearch", "not two digits"},
        {"TSFREC\tC\t0a\tBuscar\tSearch", "not two digits"},
        {"TSFREC\tC\t01\t\tSearch", "Spanish text is empty"},
        {"TSFREC\tC\t01\tBuscar\t", "English text is empty"},
        {"About\tL\t00\t" + std::string(129, 'x') + "\tx", "129 bytes long, more than 128"},
        {"About\tL\t00\tx\t" + std::string(129, 'y'), "English text is 129 bytes"},
        {"About\tL\t00\tx\t\xCE\xA9hm", "\"\xCE\xA9\", which has no Windows-1252 character"},
        {"About\tL\t00\t\xE2\x9C\x93\tx", "Spanish text holds \"\xE2\x9C\x93\""},
        {"About\tL\t00\tx\xC3\tx", "malformed UTF-8"},
        {"About\tL\t00\tx\x01y\tx", "control character"},
        {"About\tL\t00\tx\ty\x7F", "control character"},
        {"TSFREC\tC\t00\tSalir\tExit", "duplicate key TSFREC C 00, first given on line 2"},
    };
    for (const auto& c : cases) {
        langdata::SourceResult result =
            langdata::parseSource(good + c.row + "\nAbout\tL\t01\ta\tb\n");
        ASSERT_TRUE(result.error) << c.row;
        EXPECT_EQ(result.error->line, 3) << c.row;
        EXPECT_NE(result.error->message.find(c.reason), std::string::npos)
            << c.row << " -> " << result.error->message;
        EXPECT_TRUE(result.rows.empty()) << c.row;
    }
}

// generate returns either the six column files or the SourceError; "(version: 1.00)" is 15 bytes,
// so both languages get "1015".
TEST(Generate, GivesTheColumnFilesOrTheRefusal) {
    auto files = langdata::generate("About\tL\t04\t(version: 1.00)\t(version: 1.00)\n");
    // The extra parentheses keep the comma inside the template arguments from splitting the
    // macro's argument.
    ASSERT_TRUE((std::holds_alternative<std::array<std::string, 6>>(files)));
    EXPECT_EQ(std::get<0>(files)[5], "1015\r\n1015\r\n");

    auto refused = langdata::generate("About\tL\t04\tx\n");
    ASSERT_TRUE(std::holds_alternative<langdata::SourceError>(refused));
    EXPECT_EQ(std::get<langdata::SourceError>(refused).line, 1);
}

// A folder of its own under the system's temporary folder, removed at the end of the test.
class GeneratorRun : public ::testing::Test {
  protected:
    // Two random numbers make the folder name, so runs at the same time do not share a folder;
    // "out" is made here, so only the source file sits outside it.
    void SetUp() override {
        std::random_device random;
        dir_ = std::filesystem::temp_directory_path() /
               ("tsfrec-langdata-" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(dir_ / "out");
    }
    void TearDown() override {
        // The error_code overload keeps a failed removal from throwing out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    void write(const std::string& name, const std::string& bytes) {
        // Binary mode writes the bytes as given, with no newline translation.
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    std::string read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path dir_;
};

// The files written must match generate's output for the same source, and "out" must hold exactly
// six entries.
TEST_F(GeneratorRun, WritesTheSixFilesAndReturnsZero) {
    const std::string source = "TSFREC\tC\t01\tBuscar\tSearch\nTSFREC\tC\t00\tEXIT\tEXIT\n";
    write("texts.tsv", source);
    std::ostringstream err;
    EXPECT_EQ(langdata::runGenerator(dir_ / "texts.tsv", dir_ / "out", err),
              langdata::kExitWritten);
    EXPECT_EQ(err.str(), "");
    const auto expected = std::get<0>(langdata::generate(source));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(read(dir_ / "out" / langdata::kColumnFileNames[i]), expected[i]) << i;
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_ / "out"),
                            std::filesystem::directory_iterator()),
              6);
}

TEST_F(GeneratorRun, RefusesABadSourceWithOneLineAndStatusTwoWritingNothing) {
    write("texts.tsv", "# c\nTSFREC\tC\t01\tBuscar\tSearch\nTSFREC\tC\t01\tOtra\tOther\n");
    std::ostringstream err;
    EXPECT_EQ(langdata::runGenerator(dir_ / "texts.tsv", dir_ / "out", err),
              langdata::kExitRefused);
    const std::string expected =
        (dir_ / "texts.tsv").string() + ":3: duplicate key TSFREC C 01, first given on line 2\n";
    EXPECT_EQ(err.str(), expected);
    // On a refusal nothing is written, so "out" stays empty.
    EXPECT_TRUE(std::filesystem::is_empty(dir_ / "out"));
}

// A missing source and a missing output folder both give kExitFileError; the second message names
// the file IDIOMA01.CSV that could not be written.
TEST_F(GeneratorRun, ReportsAMissingSourceOrOutputFolderWithStatusOne) {
    std::ostringstream err;
    EXPECT_EQ(langdata::runGenerator(dir_ / "missing.tsv", dir_ / "out", err),
              langdata::kExitFileError);
    EXPECT_NE(err.str().find("cannot read the source"), std::string::npos);

    write("texts.tsv", "TSFREC\tC\t01\tBuscar\tSearch\n");
    std::ostringstream err2;
    EXPECT_EQ(langdata::runGenerator(dir_ / "texts.tsv", dir_ / "no-such-folder", err2),
              langdata::kExitFileError);
    EXPECT_NE(err2.str().find("IDIOMA01.CSV: cannot write the file"), std::string::npos);
}

}  // namespace
