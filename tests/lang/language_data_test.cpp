// Checks of the shipped language data (data/IDIOMA0n.CSV): columns in key order, every text the
// windows take in both languages, and the files exactly as tsfrec-langdata makes them.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "column_files.h"
#include "generator.h"
#include "lang/messages.h"
#include "lang/window_controls.h"
#include "text/fixed_field.h"

namespace {

using lang::WindowControls;

// Reads the whole file in binary; a missing file gives an empty string, because a stream that
// failed to open yields an empty range.
std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The lines of a file whose every line ends in CR LF; nullopt when a line does not.
std::optional<std::vector<std::string>> crLfLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // An empty input gives an empty list, not nullopt.
    while (start < bytes.size()) {
        std::size_t end = bytes.find("\r\n", start);
        // A last line with no CR LF refuses the whole file: "ab\r\ncd" gives nullopt, while
        // "ab\r\ncd\r\n" gives {"ab", "cd"}.
        if (end == std::string::npos) return std::nullopt;
        std::string line = bytes.substr(start, end - start);
        // A lone CR or LF inside a line, as in "a\nb\r\n", refuses the file too.
        if (line.find_first_of("\r\n") != std::string::npos) return std::nullopt;
        lines.push_back(std::move(line));
        start = end + 2;
    }
    return lines;
}

// One line of each column file, as the loader reads them.
struct Record {
    std::string language;
    std::string window;   // 11 characters
    std::string element;  // as written
    std::string number;   // three characters
    std::string text;
    std::string length;  // four digits

    // Drops the blanks that pad the window to 11 characters, giving the name textKey pads again.
    std::string windowName() const { return std::string(text::trimRight(window)); }
    // Reads the two digits after the leading 1, so "107" gives 7; number must hold at least three
    // characters.
    int elementNumber() const { return (number[1] - '0') * 10 + (number[2] - '0'); }
    // Rebuilds the key in the generator's format, so the order of the shipped lines can be checked
    // against the generator's order.
    std::string key() const {
        return langdata::textKey(language, windowName(), element, elementNumber());
    }
};

class LanguageData : public ::testing::Test {
  protected:
    // The data is read once for the whole suite; a failed ASSERT here returns from this function,
    // leaving the records empty.
    static void SetUpTestSuite() {
        const char* dir = std::getenv("TSFREC_SOURCE_DATA");
        ASSERT_NE(dir, nullptr) << "TSFREC_SOURCE_DATA names the folder of the shipped data";
        for (std::size_t i = 0; i < files_.size(); ++i) {
            std::filesystem::path path = std::filesystem::path(dir) / langdata::kColumnFileNames[i];
            ASSERT_TRUE(std::filesystem::exists(path)) << path;
            files_[i] = readBytes(path);
        }
        std::array<std::vector<std::string>, 6> columns;
        for (std::size_t i = 0; i < files_.size(); ++i) {
            auto lines = crLfLines(files_[i]);
            // When any file is not all CR LF lines, the record lists stay empty; the tests that
            // need records then fail on their own checks, and EveryLineEndsInCrLf names the file.
            if (!lines) return;  // reported by EveryLineEndsInCrLf
            columns[i] = std::move(*lines);
        }
        lineCounts_.clear();
        // One count per column, kept apart so SixFilesOfEqualLineCount can compare them after the
        // columns are merged into records.
        for (const auto& column : columns) lineCounts_.push_back(column.size());
        records_.clear();
        // Records follow the first column; at() gives "" where a shorter column runs out, so
        // unequal files do not read past an end.
        for (std::size_t n = 0; n < columns[0].size(); ++n) {
            auto at = [&](std::size_t i) { return n < columns[i].size() ? columns[i][n] : ""; };
            records_.push_back({at(0), at(1), at(2), at(3), at(4), at(5)});
        }
        keys_.clear();
        for (const Record& r : records_) {
            // Only records with a three-character number are keyed, so elementNumber can read both
            // digits. The map points into records_, which nothing changes after this loop, so the
            // pointers stay valid.
            if (r.number.size() == 3) keys_[r.key()] = &r;
        }
    }

    // Looks a text up by the same key the files are sorted on; nullptr when the shipped data has
    // no such text.
    static const Record* find(std::string_view language, std::string_view window,
                              std::string_view element, int number) {
        auto at = keys_.find(langdata::textKey(language, window, element, number));
        return at == keys_.end() ? nullptr : at->second;
    }

