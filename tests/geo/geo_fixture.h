// A small reference database for the geo logic tests: the shipped language table and five
// reference files loaded from column files written here, behind a ReferenceData of their own,
// and a message sink that records what it was asked to show.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "geo/place_lists.h"
#include "geo/reference_data.h"
#include "lang/language_load.h"
#include "lang/message_sink.h"
#include "store/keyed_file.h"
#include "store/reference_load.h"
#include "support/temp_dir.h"
#include "text/fixed_field.h"

namespace geo_testing {

using Columns = std::map<std::string, std::vector<std::string>>;

// Countries AND, ESP, FRA; Spanish regions AN, CT, MD and the French IDF; provinces of AN
// (CO, SE), CT (B) and MD (M); cities, among them Ceuta without region and province and two
// "Villanueva"; prefixes EA, EA7 (Andalucía) and F.
inline Columns smallDatabase() {
    // Each vector is one column file, one line per record, and the files of one table are matched
    // by index: entry i of every REGION column is region record i. Every file of a table therefore
    // needs the same number of entries.
    Columns c;
    auto country = [&](std::vector<std::string> codes, std::vector<std::string> names) {
        c["PAIS01.CSV"] = codes;
        c["PAIS02.CSV"] = names;
        std::vector<std::string> blank(codes.size(), "");
        for (int i = 3; i <= 17; ++i) {
            char name[16];
            // The "%02d" format gives two digits, so 3 becomes "PAIS03.CSV". Sixteen bytes hold
            // the ten characters and the terminator.
            std::snprintf(name, sizeof name, "PAIS%02d.CSV", i);
            c[name] = blank;
        }
        c["PAIS10.CSV"] = {"468", "505990", "551695"};
        c["PAIS11.CSV"] = {"2018", "1998", "2018"};
        c["PAIS13.CSV"] = {"42.5", "40", "46"};
        c["PAIS14.CSV"] = {"N", "N", "N"};
        c["PAIS15.CSV"] = {"1.5", "4", "2"};
        c["PAIS16.CSV"] = {"E", "W", "E"};
    };
    country({"AND", "ESP", "FRA"}, {"Andorra",
                                    "Espa\xF1"
                                    "a",
                                    "Francia"});
    // IDF is the only region under FRA. That leaves ESP with three regions and AND with none, the
    // counts the list and window tests expect.
    c["REGION01.CSV"] = {"ESP", "ESP", "ESP", "FRA"};
    c["REGION02.CSV"] = {"AN", "CT", "MD", "IDF"};
    c["REGION03.CSV"] = {
        "Andaluc\xED"
        "a",
        "Catalu\xF1"
        "a",
        "Madrid",
        "\xCE"
        "le-de-France"};
    c["PROVIN01.CSV"] = {"ESP", "ESP", "ESP", "ESP"};
    c["PROVIN02.CSV"] = {"AN", "AN", "CT", "MD"};
    c["PROVIN03.CSV"] = {"CO", "SE", "B", "M"};
    c["PROVIN04.CSV"] = {"C\xF3rdoba", "Sevilla", "Barcelona", "Madrid"};
    // Key order: ESP + blanks first, then AN CO, AN SE, CT B, MD M.
    c["CIUDAD01.CSV"] = {"ESP", "ESP", "ESP", "ESP", "ESP", "ESP", "ESP", "ESP"};
    // The "VAC" cells of the first row are what give Ceuta the blank region and province under
    // which the place-list test finds it with the codes "ESP", "", "".
    c["CIUDAD02.CSV"] = {"VAC", "AN", "AN", "AN", "AN", "AN", "CT", "MD"};
    c["CIUDAD03.CSV"] = {"VAC", "CO", "CO", "SE", "SE", "SE", "B", "M"};
    c["CIUDAD04.CSV"] = {"Ceuta",
                         "C\xF3rdoba",
                         "Villanueva",
                         "Sevilla",
                         "Villanueva",
                         "\xC9"
                         "cija",
                         "Barcelona",
                         "Alcal\xE1"};
    // Each of these columns needs eight entries, one per city row above.
    c["CIUDAD05.CSV"] = {"35", "37", "38", "37", "37", "37", "41", "40"};
    c["CIUDAD06.CSV"] = {"53", "53", "5", "23", "10", "32", "23", "29"};
    c["CIUDAD07.CSV"] = {"N", "N", "N", "N", "VACIO", "N", "N", "N"};
    c["CIUDAD08.CSV"] = {"5", "4", "5", "5", "6", "5", "2", "3"};
    c["CIUDAD09.CSV"] = {"19", "46", "0", "59", "0", "5", "10", "21"};
    c["CIUDAD10.CSV"] = {"W", "W", "W", "W", "W", "W", "E", "W"};
    // Only EA7 carries a region code (AN). EA and F share one value in both region and province
    // with every other cell of those two columns.
    c["PRE01.CSV"] = {"EA", "EA7", "F"};
    c["PRE02.CSV"] = {"ESP", "ESP", "FRA"};
    c["PRE03.CSV"] = {"888", "AN", "888"};
    c["PRE04.CSV"] = {"888", "888", "888"};
    c["PRE05.CSV"] = {
        "Espa\xF1"
        "a",
        "Andaluc\xED"
        "a",
        "Francia"};
    return c;
}

// Each warning is kept as "title|text", the same form message() builds. Tests can therefore
// compare shown with messages(W, {...}) directly.
class RecordingSink : public lang::MessageSink {
  public:
    void showWarning(const std::string& title, const std::string& text) override {
        shown.push_back(title + "|" + text);
    }
    std::vector<std::string> shown;
};

// keyedFile returns nullptr for any spec whose id SetUp did not load. languages() dereferences
// table, which stays null until SetUp has set it.
class Database : public geo::ReferenceData {
  public:
    store::KeyedFile* keyedFile(const store::KeyedFileSpec& spec) override {
        auto it = files.find(std::string(spec.id));
        return it == files.end() ? nullptr : it->second.get();
    }
    lang::LanguageTable& languages() override { return *table; }
    const std::string& languageCode() const override { return language; }
    geo::CountryList& countryList() override { return countries; }
    store::ExtrasFile* contactExtras() override { return extras.get(); }

