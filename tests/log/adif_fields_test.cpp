// The log keeps every field of ADIF: a contact holding every field of ADIF 3.1 goes in and out
// with each of its values; today's modes, portable call signs, two contacts in one minute,
// contacts with a band only, QSL statuses, text outside Windows-1252, the files' oddities, the
// records that cannot be stored and files that are no files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <map>

#include "log/adif.h"
#include "log/adif_modes.h"
#include "log_fixture.h"

namespace {

using log_testing::LogFixture;
namespace adif = stationlog::adif;
namespace c = store::contactos;

// Every field of a contact in ADIF 3.1 with a valid value (and an application's and a user's
// field), written from the specification's field list.
const std::vector<std::pair<std::string, std::string>> kEveryField = {
    {"ADDRESS", "12 Main St, Newington CT 06111"},
    {"AGE", "54"},
    {"ALTITUDE", "123.5"},
    {"ANT_AZ", "270"},
    {"ANT_EL", "15"},
    {"ANT_PATH", "S"},
    {"ARRL_SECT", "CT"},
    {"AWARD_GRANTED", "ADIF_CENTURY_BASIC"},
    {"AWARD_SUBMITTED", "ADIF_CENTURY_SILVER"},
    {"A_INDEX", "12"},
    {"BAND", "20m"},
    {"BAND_RX", "20m"},
    {"CALL", "W1AW"},
    {"CHECK", "72"},
    {"CLASS", "1A"},
    {"CLUBLOG_QSO_UPLOAD_DATE", "20240302"},
    {"CLUBLOG_QSO_UPLOAD_STATUS", "Y"},
    {"CNTY", "CT,HARTFORD"},
    {"COMMENT", "Nice signal"},
    {"CONT", "NA"},
    {"CONTACTED_OP", "W1AW"},
    {"CONTEST_ID", "ARRL-DX-CW"},
    {"COUNTRY", "United States of America"},
    {"CQZ", "5"},
    {"CREDIT_GRANTED", "DXCC"},
    {"CREDIT_SUBMITTED", "WAS"},
    {"DARC_DOK", "A01"},
    {"DISTANCE", "5932.4"},
    {"DXCC", "291"},
    {"EMAIL", "w1aw@example.org"},
    {"EQ_CALL", "W1AW"},
    {"EQSL_QSLRDATE", "20240310"},
    {"EQSL_QSLSDATE", "20240305"},
    {"EQSL_QSL_RCVD", "Y"},
    {"EQSL_QSL_SENT", "Y"},
    {"FISTS", "1234"},
    {"FISTS_CC", "567"},
    {"FORCE_INIT", "N"},
    {"FREQ", "14.025300"},
    {"FREQ_RX", "14.0254"},
    {"GRIDSQUARE", "FN31pr47"},
    {"GRIDSQUARE_EXT", "ab"},
    {"HAMLOGEU_QSO_UPLOAD_DATE", "20240302"},
    {"HAMLOGEU_QSO_UPLOAD_STATUS", "N"},
    {"HAMQTH_QSO_UPLOAD_DATE", "20240302"},
    {"HAMQTH_QSO_UPLOAD_STATUS", "M"},
    {"HRDLOG_QSO_UPLOAD_DATE", "20240302"},
    {"HRDLOG_QSO_UPLOAD_STATUS", "Y"},
    {"IOTA", "NA-001"},
    {"IOTA_ISLAND_ID", "12345"},
    {"ITUZ", "8"},
    {"K_INDEX", "3"},
    {"LAT", "N041 42.864"},
    {"LON", "W072 43.638"},
    {"LOTW_QSLRDATE", "20240315"},
    {"LOTW_QSLSDATE", "20240301"},
    {"LOTW_QSL_RCVD", "Y"},
    {"LOTW_QSL_SENT", "Y"},
    {"MAX_BURSTS", "7"},
    {"MODE", "CW"},
    {"SUBMODE", "PCW"},
    {"MS_SHOWER", "PER"},
    {"MY_ALTITUDE", "667"},
    {"MY_ANTENNA", "Dipole 20m"},
    {"MY_ARRL_SECT", "DX"},
    {"MY_CITY", "Madrid"},
    {"MY_CNTY", "ES,M"},
    {"MY_COUNTRY", "Spain"},
    {"MY_CQ_ZONE", "14"},
    {"MY_DXCC", "281"},
    {"MY_FISTS", "9876"},
    {"MY_GRIDSQUARE", "IN80dk"},
    {"MY_GRIDSQUARE_EXT", "cd"},
    {"MY_IOTA", "EU-001"},
    {"MY_IOTA_ISLAND_ID", "54321"},
    {"MY_ITU_ZONE", "37"},
    {"MY_LAT", "N040 25.000"},
    {"MY_LON", "W003 42.000"},
    {"MY_NAME", "Juan Garcia"},
    {"MY_POSTAL_CODE", "28001"},
    {"MY_POTA_REF", "EA-0123"},
    {"MY_RIG", "TS-870S"},
    {"MY_SIG", "WWFF"},
    {"MY_SIG_INFO", "EAFF-0001"},
    {"MY_SOTA_REF", "EA4/MD-001"},
    {"MY_STATE", "M"},
    {"MY_STREET", "Calle Mayor 1"},
    {"MY_USACA_COUNTIES", "CT,HARTFORD"},
    {"MY_VUCC_GRIDS", "IN80,IN81"},
    {"MY_WWFF_REF", "EAFF-0001"},
    {"NAME", "Hiram Percy"},
    {"NOTES", "First line\r\nSecond line"},
    {"NR_BURSTS", "3"},
    {"NR_PINGS", "5"},
    {"OPERATOR", "EA4XYZ"},
    {"OWNER_CALLSIGN", "EA4XYZ"},
    {"PFX", "W1"},
    {"POTA_REF", "K-0001"},
    {"PRECEDENCE", "A"},
    {"PROP_MODE", "F2"},
    {"PUBLIC_KEY", "ABCDEF0123"},
    {"QRZCOM_QSO_UPLOAD_DATE", "20240302"},
    {"QRZCOM_QSO_UPLOAD_STATUS", "Y"},
    {"QSLMSG", "Thanks for the QSO"},
    {"QSLRDATE", "20240320"},
    {"QSLSDATE", "20240302"},
    {"QSL_RCVD", "Y"},
    {"QSL_RCVD_VIA", "B"},
    {"QSL_SENT", "Y"},
    {"QSL_SENT_VIA", "D"},
    {"QSL_VIA", "W1AW"},
    {"QSO_COMPLETE", "Y"},
    {"QSO_DATE", "20240301"},
    {"QSO_DATE_OFF", "20240301"},
    {"QSO_RANDOM", "N"},
    {"QTH", "Newington"},
    {"REGION", "NONE"},
    {"RIG", "FT-1000MP"},
    {"RST_RCVD", "579"},
    {"RST_SENT", "599"},
    {"RX_PWR", "1500"},
    {"SAT_MODE", "U/V"},
    {"SAT_NAME", "AO-7"},
    {"SFI", "150"},
    {"SIG", "POTA"},
    {"SIG_INFO", "K-0001"},
    {"SILENT_KEY", "N"},
    {"SKCC", "123T"},
    {"SOTA_REF", "W1/HA-001"},
    {"SRX", "123"},
    {"SRX_STRING", "599 CT"},
    {"STATE", "CT"},
    {"STATION_CALLSIGN", "EA4XYZ"},
    {"STX", "456"},
    {"STX_STRING", "599 M"},
    {"SWL", "N"},
    {"TEN_TEN", "12345"},
    {"TIME_OFF", "123905"},
    {"TIME_ON", "123456"},
    {"TX_PWR", "99.5"},
    {"UKSMG", "321"},
    {"USACA_COUNTIES", "CT,HARTFORD:MA,HAMPDEN"},
    {"VUCC_GRIDS", "FN31,FN32"},
    {"WEB", "https://www.example.org/w1aw"},
    {"WWFF_REF", "KFF-0001"},
    {"APP_OTHERLOG_RATING", "5"},
    {"MYFIELD", "user defined"},
};

// Writes one ADIF record with no header: each field as <NAME:length>value followed by a space,
// then <EOR> and CRLF. The length is value.size() in bytes, so {"CALL","W1AW"} gives "<CALL:4>W1AW
// ", and a multibyte UTF-8 value counts every byte.
std::string adi(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string out;
    for (const auto& [name, value] : fields)
        out += "<" + name + ":" + std::to_string(value.size()) + ">" + value + " ";
    return out + "<EOR>\r\n";
}

// Adds helpers to LogFixture that import into the fixture's contact log, and that read the log
// back either as its ADIF export or as raw stored records with their extra fields.
class AdifFields : public LogFixture {
  protected:
    // A failed import fails the test with the error text and returns a default-built report, so
    // the calling test can go on and report its own mismatches.
    adif::ImportReport import(const std::string& text) {
        auto report = adif::importLog(text, contactLog());
        EXPECT_TRUE(report) << (report ? "" : report.error().text());
        return report ? *report : adif::ImportReport{};
    }
    // Every record of the log's export, as field maps.
    std::vector<std::map<std::string, std::string>> exported() {
        // The export text is parsed back with adif::parse. A failed export parses "" instead and
        // yields no records. Because the map is filled with emplace, a field name that occurs
        // twice keeps its first value.
        auto text = adif::exportLog(contactLog(), "x");
        EXPECT_TRUE(text);
        std::vector<std::map<std::string, std::string>> out;
        for (const adif::FileRecord& r : adif::parse(text ? *text : "").records) {
            std::map<std::string, std::string> m;
            for (const auto& [n, v] : r.fields) m.emplace(n, v);
            out.push_back(m);
        }
        return out;
    }
    // Every contact record (without its links) and the extra fields kept for it, by name.
    std::vector<std::pair<std::string, std::map<std::string, std::optional<std::string>>>>
    logState() {
        // Pairs each contact record's first 320 bytes with its extra fields, fetched by the
        // record's Numero. Two snapshots compare equal only when the stored bytes and every kept
        // field name and value match.
        std::vector<std::pair<std::string, std::map<std::string, std::optional<std::string>>>> out;
        EXPECT_TRUE(file(store::kContactos).walkAll([&](const store::Record& r, std::int32_t) {
            std::map<std::string, std::optional<std::string>> kept;
            const auto fields = db.extras->get(r.integer(c::Numero));
            for (const store::ExtraField& f : *fields) kept[f.name] = f.value;
            out.emplace_back(r.bytes().substr(0, 320), kept);
            return true;
        }));
        return out;
    }
    // The call is padded to the six-character fixed width of the key. After the search, the mode
    // is read from the file's buffer as a real and truncated to an int.
    int modeOf(const std::string& call) {
        auto found = file(store::kContactos).search(text::fixedWidth(call, 6));
        EXPECT_TRUE(found);
        return static_cast<int>(file(store::kContactos).buffer().real(c::Modo));
    }
};

// The header carries ADIF_VER, and the single record carries every field. Each field must come out
// of the export with identical text. Exporting, emptying the log and importing again must then
// rebuild the same stored bytes and extra fields, so the round trip changes nothing.
TEST_F(AdifFields, EveryFieldOfAdifComesBackWithItsValue) {
    auto report = import("every field\r\n<ADIF_VER:5>3.1.6 <EOH>\r\n" + adi(kEveryField));
    // On failure the first remark of the report is printed to show why the record was not added.
    ASSERT_EQ(report.added, 1) << (report.lines.empty() ? "" : report.lines[0]);
    EXPECT_EQ(report.skipped, 0);
    auto out = exported();
    ASSERT_EQ(out.size(), 1u);
    for (const auto& [name, value] : kEveryField) {
        auto it = out[0].find(name);
        ASSERT_NE(it, out[0].end()) << name;
        EXPECT_EQ(it->second, value) << name;
    }
    // A second import of the export gives the same log.
    const auto first = logState();
    auto text = adif::exportLog(contactLog(), "x");
    ASSERT_TRUE(text);
    emptyLog();
    report = import(*text);
    EXPECT_EQ(report.added, 1);
    EXPECT_EQ(logState(), first);
}

// Each case gives a call, the ADIF fields it is imported with, the name the window and list show,
// and the MODE and SUBMODE expected in the export.
TEST_F(AdifFields, TodaysModesKeepTheirNamesInTheRecordTheWindowsAndTheExport) {
    const struct {
        const char* call;
        const char* fields;
        const char* shown;
        const char* mode;
        const char* submode;  // "" none
    } cases[] = {
        {"EA7FT8", "<MODE:3>FT8", "FT8", "FT8", ""},
        {"EA7FT4", "<MODE:4>MFSK<SUBMODE:3>FT4", "FT4", "MFSK", "FT4"},
        {"EA7JS8", "<MODE:4>MFSK<SUBMODE:3>JS8", "JS8", "MFSK", "JS8"},
        {"EA7PSK", "<MODE:3>PSK<SUBMODE:5>PSK31", "PSK31", "PSK", "PSK31"},
        // A submode written as MODE is read as its pair, and goes out as it was read.
        {"EA7OLD", "<MODE:5>PSK31", "PSK31", "PSK31", ""},
        // A pair no table knows is kept as its text.
        {"EA7NEW", "<MODE:7>NEWMODE<SUBMODE:4>NEW1", "NEW1", "NEWMODE", "NEW1"},
    };
    // Every case shares the date, time and frequency but has its own call, so each can be found by
    // call alone.
    std::string text;
    for (const auto& k : cases)
        text += std::string("<CALL:6>") + k.call + "<QSO_DATE:8>20240105<TIME_ON:4>1200" +
                "<FREQ:6>14.074" + k.fields + "<EOR>\n";
    ASSERT_EQ(import(text).added, 6);
    for (const auto& k : cases) {
        SCOPED_TRACE(k.call);
        const int number = modeOf(k.call);
        // EA7NEW is expected to get mode number 8; every other case must get a number at or above
        // kFirstAdifMode.
        if (std::string(k.call) == "EA7NEW")
            EXPECT_EQ(number, 8);
        else
            EXPECT_GE(number, stationlog::kFirstAdifMode);
        // The contact window shows the name beside the buttons, the list in its column.
        auto& w = log->contacts;
        // Leer finds the contact from call, date in dd/mm/yyyy and time in hhmm, which is why all
        // three are set first.
        w.Indicativo = k.call;
        w.Fecha = "05/01/2024";
        w.Hora = "1200";
        w.Leer();
        EXPECT_EQ(w.NombreModo, k.shown);
        ASSERT_TRUE(log->list.CargarListaContactos(k.call));
        EXPECT_EQ(log->list.rows[0].Modo, k.shown);
    }
    for (const auto& m : exported()) {
        for (const auto& k : cases) {
            if (m.at("CALL") != k.call) continue;
            EXPECT_EQ(m.at("MODE"), k.mode) << k.call;
            // A record without SUBMODE is compared as "" so that it matches the table's empty
            // entry.
            EXPECT_EQ(m.count("SUBMODE") ? m.at("SUBMODE") : "", k.submode) << k.call;
        }
    }
    // Choosing a button in the window replaces the mode.
    auto& w = log->contacts;
    w.Indicativo = "EA7FT8";
    w.Fecha = "05/01/2024";
    w.Hora = "1200";
    w.Leer();
    // In the export, button 2 becomes MODE SSB with SUBMODE USB, and both replace the imported
    // FT8.
    w.Modo = 2;
    w.Actualizar();
    ASSERT_FALSE(w.errorState());
    for (const auto& m : exported()) {
        if (m.at("CALL") != "EA7FT8") continue;
        EXPECT_EQ(m.at("MODE"), "SSB");
        EXPECT_EQ(m.at("SUBMODE"), "USB");
    }
}

// The first two calls reduce to the same home call, EA7XYZ. TM13COL has no home call of six
// characters or fewer, so it is skipped with a remark and not added.
TEST_F(AdifFields, PortableCallSignsAreKeptUnderTheirHomeCall) {
    auto report = import(
        "<CALL:8>F/EA7XYZ<QSO_DATE:8>20240105<TIME_ON:4>1200<EOR>"
        "<CALL:8>EA7XYZ/P<QSO_DATE:8>20240106<TIME_ON:4>1200<EOR>"
        "<CALL:7>TM13COL<QSO_DATE:8>20240106<TIME_ON:4>1200<EOR>");
    EXPECT_EQ(report.added, 2);
    ASSERT_EQ(report.skipped, 1);
    EXPECT_EQ(report.lines[0],
              "record 3: the call sign TM13COL has no home call of six letters and digits at "
              "most");
    // Both under EA7XYZ: the search of the home call finds them.
    session.codigoIndicativo = "EA7XYZ";
    EXPECT_EQ(log->Buscar(), stationlog::LogWindow::List);
    EXPECT_EQ(log->list.NumeroContactos, " 2");
    // The station was made from the first, whose entity the portable prefix decides (France).
    ASSERT_EQ(*file(store::kIndicativos).search("EA7XYZ"), 1);
    EXPECT_EQ(file(store::kIndicativos).buffer().text(store::indicativos::CodigoPais), "FRA");
    auto out = exported();
    ASSERT_EQ(out.size(), 2u);
    // The stored key holds only the home call, yet the export gives each call sign back whole, as
    // it was imported.
    EXPECT_EQ(out[0].at("CALL"), "F/EA7XYZ");
    EXPECT_EQ(out[1].at("CALL"), "EA7XYZ/P");
    // The contact window shows the whole call sign, and logs one.
    auto& w = log->contacts;
    // The lowercase home call finds the first contact, and the window then shows its full call in
    // upper case.
    w.Indicativo = "ea7xyz";
    w.Fecha = "05/01/2024";
    w.Hora = "1200";
    w.Leer();
    EXPECT_EQ(w.Indicativo, "F/EA7XYZ");
    // After the two imported contacts, stored as records 3 and 4, the new contact is record 5. Its
    // call is upper-cased, and its key starts with the home call EA7ABC.
    w.Nuevo();
    w.Indicativo = "f/ea7abc";
    w.Fecha = "07/01/2024";
    w.Hora = "0900";
    w.Alta();
    EXPECT_TRUE(sink.shown.empty()) << sink.shown.front();
    EXPECT_EQ(w.Indicativo, "F/EA7ABC");
    EXPECT_EQ(recordBytes(store::kContactos, 5).substr(0, 6), "EA7ABC");
}

// The key is the call padded to six characters followed by YYYYMMDDHHMM, 18 characters in all, so
// both contacts at 12:00 would share it.
TEST_F(AdifFields, TwoContactsInOneMinuteAreBothKept) {
    const std::string twice =
        "<CALL:5>EA7XY<QSO_DATE:8>20240105<TIME_ON:6>120010<FREQ:6>14.195<MODE:3>SSB<EOR>"
        "<CALL:5>EA7XY<QSO_DATE:8>20240105<TIME_ON:6>120050<FREQ:5>7.080<MODE:3>SSB<EOR>";
    auto report = import(twice);
    EXPECT_EQ(report.added, 2);
    // The second in the next free minute of the key; both keep their true time.
    EXPECT_EQ(recordBytes(store::kContactos, 3).substr(0, 18), "EA7XY 202401051200");
    EXPECT_EQ(recordBytes(store::kContactos, 4).substr(0, 18), "EA7XY 202401051201");
    auto out = exported();
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].at("TIME_ON"), "120010");
    EXPECT_EQ(out[1].at("TIME_ON"), "120050");
    ASSERT_TRUE(log->list.CargarListaContactos("EA7XY"));
    EXPECT_EQ(log->list.rows[0].Hora, "12:00");
    EXPECT_EQ(log->list.rows[1].Hora, "12:00");
    EXPECT_EQ(log->list.NumeroContactos, " 2");
    // The same two again: logged already, both.
    report = import(twice);
    EXPECT_EQ(report.added, 0);
    EXPECT_EQ(report.skipped, 2);
}