    // Shared by every test in the suite and filled once by SetUpTestSuite.
    static inline std::array<std::string, 6> files_;
    static inline std::vector<std::size_t> lineCounts_;
    static inline std::vector<Record> records_;
    static inline std::map<std::string, const Record*> keys_;
};

// Spanish first, matching the order of the files.
const std::array<std::string_view, 2> kLanguages = {langdata::kSpanish, langdata::kEnglish};

TEST_F(LanguageData, EveryLineEndsInCrLf) {
    for (std::size_t i = 0; i < files_.size(); ++i) {
        EXPECT_FALSE(files_[i].empty()) << langdata::kColumnFileNames[i];
        EXPECT_TRUE(crLfLines(files_[i])) << langdata::kColumnFileNames[i];
    }
}

// lineCounts_ is empty when the setup stopped early, so this assertion fails there.
TEST_F(LanguageData, SixFilesOfEqualLineCount) {
    ASSERT_EQ(lineCounts_.size(), 6u);
    for (std::size_t i = 1; i < lineCounts_.size(); ++i) {
        EXPECT_EQ(lineCounts_[i], lineCounts_[0]) << langdata::kColumnFileNames[i];
    }
    EXPECT_GT(lineCounts_[0], 0u);
}

// The length column must match the text: a 7-byte text needs "1007".
TEST_F(LanguageData, ColumnsAreWellFormed) {
    ASSERT_FALSE(records_.empty());
    for (const Record& r : records_) {
        SCOPED_TRACE(r.language + r.window + r.element + r.number);
        EXPECT_TRUE(r.language == langdata::kSpanish || r.language == langdata::kEnglish);
        EXPECT_EQ(r.window.size(), 11u);
        EXPECT_FALSE(r.windowName().empty());
        EXPECT_FALSE(r.element.empty());
        EXPECT_LE(r.element.size(), 8u);
        EXPECT_EQ(r.element.find(' '), std::string::npos);
        // An ASSERT ends the test at the first short number column, before number[1] and number[2]
        // are read.
        ASSERT_EQ(r.number.size(), 3u);
        EXPECT_EQ(r.number[0], '1');
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(r.number[1])) &&
                    std::isdigit(static_cast<unsigned char>(r.number[2])));
        EXPECT_FALSE(r.text.empty());
        EXPECT_LE(r.text.size(), 128u);
        EXPECT_EQ(r.length, langdata::lengthColumn(r.text.size()));
    }
}

// Strictly ascending also rules out duplicate keys; since the language leads the key, every
// Spanish line comes before every English one.
TEST_F(LanguageData, KeysStrictlyAscendingSpanishFirst) {
    ASSERT_FALSE(records_.empty());
    for (std::size_t n = 1; n < records_.size(); ++n) {
        EXPECT_LT(records_[n - 1].key(), records_[n].key()) << "line " << n + 1;
    }
    EXPECT_EQ(records_.front().language, langdata::kSpanish);
    EXPECT_EQ(records_.back().language, langdata::kEnglish);
}

TEST_F(LanguageData, BothLanguagesHaveTheSameKeys) {
    std::map<std::string, std::set<std::string>> byLanguage;
    // substr(2) drops the two-character language, leaving window, element and number, so the two
    // sets can be compared.
    for (const Record& r : records_) byLanguage[r.language].insert(r.key().substr(2));
    EXPECT_EQ(byLanguage[std::string(langdata::kSpanish)],
              byLanguage[std::string(langdata::kEnglish)]);
}

// Every missing key in both languages is gathered before one check. The message, including
// missing.front(), is streamed only when the check fails, which is when the list is not empty.
TEST_F(LanguageData, EveryCaptionAndMessageOfEveryWindowInBothLanguages) {
    std::vector<std::string> missing;
    for (std::string_view language : kLanguages) {
        for (const WindowControls& w : lang::windowControls()) {
            auto need = [&](std::string_view element, int number) {
                if (!find(language, w.name, element, number)) {
                    missing.push_back(langdata::textKey(language, w.name, element, number));
                }
            };
            // The range is inclusive at both ends: first 0 and last 3 need four texts.
            auto needRange = [&](std::string_view element, lang::IndexRange range) {
                for (int n = range.first; n <= range.last; ++n) need(element, n);
            };
            // A window needs its caption, its command and label ranges, its mode frame, every menu
            // array and every listed message number, each only where the window has them.
            if (w.caption) need(lang::kCaptionElement, 0);
            needRange(lang::kCommandElement, w.commands);
            needRange(lang::kLabelElement, w.labels);
            if (w.modeFrame) need(lang::kModeFrameElement, 0);
            for (const lang::MenuArray& menu : w.menus) needRange(menu.element, menu.items);
            for (int number : w.messages) need(lang::kMessageElement, number);
        }
    }
    EXPECT_TRUE(missing.empty()) << missing.size() << " missing, first " << missing.front();
}

