// The contact window: the date and time checks, the data checks, add with the contact counter,
// read, update keeping the number, delete, the new-contact boxes and the place names.
#include <gtest/gtest.h>

#include <cstring>

#include "log_fixture.h"

namespace {

using log_testing::LogFixture;

class ContactsWindow : public LogFixture {
  protected:
    // The contact window of the fixture's log, driven through its boxes and buttons.
    stationlog::ContactsWindowLogic& w() { return log->contacts; }
    // The padded window name that starts each message in sink.shown, as W + "|" + text.
    const std::string W = "CONTACTOS  ";
};

// A date box and a time box, with the message numbers Chequear must show, in order.
struct CheckCase {
    const char* fecha;
    const char* hora;
    std::vector<int> messages;
};

TEST_F(ContactsWindow, ChequearTestsDateAndTimeBothEveryTime) {
    // Message 1 is the date and message 2 the time. The last case proves both are checked even
    // when the first fails. "961" (three digits), "12a0" and 31/02 are also refused.
    const CheckCase cases[] = {
        // Hours 00 to 23 and minutes 00 to 59: 2400 and 1260 are not times of day.
        {"05/03/2001", "2359", {}},     {"5/3/2001", "0000", {}},    {"05/03/2001", "1259", {}},
        {"05/03/2001", "2400", {2}},    {"05/03/2001", "1260", {2}}, {"05/03/2001", "2500", {2}},
        {"05/03/2001", "1261", {2}},    {"05/03/2001", "961", {2}},  {"05/03/2001", "", {2}},
        {"05/03/2001", "12a0", {2}},    {"31/02/2001", "1200", {1}}, {"", "1200", {1}},
        {"32/01/2001", "2500", {1, 2}},
    };
    for (const auto& c : cases) {
        sink.shown.clear();
        w().Fecha = c.fecha;
        w().Hora = c.hora;
        w().Chequear();
        std::vector<std::string> expected;
        for (int n : c.messages) expected.push_back(message(W, n));
        EXPECT_EQ(sink.shown, expected) << c.fecha << " " << c.hora;
        // The error state is set exactly when a message was shown.
        EXPECT_EQ(w().errorState(), !c.messages.empty()) << c.fecha << " " << c.hora;
    }
}

TEST_F(ContactsWindow, AltaWritesTheRecordAndRaisesTheCounter) {
    w().Indicativo = "EA7XY";
    w().Fecha = "5/3/2001";
    w().Hora = "1830";
    w().Frecuencia = "14195,5";
    w().Modo = 2;
    w().MiRST = "59";
    w().SuRST = "57";
    w().Watios = "100";
    w().QSLEnviada = "06/03/01";
    w().Comentarios = "First";
    w().Alta();
    ASSERT_FALSE(w().errorState());
    // Fills a fixed-width text field with trailing spaces.
    auto pad = [](std::string s, std::size_t n) { return s.append(n - s.size(), ' '); };
    // The key is the call padded to six, the date as YYYYMMDD and the time as HHMM; the typed
    // 5/3/2001 was normalised.
    std::string expected = "EA7XY 200103051830";
    expected += std::string("\x01\x00\x00\x00", 4);  // number 1: the first contact ever
    double khz = 14195.5;
    // The frequency is an 8-byte double in kHz, read from "14195,5" with its comma decimal.
    char bytes[8];
    std::memcpy(bytes, &khz, 8);  // little-endian machine
    expected += std::string(bytes, 8);
    float mode = 2;
    std::memcpy(bytes, &mode, 4);
    expected += std::string(bytes, 4);
    // Reports are 6 wide and watts a 2-byte integer (100 is 0x64). Two 8-wide QSL dates and 256
    // bytes of comments follow, then the chain links to the header (1) and the end record (2).
    expected += pad("59", 6) + pad("57", 6) + std::string("\x64\x00", 2) + pad("06/03/01", 8) +
                pad("", 8) + pad("First", 256) + std::string("\x01\x00\x00\x00\x02\x00\x00\x00", 8);
    EXPECT_EQ(recordBytes(store::kContactos, 3), expected);
    // The header: record count 3 and the contact counter 1 in the frequency field.
    const std::string header = recordBytes(store::kContactos, 1);
    // In the header, the record count sits right after the 18 key bytes, and the counter occupies
    // the double where a contact keeps its frequency (bytes 22 to 29).
    EXPECT_EQ(header.substr(18, 4), std::string("\x03\x00\x00\x00", 4));
    double counter;
    std::memcpy(&counter, header.data() + 22, 8);
    EXPECT_EQ(counter, 1.0);
    EXPECT_EQ(w().Numero, "1");
    EXPECT_EQ(w().Fecha, "05/03/2001");

    // The same key again: message 03, nothing written.
    sink.shown.clear();
    w().Alta();
    EXPECT_EQ(sink.shown, messages(W, {3}));
    EXPECT_EQ(file(store::kContactos).recordCount(), 3);

    // A second contact the same day, earlier: two records, the earlier first in the chain.
    w().Hora = "0900";
    // Same call and date, earlier time: the counter gives number 2, though the record comes first
    // in the chain.
    w().Alta();
    EXPECT_EQ(w().Numero, "2");
    // From the 0900 contact now shown, Siguiente reaches 1830 and Anterior comes back.
    w().Siguiente();
    EXPECT_EQ(w().Hora, "1830");
    w().Anterior();
    EXPECT_EQ(w().Hora, "0900");
    // Deleting does not lower the counter.
    w().Baja();
    // The counter stays at 2 after number 2 is deleted, so the next contact takes 3 and numbers
    // are not reused.
    EXPECT_EQ(*w().contador(), 2);
    w().Hora = "2000";
    w().Alta();
    EXPECT_EQ(w().Numero, "3");
}

struct DataCase {
    const char* frecuencia;
    const char* watios;
    const char* indicativo;
    std::vector<int> messages;
};

TEST_F(ContactsWindow, BadDataIsRefusedBeforeAnythingIsWritten) {
    // Message 5 is the frequency, 6 the watts and 7 the call sign. Watts must be a whole number
    // from 0 to 32767, the range of the 2-byte field. Two bad boxes give both messages, frequency
    // first.
    const DataCase cases[] = {
        {"abc", "100", "EA7XY", {5}},
        {"0", "100", "EA7XY", {5}},
        {"-7050", "100", "EA7XY", {5}},
        {"", "100", "EA7XY", {5}},
        {"7050", "32768", "EA7XY", {6}},
        {"7050", "-1", "EA7XY", {6}},
        {"7050", "1.5", "EA7XY", {6}},
        {"7050", "x", "EA7XY", {6}},
        {"x", "x", "EA7XY", {5, 6}},
        {"7050", "100", "", {7}},
        {"7050", "100", "EA 7", {7}},
        // Frequencies from 1 kHz to 250 GHz; call signs of letters, digits and "/".
        {"0.5", "100", "EA7XY", {5}},
        {"99999999999", "100", "EA7XY", {5}},
        {"1e9", "100", "EA7XY", {5}},
        {"7050", "100", "EA?4X", {7}},
        {"7050", "100", "EA7X\x1B", {7}},
        {"7050", "100", "<EOR>", {7}},
    };
    // The file is read before the cases and compared after them, byte for byte, so no refused Alta
    // may touch it.
    const std::string before = testing_support::readFile(dir / "CONTACTOS.DAT");
    for (const auto& c : cases) {
        sink.shown.clear();
        w().Indicativo = c.indicativo;
        w().Fecha = "05/03/2001";
        w().Hora = "1200";
        w().Frecuencia = c.frecuencia;
        w().Watios = c.watios;
        w().Alta();
        std::vector<std::string> expected;
        for (int n : c.messages) expected.push_back(message(W, n));
        EXPECT_EQ(sink.shown, expected) << c.frecuencia << " " << c.watios << " " << c.indicativo;
    }
    EXPECT_EQ(testing_support::readFile(dir / "CONTACTOS.DAT"), before);
    // Empty watts are 0; the top of the range passes.
    w().Indicativo = "EA7XY";
    for (const char* watios : {"", "32767"}) {
        w().Frecuencia = "7050";
        w().Watios = watios;
        // Each Alta gets its own time, so the second is not refused as a repeated key (message 3).
        w().Hora = std::string(watios).empty() ? "1300" : "1400";
        w().Alta();
        EXPECT_FALSE(w().errorState()) << watios;
    }
}

TEST_F(ContactsWindow, LeerFindsByCallDateAndTimeAndUpdateKeepsTheNumber) {
    addContact("EA7XY", "05/03/2001", "1200");
    addContact("EA7XY", "06/03/2001", "1200");
    w().Indicativo = "EA7XY";
    w().Fecha = "05/03/2001";
    w().Hora = "1200";
    // Leer loads the contact whose key matches, and Numero comes from that record.
    w().Leer();
    EXPECT_EQ(w().Numero, "1");
    w().Comentarios = "Updated";
    w().Modo = 5;
    w().Actualizar();
    // Moving away and back reloads the record, so the checks read what Actualizar wrote.
    w().Siguiente();
    w().Anterior();
    EXPECT_EQ(w().Comentarios.substr(0, 7), "Updated");
    EXPECT_EQ(w().Modo, 5);
    EXPECT_EQ(w().Numero, "1");
    sink.shown.clear();
    w().Hora = "1300";
    w().Leer();
    // No contact at 1300, so message 4 is shown.
    EXPECT_EQ(sink.shown, messages(W, {4}));
}

TEST_F(ContactsWindow, DatesOutsideTheYearsOfRadioLogsAndControlCharactersAreRefused) {
    // Years outside 1930 to 2099 give message 1, five-digit years included.
    for (const char* fecha : {"01/01/1929", "01/01/2100", "01/01/9999", "01/01/99999"}) {
        sink.shown.clear();
        w().Fecha = fecha;
        w().Hora = "1200";
        w().Chequear();
        EXPECT_EQ(sink.shown, messages(W, {1})) << fecha;
    }
    // A tab, an escape or a line break in a one-line box: refused, naming the file and the box;
    // the comments take line breaks.
    const struct {
        const char* box;
        std::string value;
        bool refused;
    } cases[] = {{"MiRST", "59\t9", true},
                 {"QSLEnviada", "\x1B[2J", true},
                 {"SuRST", "5\r\n7", true},
                 {"Comentarios", "line one\r\nline two", false},
                 {"Comentarios", "bell\x07", true}};
    for (const auto& c : cases) {
        sink.shown.clear();
        // Nuevo clears the boxes between cases, so only the box under test holds a bad value.
        w().Nuevo();
        w().Indicativo = "EA7XY";
        w().Fecha = "05/03/2001";
        // Refused cases write nothing and can share 1300; the one accepted case uses 1400.
        w().Hora = c.refused ? "1300" : "1400";
        w().Frecuencia = "7050";
        if (std::string(c.box) == "MiRST") w().MiRST = c.value;
        if (std::string(c.box) == "SuRST") w().SuRST = c.value;
        if (std::string(c.box) == "QSLEnviada") w().QSLEnviada = c.value;
        if (std::string(c.box) == "Comentarios") w().Comentarios = c.value;
        w().Alta();
        if (c.refused) {
            ASSERT_EQ(sink.shown.size(), 1u) << c.box;
            EXPECT_EQ(sink.shown[0], W + "|CONTACTOS.DAT: el campo " + c.box +
                                         " tiene un car\xE1"
                                         "cter de control (tabulador, salto "
                                         "de l\xED"
                                         "nea...). Qu\xEDtelo.");
        } else {
            EXPECT_TRUE(sink.shown.empty()) << c.box;
        }
    }
    // Only the multi-line comment added a record: header, end record and one contact.
    EXPECT_EQ(file(store::kContactos).recordCount(), 3);
}

TEST_F(ContactsWindow, NuevoFillsFromThePanelAndLeavesNoContactToOverwrite) {
    addContact("EA7XY", "05/03/2001", "1200");
    // Call and time are taken from the session; the date is proposed by Nuevo itself.
    session.codigoIndicativo = "F5AB";
    session.horaContacto = "0915";
    const std::string before = testing_support::readFile(dir / "CONTACTOS.DAT");
    w().Nuevo();
    EXPECT_EQ(w().Indicativo, "F5AB");
    EXPECT_EQ(w().Fecha, "05/03/2024");
    EXPECT_EQ(w().Hora, "0915");
    // Where the month comes first the date is proposed that way, and passes the check.
    session.orden = text::DayMonthOrder::MonthFirst;
    w().Nuevo();
    EXPECT_EQ(w().Fecha, "03/05/2024");
    w().Chequear();
    EXPECT_FALSE(w().errorState());
    session.orden = text::DayMonthOrder::DayFirst;
    w().Nuevo();
    // The frequency, mode and watts are proposed, while Numero and the reports start empty.
    EXPECT_EQ(w().Frecuencia, "14195,5");
    EXPECT_EQ(w().Modo, 2);
    EXPECT_EQ(w().Watios, "0");
    EXPECT_EQ(w().Numero, "");
    EXPECT_EQ(w().MiRST, "");
    // With Numero empty no contact is shown, so Actualizar and Baja have nothing to change and the
    // file stays byte for byte the same.
    w().Actualizar();
    w().Baja();
    EXPECT_EQ(testing_support::readFile(dir / "CONTACTOS.DAT"), before);
}

TEST_F(ContactsWindow, PlaceNamesComeFromTheStationsRecord) {
    auto& cs = log->callSigns;
    cs.Codigo = "EA7XY";
    cs.CodigoPais = "ESP";
    cs.CodigoRegion = "AN";
    cs.CodigoProvincia = "SE";
    cs.NombreCiudad = "Sevilla";
    // The station record holds its place as codes; the contact window shows their names once a
    // contact with that call is added.
    cs.Alta();
    addContact("EA7XY", "05/03/2001", "1200");
    EXPECT_EQ(text::trimRight(w().NombrePais),
              "Espa\xF1"
              "a");
    EXPECT_EQ(text::trimRight(w().NombreRegion),
              "Andaluc\xED"
              "a");
    EXPECT_EQ(text::trimRight(w().NombreProvincia), "Sevilla");
    EXPECT_EQ(text::trimRight(w().NombreCiudad), "Sevilla");
    // A station not on file: no names (not those of the next station in the file).
    addContact("EA7XA", "05/03/2001", "1200");
    EXPECT_EQ(w().NombrePais, "");
    EXPECT_EQ(w().NombreCiudad, "");
}

}  // namespace