// A band with no frequency is stored at 7000, the band's lower edge, and the window marks the
// contact as band-only. The export then writes BAND and leaves FREQ out.
TEST_F(AdifFields, AContactWithABandAndNoFrequencyGoesOutWithItsBandAlone) {
    ASSERT_EQ(
        import("<CALL:5>EA7XY<QSO_DATE:8>20240105<TIME_ON:4>1200<BAND:3>40M<MODE:2>CW<EOR>").added,
        1);
    ASSERT_EQ(*file(store::kContactos).search("EA7XY 202401051200"), 1);
    EXPECT_DOUBLE_EQ(file(store::kContactos).buffer().real(c::Frecuencia), 7000);
    auto& w = log->contacts;
    w.Indicativo = "EA7XY";
    w.Fecha = "05/01/2024";
    w.Hora = "1200";
    w.Leer();
    EXPECT_EQ(w.Frecuencia, "7000");  // the band's lower edge
    EXPECT_TRUE(w.soloBanda);
    auto out = exported();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].at("BAND"), "40M");
    EXPECT_EQ(out[0].count("FREQ"), 0u);
    // A frequency typed in the window replaces it.
    w.Frecuencia = "7025";
    w.Actualizar();
    out = exported();
    EXPECT_EQ(out[0].at("FREQ"), "7.025");
    EXPECT_EQ(out[0].at("BAND"), "40M");  // the band did not change: as it was read
    w.Leer();
    EXPECT_FALSE(w.soloBanda);
}

