// The bulk loads of the reference files, checked against records built byte by byte here.
#include "store/reference_load.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "store/keyed_file.h"
#include "support/temp_dir.h"

namespace {

using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

std::string le16(int v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}
// v is cast to unsigned first, so a negative value gives its two's complement bytes, low byte
// first.
std::string le32(std::int32_t v) {
    auto u = static_cast<std::uint32_t>(v);
    std::string out;
    for (int i = 0; i < 4; ++i) out += static_cast<char>((u >> (8 * i)) & 0xFF);
    return out;
}
// Copies the float's bit pattern with memcpy and writes it as four little-endian bytes, the form a
// single-precision field holds.
std::string single(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, 4);
    return le32(static_cast<std::int32_t>(u));
}
// Cuts s to w characters, then pads it with spaces to w: pad(" 3", 35) is those two characters
// followed by 33 spaces.
std::string pad(const std::string& s, std::size_t w) {
    std::string out = s.substr(0, w);
    out.resize(w, ' ');
    return out;
}
// Fills a header record's key fields; high fills an end record's key fields.
std::string low(std::size_t w) {
    return std::string(w, '\x02');
}
std::string high(std::size_t w) {
    return std::string(w, '\xFE');
}

// Writes column files: name -> lines (each ended CR LF).
void columns(const TempDir& dir, const std::map<std::string, std::vector<std::string>>& files) {
    for (const auto& [name, lines] : files) {
        std::string bytes;
        for (const std::string& l : lines) bytes += l + "\r\n";
        writeFile(dir / name, bytes);
    }
}

// Line n of each column file gives record n + 1, since the header takes record 1.
std::map<std::string, std::vector<std::string>> oneRegion(const std::string& name) {
    return {{"REGION01.CSV", {"ESP"}}, {"REGION02.CSV", {"AN"}}, {"REGION03.CSV", {name}}};
}

// Records are 45 bytes. The header has low keys, its count of 3 written as text in the name field,
// and links prev 3, next 2. The region's key is ESP plus "AN ", with links 1 and 3. The end record
// has high keys, a blank name and links 2 and 1. Together the links form a ring: header, region,
// end, back to header.
TEST(ReferenceLoadTest, OneLinePerColumnGivesThreeRegionRecords) {
    TempDir dir;
    columns(dir, oneRegion("Andaluc\xED"
                           "a"));
    ASSERT_TRUE(store::loadReferenceFile(store::kRegiones, dir.path()));
    std::string expected = low(3) + low(3) + pad(" 3", 35) + le16(3) + le16(2) +  // header
                           "ESPAN " +
                           pad("Andaluc\xED"
                               "a",
                               35) +
                           le16(1) + le16(3) + high(3) + high(3) + pad("", 35) + le16(2) + le16(1);
    EXPECT_EQ(readFile(dir / "REGIONES.DAT"), expected);
}

// A 32-character name keeps its first 30 characters and gains 5 spaces to fill 35 bytes. The
// offset 45 + 6 skips the header record and the region's two 3-byte key fields.
TEST(ReferenceLoadTest, RegionNameIsCutToThirtyAndPaddedToThirtyFive) {
    TempDir dir;
    std::string name32 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
    columns(dir, oneRegion(name32));
    ASSERT_TRUE(store::loadReferenceFile(store::kRegiones, dir.path()));
    std::string bytes = readFile(dir / "REGIONES.DAT");
    ASSERT_EQ(bytes.size(), 3u * 45);
    EXPECT_EQ(bytes.substr(45 + 6, 35), name32.substr(0, 30) + "     ");
}

