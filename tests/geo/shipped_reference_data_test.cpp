// The shipped reference column files: they load without refusal into sound files whose codes
// all name existing parents; well-known call signs resolve to their countries and regions,
// special entities to their own; cities lie where sources other than the data's own put them;
// every prefix has its entity's position.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "geo/entity_positions.h"
#include "geo/prefix_resolver.h"
#include "store/file_check.h"
#include "store/keyed_file.h"
#include "store/reference_load.h"
#include "support/temp_dir.h"

namespace {

using testing_support::TempDir;

// The suite shares one directory that is built once. Each test reopens the files it needs through
// open(), so no file object outlives a test.
class ShippedReferenceDataTest : public testing::Test {
  protected:
    // For each loadable spec, its column files are copied, loaded into a data file, opened and
    // given a rebuilt table. The file object is dropped at the end of each loop pass, leaving only
    // the files on disk.
    static void SetUpTestSuite() {
        dir_ = new TempDir;
        const char* data = std::getenv("TSFREC_SOURCE_DATA");
        ASSERT_NE(data, nullptr) << "TSFREC_SOURCE_DATA names the folder of the shipped data";
        for (const store::KeyedFileSpec* spec : store::loadableReferenceFiles()) {
            for (const std::string& name : store::columnFileNames(*spec))
                std::filesystem::copy_file(std::filesystem::path(data) / name, *dir_ / name);
            store::Status loaded = store::loadReferenceFile(*spec, dir_->path());
            ASSERT_TRUE(loaded) << loaded.text();
            auto file = store::KeyedFile::open(*spec, dir_->path(), store::TableLoad::Optional);
            ASSERT_TRUE(file) << file.error().text();
            ASSERT_TRUE((*file)->rebuildTable());
        }
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }

    // An open error is recorded as a non-fatal failure and gives nullptr.
    static std::unique_ptr<store::KeyedFile> open(const store::KeyedFileSpec& spec) {
        auto file = store::KeyedFile::open(spec, dir_->path());
        if (!file) ADD_FAILURE() << file.error().text();
        return file ? std::move(*file) : nullptr;
    }

    // The keys made of the first `fields` fields of every record of the file.
    static std::set<std::string> keys(const store::KeyedFileSpec& spec, int fields) {
        // Field texts are joined with their padding kept, so country ESP and region AN give "ESPAN
        // ". The other tests build their keys the same way.
        std::set<std::string> out;
        auto file = open(spec);
        EXPECT_TRUE(file->walkAll([&](const store::Record& r, std::int32_t) {
            std::string key;
            for (int f = 0; f < fields; ++f) key += r.text(f);
            out.insert(key);
            return true;
        }));
        return out;
    }

    // The country, region and province codes (3 + 3 + 3) of the prefix record a call sign
    // resolves to, left in the file's buffer; "not found" when none.
    static std::string resolve(store::KeyedFile& prefixes, const std::string& callSign) {
        // An error is turned into its text, so a failed expectation shows the error rather than
        // just a mismatch.
        auto status = geo::ResolverPrefijo(prefixes, callSign);
        if (!status) return status.error().text();
        if (*status != store::kFound) return "not found";
        const store::Record& r = prefixes.buffer();
        return std::string(r.text(store::prefijos::CodigoPais)) +
               std::string(r.text(store::prefijos::CodigoRegion)) +
               std::string(r.text(store::prefijos::CodigoProvincia));
    }