// Imported QSL statuses and dates go out unchanged. TX_PWR is written only where a power was
// given, as with 2.5 for EA7B.
TEST_F(AdifFields, QslStatusesAndPowerGoOutAsTheyCameOrAsTyped) {
    import(
        "<CALL:4>EA7A<QSO_DATE:8>20240105<TIME_ON:4>1200<QSL_SENT:1>R<QSL_RCVD:1>N<EOR>"
        "<CALL:4>EA7B<QSO_DATE:8>20240105<TIME_ON:4>1200<QSL_SENT:1>Q<QSLSDATE:8>20240110"
        "<QSL_RCVD:1>V<QSLRDATE:8>20240120<TX_PWR:3>2.5<EOR>"
        "<CALL:4>EA7C<QSO_DATE:8>20240105<TIME_ON:4>1200<QSL_SENT:1>I<EOR>");
    auto out = exported();
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].at("QSL_SENT"), "R");
    EXPECT_EQ(out[0].at("QSL_RCVD"), "N");
    EXPECT_EQ(out[0].count("TX_PWR"), 0u);  // power unknown: none written
    EXPECT_EQ(out[1].at("QSL_SENT"), "Q");
    EXPECT_EQ(out[1].at("QSLSDATE"), "20240110");
    EXPECT_EQ(out[1].at("QSL_RCVD"), "V");
    EXPECT_EQ(out[1].at("QSLRDATE"), "20240120");
    EXPECT_EQ(out[1].at("TX_PWR"), "2.5");
    EXPECT_EQ(out[2].at("QSL_SENT"), "I");
    // Typed in the window: a date is Y with the date; other text is no status.
    auto& w = log->contacts;
    w.Indicativo = "EA7D";
    w.Fecha = "05/01/2024";
    w.Hora = "1300";
    w.Frecuencia = "7050";
    w.Watios = "0";
    w.QSLEnviada = "10/01/24";
    w.QSLRecivida = "buro";
    w.Alta();
    ASSERT_FALSE(w.errorState());
    out = exported();
    EXPECT_EQ(out[3].at("QSL_SENT"), "Y");
    EXPECT_EQ(out[3].at("QSLSDATE"), "20240110");
    EXPECT_EQ(out[3].count("QSL_RCVD"), 0u);
    EXPECT_EQ(out[3].at("APP_TSFREC_QSL_RCVD"), "buro");
}