// With four records the header's count reads " 4". Each key joins the 3-byte fields "ESP", "AN "
// and "04 ", and the data records link 1 to 3 and 2 to 4, in key order.
TEST(ReferenceLoadTest, ProvincesKeepTheirCountAsText) {
    TempDir dir;
    columns(dir, {{"PROVIN01.CSV", {"ESP", "ESP"}},
                  {"PROVIN02.CSV", {"AN", "AN"}},
                  {"PROVIN03.CSV", {"04", "11"}},
                  {"PROVIN04.CSV",
                   {"Almer\xED"
                    "a",
                    "C\xE1"
                    "diz"}}});
    ASSERT_TRUE(store::loadReferenceFile(store::kProvincias, dir.path()));
    std::string expected = low(9) + pad(" 4", 30) + le16(4) + le16(2) + "ESPAN 04 " +
                           pad("Almer\xED"
                               "a",
                               30) +
                           le16(1) + le16(3) + "ESPAN 11 " +
                           pad("C\xE1"
                               "diz",
                               30) +
                           le16(2) + le16(4) + high(9) + pad("", 30) + le16(3) + le16(1);
    EXPECT_EQ(readFile(dir / "PROVINCIAS.DAT"), expected);
}

// Cities use 32-bit links and single-precision coordinates. Here "VAC", "VACxx", "VACIO" and
// "VACIOS" each load as a blank field, an empty line loads as 0 and " 5" as 5. The header counts 4
// records in its first single. The end record, under its high key, repeats the last city's data
// bytes.
TEST(ReferenceLoadTest, CityMarkersAndEndRecordKeepingTheLastCoordinates) {
    TempDir dir;
    columns(dir, {{"CIUDAD01.CSV", {"ESP", "ESP"}},
                  {"CIUDAD02.CSV", {"VAC", "MD"}},
                  {"CIUDAD03.CSV", {"VACxx", "M"}},
                  {"CIUDAD04.CSV", {"Ceuta", "Madrid"}},
                  {"CIUDAD05.CSV", {"35", "40"}},
                  {"CIUDAD06.CSV", {"53.5", "25"}},
                  {"CIUDAD07.CSV", {"VACIO", "N"}},
                  {"CIUDAD08.CSV", {" 5", "3"}},
                  {"CIUDAD09.CSV", {"", "42"}},
                  {"CIUDAD10.CSV", {"W", "VACIOS"}}});
    ASSERT_TRUE(store::loadReferenceFile(store::kCiudades, dir.path()));
    std::string madridData = single(40) + single(25) + "N" + single(3) + single(42) + " ";
    std::string expected = low(44) + single(4) + single(0) + " " + single(0) + single(0) + " " +
                           le32(4) + le32(2) + "ESP      " + pad("Ceuta", 35) + single(35) +
                           single(53.5f) + " " + single(5) + single(0) + "W" + le32(1) + le32(3) +
                           "ESPMD M  " + pad("Madrid", 35) + madridData + le32(2) + le32(4) +
                           high(44) + madridData + le32(3) + le32(1);
    EXPECT_EQ(readFile(dir / "CIUDADES.DAT"), expected);
}

// "888" in PRE03 and PRE04 loads as a blank field, and the comment "888 España" loads as an empty
// comment. The header's 9 data bytes stay blank, with the count in the 30-byte comment field, and
// the end record carries the last prefix's data fields.
TEST(ReferenceLoadTest, PrefixMarkersGiveBlanksAndAnEmptyComment) {
    TempDir dir;
    columns(dir, {{"PRE01.CSV", {"EA", "EA8"}},
                  {"PRE02.CSV", {"ESP", "ESP"}},
                  {"PRE03.CSV", {"888", "CN"}},
                  {"PRE04.CSV", {"888", "888"}},
                  {"PRE05.CSV",
                   {"888 Espa\xF1"
                    "a",
                    "Canarias"}}});
    ASSERT_TRUE(store::loadReferenceFile(store::kPrefijos, dir.path()));
    std::string lastData = std::string("ESPCN    ") + pad("Canarias", 30);
    std::string expected = low(6) + pad("", 9) + pad(" 4", 30) + le16(4) + le16(2) +
                           "EA    ESP      " + pad("", 30) + le16(1) + le16(3) + "EA8   " +
                           lastData + le16(2) + le16(4) + high(6) + lastData + le16(3) + le16(1);
    EXPECT_EQ(readFile(dir / "PREFIJOS.DAT"), expected);
}