    static TempDir* dir_;
};

TempDir* ShippedReferenceDataTest::dir_ = nullptr;

TEST_F(ShippedReferenceDataTest, FilesAreSoundAndHoldTheExpectedSets) {
    struct Case {
        const store::KeyedFileSpec* spec;
        std::int32_t atLeast;  // data records
    } cases[] = {{&store::kPaises, 250},
                 {&store::kRegiones, 3000},
                 {&store::kProvincias, 1000},
                 {&store::kCiudades, 150000},
                 {&store::kPrefijos, 12000}};
    for (const Case& c : cases) {
        auto faults = store::checkKeyedFile(*c.spec, dir_->path());
        ASSERT_TRUE(faults) << c.spec->id;
        // gtest only evaluates the streamed message when the check fails, so front() is only
        // called on a non-empty list.
        EXPECT_TRUE(faults->empty()) << c.spec->id << ": " << faults->front();
        // Two records of each file are not data, so they are subtracted before the count is
        // compared.
        EXPECT_GE(open(*c.spec)->recordCount() - 2, c.atLeast) << c.spec->id;
    }
}

TEST_F(ShippedReferenceDataTest, SpainHasItsRegionsAndFiftyTwoProvinces) {
    std::set<std::string> regions = keys(store::kRegiones, 2);
    int spanishRegions = 0;
    // Region keys are country plus region, so starts_with("ESP") counts exactly the Spanish
    // regions.
    for (const std::string& k : regions) spanishRegions += k.starts_with("ESP");
    EXPECT_EQ(spanishRegions, 19);  // 17 communities, Ceuta and Melilla
    int spanishProvinces = 0;
    for (const std::string& k : keys(store::kProvincias, 3))
        spanishProvinces += k.starts_with("ESP");
    EXPECT_EQ(spanishProvinces, 52);
}

TEST_F(ShippedReferenceDataTest, EveryCodeNamesAnExistingParent) {
    std::set<std::string> countries = keys(store::kPaises, 1);
    std::set<std::string> regions = keys(store::kRegiones, 2);
    std::set<std::string> provinces = keys(store::kProvincias, 3);
    // The check walks one file and tests each record's country against the country set. The region
    // is checked as c+g and the province as c+g+p, padding kept, each only when it is not three
    // blanks.
    auto check = [&](const store::KeyedFileSpec& spec, int country, int region, int province) {
        auto file = open(spec);
        int records = 0;
        EXPECT_TRUE(file->walkAll([&](const store::Record& r, std::int32_t n) {
            ++records;
            std::string c(r.text(country)), g(r.text(region)), p(r.text(province));
            EXPECT_TRUE(countries.count(c)) << spec.id << " record " << n << ": country " << c;
            if (g != "   ") {
                EXPECT_TRUE(regions.count(c + g)) << spec.id << " record " << n;
            }
            if (p != "   ") {
                EXPECT_TRUE(provinces.count(c + g + p)) << spec.id << " record " << n;
            }
            // Returning false stops the walk at the first failing record, so a bad file reports
            // one record and not thousands. HasFailure also sees failures from earlier in the
            // test.
            return !testing::Test::HasFailure();
        }));
        EXPECT_GT(records, 0) << spec.id;
    };
    using namespace store;
    {
        // A region has no parent region or province, so only its country is checked.
        auto file = open(kRegiones);
        EXPECT_TRUE(file->walkAll([&](const Record& r, std::int32_t) {
            EXPECT_TRUE(countries.count(std::string(r.text(regiones::CodigoPais))));
            return true;
        }));
    }
    check(kProvincias, provincias::CodigoPais, provincias::CodigoRegion,
          provincias::CodigoProvincia);
    check(kCiudades, ciudades::CodigoPais, ciudades::CodigoRegion, ciudades::CodigoProvincia);
    check(kPrefijos, prefijos::CodigoPais, prefijos::CodigoRegion, prefijos::CodigoProvincia);
}

TEST_F(ShippedReferenceDataTest, WellKnownCallSignsResolveToTheirCountries) {
    struct Case {
        std::string callSign;
        std::string country, region, province;
    } cases[] = {
        {"EA4XYZ", "ESP", "   ", "   "}, {"EA8ABC", "ESP", "CN ", "   "},
        {"EA6AB", "ESP", "IB ", "PM "},  {"EA3ABC", "ESP", "CT ", "   "},
        {"EC7ZZ", "ESP", "AN ", "   "},  {"F5ABC", "FRA", "   ", "   "},
        {"DL1ABC", "DEU", "   ", "   "}, {"G4ABC", "GBR", "ENG", "   "},
        {"W1AW", "USA", "   ", "   "},   {"KH6ABC", "USA", "HI ", "   "},
        {"JA1XYZ", "JPN", "   ", "   "}, {"VK2ABC", "AUS", "   ", "   "},
        {"PY2AA", "BRA", "   ", "   "},  {"LU1AA", "ARG", "   ", "   "},
        {"CT1ABC", "PRT", "   ", "   "}, {"I2ABC", "ITA", "   ", "   "},
        {"ZS6AB", "ZAF", "   ", "   "},  {"UA3ABC", "RUS", "   ", "   "},
    };
    auto file = open(store::kPrefijos);
    for (const Case& c : cases)
        EXPECT_EQ(resolve(*file, c.callSign), c.country + c.region + c.province) << c.callSign;
}

TEST_F(ShippedReferenceDataTest, SpanishNamesArriveAsWindows1252) {
    auto file = open(store::kPaises);
    // After the search the record is in the buffer. The name is then compared as single bytes, not
    // as multi-byte text.
    auto found = file->search("ESP");
    ASSERT_TRUE(found);
    ASSERT_EQ(*found, 1);
    EXPECT_EQ(file->buffer().textTrimmed(store::paises::Nombre),
              "Espa\xF1"
              "a");
    auto cities = open(store::kCiudades);
    // The city key is made of four fields: country, region, province and name.
    found = cities->search(cities->composeKey({"ESP", "AN", "CO", "C\xF3rdoba"}));
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, 1);
    EXPECT_EQ(cities->buffer().text(store::ciudades::CodigoLatitud), "N");
}