// The reverse of the previous test: every shipped text must be one that some member of a known
// window takes.
TEST_F(LanguageData, EveryTextBelongsToAMemberThatAWindowHas) {
    ASSERT_FALSE(records_.empty());
    for (const Record& r : records_) {
        const WindowControls* w = lang::findWindowControls(r.windowName());
        ASSERT_NE(w, nullptr) << r.key();
        EXPECT_TRUE(lang::takesText(*w, r.element, r.elementNumber())) << r.key();
    }
}

// Items are counted upward from 0 until one is missing; then every number from the one after that
// gap up to 99 must be absent. With items 0, 1 and 2 present, 3 is the gap and 4 to 99 are
// checked.
TEST_F(LanguageData, WordListsAreNumberedFromZeroAndLongEnough) {
    for (std::string_view language : kLanguages) {
        for (const WindowControls& w : lang::windowControls()) {
            for (const lang::WordList& list : w.lists) {
                int items = 0;
                while (find(language, w.name, list.name, items)) ++items;
                EXPECT_GE(items, list.minItems) << language << " " << w.name << " " << list.name;
                // No gap: the item after the last numbered one does not exist further on.
                for (int n = items + 1; n < 100; ++n) {
                    EXPECT_FALSE(find(language, w.name, list.name, n))
                        << language << " " << w.name << " " << list.name << " " << n;
                }
            }
        }
    }
}

TEST_F(LanguageData, ParityListHoldsTheTwoParitiesOfTheSettingsText) {
    // Position 0 gives the letter "n", position 1 the letter "s".
    const struct {
        std::string_view language;
        int position;
        const char* text;
    } cases[] = {{langdata::kSpanish, 0, "Ninguna"},
                 {langdata::kSpanish, 1, "Espacio"},
                 {langdata::kEnglish, 0, "None"},
                 {langdata::kEnglish, 1, "Space"}};
    for (const auto& c : cases) {
        const Record* r = find(c.language, "MENUCFG", "Paridad", c.position);
        ASSERT_NE(r, nullptr) << c.language << " " << c.position;
        EXPECT_EQ(r->text, c.text);
    }
    // No third parity text may exist.
    EXPECT_EQ(find(langdata::kSpanish, "MENUCFG", "Paridad", 2), nullptr);
}

TEST_F(LanguageData, NamedMessagesAreTheTextsTheirNamesSay) {
    // A named message number that slipped to its neighbour would show the neighbour's text.
    namespace m = lang::messages;
    const struct {
        const char* window;
        lang::MessageNumber number;
        const char* englishStart;
    } cases[] = {
        {"TSFREC", m::tsfrec::kUnknownPrefix, "The prefix of that call sign"},
        {"TSFREC", m::tsfrec::kLineLost, "The line to the transceiver is lost"},
        {"TSFREC", m::tsfrec::kMemoryFileFull, "The file MEMORIAS.DAT is full"},
        {"TSFREC", m::tsfrec::kDataDirInUseUnknown,
         "The data directory is in use by another copy of the program. Close"},
        {"TSFREC", m::tsfrec::kDigitalSettingRefused, "TSFREC.INI: DIGITAL=%1"},
        {"TSFREC", m::tsfrec::kFilesMade, "Created: %1"},
        {"PAISES", m::paises::kBadFigures, "The area, the population"},
        {"REGIONES", m::regiones::kRegionExists, "A region with that code already exists"},
        {"PROVINCIAS", m::provincias::kProvinceExists, "A province with those codes already"},
        {"CIUDADES", m::ciudades::kMinutes, "The minutes must be"},
        {"PREFIJOS", m::prefijos::kNoSuchCountry, "There is no country with that code"},
        {"INDICATIVOS", m::indicativos::kLogTimeRefused, "TSFREC.INI: LOGTIME"},
        {"CONTACTOS", m::contactos::kAdifStopped, "The import stopped"},
        {"CODIGOQ", m::codigoq::kUnknownCode, "Unknown Q code"},
        {"MAPA", m::mapa::kPictureNotWritten, "The picture could not be written"},
        {"FICHEROS", m::ficheros::kControlCharacter, "%1: the field %2 holds a control"},
    };
    for (const auto& c : cases) {
        // Named messages are element "M" of their window; the English text must begin with the
        // expected words.
        const Record* r = find(langdata::kEnglish, c.window, "M", c.number.value());
        ASSERT_NE(r, nullptr) << c.window << " " << c.number.digits();
        EXPECT_TRUE(r->text.starts_with(c.englishStart)) << c.window << " " << r->text;
        // The Spanish text of the same message must exist as well.
        EXPECT_NE(find(langdata::kSpanish, c.window, "M", c.number.value()), nullptr);
    }
    // digits() gives the two-character form written in keys.
    EXPECT_EQ(m::contactos::kBadWatts.digits(), "06");
    EXPECT_EQ(m::tsfrec::kFilesMade.digits(), "33");
}

