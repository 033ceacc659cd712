// The log in ADIF: the bytes written, a table of small files read (each feature, and broken
// ones) with exactly what is added and skipped, and a round trip into an empty log.
#include "log/adif.h"

#include <gtest/gtest.h>

#include "log_fixture.h"
#include "support/time_zone.h"

namespace {

using log_testing::LogFixture;
namespace adif = stationlog::adif;

class Adif : public LogFixture {
  protected:
    // Runs importLog on the fixture's log. A failed result is reported with its error text, and an
    // empty ImportReport is returned, so a case still reaches its count checks instead of
    // dereferencing the failure.
    adif::ImportReport import(const std::string& text) {
        auto report = adif::importLog(text, contactLog());
        EXPECT_TRUE(report) << (report ? "" : report.error().text());
        return report ? *report : adif::ImportReport{};
    }
    // "CALL DATE TIME NUMBER kHz MODE MIRST SURST WATTS QSLS QSLR COMMENT" of every contact.
    std::vector<std::string> contacts() {
        std::vector<std::string> out;
        namespace c = store::contactos;
        // Walks every contact record, and the callback returns true each time. Indicativo and
        // Fecha are printed untrimmed, so a five-letter call keeps its pad space ("EA7XY
        // 20240105"), and Fecha shows its stored YYYYMMDD form. The trimmed boxes are joined with
        // "|" so empty ones stay visible.
        EXPECT_TRUE(file(store::kContactos).walkAll([&](const store::Record& r, std::int32_t) {
            // 512 bytes hold the 256-byte comment together with every other field.
            char line[512];
            std::snprintf(
                line, sizeof line, "%s %s %s %d %.4f %g %s|%s|%d|%s|%s|%s",
                std::string(r.text(c::Indicativo)).c_str(), std::string(r.text(c::Fecha)).c_str(),
                std::string(r.text(c::Hora)).c_str(), r.integer(c::Numero), r.real(c::Frecuencia),
                r.real(c::Modo), r.textTrimmed(c::MiRST).c_str(), r.textTrimmed(c::SuRST).c_str(),
                r.integer(c::Watios), r.textTrimmed(c::QSLEnviada).c_str(),
                r.textTrimmed(c::QSLRecivida).c_str(), r.textTrimmed(c::Comentarios).c_str());
            out.push_back(line);
            return true;
        }));
        return out;
    }
};

TEST_F(Adif, ExportWritesEveryContactInKeyOrderWithItsStation) {
    auto& cs = log->callSigns;
    cs.Codigo = "EA7XY";
    cs.Nombre = "Jos\xE9";
    cs.CodigoPais = "ESP";
    cs.CodigoRegion = "AN";
    cs.CodigoProvincia = "SE";
    cs.NombreCiudad = "Sevilla";
    cs.Locator = "IM77fj";
    cs.Alta();
    auto& w = log->contacts;
    w.Indicativo = "EA7XY";
    w.Fecha = "05/03/2001";
    w.Hora = "1830";
    w.Frecuencia = "14195,5";
    w.Modo = 1;
    w.MiRST = "59";
    w.SuRST = "57";
    w.Watios = "100";
    w.QSLEnviada = "06/03/01";
    w.QSLRecivida = "";
    w.Comentarios = "Se\xF1or";
    w.Alta();
    w.Indicativo = "F5AB";
    w.Fecha = "01/01/2001";
    w.Hora = "0000";
    w.Frecuencia = "7";
    w.Modo = 7;
    w.MiRST = "";
    w.SuRST = "";
    w.Watios = "0";
    w.QSLEnviada = "";
    w.QSLRecivida = "20010110";
    w.Comentarios = "";
    w.Alta();
    // Both Altas passed their checks, since no message was shown.
    ASSERT_TRUE(sink.shown.empty());
    // The creation timestamp is passed in, so the expected header can be fixed text.
    auto text = adif::exportLog(contactLog(), "20240305 141500");
    ASSERT_TRUE(text);
    // Traced: 14195,5 kHz goes out as 14.1955 MHz (seven characters) with BAND 20m, and 7 kHz as
    // 0.007. Mode 1 is SSB with LSB, while mode 7 goes out as CW plus APP_TSFREC_MODE, which keeps
    // the code. MiRST becomes RST_RCVD. A QSL date gives Y plus a YYYYMMDD date, with the typed
    // text kept in an APP field. Empty reports and 0 watts are left out. NAME, QTH and GRIDSQUARE
    // come from a station on file, so F5AB has none. EA7XY precedes F5AB in key order.
    const std::string expected =
        "Station log exported by TSFREC\r\n"
        "<ADIF_VER:5>3.1.6 <PROGRAMID:6>TSFREC <CREATED_TIMESTAMP:15>20240305 141500 \r\n"
        "<EOH>\r\n"
        "<CALL:5>EA7XY <QSO_DATE:8>20010305 <TIME_ON:4>1830 <FREQ:7>14.1955 <BAND:3>20m "
        "<MODE:3>SSB <SUBMODE:3>LSB <RST_RCVD:2>59 <RST_SENT:2>57 <TX_PWR:3>100 "
        "<QSL_SENT:1>Y <QSLSDATE:8>20010306 <APP_TSFREC_QSL_SENT:8>06/03/01 "
        "<COMMENT:6>Se\xC3\xB1or <NAME:5>Jos\xC3\xA9 <QTH:7>Sevilla <GRIDSQUARE:6>IM77fj "
        "<EOR>\r\n"
        "<CALL:4>F5AB <QSO_DATE:8>20010101 <TIME_ON:4>0000 <FREQ:5>0.007 <MODE:2>CW "
        "<QSL_RCVD:1>Y <QSLRDATE:8>20010110 <APP_TSFREC_MODE:1>7 <EOR>\r\n";
    EXPECT_EQ(*text, expected);
}

// One file to import, with the contact lines it must leave (in contacts() form) and its skip
// lines, in order.
struct ImportCase {
    const char* what;
    std::string file;
    std::vector<std::string> added;
    std::vector<std::string> skipped;
};

TEST_F(Adif, ImportReadsWhatItCanAndSaysWhatItSkips) {
    // One valid record, reused as a tail so each broken case also shows the reader carrying on
    // past the bad record.
    const std::string ok = "<call:5>EA7XY<qso_date:8>20240105<time_on:4>1200<eor>";
    // With no FREQ or MODE the contact gets frequency 0 and mode code 8; number 1 is the first
    // value of the counter.
    const std::string added = "EA7XY  20240105 1200 1 0.0000 8 ||0|||";
    // Traced: TIME_ON 120059 keeps hours and minutes, 7.0505 MHz is stored as 7050.5 kHz, TX_PWR
    // 100W becomes 100, and MY_RIG is dropped without a skip line. SSB takes mode 1 at 3.7 MHz and
    // mode 2 at 14.2 MHz. Record numbers count every record read, skipped or not, so the repeated
    // ok is record 5.
    const ImportCase cases[] = {
        {"no header, lower-case tags", ok, {added}, {}},
        {"a header, type indicators, CR LF, a field it does not know",
         "Exported\r\n<ADIF_VER:5>3.1.6\r\n<EOH>\r\n<CALL:5:S>EA7XY <QSO_DATE:8:D>20240105\r\n"
         "<TIME_ON:6:T>120059 <MY_RIG:6>TS-870 <FREQ:6:N>7.0505 <MODE:2>CW <TX_PWR:4>100W "
         "<EOR>\r\n",
         {"EA7XY  20240105 1200 1 7050.5000 3 ||100|||"},
         {}},
        {"SSB without submode by frequency; RTTY is FSK; reports both ways",
         "<CALL:4>EA7A<QSO_DATE:8>20240105<TIME_ON:4>1200<FREQ:5>3.700<MODE:3>SSB"
         "<RST_RCVD:2>59<RST_SENT:2>55<EOR>"
         "<CALL:4>EA7B<QSO_DATE:8>20240105<TIME_ON:4>1200<FREQ:6>14.200<MODE:3>SSB<EOR>"
         "<CALL:4>EA7C<QSO_DATE:8>20240105<TIME_ON:4>1200<FREQ:6>14.080<MODE:4>RTTY"
         "<QSL_SENT:1>Y<QSLSDATE:8>20240201<COMMENT:3>abc<EOR>",
         {"EA7A   20240105 1200 1 3700.0000 1 59|55|0|||",
          "EA7B   20240105 1200 2 14200.0000 2 ||0|||",
          "EA7C   20240105 1200 3 14080.0000 6 ||0|20240201||abc"},
         {}},
        {"skipped: long call, no date, bad time, logged already",
         "<CALL:7>EA7ABCD<QSO_DATE:8>20240105<TIME_ON:4>1200<EOR>"
         "<CALL:5>EA7XY<TIME_ON:4>1200<EOR>"
         "<CALL:5>EA7XY<QSO_DATE:8>20240105<TIME_ON:4>2460<EOR>" +
             ok + ok,
         {added},
         {"record 1: the call sign EA7ABCD has no home call of six letters and digits at most",
          "record 2: no valid QSO_DATE (1930 to 2099)", "record 3: no valid TIME_ON",
          "record 5: the contact with EA7XY on 20240105 at 1200 is logged already"}},
        {"a length past the end of the file",
         ok + "<CALL:5>EA7XZ<QSO_DATE:80>2024",
         {added},
         {"record 2: the file ends inside QSO_DATE"}},
        {"a tag without its closing \">\"",
         "<CALL:5>EA7XZ<QSO_DATE:8 20240105<TIME_ON:4>1200<EOR>" + ok,
         {added},
         {"record 1: a tag does not close with \">\""}},
        {"a length that is not a number",
         "<CALL:x>EA7XZ<QSO_DATE:8>20240105<EOR>" + ok,
         {added},
         {"record 1: the length of CALL is not a number"}},
        {"fields after the last <EOR>",
         ok + "<CALL:4>EA7Q",
         {added},
         {"record 2: the file ends before <EOR>"}},
        {"lengths counted in characters",
         "<CALL:5>EA7XY<QSO_DATE:8>20240105<TIME_ON:4>1200"
         "<COMMENT:5>Se\xC3\xB1or<EOR>",
         {"EA7XY  20240105 1200 1 0.0000 8 ||0|||Se\xF1or"},
         {}},
    };
    // Each case starts from an empty log, so numbering restarts at 1 and no earlier case causes a
    // duplicate.
    for (const auto& c : cases) {
        emptyLog();
        auto report = import(c.file);
        EXPECT_EQ(contacts(), c.added) << c.what;
        EXPECT_EQ(report.lines, c.skipped) << c.what;
        EXPECT_EQ(report.added, static_cast<int>(c.added.size())) << c.what;
        EXPECT_EQ(report.skipped, static_cast<int>(c.skipped.size())) << c.what;
    }
}

TEST_F(Adif, OnlyADIFIsADIF) {
    // Empty files and binary junk are refused whole: nothing is added.
    for (const std::string& junk : {std::string(), std::string("\x00\x01\xFF<\x02\x7F\xFE", 7)}) {
        auto report = adif::importLog(junk, contactLog());
        ASSERT_FALSE(report);
        EXPECT_EQ(report.error().code, store::ErrorCode::Refused);
    }
    // Two records is the empty log, since the first contact is record 3 elsewhere, so neither
    // refused file wrote anything.
    EXPECT_EQ(file(store::kContactos).recordCount(), 2);
    // parse only judges whether text looks like ADIF. An <EOH> alone is enough, and a leading
    // byte-order mark or CR LF still lets a record through, while plain words or binary bytes are
    // not ADIF.
    EXPECT_FALSE(adif::parse("").isAdif);
    EXPECT_FALSE(adif::parse(std::string("\x00\x01\xFF<\x02>\x7F", 7)).isAdif);
    EXPECT_FALSE(adif::parse("just some words").isAdif);
    EXPECT_TRUE(adif::parse("header only <EOH>").isAdif);
    EXPECT_TRUE(adif::parse("\xEF\xBB\xBF<CALL:4>EA7Q<EOR>").isAdif);
    EXPECT_EQ(adif::parse("\r\n<CALL:4>EA7Q<EOR>").records.size(), 1u);
}

TEST_F(Adif, AStationNotOnFileIsAddedWithWhatTheFileSays) {
    import(
        "<CALL:6>ea7new<QSO_DATE:8>20240105<TIME_ON:4>1200<NAME:4>Luis<QTH:7>Sevilla"
        "<GRIDSQUARE:6>im77fj<EOR>");
    // The lower-case call from the file was stored upper-case; search gives the record number.
    auto found = file(store::kIndicativos).search("EA7NEW");
    ASSERT_TRUE(found);
    ASSERT_EQ(*found, 1);
    const store::Record& r = file(store::kIndicativos).buffer();
    namespace i = store::indicativos;
    EXPECT_EQ(r.textTrimmed(i::Nombre), "Luis");
    EXPECT_EQ(r.textTrimmed(i::NombreCiudad), "Sevilla");
    EXPECT_EQ(r.text(i::Locator), "IM77FJ");
    // Its place from its prefix (EA7: Spain, Andalucía).
    EXPECT_EQ(r.text(i::CodigoPais), "ESP");
    // Region codes are three characters wide, so "AN" is padded with a space.
    EXPECT_EQ(r.text(i::CodigoRegion), "AN ");
    // The contact counter grew with the added contact.
    EXPECT_EQ(*log->contacts.contador(), 1);
}

TEST_F(Adif, ExportThenImportIntoAnEmptyLogGivesTheSameRecordsBack) {
    // n runs from 0 to 5, so only modes 1 to 6 of the table are used. Odd n gets 14195,125 kHz and
    // a QSL-received date, n of 0 and 3 get a QSL-sent of "x", and every comment holds "<" and ">"
    // to show that length-prefixed fields carry them.
    auto& w = log->contacts;
    const char* modes[] = {"1", "2", "3", "4", "5", "6", "7", "9"};
    int n = 0;
    for (const char* call : {"EA7AA", "EA7BB", "F5AB"}) {
        for (const char* hora : {"0800", "2359"}) {
            w.Indicativo = call;
            w.Fecha = "28/02/2024";
            w.Hora = hora;
            w.Frecuencia = n % 2 ? "14195,125" : "3700";
            w.Modo = std::atoi(modes[n % 8]);
            w.MiRST = "5" + std::to_string(n);
            w.SuRST = "599";
            w.Watios = std::to_string(n * 10);
            w.QSLEnviada = n % 3 ? "20240301" : "x";
            w.QSLRecivida = n % 2 ? "01/03/24" : "";
            w.Comentarios = "Contacto <" + std::to_string(n) + "> \xE1";
            w.Alta();
            ++n;
        }
    }
    ASSERT_TRUE(sink.shown.empty());
    // A snapshot in contacts() form, contact numbers included, for comparison after the reimport.
    const std::vector<std::string> before = contacts();
    auto text = adif::exportLog(contactLog(), "x");
    ASSERT_TRUE(text);
    // The reimported contacts get numbered from 1 again, which the equality check below requires.
    emptyLog();
    auto report = import(*text);
    EXPECT_EQ(report.added, 6);
    EXPECT_EQ(report.skipped, 0);
    EXPECT_EQ(contacts(), before);
    // The contact window finds an imported contact.
    w.Indicativo = "F5AB";
    w.Fecha = "28/02/2024";
    w.Hora = "2359";
    // Leer looks the contact up by call, date and time, the key the import wrote.
    w.Leer();
    EXPECT_TRUE(sink.shown.empty());
    // The box is compared on its first eight characters, the width stored.
    EXPECT_EQ(w.QSLRecivida.substr(0, 8), "01/03/24");
}

TEST_F(Adif, ALogKeptInLocalTimeGoesOutAndComesBackInUtc) {
    // Sets the process time zone for this test. Tokyo is UTC+9, so 08:30 local on 1 January 2024
    // is 23:30 UTC the day before.
    testing_support::TimeZone zone("Asia/Tokyo");
    addContact("EA7XY", "01/01/2024", "0830");
    // LogTime::Local says stored times are local and turns them to UTC on export; the export
    // below, without it, writes them as stored.
    auto exported = adif::exportLog(contactLog(), "x", stationlog::LogTime::Local);
    ASSERT_TRUE(exported);
    EXPECT_NE(exported->find("<QSO_DATE:8>20231231 <TIME_ON:4>2330 "), std::string::npos)
        << *exported;
    // Kept in UTC, the same contact goes out as stored.
    auto asStored = adif::exportLog(contactLog(), "x");
    ASSERT_TRUE(asStored);
    EXPECT_NE(asStored->find("<QSO_DATE:8>20240101 <TIME_ON:4>0830 "), std::string::npos);

    // Read into an empty log kept in local time: the local date and time again.
    emptyLog();
    // Importing with Local turns the UTC fields back to local time before storing.
    auto report = adif::importLog(*exported, contactLog(), stationlog::LogTime::Local);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->added, 1);
    // The first 18 bytes of a contact record are its key: the padded call, the date and the time.
    EXPECT_EQ(recordBytes(store::kContactos, 3).substr(0, 18), "EA7XY 202401010830");
}

}  // namespace