// Seventeen files, PAIS01.CSV to PAIS17.CSV, with one line each; %02d gives the two-digit numbers.
// Tests replace one entry to vary a single field.
std::map<std::string, std::vector<std::string>> oneCountry() {
    std::map<std::string, std::vector<std::string>> files;
    const char* lines[17] = {"ESP",
                             "Espa\xF1"
                             "a",
                             "Monarqu\xED"
                             "a parlamentaria",
                             "",
                             "",
                             "Madrid",
                             "espa\xF1ol",
                             "",
                             "euro",
                             "505990",
                             "2019",
                             "47351567",
                             "40",
                             "N",
                             "4",
                             "W",
                             "-10"};
    for (int i = 0; i < 17; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "PAIS%02d.CSV", i + 1);
        files[name] = {lines[i]};
    }
    return files;
}

// A country record is 751 bytes. It holds 3 key bytes and 720 bytes of text fields, then a 32-bit,
// a 16-bit and a 32-bit integer, three singles with a letter after each of the first two, and the
// links. The header puts its count of 3 in the 16-bit field. Unlike the city and prefix end
// records, this end record holds blank data.
TEST(ReferenceLoadTest, CountryRecordWithCountInThePopulationYear) {
    TempDir dir;
    columns(dir, oneCountry());
    ASSERT_TRUE(store::loadReferenceFile(store::kPaises, dir.path()));
    std::string blankData =
        pad("", 720) + le32(0) + le16(0) + le32(0) + single(0) + " " + single(0) + " " + single(0);
    std::string header = low(3) + pad("", 720) + le32(0) + le16(3) + le32(0) + single(0) + " " +
                         single(0) + " " + single(0) + le16(3) + le16(2);
    std::string country = "ESP" +
                          pad("Espa\xF1"
                              "a",
                              60) +
                          pad("Monarqu\xED"
                              "a parlamentaria",
                              150) +
                          pad("", 300) + pad("Madrid", 70) + pad("espa\xF1ol", 40) + pad("", 30) +
                          pad("euro", 70) + le32(505990) + le16(2019) + le32(47351567) +
                          single(40) + "N" + single(4) + "W" + single(-1) + le16(1) + le16(3);
    std::string end = high(3) + blankData + le16(2) + le16(1);
    EXPECT_EQ(readFile(dir / "PAISES.DAT"), header + country + end);
}

// The line is read as tenths of an hour: "-10" is stored as -1.0, "55" as 5.5 and an empty line as
// 0. The offset 751 + 743 is the last single of record 2.
TEST(ReferenceLoadTest, TimeDifferencesAreTenthsOfHours) {
    struct Case {
        std::string line;
        float stored;
    } cases[] = {{"-10", -1.0f}, {"55", 5.5f}, {"0", 0.0f}, {"", 0.0f}, {"+35", 3.5f}};
    for (const Case& c : cases) {
        TempDir dir;
        auto files = oneCountry();
        files["PAIS17.CSV"] = {c.line};
        columns(dir, files);
        ASSERT_TRUE(store::loadReferenceFile(store::kPaises, dir.path())) << c.line;
        EXPECT_EQ(readFile(dir / "PAISES.DAT").substr(751 + 743, 4), single(c.stored)) << c.line;
    }
}

// Loading over an existing PAISES.DAT gives the same bytes again, so the result does not depend on
// what the file held before.
TEST(ReferenceLoadTest, LoadingTwiceGivesTheSameBytes) {
    TempDir dir;
    columns(dir, oneCountry());
    ASSERT_TRUE(store::loadReferenceFile(store::kPaises, dir.path()));
    std::string first = readFile(dir / "PAISES.DAT");
    ASSERT_TRUE(store::loadReferenceFile(store::kPaises, dir.path()));
    EXPECT_EQ(readFile(dir / "PAISES.DAT"), first);
}