// The position of a city record in decimal degrees, north and east positive.
geo::GeoPoint cityPosition(const store::Record& r) {
    using namespace store::ciudades;
    // Minutes are turned into a fraction of a degree: 40 degrees 25 minutes gives 40 + 25/60 =
    // 40.4167.
    double lat = r.number(GradosLatitud) + r.number(MinutosLatitud) / 60;
    double lon = r.number(GradosLongitud) + r.number(MinutosLongitud) / 60;
    // Only "S" and "W" change the sign. Any other letter leaves the value positive.
    if (r.text(CodigoLatitud) == "S") lat = -lat;
    if (r.text(CodigoLongitud) == "W") lon = -lon;
    return {lat, lon};
}

// Great-circle distance in km on a sphere of the earth's mean radius.
double kmBetween(geo::GeoPoint a, geo::GeoPoint b) {
    constexpr double kRadians = 3.14159265358979323846 / 180;
    const double dLat = (b.latitude - a.latitude) * kRadians;
    const double dLon = (b.longitude - a.longitude) * kRadians;
    // This is the haversine formula.
    const double h = std::sin(dLat / 2) * std::sin(dLat / 2) +
                     std::cos(a.latitude * kRadians) * std::cos(b.latitude * kRadians) *
                         std::sin(dLon / 2) * std::sin(dLon / 2);
    // min(1.0, h) keeps the asin argument in its domain when rounding pushes h slightly above 1.
    return 2 * 6371.0 * std::asin(std::sqrt(std::min(1.0, h)));
}