// NAME:8 and COMMENT:10 are the byte lengths of these UTF-8 values. The Polish text counts 2 + 6 +
// 2 bytes.
TEST_F(AdifFields, TextOutsideWindows1252IsKeptWhole) {
    const std::string cyrillic = "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD";  // Иван
    const std::string polish = "\xC5\x81ukasz \xC5\x90";              // Łukasz Ő
    import("<CALL:5>EA7XY<QSO_DATE:8>20240105<TIME_ON:4>1200<NAME:8>" + cyrillic + "<COMMENT:10>" +
           polish + "<EOR>");
    // The fixed-width records hold a Windows-1252 form of the text. The four Cyrillic letters each
    // become '?', and the Polish letters lose their marks. The export still gives back the
    // original bytes whole.
    ASSERT_EQ(*file(store::kIndicativos).search("EA7XY "), 1);
    EXPECT_EQ(file(store::kIndicativos).buffer().textTrimmed(store::indicativos::Nombre), "????");
    ASSERT_EQ(*file(store::kContactos).search("EA7XY 202401051200"), 1);
    EXPECT_EQ(file(store::kContactos).buffer().textTrimmed(c::Comentarios), "Lukasz O");
    auto out = exported();
    EXPECT_EQ(out[0].at("NAME"), cyrillic);
    EXPECT_EQ(out[0].at("COMMENT"), polish);
}

