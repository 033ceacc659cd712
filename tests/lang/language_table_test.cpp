// The language table as the program uses it: the load from the column files, text lookups,
// numbered messages and the translation walk, on small files written here and on the shipped
// data.
#include "lang/language_table.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "lang/language_load.h"
#include "lang/translator.h"
#include "lang/window_controls.h"
#include "store/file_check.h"
#include "support/temp_dir.h"
#include "text/fixed_field.h"

namespace {

using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

// Gives the low 16 bits of v as two bytes, low byte first, as the record fields lie in
// IDIOMAS.DAT: le16(3) is the byte 3 followed by the byte 0.
std::string le16(int v) {
    return {char(v & 0xFF), char((v >> 8) & 0xFF)};
}

// One row of the column files: language, window, element, number, text.
struct Row {
    std::string language, window, element;
    int number;
    std::string text;
};

// Writes the six column files IDIOMA01.CSV to IDIOMA06.CSV, one column per file, where line n of
// every file belongs to row n and each line ends in CR LF; any file already there is overwritten.
void writeColumns(const TempDir& dir, const std::vector<Row>& rows) {
    // Columns in file order: language, window, element, number, text and text length.
    std::string files[6];
    for (const Row& r : rows) {
        files[0] += r.language + "\r\n";
        files[1] += r.window + "\r\n";
        files[2] += r.element + "\r\n";
        // Number 1 is written "101", and the load test shows it coming back as "01" at the end of
        // the record key.
        files[3] += std::to_string(100 + r.number) + "\r\n";
        files[4] += r.text + "\r\n";
        // The sixth column is 1000 + text length, e.g. "La letra" gives 1008; the loader takes
        // only 1000 to 1128, so a test with a text over 128 characters must rewrite this column.
        files[5] += std::to_string(1000 + r.text.size()) + "\r\n";
    }
    for (int i = 0; i < 6; ++i)
        writeFile(dir / ("IDIOMA0" + std::to_string(i + 1) + ".CSV"), files[i]);
}

// The load writes IDIOMAS.DAT from the column files, so it runs before the open; each failure is
// turned into a runtime_error carrying its status text, which stops the test at that point, and
// the caller gets the opened table.
std::unique_ptr<lang::LanguageTable> loadAndOpen(const TempDir& dir) {
    auto loaded = lang::loadLanguageTable(dir.path());
    if (!loaded) throw std::runtime_error(loaded.text());
    auto table = lang::LanguageTable::open(dir.path(), store::TableLoad::Optional);
    if (!table) throw std::runtime_error(table.error().text());
    if (!(*table)->file().rebuildTable()) throw std::runtime_error("rebuild");
    return std::move(*table);
}

// Keeps each warning as "title|text" so a test compares the title and the text in one string.
class FakeSink : public lang::MessageSink {
  public:
    void showWarning(const std::string& title, const std::string& text) override {
        shown.push_back(title + "|" + text);
    }
    std::vector<std::string> shown;
};

// One CSV line yields three records of 413 bytes: a header, the text record and an end record,
// each a 23-byte key, a 384-byte text area (128 + 256) and three 16-bit fields.
TEST(LanguageLoadTest, OneLineGivesThreeRecords) {
    TempDir dir;
    writeColumns(dir, {{"00", "PAISES", "M", 1, "La letra"}});
    ASSERT_TRUE(lang::loadLanguageTable(dir.path()));
    std::string bytes = readFile(dir / "IDIOMAS.DAT");
    // 3 × 413 = 1239 bytes in all.
    ASSERT_EQ(bytes.size(), 3u * 413);
    // 23 key bytes + " 3" + 382 blanks + three 2-byte fields = 23 + 2 + 382 + 6 = 413.
    std::string header =
        std::string(23, '\x02') + " 3" + std::string(126 + 256, ' ') + le16(0) + le16(3) + le16(2);
    // The key is 2 + 11 + 8 + 2 = 23 bytes: language, window padded to 11, element padded to 8 and
    // the two-digit number; "La letra" fills 8 of the 384 text bytes, and the first field holds
    // that length 8.
    std::string text = "00PAISES     M       01La letra" + std::string(120 + 256, ' ') + le16(8) +
                       le16(1) + le16(3);
    // The end record's key is 23 bytes of 0xFE, its text area all blanks.
    std::string end =
        std::string(23, '\xFE') + std::string(128 + 256, ' ') + le16(0) + le16(2) + le16(1);
    EXPECT_EQ(bytes.substr(0, 413), header);
    EXPECT_EQ(bytes.substr(413, 413), text);
    EXPECT_EQ(bytes.substr(826), end);
}

// Each case starts from a good two-line load, damages the columns, then loads again: the load must
// fail with the exact message, leave IDIOMAS.DAT byte for byte as it was, and leave no extra file
// in the folder.
TEST(LanguageLoadTest, BadColumnFilesAreRefusedAndTheOldFileStays) {
    struct Case {
        const char* what;
        std::function<void(const TempDir&)> damage;
        std::string error;
    } cases[] = {
        {"missing file", [](const TempDir& d) { std::filesystem::remove(d / "IDIOMA05.CSV"); },
         "IDIOMA05.CSV: the file does not exist"},
        {"unequal lines",
         [](const TempDir& d) { writeFile(d / "IDIOMA03.CSV", "M\r\nM\r\nM\r\n"); },
         "IDIOMA03.CSV: the file has 3 lines but IDIOMA01.CSV has 2"},
        {"empty files",
         [](const TempDir& d) {
             for (int i = 1; i <= 6; ++i)
                 writeFile(d / ("IDIOMA0" + std::to_string(i) + ".CSV"), "");
         },
         "IDIOMA01.CSV: the file has no line"},
        {"keys out of order",
         [](const TempDir& d) {
             // Language, window and element are equal, so the number column is the one out of
             // order and the message names IDIOMA04.CSV.
             writeColumns(d, {{"00", "PAISES", "M", 2, "b"}, {"00", "PAISES", "M", 1, "a"}});
         },
         "IDIOMA04.CSV: line 2: the key does not follow the key of line 1 in ascending order"},
        {"duplicate key",
         [](const TempDir& d) {
             // An equal key gets the same message as a descending one, so keys must rise strictly.
             writeColumns(d, {{"01", "PAISES", "M", 1, "b"}, {"01", "PAISES", "M", 1, "a"}});
         },
         "IDIOMA04.CSV: line 2: the key does not follow the key of line 1 in ascending order"},
        {"window out of order",
         [](const TempDir& d) {
             // Element and number are equal; REGIONES before PAISES is what breaks the order, so
             // the message names the window column, IDIOMA02.CSV.
             writeColumns(d, {{"00", "REGIONES", "M", 1, "b"}, {"00", "PAISES", "M", 1, "a"}});
         },
         "IDIOMA02.CSV: line 2: the key does not follow the key of line 1 in ascending order"},
        {"length beyond 128",
         [](const TempDir& d) { writeFile(d / "IDIOMA06.CSV", "1001\r\n1129\r\n"); },
         "IDIOMA06.CSV: line 2: the text length must be 1000 to 1128 (1000 + length)"},
        {"undefined byte",
         [](const TempDir& d) { writeFile(d / "IDIOMA05.CSV", "a\r\nb\x81\r\n"); },
         "IDIOMA05.CSV: line 2: byte 129 is not a Windows-1252 character"},
        {"control character in a key",
         [](const TempDir& d) { writeFile(d / "IDIOMA02.CSV", "PAISES\r\nPAI\x01SES\r\n"); },
         "IDIOMA02.CSV: line 2: the key holds a character that cannot be stored"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        writeColumns(dir, {{"00", "PAISES", "M", 1, "a"}, {"00", "PAISES", "M", 2, "b"}});
        ASSERT_TRUE(lang::loadLanguageTable(dir.path()));
        std::string before = readFile(dir / "IDIOMAS.DAT");
        c.damage(dir);
        // Counts the folder's entries; after the failed load a half-written file left beside
        // IDIOMAS.DAT would raise the count.
        auto entries = [&] {
            return std::distance(std::filesystem::directory_iterator(dir.path()),
                                 std::filesystem::directory_iterator());
        };
        // Counted after the damage, since "missing file" removes a column file and that loss must
        // not be charged to the load.
        const auto filesBefore = entries();
        store::Status s = lang::loadLanguageTable(dir.path());
        ASSERT_FALSE(s);
        EXPECT_EQ(s.text(), c.error);
        EXPECT_EQ(readFile(dir / "IDIOMAS.DAT"), before);
        EXPECT_EQ(entries(), filesBefore);  // nothing half-written beside it
    }
}

// Every column is cut to its width: "000" to "00", the window to the 11 characters "PAISES-AND-",
// the element to the 8 characters "LONGELEM", and the 140-character text to 128.
TEST(LanguageLoadTest, LongLinesAreCut) {
    TempDir dir;
    writeColumns(dir, {{"000", "PAISES-AND-MORE", "LONGELEMENT", 1, std::string(140, 'x')}});
    // writeColumns would give 1140, outside 1000 to 1128, so the length column is replaced with
    // 1128, the cut length.
    writeFile(dir / "IDIOMA06.CSV", "1128\r\n");
    auto table = loadAndOpen(dir);
    // The lookup by the cut key must give 1 and leave that record in the file buffer that textOf
    // reads.
    ASSERT_TRUE(*table->buscarTexto("00PAISES-AND-LONGELEM01") == 1);
    EXPECT_EQ(lang::LanguageTable::textOf(table->file().buffer()), std::string(128, 'x'));
}

TEST(MessageTest, MessagesAndMissingKeys) {
    TempDir dir;
    // Rows go in key order, so 00 PAISES M 02 stops at 00 PAISES M 03 ("  "), 00 PAISES M 09 at 00
    // PROVINCIAS M 01, and 01 PAISES M 02 runs past the last row onto the end record.
    writeColumns(dir, {{"00", "PAISES", "M", 1, "La letra de latitud debe ser N o S."},
                       {"00", "PAISES", "M", 3, "  "},
                       {"00", "PROVINCIAS", "M", 1, "Provincia"},
                       {"01", "PAISES", "M", 1, "The latitude letter must be N or S."}});
    auto table = loadAndOpen(dir);
    FakeSink sink;
    struct Case {
        const char* language;
        const char* window;
        lang::MessageNumber number;
        std::string shown;
    } cases[] = {
        {"00", "PAISES     ", lang::MessageNumber{1},
         "PAISES     |La letra de latitud debe ser N o S."},
        {"01", "PAISES     ", lang::MessageNumber{1},
         "PAISES     |The latitude letter must be N or S."},
        {"00", "PAISES     ", lang::MessageNumber{3},
         "PAISES     |  "},  // significant blanks are kept
        // No record: the text of the record where the search stopped.
        {"00", "PAISES     ", lang::MessageNumber{2}, "PAISES     |  "},
        {"00", "PAISES     ", lang::MessageNumber{9}, "PAISES     |Provincia"},
        {"01", "PAISES     ", lang::MessageNumber{2}, "PAISES     |"},  // the end record: empty
    };
    for (const Case& c : cases) {
        sink.shown.clear();
        // The window goes in padded to 11 characters and becomes the warning's title; exactly one
        // warning is shown, and the returned text must match it.
        std::string text = lang::mostrarMensaje(*table, sink, c.language, c.window, c.number);
        ASSERT_EQ(sink.shown.size(), 1u);
        EXPECT_EQ(sink.shown[0], c.shown);
        EXPECT_EQ(std::string(c.window) + "|" + text, c.shown);
    }
}

// In this table NoRecordShown takes FICHEROS message 1 and FileFull message 4, with %1 replaced by
// the file name.
TEST(MessageTest, StoreRefusalsAreSaidInTheLanguageAndOtherErrorsByTheirText) {
    TempDir dir;
    writeColumns(dir, {{"00", "FICHEROS", "M", 1, "%1: no se muestra ninguno."},
                       {"00", "FICHEROS", "M", 4, "%1: lleno."},
                       {"01", "FICHEROS", "M", 1, "%1: none shown."}});
    auto table = loadAndOpen(dir);
    const store::Error shown = store::refused("PAISES.DAT", "no record is shown (record 0)",
                                              store::Refusal::NoRecordShown);
    const store::Error full =
        store::refused("CIUDADES.DAT", "the file is full", store::Refusal::FileFull);
    const store::Error gone = store::refused("CONTACTOS.DAT", "record 7 is not a data record",
                                             store::Refusal::RecordGone);
    const store::Error broken = store::corrupt("PAISES.DAT", "the chain loops at record 17");
    EXPECT_EQ(lang::errorText(*table, "00", shown), "PAISES.DAT: no se muestra ninguno.");
    EXPECT_EQ(lang::errorText(*table, "01", shown), "PAISES.DAT: none shown.");
    EXPECT_EQ(lang::errorText(*table, "00", full), "CIUDADES.DAT: lleno.");
    // No text in the table for it (an older table, or English missing): the error's own text.
    EXPECT_EQ(lang::errorText(*table, "01", full), "CIUDADES.DAT: the file is full");
    // A RecordGone refusal and a corrupt file both come out as the file name, ": " and the error's
    // own text.
    EXPECT_EQ(lang::errorText(*table, "00", gone), "CONTACTOS.DAT: record 7 is not a data record");
    EXPECT_EQ(lang::errorText(*table, "00", broken), "PAISES.DAT: the chain loops at record 17");
}

// The walk fills the caption from F, the commands from C, the labels from L and each word list by
// its element name; M rows and the rows of other windows or languages stay out.
TEST(TranslationTest, WalkTakesOnlyItsWindowAndLanguage) {
    TempDir dir;
    writeColumns(dir, {{"00", "MENUAGC", "AGC", 0, "Lento"},
                       {"00", "MENUAGC", "AGC", 1, "Medio"},
                       {"00", "MENUAGC", "C", 0, "Salir"},
                       {"00", "MENUAGC", "F", 0, "AGC"},
                       {"00", "MENUAGC", "L", 99, "fuera de rango"},
                       {"00", "MENUAGC", "M", 1, "mensaje"},
                       {"00", "MENUAT", "C", 0, "Salir AT"},
                       {"01", "MENUAGC", "AGC", 0, "Slow"},
                       {"01", "MENUAGC", "F", 0, "AGC menu"}});
    auto table = loadAndOpen(dir);
    const lang::WindowControls* agc = lang::findWindowControls("MENUAGC");
    ASSERT_NE(agc, nullptr);
    auto es = lang::traducir(*table, "00", *agc);
    ASSERT_TRUE(es);
    EXPECT_EQ(es->caption, "AGC");
    EXPECT_EQ(es->commands, (std::map<int, std::string>{{0, "Salir"}}));
    EXPECT_TRUE(es->labels.empty());  // index 99 is not a member of its Label array
    // The list items come in number order, 0 then 1.
    EXPECT_EQ(es->lists["AGC"], (std::vector<std::string>{"Lento", "Medio"}));

    auto en = lang::traducir(*table, "01", *agc);
    ASSERT_TRUE(en);
    EXPECT_EQ(en->caption, "AGC menu");
    // English has no C row for MENUAGC, so it gets no commands.
    EXPECT_TRUE(en->commands.empty());
    EXPECT_EQ(en->lists["AGC"], (std::vector<std::string>{"Slow"}));

    const lang::WindowControls* at = lang::findWindowControls("MENUAT");
    auto atTexts = lang::traducir(*table, "00", *at);
    EXPECT_EQ(atTexts->commands, (std::map<int, std::string>{{0, "Salir AT"}}));
    // MENUAT has no 01 rows; the walk still gives a result, with empty texts.
    auto none = lang::traducir(*table, "01", *at);
    EXPECT_TRUE(none->caption.empty() && none->commands.empty());
}

// The shipped data, loaded with the program's own loader: every caption and message that a
// window takes is there in both languages, and every word list is long enough.
TEST(ShippedLanguageDataTest, EveryWindowHasItsTextsInBothLanguages) {
    // TSFREC_SOURCE_DATA must name the folder that holds the six shipped column files; when it is
    // unset the test fails here.
    const char* data = std::getenv("TSFREC_SOURCE_DATA");
    ASSERT_NE(data, nullptr);
    TempDir dir;
    for (int i = 1; i <= 6; ++i) {
        std::string name = "IDIOMA0" + std::to_string(i) + ".CSV";
        // Copied into a temporary folder so the load writes IDIOMAS.DAT there and not beside the
        // shipped sources.
        std::filesystem::copy_file(std::filesystem::path(data) / name, dir / name);
    }
    auto table = loadAndOpen(dir);
    // Checks the built keyed file; the fault list must be empty, and when it is not the first
    // fault is printed.
    auto faults = store::checkKeyedFile(store::kIdiomas, dir.path());
    ASSERT_TRUE(faults);
    EXPECT_TRUE(faults->empty()) << faults->front();

    for (const char* language : {"00", "01"}) {
        for (const lang::WindowControls& w : lang::windowControls()) {
            SCOPED_TRACE(std::string(language) + " " + std::string(w.name));
            for (int number : w.messages) {
                char n[3];
                // n holds the two digits and the closing zero, e.g. 7 gives "07".
                std::snprintf(n, sizeof n, "%02d", number);
                // The key is built as the loader builds it: language, window padded to 11, "M"
                // padded to 8 and the number, 23 characters in all.
                std::string key = text::fixedWidth(
                    std::string(language) + lang::keyWindowName(w.name) + "M       " + n, 23);
                EXPECT_EQ(*table->buscarTexto(key), 1) << "message " << n;
                EXPECT_FALSE(lang::LanguageTable::textOf(table->file().buffer()).empty());
            }
            if (!w.translated) continue;
            auto texts = lang::traducir(*table, language, w);
            ASSERT_TRUE(texts);
            // Each kind of text must be present just where the window's table declares it, and
            // each menu needs one text per item.
            EXPECT_EQ(!texts->caption.empty(), w.caption);
            EXPECT_EQ(static_cast<int>(texts->commands.size()), w.commands.size());
            EXPECT_EQ(static_cast<int>(texts->labels.size()), w.labels.size());
            EXPECT_EQ(!texts->modeFrame.empty(), w.modeFrame);
            for (const lang::MenuArray& m : w.menus) {
                EXPECT_EQ(static_cast<int>(texts->menus[std::string(m.element)].size()),
                          m.items.size())
                    << m.element;
            }
            for (const lang::WordList& l : w.lists) {
                // A word list may hold more words than its minimum but not fewer.
                EXPECT_GE(static_cast<int>(texts->lists[std::string(l.name)].size()), l.minItems)
                    << l.name;
            }
        }
    }
}

}  // namespace