TEST_F(ShippedReferenceDataTest, CitiesOfEveryContinentLieWherePublishedCoordinatesSay) {
    // The coordinates are the ones Wikipedia's article on each city gives (its infobox, to the
    // second), not GeoNames', which the shipped data comes from. A city's centre is a matter of
    // definition (city hall, old town, a square), so 10 km is allowed. The codes are the ISO
    // 3166-2 region and province the city must be filed under.
    struct Case {
        const char* continent;
        std::string country, region, province, name;
        double lat, lon;
    } cases[] = {
        {"Europe", "ESP", "MD", "M", "Madrid", 40.4168, -3.7038},
        {"Europe", "FRA", "IDF", "75", "Paris", 48.8567, 2.3522},
        {"Europe", "ISL", "1", "RKV", "Reykjav\xEDk", 64.1467, -21.94},
        {"Europe", "RUS", "MOW", "", "Moscow", 55.7558, 37.6178},
        {"Europe", "GBR", "SCT", "EDH", "Edinburgh", 55.9533, -3.1892},
        {"Europe", "ITA", "82", "PA", "Palermo", 38.1157, 13.3613},
        {"Europe", "PRT", "30", "", "Funchal", 32.65, -16.9083},
        {"Asia", "JPN", "13", "", "Tokyo", 35.6897, 139.6922},
        {"Asia", "IND", "DL", "", "New Delhi", 28.6139, 77.2089},
        {"Asia", "CHN", "BJ", "", "Beijing", 39.9067, 116.3975},
        {"Africa", "KEN", "30", "", "Nairobi", -1.2864, 36.8172},
        {"Africa", "EGY", "C", "", "Cairo", 30.0444, 31.2358},
        {"Africa", "ZAF", "WC", "", "Cape Town", -33.9253, 18.4239},
        {"North America", "USA", "DC", "", "Washington", 38.9047, -77.0164},
        {"North America", "MEX", "CMX", "", "Mexico City", 19.4333, -99.1333},
        {"North America", "USA", "AK", "", "Anchorage", 61.2167, -149.8936},
        {"North America", "USA", "HI", "", "Honolulu", 21.3069, -157.8583},
        {"South America", "ARG", "C", "", "Buenos Aires", -34.6033, -58.3817},
        {"South America", "PER", "LMA", "", "Lima", -12.0464, -77.0428},
        {"South America", "BRA", "DF", "", "Bras\xEDlia", -15.7939, -47.8828},
        {"Oceania", "AUS", "ACT", "", "Canberra", -35.2931, 149.1269},
        {"Oceania", "AUS", "NSW", "", "Sydney", -33.8678, 151.21},
        {"Oceania", "NZL", "WGN", "", "Wellington", -41.2889, 174.7772},
    };
    auto cities = open(store::kCiudades);
    for (const Case& c : cases) {
        // A status other than 1 means the city is not filed under these exact codes.
        auto found = cities->search(cities->composeKey({c.country, c.region, c.province, c.name}));
        ASSERT_TRUE(found) << c.name;
        ASSERT_EQ(*found, 1) << c.continent << ": " << c.name << " is not filed under " << c.country
                             << "/" << c.region << "/" << c.province;
        const double km = kmBetween(cityPosition(cities->buffer()), {c.lat, c.lon});
        EXPECT_LT(km, 10.0) << c.continent << ": " << c.name;
    }
}

// The bounding boxes of tests/geo/country_bounds.tsv: Natural Earth's country polygons, made by
// tools/geodata/extract_bounds.py.
struct Box {
    double south, north, west, east;  // west > east: the box crosses the 180th meridian
    bool holds(geo::GeoPoint p, double margin) const {
        // Latitude is checked first because it never wraps.
        if (p.latitude < south - margin || p.latitude > north + margin) return false;
        if (west <= east) return p.longitude >= west - margin && p.longitude <= east + margin;
        // A box crossing the 180th meridian holds longitudes east of west or west of east. With
        // west 170 and east -170, 175 and -175 pass and 0 fails.
        return p.longitude >= west - margin || p.longitude <= east + margin;
    }
};

// Each line gives a code and then south, north, west and east, separated by whitespace. Lines that
// fail to parse are skipped, and a repeated code keeps its last box.
std::map<std::string, Box> countryBoxes() {
    std::map<std::string, Box> boxes;
    // If the file cannot be opened the map stays empty, and the size assertion in the test then
    // fails.
    std::ifstream in(TSFREC_COUNTRY_BOUNDS);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string code;
        Box box{};
        if (fields >> code >> box.south >> box.north >> box.west >> box.east) boxes[code] = box;
    }
    return boxes;
}