    // The map owns every loaded file. The raw pointers keyedFile hands out stay valid only while
    // these entries live.
    std::map<std::string, std::unique_ptr<store::KeyedFile>> files;
    std::unique_ptr<store::ExtrasFile> extras;
    std::unique_ptr<lang::LanguageTable> table;
    // This is the same "00" that message() puts in its text key, so expected texts come from the
    // language the windows use.
    std::string language = "00";
    geo::CountryList countries;
};

class GeoFixture : public testing::Test {
  protected:
    void SetUp() override {
        store::setDurableWrites(false);
        const char* data = std::getenv("TSFREC_SOURCE_DATA");
        ASSERT_NE(data, nullptr) << "TSFREC_SOURCE_DATA names the folder of the shipped data";
        // The name "IDIOMA0" plus the digit only works for one-digit numbers.
        for (int i = 1; i <= 6; ++i) {
            std::string name = "IDIOMA0" + std::to_string(i) + ".CSV";
            std::filesystem::copy_file(std::filesystem::path(data) / name, dir / name);
        }
        ASSERT_TRUE(lang::loadLanguageTable(dir.path()));
        auto table = lang::LanguageTable::open(dir.path(), store::TableLoad::Optional);
        ASSERT_TRUE(table);
        db.table = std::move(*table);
        writeColumns(smallDatabase());
        for (const store::KeyedFileSpec* spec : store::loadableReferenceFiles()) {
            store::Status s = store::loadReferenceFile(*spec, dir.path());
            ASSERT_TRUE(s) << s.text();
            auto file = store::KeyedFile::open(*spec, dir.path(), store::TableLoad::Optional);
            ASSERT_TRUE(file);
            ASSERT_TRUE((*file)->rebuildTable());
            db.files[std::string(spec->id)] = std::move(*file);
        }
        auto list = geo::CargarListaPaises(*db.keyedFile(store::kPaises));
        ASSERT_TRUE(list);
        db.countries = *list;
    }

    void writeColumns(const Columns& columns) {
        for (const auto& [name, lines] : columns) {
            std::string bytes;
            // Every line ends in CRLF, the last one included.
            for (const std::string& l : lines) bytes += l + "\r\n";
            testing_support::writeFile(dir / name, bytes);
        }
    }

    // "WINDOW     |text of message n" as the sink records it, in Spanish.
    std::string message(const std::string& window, int n) {
        // If the search fails or does not find the key, the message text becomes "?". On success
        // the text is read from the table's buffer, where the search left the record.
        auto found = db.table->buscarTexto(lang::textKey("00", window, "M", n));
        const bool there = found && *found == store::kFound;
        return window + "|" +
               (there ? lang::LanguageTable::textOf(db.table->file().buffer()) : std::string("?"));
    }
    std::vector<std::string> messages(const std::string& window, std::vector<int> numbers) {
        std::vector<std::string> out;
        for (int n : numbers) out.push_back(message(window, n));
        return out;
    }
    // The text of message n alone (what a name label shows).
    std::string messageText(const std::string& window, int n) {
        std::string m = message(window, n);
        // The text starts after the first '|', which is the one message() put after the window
        // name.
        return m.substr(m.find('|') + 1);
    }

    // The bytes of record n of a data file.
    std::string recordBytes(const store::KeyedFileSpec& spec, int n) {
        std::string bytes = testing_support::readFile(dir / std::string(spec.fileName));
        // Records are numbered from 1. With a layout length of 49, record 3 starts at byte (3 - 1)
        // * 49 = 98.
        return bytes.substr(static_cast<std::size_t>((n - 1) * spec.layout->length),
                            static_cast<std::size_t>(spec.layout->length));
    }

    testing_support::TempDir dir;
    Database db;
    RecordingSink sink;
    text::Separators separators{".", ","};
};

// A fixture with one window of `Logic`, loaded.
template <typename Logic>
class WindowFixture : public GeoFixture {
  protected:
    // The base SetUp runs first so that db, the table and the lists are filled before the window
    // is built and loaded.
    void SetUp() override {
        GeoFixture::SetUp();
        window = std::make_unique<Logic>(db, sink, separators);
        window->load();
    }
    std::unique_ptr<Logic> window;
    // kWindow is the window name the logic passes as a message title, so W keys the expected
    // messages.
    const std::string W = Logic::kWindow;
};

}  // namespace geo_testing
