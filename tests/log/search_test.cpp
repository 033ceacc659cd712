// The main window's call-sign search and the contact list: no station, a station never
// worked, one contact, a list, paging, and the list's buttons.
#include <gtest/gtest.h>

#include "log_fixture.h"

namespace {

using log_testing::LogFixture;
using stationlog::LogWindow;

class Search : public LogFixture {
  protected:
    LogWindow buscar(const std::string& call) {
        session.codigoIndicativo = call;
        return log->Buscar();
    }
};

TEST_F(Search, AnUnknownPrefixOpensNoWindow) {
    for (const char* call : {"XX1ABC", "", "E", "  "}) {
        sink.shown.clear();
        EXPECT_EQ(buscar(call), LogWindow::None) << call;
        EXPECT_EQ(sink.shown, messages("TSFREC     ", {2})) << call;
    }
}

TEST_F(Search, AStationNeverWorkedOpensTheCallSignWindowPreparedForANewStation) {
    // Stored but never worked: its stored data are not shown.
    addStation("EA7XYZ", "ESP", "AN", "SE", "Sevilla");
    log->callSigns.Salir();
    setClock({2024, 12, 31}, 14, 7, 33);
    EXPECT_EQ(buscar("EA7XYZ"), LogWindow::CallSigns);
    auto& w = log->callSigns;
    EXPECT_FALSE(w.hidden());
    EXPECT_EQ(w.Codigo, "EA7XYZ");
    EXPECT_EQ(text::trimRight(w.ComentarioPrefijo),
              "Andaluc\xED"
              "a");
    EXPECT_EQ(w.CodigoPais, "ESP");
    EXPECT_EQ(w.CodigoRegion, "AN ");
    EXPECT_TRUE(w.regionLocked);
    EXPECT_EQ(text::trimRight(w.NombreRegion),
              "Andaluc\xED"
              "a");
    EXPECT_EQ(w.NombreProvincia, "");
    EXPECT_EQ(w.Nombre, "");
    EXPECT_EQ(w.NombreCiudad, "");
    EXPECT_EQ(w.NumeroContactos, "0");
    EXPECT_TRUE(sink.shown.empty());
    // The search fixed the contact date and time.
    EXPECT_EQ(session.horaContacto, "1407");
    EXPECT_EQ(session.fechaContacto, (text::Date{2024, 12, 31}));
    // Leer shows the stored record.
    w.Leer();
    EXPECT_EQ(w.NombreCiudad.substr(0, 7), "Sevilla");
    // The prefix is found with two characters when four and three are unknown.
    EXPECT_EQ(buscar("EA4ABC"), LogWindow::CallSigns);
    EXPECT_EQ(w.Codigo, "EA4ABC");
    EXPECT_EQ(w.CodigoRegion, "   ");
    EXPECT_FALSE(w.regionLocked);
    EXPECT_EQ(text::trimRight(w.NombrePais),
              "Espa\xF1"
              "a");
    // A portable call sign: its home call is the station, its portable prefix the entity.
    EXPECT_EQ(buscar("f/ea4abc"), LogWindow::CallSigns);
    EXPECT_EQ(w.Codigo, "EA4ABC");
    EXPECT_EQ(w.CodigoPais, "FRA");
    // A call sign whose home call does not fit: refused as an unknown prefix.
    sink.shown.clear();
    EXPECT_EQ(buscar("EA4ABCDE"), LogWindow::None);
    EXPECT_EQ(sink.shown, messages("TSFREC     ", {2}));
    // A prefix of one character is found too, and small letters are read as capitals.
    EXPECT_EQ(buscar("f5ab"), LogWindow::CallSigns);
    EXPECT_EQ(w.Codigo, "F5AB");
    EXPECT_EQ(w.CodigoPais, "FRA");
}

TEST_F(Search, OneContactOpensTheContactWindowOnIt) {
    addContact("EA7XY", "05/03/2001", "1200");
    log->contacts.Nuevo();
    // Five characters typed without the trailing blank.
    EXPECT_EQ(buscar("EA7XY"), LogWindow::Contacts);
    EXPECT_EQ(log->contacts.Indicativo, "EA7XY ");
    EXPECT_EQ(log->contacts.Fecha, "05/03/2001");
    EXPECT_EQ(log->contacts.Numero, "1");
}

TEST_F(Search, SeveralContactsFillTheListTenAtATime) {
    addStation("EA7XY", "ESP", "AN", "CO", "Villanueva");
    for (int i = 1; i <= 12; ++i) {
        char fecha[11];
        std::snprintf(fecha, sizeof fecha, "%02d/01/2024", i);
        addContact("EA7XY", fecha, "1200");
    }
    addContact("EA7XYZ", "01/01/2020", "1200");
    EXPECT_EQ(buscar("EA7XY"), LogWindow::List);
    auto& l = log->list;
    EXPECT_FALSE(l.hidden());
    EXPECT_EQ(l.CodigoIndicativo, "EA7XY ");
    EXPECT_EQ(text::trimRight(l.NombreIndicativo), "Op EA7XY");
    EXPECT_EQ(text::trimRight(l.NombreProvincia), "C\xF3rdoba");
    EXPECT_EQ(l.NumeroContactos, " 12");
    EXPECT_EQ(l.FechaPrimerContacto, "01/01/2024");
    EXPECT_EQ(l.FechaUltimoContacto, "12/01/2024");
    EXPECT_FALSE(l.Distancia.empty());
    stationlog::ContactRow first{
        "1",      "01/01/2024", "12:00",    "40m",      "7.050,000",          "CW",
        "599   ", "579   ",     "        ", "        ", std::string(256, ' ')};
    EXPECT_EQ(l.rows[0], first);
    EXPECT_EQ(l.rows[9].Fecha, "10/01/2024");
    EXPECT_EQ(l.rows[9].BotonSeleccionar, "10");
    // "+" shows the last two and empties the rest; nothing past the end; "-" goes back.
    l.paginaSiguiente();
    EXPECT_EQ(l.rows[1].Fecha, "12/01/2024");
    EXPECT_EQ(l.rows[1].BotonSeleccionar, "12");
    EXPECT_EQ(l.rows[2], stationlog::ContactRow{});
    l.paginaSiguiente();
    EXPECT_EQ(l.pagina(), 1);
    l.paginaAnterior();
    EXPECT_EQ(l.rows[0], first);

    // The list's buttons.
    session.codigoIndicativo = "EA7XY";
    EXPECT_EQ(log->listIrIndicativos(), LogWindow::CallSigns);
    EXPECT_TRUE(l.hidden());
    EXPECT_EQ(text::trimRight(log->callSigns.Nombre), "Op EA7XY");
    EXPECT_EQ(log->callSigns.NumeroContactos, "12");
    // Contactos: the list's station, now, at the panel's frequency and mode now.
    session.codigoIndicativo = "EA1ZZZ";
    setClock({2024, 3, 6}, 0, 5, 0);
    session.tuning = {21074.0, 3};
    EXPECT_EQ(log->listIrContactos(), LogWindow::Contacts);
    EXPECT_EQ(log->contacts.Indicativo, "EA7XY ");
    EXPECT_EQ(log->contacts.Fecha, "06/03/2024");
    EXPECT_EQ(log->contacts.Hora, "0005");
    EXPECT_EQ(log->contacts.Frecuencia, "21074");
    EXPECT_EQ(log->contacts.Modo, 3);
}

TEST_F(Search, AListForAStationNotOnFileShowsTheCallSignAlone) {
    addStation("EA7XZ", "ESP", "AN", "CO", "Villanueva");
    addContact("EA7XY", "01/01/2024", "1200");
    addContact("EA7XY", "02/01/2024", "1200");
    EXPECT_EQ(buscar("EA7XY"), LogWindow::List);
    EXPECT_EQ(log->list.CodigoIndicativo, "EA7XY ");
    EXPECT_EQ(text::trimRight(log->list.NombreIndicativo), "");
    EXPECT_EQ(log->list.NombrePais, "");
    // Its position as its call sign tells (Spain's reference point), approximate.
    EXPECT_EQ(log->list.Distancia, "52");
    EXPECT_TRUE(log->list.posicionAproximada);
    EXPECT_FALSE(log->list.RumboCorto.empty());
}

TEST_F(Search, TheCallSignWindowsContactosPreparesANewContactWithTheStationShownNow) {
    buscar("EA7XY");
    log->callSigns.commandClick(2);
    EXPECT_EQ(log->takeRequest(), LogWindow::Contacts);
    EXPECT_TRUE(log->callSigns.hidden());
    EXPECT_FALSE(log->contacts.hidden());
    EXPECT_EQ(log->contacts.Indicativo, "EA7XY");
    EXPECT_EQ(log->contacts.Hora, "1407");
    EXPECT_EQ(log->contacts.Watios, "0");

    // Reached without a search (menu Mantenimiento), after a Leer: the station read, the date
    // and time now, the frequency and mode of the panel now.
    addStation("EA7ABC", "ESP", "AN", "SE", "Sevilla");
    log->callSigns.Codigo = "EA7ABC";
    log->callSigns.Leer();
    setClock({2024, 3, 7}, 23, 59, 59);
    session.tuning = {7074.5, 1};
    log->callSigns.commandClick(2);
    EXPECT_EQ(log->takeRequest(), LogWindow::Contacts);
    EXPECT_EQ(log->contacts.Indicativo, "EA7ABC");
    EXPECT_EQ(log->contacts.Fecha, "07/03/2024");
    EXPECT_EQ(log->contacts.Hora, "2359");
    EXPECT_EQ(log->contacts.Frecuencia, "7074,5");
    EXPECT_EQ(log->contacts.Modo, 1);
}

}  // namespace

