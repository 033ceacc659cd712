// The operator aids: the Q-code table as the program holds it, the look-up of a typed code with
// its messages, the texts of the help pages and the About window in both languages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aids/about_window_logic.h"
#include "aids/help_pages.h"
#include "aids/q_code_window_logic.h"
#include "aids/q_codes.h"
#include "support/shipped_texts.h"
#include "text/cp1252.h"

namespace {

using testing_support::ShippedTexts;

// Converts a readable UTF-8 literal into the Windows-1252 bytes the program holds, so expected
// texts can be written with their accents. A text the code page cannot hold becomes a marker
// string, and the comparison that uses it then fails visibly.
std::string bytes(const char* utf8) {
    return text::cp1252::fromUtf8(utf8).value_or("(not Windows-1252)");
}

// Records each warning the logic under test would show as "title|text". Tests can then check which
// window raised it, what it said, and that nothing was shown at all.
class Messages : public lang::MessageSink {
  public:
    void showWarning(const std::string& title, const std::string& text) override {
        shown.push_back(title + "|" + text);
    }
    std::vector<std::string> shown;
};

// A continuation line is a scale value listed under a main entry. The QRI line checked here is
// entry 6, one of QRI's values, not a new code. QSA's fifth value is entry 45.
TEST(QCodeTable, SixtySixEntriesOfThreeCharacterCodes) {
    const auto codes = aids::qCodes();
    ASSERT_EQ(codes.size(), 66u);
    for (const aids::QCode& q : codes) {
        EXPECT_EQ(q.code.size(), 3u) << q.code;
        EXPECT_LE(q.text.size(), 255u) << q.code;
        EXPECT_FALSE(q.text.empty()) << q.code;
    }
    EXPECT_EQ(codes[0].code, "QRA");
    EXPECT_EQ(codes[65].code, "QUA");
    // Continuation lines carry their main entry's code.
    EXPECT_EQ(codes[5].code, "QRI");
    EXPECT_EQ(codes[5].text, "1 - Bueno");
    EXPECT_EQ(codes[44].code, "QSA");
    EXPECT_EQ(codes[44].text, "5 - Muy buenas");
}

// Each literal is split right after its hex escape. A hex escape takes every hex digit that
// follows it, so "\xF1" followed directly by "ales" would swallow the "a".
TEST(QCodeTable, TextsAreWindows1252Bytes) {
    const auto codes = aids::qCodes();
    // "¿" is 0xBF, "ñ" 0xF1, "º" 0xBA, "ó" 0xF3 in the code page.
    EXPECT_EQ(codes[0].text,
              "\xBF"
              "Cual es el nombre de su estacion?");
    EXPECT_EQ(codes[9].text,
              "\xBF"
              "Cual es la inteligibilidad de sus se\xF1"
              "ales");
    EXPECT_EQ(codes[37].text,
              "\xBF"
              "Cual es mi turno? Su turno es n\xBA ...");
    EXPECT_EQ(codes[63].text,
              "\xBF"
              "Cual es su ubicaci\xF3n? Mi ubicaci\xF3n es ...");
}

// The members are declared in this order so that language_ and messages_ are built before window_,
// which is given both of them. The language test later changes language_ after window_ exists.
class QCodeLookup : public testing::Test {
  protected:
    std::string language_ = "00";
    Messages messages_;
    aids::QCodeWindowLogic window_{ShippedTexts::table(), messages_, language_};