TEST_F(ShippedReferenceDataTest, EveryCityLiesInItsCountrysBoundingBox) {
    const std::map<std::string, Box> boxes = countryBoxes();
    ASSERT_GT(boxes.size(), 240u) << TSFREC_COUNTRY_BOUNDS;
    // Where the polygons and GeoNames disagree: Natural Earth draws Crimea and Sevastopol
    // (Ukrainian regions 43 and 40 in ISO 3166-2 and GeoNames) with Russia, leaves some small
    // islands out of their country's polygons, and gives the Paracel Islands to no country.
    const std::set<std::string> regionExceptions = {"UKR43 ", "UKR40 "};
    // These keys are the country code followed by the trimmed city name.
    const std::set<std::string> cityExceptions = {"FSMNgulu",      "MHLEnewetak", "TONHihifo",
                                                  "GRCMeg\xEDsti", "TWNNangan",   "TWNJieshoucun",
                                                  "VNMHo\xE0ng Sa"};
    // Polygons are simplified and a town may lie on a small island off the drawn coast: about
    // 10 km of margin.
    constexpr double kMargin = 0.1;
    auto cities = open(store::kCiudades);
    int checked = 0;
    std::set<std::string> unboxed;
    EXPECT_TRUE(cities->walkAll([&](const store::Record& r, std::int32_t n) {
        using namespace store::ciudades;
        const std::string country(r.text(CodigoPais));
        const std::string region(r.text(CodigoRegion));
        // Exceptions are skipped before the box lookup, so they count neither as checked nor as
        // unboxed.
        if (regionExceptions.count(country + region) ||
            cityExceptions.count(country + r.textTrimmed(NombreCiudad)))
            return true;
        auto box = boxes.find(country);
        if (box == boxes.end()) {
            unboxed.insert(country);
            return true;
        }
        ++checked;
        const geo::GeoPoint p = cityPosition(r);
        EXPECT_TRUE(box->second.holds(p, kMargin))
            << "record " << n << ": " << r.textTrimmed(NombreCiudad) << " (" << p.latitude << ", "
            << p.longitude << ") lies outside " << country;
        return !testing::Test::HasFailure();
    }));
    // begin() is only dereferenced when the expectation fails, which is when the set has an entry.
    EXPECT_TRUE(unboxed.empty()) << "no box for " << *unboxed.begin();
    EXPECT_GT(checked, 150000);
}

TEST_F(ShippedReferenceDataTest, SpecialEntitiesAndRegionsResolveToTheirOwn) {
    // Call signs of special entities: whole call signs that the prefix of their letters would
    // give to another country or region, and prefixes that decide a region (and province).
    struct Case {
        std::string callSign;
        std::string country, region, province, comment;
    } cases[] = {
        {"4U1ITU", "CHE", "GE ", "   ", "ITU HQ"},  // 4U alone is Italy's
        {"4U1UN", "USA", "NY ", "   ", "United Nations HQ"},
        {"4U1VIC", "AUT", "9  ", "   ", "Vienna Intl Ctr"},
        {"VK0EK", "HMD", "   ", "   ", "Heard Island"},  // VK0 alone is Antarctica's
        {"3Y0J", "BVT", "   ", "   ", "Bouvet"},         // 3Y alone is Antarctica's
        {"3Y0X", "NOR", "   ", "   ", "Peter 1 Island"},
        {"CT3ABC", "PRT", "30 ", "   ", "Madeira Islands"},
        {"CU2ABC", "PRT", "20 ", "   ", "Azores"},
        {"IS0ABC", "ITA", "88 ", "   ", "Sardinia"},
        {"IT9ABC", "ITA", "82 ", "   ", "Sicily"},
        {"IG9ABC", "ITA", "82 ", "AG ", "African Italy"},
        {"TK5ABC", "FRA", "20R", "   ", "Corsica"},
        {"EA8ABC", "ESP", "CN ", "   ", "Canary Islands"},
        {"EA6ABC", "ESP", "IB ", "PM ", "Balearic Islands"},
        {"EA9ABC", "ESP", "   ", "   ", "Ceuta & Melilla"},
        {"GM4ABC", "GBR", "SCT", "   ", "Scotland"},
        {"GW4ABC", "GBR", "WLS", "   ", "Wales"},
        {"KL7ABC", "USA", "AK ", "   ", "Alaska"},
        {"SV9ABC", "GRC", "M  ", "   ", "Crete"},
        {"ZL7ABC", "NZL", "CIT", "   ", "Chatham Islands"},
        {"UA2ABC", "RUS", "KGD", "   ", "Kaliningrad"},
        {"PY0FAB", "BRA", "PE ", "   ", "Fernando de Noronha"},
    };
    auto file = open(store::kPrefijos);
    for (const Case& c : cases) {
        // resolve leaves the resolved record in the buffer, and its comment field is read from
        // there.
        EXPECT_EQ(resolve(*file, c.callSign), c.country + c.region + c.province) << c.callSign;
        EXPECT_EQ(file->buffer().textTrimmed(store::prefijos::Comentario), c.comment) << c.callSign;
    }
}