namespace {

TEST_F(Search, ADamagedContactFileStopsWithAMessageNamingIt) {
    addContact("EA7XY", "01/01/2024", "1200");
    addContact("EA7XY", "02/01/2024", "1200");
    // Record 3 links forward to a record far past the end of the file.
    std::string bytes = testing_support::readFile(dir / "CONTACTOS.DAT");
    const std::size_t next = 2 * 328 + 324;
    bytes.replace(next, 4, std::string("\x10\x27\x00\x00", 4));
    testing_support::writeFile(dir / "CONTACTOS.DAT", bytes);
    auto reopened = store::KeyedFile::open(store::kContactos, dir.path());
    ASSERT_TRUE(reopened);
    db.files["CONTACTOS"] = std::move(*reopened);
    sink.shown.clear();
    EXPECT_EQ(buscar("EA7XY"), LogWindow::None);
    ASSERT_EQ(sink.shown.size(), 1u);
    EXPECT_NE(sink.shown[0].find("CONTACTOS.DAT"), std::string::npos) << sink.shown[0];
    // The call-sign window's totals and the contact window's steps say the same.
    sink.shown.clear();
    log->callSigns.Codigo = "EA7XY";
    log->callSigns.Mostrar2();
    log->contacts.Siguiente();
    log->contacts.Siguiente();
    ASSERT_FALSE(sink.shown.empty());
    for (const std::string& m : sink.shown)
        EXPECT_NE(m.find("CONTACTOS.DAT"), std::string::npos) << m;
}

}  // namespace