// The first record has TIME_OFF but no TIME_ON, so 1215 is used for both and a remark records it.
// The stray <br> has no length, so it is passed over and the record is still added. The trailer
// after the last <EOR> produces no record, so exactly two contacts are added.
TEST_F(AdifFields, WhatFilesCarryBesideTheirRecords) {
    auto report = import(
        "header\r\n<PROGRAMID:4>LoTW<EOH>\r\n"
        // TIME_OFF for a missing TIME_ON, said for the record.
        "<CALL:4>EA7A<QSO_DATE:8>20240105<TIME_OFF:4>1215<EOR>\r\n"
        // A stray tag between fields: passed over, the record kept.
        "<CALL:4>EA7B<QSO_DATE:8>20240105<br><TIME_ON:4>1200<EOR>\r\n"
        // The trailer of the confirmation service's downloads: no record.
        "<APP_LoTW_EOF>\r\n");
    EXPECT_EQ(report.added, 2);
    EXPECT_EQ(report.skipped, 0);
    EXPECT_EQ(report.lines,
              (std::vector<std::string>{"record 1: no TIME_ON: TIME_OFF 1215 taken for it",
                                        "record 2: the tag <br> has no length: passed over"}));
    auto out = exported();
    EXPECT_EQ(out[0].at("TIME_OFF"), "1215");
    EXPECT_EQ(out[0].at("TIME_ON"), "1215");
}