TEST_F(LanguageData, FactoryChoiceIsTheOneTheDefaultLabelNames) {
    // Word lists whose default label ("(Def: ...)") is a member of the page's Label array, the
    // factory value of the list's item and the index of that label.
    const struct {
        const char* window;
        const char* list;
        int factoryValue;
        int defaultLabel;
    } cases[] = {
        {"MENUAGC", "AGC", 0, 2},      {"MENUAGC", "AF_AGC", 1, 5},   {"MENUAGC", "AGC_LV", 1, 7},
        {"MENUAGC", "MIC_AGC", 1, 14}, {"MENUAT", "TUN_WIDE", 0, 3},  {"MENUAT", "AUTO_RET", 1, 5},
        {"MENUPIT", "BEEP_SW", 1, 2},  {"MENUPIT", "BP_MODE", 1, 4},  {"MENUPIT", "WARM_BP", 1, 6},
        {"MENUFM", "S_TON_TY", 1, 3},  {"MENUFM", "FM_WIDE", 1, 6},   {"MENUFM", "FM_MIC", 0, 8},
        {"MENUFSK", "MARK_POL", 0, 3}, {"MENUTX", "TX_EQ", 0, 5},     {"MENUVIS", "DIMMER", 1, 4},
        {"MENUEXP", "GRP_SCAN", 0, 3}, {"MENUEXP", "CAR_SCAN", 0, 6}, {"MENUVAR", "CH_SHIFT", 0, 2},
        {"MENUVAR", "LINEAR", 1, 6},
    };
    for (std::string_view language : kLanguages) {
        for (const auto& c : cases) {
            const Record* item = find(language, c.window, c.list, c.factoryValue);
            const Record* label = find(language, c.window, lang::kLabelElement, c.defaultLabel);
            ASSERT_NE(item, nullptr) << language << " " << c.window << " " << c.list;
            ASSERT_NE(label, nullptr) << language << " " << c.window << " " << c.defaultLabel;
            // The label must read "(Def: ", the item's text and ")".
            EXPECT_EQ(label->text, "(Def: " + item->text + ")") << language << " " << c.list;
        }
    }
}

TEST_F(LanguageData, GeneratorMakesTheShippedFilesFromTheSource) {
    // readBytes gives an empty string when the source cannot be read, which the next assertion
    // reports.
    std::string source = readBytes(TSFREC_LANGDATA_SOURCE);
    ASSERT_FALSE(source.empty()) << TSFREC_LANGDATA_SOURCE;
    auto generated = langdata::generate(source);
    // A refusal fails the test with its line and message, and FAIL returns before the files are
    // compared.
    if (const auto* refusal = std::get_if<langdata::SourceError>(&generated)) {
        FAIL() << "line " << refusal->line << ": " << refusal->message;
    }
    const auto& files = std::get<std::array<std::string, 6>>(generated);
    // Each generated file must equal the shipped file byte for byte, line endings included.
    for (std::size_t i = 0; i < files.size(); ++i) {
        EXPECT_TRUE(files[i] == files_[i])
            << langdata::kColumnFileNames[i]
            << " differs from the generator's output: run tsfrec-langdata on texts.tsv";
    }
}

}  // namespace