TEST_F(ShippedReferenceDataTest, EveryPrefixHasItsEntitysPosition) {
    auto positions = geo::EntityPositions::load(std::getenv("TSFREC_SOURCE_DATA"));
    ASSERT_TRUE(positions) << positions.error().text();
    auto file = open(store::kPrefijos);
    int prefixes = 0;
    EXPECT_TRUE(file->walkAll([&](const store::Record& r, std::int32_t n) {
        ++prefixes;
        // Every prefix record must have a position. Together with the size check below, and given
        // distinct prefix codes, positions can hold nothing else.
        EXPECT_TRUE(positions->find(r.text(store::prefijos::Codigo))) << "record " << n;
        return !testing::Test::HasFailure();
    }));
    EXPECT_EQ(positions->size(), static_cast<std::size_t>(prefixes));

    // The country file gives longitudes west positive; the shipped files east positive.
    struct Case {
        std::string callSign;
        double lat, lon;
    } cases[] = {
        {"4U1ITU", 46.17, 6.05},   {"VK0EK", -53.08, 73.50},    {"W1AW", 37.60, -91.87},
        {"EA8ABC", 28.32, -15.85}, {"ZL7ABC", -43.85, -176.48}, {"JA1XYZ", 36.40, 138.38},
    };
    for (const Case& c : cases) {
        ASSERT_NE(resolve(*file, c.callSign), "not found") << c.callSign;
        // The position is looked up by the Codigo of the record that resolve left in the buffer.
        // The expected longitudes are east positive, so W1AW has -91.87.
        auto found = positions->find(file->buffer().text(store::prefijos::Codigo));
        ASSERT_TRUE(found) << c.callSign;
        EXPECT_DOUBLE_EQ(found->latitude, c.lat) << c.callSign;
        EXPECT_DOUBLE_EQ(found->longitude, c.lon) << c.callSign;
    }
}

TEST_F(ShippedReferenceDataTest, ThePrefixLoadReadsOnlyItsFiveColumnFiles) {
    EXPECT_EQ(store::columnFileNames(store::kPrefijos),
              (std::vector<std::string>{"PRE01.CSV", "PRE02.CSV", "PRE03.CSV", "PRE04.CSV",
                                        "PRE05.CSV"}));
    // Loaded beside the position files (whole, or damaged), the prefix file is the same.
    TempDir beside;
    const std::filesystem::path data = std::getenv("TSFREC_SOURCE_DATA");
    // PRE06 is copied and PRE07 is written with text that is not a number. The load must ignore
    // both and produce a PREFIJOS.DAT identical, byte for byte, to the one the suite built.
    for (const char* name :
         {"PRE01.CSV", "PRE02.CSV", "PRE03.CSV", "PRE04.CSV", "PRE05.CSV", "PRE06.CSV"})
        std::filesystem::copy_file(data / name, beside / name);
    testing_support::writeFile(beside / "PRE07.CSV", "not a number\r\n");
    ASSERT_TRUE(store::loadReferenceFile(store::kPrefijos, beside.path()));
    EXPECT_EQ(testing_support::readFile(beside / "PREFIJOS.DAT"),
              testing_support::readFile(*dir_ / "PREFIJOS.DAT"));
}

}  // namespace