// After the table is rebuilt there are five records: the header, three prefixes and the end
// record. EA8, the second prefix in key order, is record 3.
TEST(ReferenceLoadTest, LoadedFileOpensAndSearchesAfterTheRebuild) {
    TempDir dir;
    columns(dir, {{"PRE01.CSV", {"EA", "EA8", "F"}},
                  {"PRE02.CSV", {"ESP", "ESP", "FRA"}},
                  {"PRE03.CSV", {"888", "CN", "888"}},
                  {"PRE04.CSV", {"888", "888", "888"}},
                  {"PRE05.CSV", {"", "", ""}}});
    ASSERT_TRUE(store::loadReferenceFile(store::kPrefijos, dir.path()));
    auto file = store::KeyedFile::open(store::kPrefijos, dir.path(), store::TableLoad::Optional);
    ASSERT_TRUE(file);
    ASSERT_TRUE((*file)->rebuildTable());
    EXPECT_EQ((*file)->recordCount(), 5);
    auto found = (*file)->search("EA8");
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, 1);
    EXPECT_EQ((*file)->position(), 3);
}

// Every refusal names the column file and its line, and leaves the old file as it was.
TEST(ReferenceLoadTest, RefusedLoadsNameFileAndLineAndKeepTheOldFile) {
    // Two valid cities, Alcalá then Madrid, in key order; each case spoils one column file of this
    // set.
    auto good = []() -> std::map<std::string, std::vector<std::string>> {
        return {{"CIUDAD01.CSV", {"ESP", "ESP"}}, {"CIUDAD02.CSV", {"MD", "MD"}},
                {"CIUDAD03.CSV", {"M", "M"}},     {"CIUDAD04.CSV", {"Alcal\xE1", "Madrid"}},
                {"CIUDAD05.CSV", {"40", "40"}},   {"CIUDAD06.CSV", {"29", "25"}},
                {"CIUDAD07.CSV", {"N", "N"}},     {"CIUDAD08.CSV", {"3", "3"}},
                {"CIUDAD09.CSV", {"21", "42"}},   {"CIUDAD10.CSV", {"W", "W"}}};
    };
    // Each key must be greater than the one before, so a repeat or a reversed pair is refused. A
    // comma decimal, a control character, byte 129, a key holding byte 0xFE and exponent notation
    // are refused too.
    struct Case {
        std::string file;
        std::vector<std::string> lines;  // replaces the file's lines; {"<missing>"} removes it
        std::string error;
    } cases[] = {
        {"CIUDAD07.CSV", {"<missing>"}, "CIUDAD07.CSV"},
        {"CIUDAD03.CSV", {}, "CIUDAD03.CSV: the file has no line"},
        {"CIUDAD09.CSV", {"21"}, "CIUDAD09.CSV: the file has 1 lines but CIUDAD01.CSV has 2"},
        {"CIUDAD04.CSV", {"Madrid", "Alcal\xE1"}, "CIUDAD04.CSV: line 2: the key does not follow"},
        {"CIUDAD04.CSV", {"Madrid", "Madrid"}, "CIUDAD04.CSV: line 2: the key does not follow"},
        {"CIUDAD02.CSV", {"MD", "AN"}, "CIUDAD02.CSV: line 2: the key does not follow"},
        {"CIUDAD06.CSV", {"29", "veinte"}, "CIUDAD06.CSV: line 2: \"veinte\" is not a number"},
        {"CIUDAD06.CSV", {"29,5", "25"}, "CIUDAD06.CSV: line 1: \"29,5\" is not a number"},
        {"CIUDAD04.CSV",
         {std::string("Alc\0a", 5), "Madrid"},
         "CIUDAD04.CSV: line 1: the line holds the control character 0"},
        // UTF-8 is read as such; a character without a Windows-1252 form cannot be stored.
        {"CIUDAD04.CSV",
         {"Chi\xC8\x99in\xC4\x83u", "Madrid"},
         "CIUDAD04.CSV: line 1: a character has no Windows-1252 form"},
        {"CIUDAD04.CSV", {"Alcal\x81", "Madrid"}, "CIUDAD04.CSV: line 1: byte 129 is not"},
        {"CIUDAD04.CSV",
         {"Alcal\xFE", "Madrid"},
         "CIUDAD04.CSV: line 1: the key holds a character"},
        // Exponent notation is refused: numbers are written out in digits.
        {"CIUDAD05.CSV", {"40", "1e39"}, "CIUDAD05.CSV: line 2: \"1e39\" is not a number"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        // CIUDADES.DAT starts with known bytes, so the check after the refusal can see it was left
        // untouched.
        writeFile(dir / "CIUDADES.DAT", "old bytes");
        auto files = good();
        // The case's file is dropped from the set, then written with the case's own lines unless
        // the case removes it.
        files.erase(c.file);
        columns(dir, files);
        bool missing = c.lines == std::vector<std::string>{"<missing>"};
        if (!missing) columns(dir, {{c.file, c.lines}});
        store::Status s = store::loadReferenceFile(store::kCiudades, dir.path());
        ASSERT_FALSE(s) << c.error;
        // rfind(error, 0) returns 0 only when the text begins with the expected error, so any
        // detail after it is not checked.
        EXPECT_EQ(s.text().rfind(c.error, 0), 0u) << s.text();
        EXPECT_EQ(readFile(dir / "CIUDADES.DAT"), "old bytes") << c.error;
        // Counts every column file written plus CIUDADES.DAT; for the missing file that is 9 + 0 +
        // 1 = 10 names. Any further name is a temporary file the load left behind.
        std::size_t written = files.size() + (missing ? 0 : 1) + 1;
        EXPECT_EQ(testing_support::fileNames(dir.path()).size(), written)
            << "a temporary file was left: " << c.error;
    }
}

// Coordinates as the windows take them: degrees of latitude 0 to 90 and of longitude 0 to 180,
// minutes 0 to 60, hemisphere letters only. The ends of each range load.
TEST(ReferenceLoadTest, CoordinatesOutsideTheirRangesAreRefused) {
    // One city, Madrid, with every coordinate within range; each case replaces one line.
    auto oneCity = [] {
        return std::map<std::string, std::vector<std::string>>{
            {"CIUDAD01.CSV", {"ESP"}},    {"CIUDAD02.CSV", {"MD"}}, {"CIUDAD03.CSV", {"M"}},
            {"CIUDAD04.CSV", {"Madrid"}}, {"CIUDAD05.CSV", {"40"}}, {"CIUDAD06.CSV", {"25"}},
            {"CIUDAD07.CSV", {"N"}},      {"CIUDAD08.CSV", {"3"}},  {"CIUDAD09.CSV", {"42"}},
            {"CIUDAD10.CSV", {"W"}}};
    };
    // The ends of each range load (90, 180, 60), and values just past them are refused with the
    // field's name and range. Letters must be exactly N/S or E/W in upper case, though "E " with a
    // trailing space loads.
    struct Case {
        const store::KeyedFileSpec* spec;
        std::string file;
        std::string line;
        std::string error;  // empty: the line loads
    } cases[] = {
        {&store::kPaises, "PAIS13.CSV", "1e11", "PAIS13.CSV: line 1: \"1e11\" is not a number"},
        {&store::kPaises, "PAIS13.CSV", "100000000000",
         "PAIS13.CSV: line 1: the number 100000000000 lies outside 0 to 90, what Latitud takes"},
        {&store::kPaises, "PAIS13.CSV", "90.5",
         "PAIS13.CSV: line 1: the number 90.5 lies outside 0 to 90, what Latitud takes"},
        {&store::kPaises, "PAIS13.CSV", "-1",
         "PAIS13.CSV: line 1: the number -1 lies outside 0 to 90, what Latitud takes"},
        {&store::kPaises, "PAIS13.CSV", "90", ""},
        {&store::kPaises, "PAIS15.CSV", "181",
         "PAIS15.CSV: line 1: the number 181 lies outside 0 to 180, what Longitud takes"},
        {&store::kPaises, "PAIS15.CSV", "180", ""},
        {&store::kPaises, "PAIS14.CSV", "X",
         "PAIS14.CSV: line 1: \"X\" is not a letter CodigoLatitud takes (N or S)"},
        {&store::kPaises, "PAIS14.CSV", "North",
         "PAIS14.CSV: line 1: \"North\" is not a letter CodigoLatitud takes (N or S)"},
        {&store::kPaises, "PAIS14.CSV", "n",
         "PAIS14.CSV: line 1: \"n\" is not a letter CodigoLatitud takes (N or S)"},
        {&store::kPaises, "PAIS16.CSV", "",
         "PAIS16.CSV: line 1: \"\" is not a letter CodigoLongitud takes (E or W)"},
        {&store::kPaises, "PAIS16.CSV", "E ", ""},
        {&store::kCiudades, "CIUDAD05.CSV", "91",
         "CIUDAD05.CSV: line 1: the number 91 lies outside 0 to 90, what GradosLatitud takes"},
        {&store::kCiudades, "CIUDAD06.CSV", "60.5",
         "CIUDAD06.CSV: line 1: the number 60.5 lies outside 0 to 60, what MinutosLatitud "
         "takes"},
        {&store::kCiudades, "CIUDAD06.CSV", "60", ""},
        {&store::kCiudades, "CIUDAD08.CSV", "-3",
         "CIUDAD08.CSV: line 1: the number -3 lies outside 0 to 180, what GradosLongitud takes"},
        {&store::kCiudades, "CIUDAD09.CSV", "-0.5",
         "CIUDAD09.CSV: line 1: the number -0.5 lies outside 0 to 60, what MinutosLongitud "
         "takes"},
        {&store::kCiudades, "CIUDAD07.CSV", "S", ""},
        {&store::kCiudades, "CIUDAD07.CSV", "E",
         "CIUDAD07.CSV: line 1: \"E\" is not a letter CodigoLatitud takes (N or S)"},
        {&store::kCiudades, "CIUDAD10.CSV", "O",
         "CIUDAD10.CSV: line 1: \"O\" is not a letter CodigoLongitud takes (E or W)"},
        // The column files' own marker for no value stays a blank field.
        {&store::kCiudades, "CIUDAD10.CSV", "VACIO", ""},
    };
    for (const Case& c : cases) {
        TempDir dir;
        // The spec pointer picks the base set: the countries or the one city.
        auto files = c.spec == &store::kPaises ? oneCountry() : oneCity();
        files[c.file] = {c.line};
        columns(dir, files);
        store::Status s = store::loadReferenceFile(*c.spec, dir.path());
        if (c.error.empty()) {
            EXPECT_TRUE(s) << c.file << " \"" << c.line << "\": " << s.text();
        } else {
            ASSERT_FALSE(s) << c.file << " \"" << c.line << "\"";
            EXPECT_EQ(s.text(), c.error);
        }
    }
}

// PoblacionEn is the 16-bit field that holds 2019 in the country record, and 40000 is refused.
// When no earlier PAISES.DAT exists, the refusal creates none.
TEST(ReferenceLoadTest, NumbersBeyondTheirFieldAreRefused) {
    TempDir dir;
    auto files = oneCountry();
    files["PAIS11.CSV"] = {"40000"};
    columns(dir, files);
    store::Status s = store::loadReferenceFile(store::kPaises, dir.path());
    ASSERT_FALSE(s);
    EXPECT_EQ(s.text(), "PAIS11.CSV: line 1: the number 40000 does not fit the field PoblacionEn");
    EXPECT_FALSE(std::filesystem::exists(dir / "PAISES.DAT"));
}

// Whole numbers round half to even, so 2.5 gives 2 and 3.5 gives 4; a leading space and a trailing
// point are accepted. The offset 751 + 723 is record 2's first 32-bit integer, which comes from
// PAIS10.CSV.
TEST(ReferenceLoadTest, WholeNumbersRoundHalfToEven) {
    struct Case {
        std::string line;
        std::int32_t stored;
    } cases[] = {{"2.5", 2}, {"3.5", 4}, {" 505990", 505990}, {"1000.", 1000}};
    for (const Case& c : cases) {
        TempDir dir;
        auto files = oneCountry();
        files["PAIS10.CSV"] = {c.line};
        columns(dir, files);
        ASSERT_TRUE(store::loadReferenceFile(store::kPaises, dir.path())) << c.line;
        EXPECT_EQ(readFile(dir / "PAISES.DAT").substr(751 + 723, 4), le32(c.stored)) << c.line;
    }
}

}  // namespace
