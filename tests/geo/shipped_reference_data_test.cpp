// The shipped reference column files: they load without refusal into sound files whose codes
// all name existing parents, and well-known call signs resolve to their countries.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "geo/prefix_resolver.h"
#include "store/file_check.h"
#include "store/keyed_file.h"
#include "store/reference_load.h"
#include "support/temp_dir.h"

namespace {

using testing_support::TempDir;

class ShippedReferenceDataTest : public testing::Test {
  protected:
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

    static std::unique_ptr<store::KeyedFile> open(const store::KeyedFileSpec& spec) {
        auto file = store::KeyedFile::open(spec, dir_->path());
        if (!file) ADD_FAILURE() << file.error().text();
        return file ? std::move(*file) : nullptr;
    }

    // The keys made of the first `fields` fields of every record of the file.
    static std::set<std::string> keys(const store::KeyedFileSpec& spec, int fields) {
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

    static TempDir* dir_;
};

TempDir* ShippedReferenceDataTest::dir_ = nullptr;

TEST_F(ShippedReferenceDataTest, FilesAreSoundAndHoldTheExpectedSets) {
    struct Case {
        const store::KeyedFileSpec* spec;
        std::int32_t atLeast;  // data records
    } cases[] = {{&store::kPaises, 250},
                 {&store::kRegiones, 19},
                 {&store::kProvincias, 52},
                 {&store::kCiudades, 7000},
                 {&store::kPrefijos, 7000}};
    for (const Case& c : cases) {
        auto faults = store::checkKeyedFile(*c.spec, dir_->path());
        ASSERT_TRUE(faults) << c.spec->id;
        EXPECT_TRUE(faults->empty()) << c.spec->id << ": " << faults->front();
        EXPECT_GE(open(*c.spec)->recordCount() - 2, c.atLeast) << c.spec->id;
    }
}

TEST_F(ShippedReferenceDataTest, SpainHasItsRegionsAndFiftyTwoProvinces) {
    std::set<std::string> regions = keys(store::kRegiones, 2);
    int spanishRegions = 0;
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
            return !testing::Test::HasFailure();
        }));
        EXPECT_GT(records, 0) << spec.id;
    };
    using namespace store;
    {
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
        {"DL1ABC", "DEU", "   ", "   "}, {"G4ABC", "GBR", "   ", "   "},
        {"W1AW", "USA", "   ", "   "},   {"KH6ABC", "USA", "   ", "   "},
        {"JA1XYZ", "JPN", "   ", "   "}, {"VK2ABC", "AUS", "   ", "   "},
        {"PY2AA", "BRA", "   ", "   "},  {"LU1AA", "ARG", "   ", "   "},
        {"CT1ABC", "PRT", "   ", "   "}, {"I2ABC", "ITA", "   ", "   "},
        {"ZS6AB", "ZAF", "   ", "   "},  {"UA3ABC", "RUS", "   ", "   "},
    };
    auto file = open(store::kPrefijos);
    for (const Case& c : cases) {
        auto status = geo::ResolverPrefijo(*file, c.callSign);
        ASSERT_TRUE(status) << c.callSign;
        ASSERT_EQ(*status, geo::kFound) << c.callSign;
        const store::Record& r = file->buffer();
        EXPECT_EQ(r.text(store::prefijos::CodigoPais), c.country) << c.callSign;
        EXPECT_EQ(r.text(store::prefijos::CodigoRegion), c.region) << c.callSign;
        EXPECT_EQ(r.text(store::prefijos::CodigoProvincia), c.province) << c.callSign;
    }
}

TEST_F(ShippedReferenceDataTest, SpanishNamesArriveAsWindows1252) {
    auto file = open(store::kPaises);
    auto found = file->search("ESP");
    ASSERT_TRUE(found);
    ASSERT_EQ(*found, 1);
    EXPECT_EQ(file->buffer().textTrimmed(store::paises::Nombre),
              "Espa\xF1"
              "a");
    auto cities = open(store::kCiudades);
    found = cities->search(cities->composeKey({"ESP", "AN", "CO", "C\xF3rdoba"}));
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, 1);
    EXPECT_EQ(cities->buffer().text(store::ciudades::CodigoLatitud), "N");
}

}  // namespace