// TM13COL has no usable home call, and 19991399 is no valid date, so only EA7A is added. The
// rejected records are written beside log.adi as log.rejected.adi, holding the file's header, a
// CRLF, both records exactly as read (bad1 with its space, bad2 with no line end) and a final
// CRLF.
TEST_F(AdifFields, RecordsThatCannotBeStoredAreWrittenAsReadBesideTheFile) {
    const std::string header = "my log\r\n<ADIF_VER:5>3.1.6 <EOH>\r\n";
    const std::string good = "<CALL:4>EA7A<QSO_DATE:8>20240105<TIME_ON:4>1200<EOR>\r\n";
    const std::string bad1 = "<CALL:7>TM13COL <QSO_DATE:8>20240105<TIME_ON:4>1200<EOR>\r\n";
    const std::string bad2 = "<CALL:4>EA7B<QSO_DATE:8>19991399<TIME_ON:4>1200<EOR>";
    testing_support::writeFile(dir / "log.adi", header + good + bad1 + bad2);
    auto report = adif::importFile(dir / "log.adi", contactLog());
    ASSERT_TRUE(report);
    EXPECT_EQ(report->added, 1);
    EXPECT_EQ(report->skipped, 2);
    EXPECT_EQ(report->rejectedFile, (dir / "log.rejected.adi").string());
    EXPECT_EQ(testing_support::readFile(dir / "log.rejected.adi"),
              header + "\r\n" + bad1 + bad2 + "\r\n");
    // The rejected file reads again as ADIF, with the same records.
    EXPECT_EQ(adif::parse(testing_support::readFile(dir / "log.rejected.adi")).records.size(), 2u);
}

// Each path must be refused, with its name in the error. Finishing in under five seconds shows
// that neither the pipe nor /dev/zero was read from. The log still holds only the fixture's two
// contacts.
TEST_F(AdifFields, AFolderAPipeOrADeviceIsRefusedBeforeAnythingIsRead) {
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "folder");
    for (const std::filesystem::path& p :
         {dir / "folder", dir / "pipe", std::filesystem::path("/dev/zero")}) {
        auto report = adif::importFile(p, contactLog());
        ASSERT_FALSE(report) << p;
        EXPECT_NE(report.error().text().find(p.string()), std::string::npos) << p;
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(file(store::kContactos).recordCount(), 2);
}

}  // namespace