    // Sets the typed code, runs the search and copies the shown lines into a vector. Slot 0 is the
    // main text and slots 1 to 5 are continuation lines. The copy lets results of successive
    // look-ups be compared after the window has changed them.
    std::vector<std::string> lookUp(const std::string& typed) {
        window_.Codigo = typed;
        window_.BuscarCodigoQ();
        const auto& shown = window_.CodigoQDescripcion();
        return {shown.begin(), shown.end()};
    }
};

// Each case gives the 1-based table entry and how many continuation lines follow it. The shown
// lines must be the main text, then that many following entries, then empty strings up to slot 5.
// Example: QRI is entry 5 with 3 lines, so slots 1 to 3 hold entries 6 to 8 (codes[5] to codes[7])
// and slots 4 and 5 are empty.
TEST_F(QCodeLookup, TypedCodes) {
    const auto codes = aids::qCodes();
    struct Case {
        const char* typed;
        int entry;  // 1 to 66
        int lines;  // continuation lines shown
    } cases[] = {
        {"QRA", 1, 0},   // a main entry on its own
        {"QRI", 5, 3},   // three values and two empty lines
        {"QRK", 10, 5},  // the readability scale
        {"QRM", 17, 5},  // same scale texts as QRN, its own lines
        {"QRN", 23, 5}, {"QSA", 40, 5},
        {"QUA", 66, 0},  // the last entry: nothing beyond it is read
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto shown = lookUp(c.typed);
        EXPECT_EQ(shown[0], codes[c.entry - 1].text);
        for (int j = 1; j <= 5; ++j) {
            EXPECT_EQ(shown[j], j <= c.lines ? codes[c.entry - 1 + j].text : "") << j;
        }
    }
    // Valid codes raise no warning. The two spot checks pin actual scale texts in the first and
    // the fifth slot.
    EXPECT_TRUE(messages_.shown.empty());
    EXPECT_EQ(lookUp("QRN")[1], "1 - Nada");
    EXPECT_EQ(lookUp("QRK")[5], "5 - Excelente");
}

// Any typed text other than an exact capital code in the table raises one warning and leaves the
// QRK lines already shown untouched. That covers unknown codes, lower case, padding, extra
// characters, empty and short input. The list is cleared before each case so each case counts only
// its own warning.
TEST_F(QCodeLookup, UnknownTextsShowMessage01AndKeepTheLabels) {
    const auto before = lookUp("QRK");
    const std::string message = "CODIGOQ    |" + bytes(
                                                     "Código Q desconocido. Escriba un código "
                                                     "de tres letras en mayúsculas, por "
                                                     "ejemplo QRZ.");
    for (const char* typed : {"QXX", "qrk", "qra", " QRA", "QRA ", "QRI1", "", "QR"}) {
        SCOPED_TRACE(typed);
        messages_.shown.clear();
        EXPECT_EQ(lookUp(typed), before);
        EXPECT_EQ(messages_.shown, std::vector<std::string>{message});
    }
}

// language_ changes after window_ was built, yet the warning comes in English. So the window reads
// the current language at each look-up, not once at construction.
TEST_F(QCodeLookup, MessageInTheCurrentLanguage) {
    language_ = "01";
    lookUp("ZZZ");
    EXPECT_EQ(messages_.shown, std::vector<std::string>{"CODIGOQ    |Unknown Q code. Type a "
                                                        "three-letter code in capitals, for "
                                                        "example QRZ."});
}

// QRK fills five slots and QRI only three. Slots 4 and 5 must be blanked, not left holding QRK's
// texts. clear() then empties both the typed code and every description line.
TEST_F(QCodeLookup, AShorterScaleEmptiesWhatALongerOneFilled) {
    lookUp("QRK");
    const auto shown = lookUp("QRI");
    EXPECT_EQ(shown[3], "3 - Malo");
    EXPECT_EQ(shown[4], "");
    EXPECT_EQ(shown[5], "");
    window_.clear();
    EXPECT_EQ(window_.Codigo, "");
    for (const std::string& line : window_.CodigoQDescripcion()) EXPECT_EQ(line, "");
}

// One line per letter, A to Z in order, each written as "letter - word". Entry 9 (J) and entry 23
// (X) check spellings that differ from the letter's usual name.
TEST(HelpPages, SpellingAlphabetTopToBottom) {
    const aids::HelpPage& page = aids::spellingPage();
    EXPECT_EQ(page.name, "AyudaDeletreo");
    EXPECT_EQ(page.caption, "Deletreo");
    ASSERT_EQ(page.lines.size(), 26u);
    EXPECT_EQ(page.lines[0].text, "A - ALFA");
    EXPECT_EQ(page.lines[9].text, "J - YULIET");
    EXPECT_EQ(page.lines[23].text, "X - EXREY");
    EXPECT_EQ(page.lines[25].text, "Z - ZULU");
}

TEST(HelpPages, RstScaleInThreeHeadedGroups) {
    const aids::HelpPage& page = aids::rstPage();
    EXPECT_EQ(page.caption, "Systema RST");
    ASSERT_EQ(page.lines.size(), 3u + 5u + 9u + 9u);
    std::vector<std::string> headings;
    for (const aids::HelpLine& line : page.lines) {
        if (line.style == aids::LineStyle::Heading) headings.push_back(line.text);
    }
    EXPECT_EQ(headings, (std::vector<std::string>{"Inteligibilidad", "Intensidad de señales",
                                                  "Tono (SOLO CW)"}));
    EXPECT_EQ(page.lines[1].text, "1 - Ininteligible");
    EXPECT_EQ(page.lines[6].style, aids::LineStyle::Heading);
    EXPECT_EQ(page.lines[15].text, "9 - Señales extremadamente fuertes");
    EXPECT_EQ(page.lines.back().text, "9 - Nota de c.c. pura");
}

// All six lines use the Band style. The second line spells the call sign with the same words as
// the spelling page.
TEST(HelpPages, CallingProtocolSpellsTheOwnCallSign) {
    const aids::HelpPage& page = aids::callingPage();
    EXPECT_EQ(page.caption, "Protocolo de Llamada");
    ASSERT_EQ(page.lines.size(), 6u);
    for (const aids::HelpLine& line : page.lines) EXPECT_EQ(line.style, aids::LineStyle::Band);
    EXPECT_EQ(page.lines[0].text, "CQ 15 CQ 15 meters Calling CQ");
    EXPECT_EQ(page.lines[1].text,
              "This is QX7MNR QUEBEK EXREY 7 MAIK NOVEMBER ROMEO, Calling CQ and standing by all "
              "over the world");
    EXPECT_EQ(page.lines[2].text, "My name is Andres calling from Villanueva, Spain");
    EXPECT_EQ(page.lines[3].text,
              "My rig is a Kenwood TS-870 working wih a three-element Yagi. Over");
    EXPECT_EQ(page.lines[4].text, "73, xxxxxx xxxxxx this is QX7MNR, clear");
    EXPECT_EQ(page.lines[5].text, "Para devolver el cambio:  xxxxxx  QX7MNR");
}

// Letters are upper-cased and spelled, while digits and "/" stand as they are. Items are joined by
// single blanks and trailing blanks are dropped, so "AB  " gives two words and an empty text gives
// "".
TEST(HelpPages, Spell) {
    EXPECT_EQ(aids::spell("ea4/q1"), "ECO ALFA 4 / QUEBEK 1");
    EXPECT_EQ(aids::spell("AB  "), "ALFA BRAVO");
    EXPECT_EQ(aids::spell(""), "");
}

// Outside maintenance mode only the spelling page and About are offered. The Q-code, RST and
// calling windows are maintenance only.
TEST(HelpPages, WhichWindowsNormalModeOffers) {
    using aids::AidWindow;
    struct Case {
        AidWindow window;
        const char* name;
        bool maintenanceOnly;
    } cases[] = {{AidWindow::Deletreo, "AyudaDeletreo", false},
                 {AidWindow::About, "About", false},
                 {AidWindow::CodigoQ, "CODIGOQ", true},
                 {AidWindow::RST, "AyudaRST", true},
                 {AidWindow::Llamada, "AyudaLlamada", true}};
    for (const Case& c : cases) {
        EXPECT_EQ(aids::windowName(c.window), c.name);
        EXPECT_EQ(aids::maintenanceOnly(c.window), c.maintenanceOnly) << c.name;
    }
}

// Each Traducir call reads the labels again for the language current at that moment. The same
// object therefore shows Spanish and then English without a warning.
TEST(AboutWindow, LabelsInBothLanguages) {
    Messages messages;
    std::string language = "00";
    aids::AboutWindowLogic about(ShippedTexts::table(), messages, language);
    about.Traducir();
    EXPECT_EQ(about.labels()[0], "Programa de Control del Kenwood TS-870");
    EXPECT_EQ(about.labels()[1], "Programa realizado por QX7MNR");
    EXPECT_EQ(about.labels()[4], "(version: 1.00)");
    language = "01";
    about.Traducir();
    EXPECT_EQ(about.labels()[0], "Kenwood TS-870 Control Program");
    EXPECT_EQ(about.labels()[1], "Program written by QX7MNR");
    EXPECT_EQ(about.labels()[2], "For questions or suggestions, please write to:");
    EXPECT_EQ(about.labels()[3], "qx7mnr@example.org");
    EXPECT_TRUE(messages.shown.empty());
}

// A language code with no texts in the table keeps the design-time Spanish captions and shows no
// warning.
TEST(AboutWindow, ALanguageWithoutTextsKeepsTheDesignCaptions) {
    Messages messages;
    std::string language = "07";
    aids::AboutWindowLogic about(ShippedTexts::table(), messages, language);
    about.Traducir();
    EXPECT_EQ(about.labels()[2], "Si tiene alguna pregunta o sugerencia, escriba a:");
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
