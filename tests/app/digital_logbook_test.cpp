// The contacts of digital-mode programs into the log, over the small reference database: a
// contact sent as ADIF keeps its fields and makes its station, one contact sent as typed fields
// and as ADIF (or sent again) is logged once, what cannot be stored goes to rejected.adi, the
// status line names the program and its mode, and bad datagrams and floods change nothing.
#include "app/digital_logbook.h"

#include <gtest/gtest.h>

#include "../log/log_fixture.h"
#include "log/adif.h"
#include "support/digital_datagrams.h"
#include "text/cp1252.h"

namespace {

using namespace std::chrono_literals;
using testing_support::Datagram;
namespace ts = testing_support;

class DigitalLogbookTest : public log_testing::LogFixture {
  protected:
    void SetUp() override {
        LogFixture::SetUp();
        book = std::make_unique<app::DigitalLogbook>(db, dir.path(), stationlog::LogTime::Utc);
    }
    app::DigitalLogbook::Outcome receive(const std::string& datagram,
                                         std::chrono::milliseconds at = 0ms) {
        return book->receive(datagram, t0 + at);
    }
    int contacts() {
        int n = 0;
        EXPECT_TRUE(file(store::kContactos).walkAll([&n](const store::Record&, std::int32_t) {
            ++n;
            return true;
        }));
        return n;
    }
    std::string exported() {
        auto text = stationlog::adif::exportLog(contactLog(), "x");
        return text ? *text : text.error().text();
    }
    std::string status(std::chrono::milliseconds at = 0ms) {
        return text::cp1252::toUtf8(book->statusText(t0 + at));
    }
    std::string rejected() { return testing_support::readFile(dir / "rejected.adi"); }

    const app::DigitalLogbook::TimePoint t0 = std::chrono::steady_clock::now();
    std::unique_ptr<app::DigitalLogbook> book;
};

TEST_F(DigitalLogbookTest, AContactSentAsAdifKeepsItsFieldsAndMakesItsStation) {
    receive(ts::heartbeat());
    receive(ts::status());
    const auto outcome = receive(ts::loggedAdif());
    ASSERT_EQ(outcome.added.size(), 1u);
    EXPECT_EQ(outcome.added[0].homeCall, "EA4XYZ");
    EXPECT_GT(outcome.added[0].record, 0);
    EXPECT_EQ(contacts(), 1);
    const std::string log = exported();
    for (const char* field :
         {"<CALL:6>EA4XYZ", "<QSO_DATE:8>20240517", "<TIME_ON:6>101530", "<FREQ:6>14.074",
          "<BAND:3>20m", "<MODE:3>FT8", "<RST_SENT:3>-10", "<RST_RCVD:3>-14", "<TX_PWR:2>50",
          "<COMMENT:7>tnx QSO", "<GRIDSQUARE:4>IN80", "<STATION_CALLSIGN:6>EA1AAA",
          "<MY_GRIDSQUARE:4>IN70", "<TIME_OFF:6>101645", "<QSO_DATE_OFF:8>20240517"})
        EXPECT_NE(log.find(field), std::string::npos) << field << "\n" << log;
    // The station, placed by its prefix.
    ASSERT_EQ(*file(store::kIndicativos).search("EA4XYZ"), 1);
    EXPECT_EQ(file(store::kIndicativos).buffer().text(store::indicativos::CodigoPais), "ESP");
    EXPECT_EQ(status(),
              "Programa digital: FT8PROG 2.7.0, modo FT8  "
              "Contacto registrado: EA4XYZ 14.074 FT8");
    db.language = "01";
    EXPECT_EQ(status(),
              "Digital-mode program: FT8PROG 2.7.0, mode FT8  "
              "Contact logged: EA4XYZ 14.074 FT8");
    EXPECT_FALSE(std::filesystem::exists(dir / "rejected.adi"));
}

// Each case: datagrams at their times (ms after the first), then the time the test looks at the
// log; how many contacts it then holds and what the status line says of the last one.
TEST_F(DigitalLogbookTest, OneContactSentTwiceIsLoggedOnce) {
    struct Step {
        std::string datagram;
        int at;
    };
    const std::string typedFt4 = ts::qsoLogged("FT8PROG", "EA4XYZ", "FT4", 14080000);
    const std::string adifFt4 = ts::loggedAdif("OTHER", ts::adifRecord("EA4XYZ", "MFSK", "14.080"));
    struct Case {
        const char* what;
        std::vector<Step> steps;
        int lookAt;
        int contacts;
        const char* last;
    };
    const Case cases[] = {
        {"typed, then ADIF",
         {{ts::qsoLogged(), 0}, {ts::loggedAdif(), 5}},
         10000,
         1,
         "Contacto registrado: EA4XYZ 14.074 FT8"},
        {"ADIF, then typed",
         {{ts::loggedAdif(), 0}, {ts::qsoLogged(), 5}},
         10000,
         1,
         "Contacto registrado: EA4XYZ 14.074 FT8"},
        {"typed alone, logged once its time is up",
         {{ts::qsoLogged(), 0}},
         3000,
         1,
         "Contacto registrado: EA4XYZ 14.074 FT8"},
        {"typed alone, still held", {{ts::qsoLogged(), 0}}, 2999, 0, nullptr},
        {"ADIF twice",
         {{ts::loggedAdif(), 0}, {ts::loggedAdif(), 10}},
         10000,
         1,
         "Contacto ya registrado: EA4XYZ 14.074 FT8"},
        {"typed twice from a sender of no ADIF",
         {{ts::qsoLogged(), 0}, {ts::qsoLogged(), 4000}},
         10000,
         1,
         "Contacto ya registrado: EA4XYZ 14.074 FT8"},
        {"typed from one program, ADIF from another",
         {{ts::qsoLogged("FT8PROG"), 0}, {ts::loggedAdif("OTHER"), 10}},
         10000,
         1,
         "Contacto ya registrado: EA4XYZ 14.074 FT8"},
        // FT4 typed by its name, and as ADIF pairs it (MFSK, SUBMODE FT4): the same contact.
        {"FT4 typed, then as ADIF from another program",
         {{typedFt4, 0}, {adifFt4, 4000}},
         10000,
         1,
         "Contacto ya registrado: EA4XYZ 14.080 FT4"},
        // Two contacts with one station in one minute are both kept.
        {"two contacts in one minute",
         {{ts::loggedAdif(), 0},
          {ts::loggedAdif("FT8PROG", ts::adifRecord("EA4XYZ", "FT8", "14.074", "101550")), 10}},
         10000,
         2,
         "Contacto registrado: EA4XYZ 14.074 FT8"},
    };
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(emptyLog());
        book = std::make_unique<app::DigitalLogbook>(db, dir.path(), stationlog::LogTime::Utc);
        for (const Step& s : c.steps) {
            book->expire(t0 + std::chrono::milliseconds(s.at));
            receive(s.datagram, std::chrono::milliseconds(s.at));
        }
        book->expire(t0 + std::chrono::milliseconds(c.lookAt));
        EXPECT_EQ(contacts(), c.contacts) << c.what;
        const std::string said = status(std::chrono::milliseconds(c.lookAt));
        if (c.last)
            EXPECT_NE(said.find(c.last), std::string::npos) << c.what << ": " << said;
        else
            EXPECT_EQ(said.find("Contacto"), std::string::npos) << c.what << ": " << said;
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "rejected.adi"));
}

TEST_F(DigitalLogbookTest, AContactSentOnlyAsTypedFieldsKeepsThemAll) {
    receive(ts::qsoLogged("FT8PROG", "EA4XYZ", "FT4", 14080000));
    EXPECT_EQ(book->nextDeadline(), t0 + app::DigitalLogbook::kHold);
    const auto outcome = book->expire(t0 + app::DigitalLogbook::kHold);
    ASSERT_EQ(outcome.added.size(), 1u);
    EXPECT_EQ(book->nextDeadline(), std::nullopt);
    const std::string log = exported();
    for (const char* field :
         {"<CALL:6>EA4XYZ", "<QSO_DATE:8>20240517", "<TIME_ON:6>101530", "<FREQ:5>14.08",
          "<BAND:3>20m", "<MODE:4>MFSK", "<SUBMODE:3>FT4", "<RST_SENT:3>-10", "<RST_RCVD:3>-14",
          "<TX_PWR:2>50", "<COMMENT:7>tnx QSO", "<GRIDSQUARE:4>IN80", "<OPERATOR:6>EA1AAA",
          "<STATION_CALLSIGN:6>EA1AAA", "<MY_GRIDSQUARE:4>IN70", "<TIME_OFF:6>101645"})
        EXPECT_NE(log.find(field), std::string::npos) << field << "\n" << log;
    EXPECT_EQ(log.find("<NAME:"), std::string::npos) << "a null name is no name";
}

TEST_F(DigitalLogbookTest, WhatCannotBeStoredGoesToRejectedAdiWithItsReason) {
    // A call sign of seven characters and no "/", and a typed contact whose time is given in a
    // zone by name only, which cannot be placed in UTC.
    receive(ts::loggedAdif("FT8PROG", ts::adifRecord("TM13COL")));
    EXPECT_EQ(contacts(), 0);
    EXPECT_NE(status().find("Contacto no registrado: TM13COL 14.074 FT8 (the call sign TM13COL "
                            "has no home call"),
              std::string::npos)
        << status();
    EXPECT_NE(status().find("Guardado en rejected.adi."), std::string::npos);
    const std::string madrid = Datagram().dateTime(ts::kMay17_2024, 0, 3).utf16("Europe/Madrid");
    receive(ts::qsoLoggedAt("TYPED", madrid, madrid));
    book->flush();
    EXPECT_EQ(contacts(), 0);
    EXPECT_NE(status().find("K1ABC 7.074 FT8 (no valid QSO_DATE"), std::string::npos) << status();

    // An ADIF file: its header once, then both records as they came.
    const std::string kept = rejected();
    EXPECT_EQ(kept.rfind("Contacts from digital-mode programs that TSFREC could not log\r\n"
                         "<ADIF_VER:5>3.1.6 <PROGRAMID:6>TSFREC <EOH>\r\n",
                         0),
              0u);
    const auto file = stationlog::adif::parse(kept);
    EXPECT_TRUE(file.isAdif);
    ASSERT_EQ(file.records.size(), 2u);
    EXPECT_EQ(file.records[0].get("CALL"), "TM13COL");
    EXPECT_EQ(file.records[0].get("STATION_CALLSIGN"), "EA1AAA");
    EXPECT_EQ(file.records[1].get("CALL"), "K1ABC");
    EXPECT_EQ(file.records[1].get("MODE"), "FT8");
    EXPECT_NE(kept.find("<call:7>TM13COL <gridsquare:4>IN80"), std::string::npos)
        << "byte for byte";
}

TEST_F(DigitalLogbookTest, WhenRejectedAdiCannotBeWrittenTheStatusLineSaysSo) {
    std::filesystem::create_directory(dir / "rejected.adi");
    receive(ts::loggedAdif("FT8PROG", ts::adifRecord("TM13COL")));
    EXPECT_NE(status().find("Contacto no registrado: TM13COL 14.074 FT8 (the call sign"),
              std::string::npos);
    EXPECT_NE(status().find("Tampoco se pudo guardar en rejected.adi (rejected.adi: "),
              std::string::npos)
        << status();
}

TEST_F(DigitalLogbookTest, TheStatusLineShowsTheProgramHeardLastAndItsMode) {
    struct Step {
        std::string datagram;
        int at;
        const char* shown;  // the status line at that time
    };
    const Step steps[] = {
        {ts::heartbeat(), 0, "Programa digital: FT8PROG 2.7.0"},
        {ts::status("FT8PROG", 7074000, "FT4"), 100, "Programa digital: FT8PROG 2.7.0, modo FT4"},
        {ts::status("FT8PROG", 7074000, "FT8"), 200, "Programa digital: FT8PROG 2.7.0, modo FT8"},
        // Another program heard later is shown; when it closes, the first one again.
        {ts::heartbeat("SECOND", "1.0"), 300, "Programa digital: SECOND 1.0"},
        {Datagram().header(6, "SECOND"), 400, "Programa digital: FT8PROG 2.7.0, modo FT8"},
        // A type no logger uses changes nothing; nor does junk.
        {Datagram().header(2, "THIRD").raw("decode"), 500,
         "Programa digital: FT8PROG 2.7.0, modo FT8"},
        {std::string(200, '\x01'), 600, "Programa digital: FT8PROG 2.7.0, modo FT8"},
        // Control characters of a name are shown as blanks.
        {ts::heartbeat("A\nB", "2\t0"), 700, "Programa digital: A B 2 0"},
        {Datagram().header(6, "A\nB"), 800, "Programa digital: FT8PROG 2.7.0, modo FT8"},
        // Silent for a minute: gone.
        {std::string("\xAD"), 200 + 60000, ""},
    };
    for (const Step& s : steps) {
        receive(s.datagram, std::chrono::milliseconds(s.at));
        EXPECT_EQ(status(std::chrono::milliseconds(s.at)), s.shown) << s.at;
    }
    EXPECT_EQ(book->dropped(), 2);
    EXPECT_EQ(book->ignored(), 1);
}

TEST_F(DigitalLogbookTest, FloodsUnderChangingNamesHoldLittleAndLoseNothing) {
    // A thousand programs: only the last few are kept in mind, and the first one, forgotten,
    // has its typed copy held again; its time is up, and the contact is logged already.
    receive(ts::loggedAdif("P0"));
    for (int i = 1; i < 1000; ++i) receive(ts::heartbeat("P" + std::to_string(i)));
    receive(ts::qsoLogged("P0"), 10ms);
    book->expire(t0 + 10s);
    EXPECT_EQ(contacts(), 1);
    EXPECT_NE(status(10s).find("Contacto ya registrado: EA4XYZ"), std::string::npos);

    // A hundred typed contacts of a hundred programs at once: sixteen wait, the others are
    // logged as room is made, and all are in the log at the end.
    ASSERT_NO_FATAL_FAILURE(emptyLog());
    book = std::make_unique<app::DigitalLogbook>(db, dir.path(), stationlog::LogTime::Utc);
    for (int i = 0; i < 100; ++i) {
        const std::string call = "EA4A" + std::string(1, char('A' + i / 26)) + char('A' + i % 26);
        receive(ts::qsoLogged("Q" + std::to_string(i), call));
    }
    EXPECT_EQ(contacts(), 100 - static_cast<int>(app::DigitalLogbook::kHeld));
    book.reset();  // the held ones are logged at the end
    EXPECT_EQ(contacts(), 100);
}

TEST_F(DigitalLogbookTest, BadDatagramsAddNothing) {
    const std::string good = ts::loggedAdif();
    const std::vector<std::string> bad = {
        "",
        std::string(64 * 1024, '\0'),
        good.substr(0, good.size() - 5),
        Datagram().header(12).u32(100000).raw("<call:6>EA4XYZ"),
        Datagram().header(12, "X", 9).utf8(ts::adifRecord()),
        // ADIF text that holds no record, and text that is no ADIF at all.
        ts::loggedAdif("FT8PROG", "just words"),
        ts::loggedAdif("FT8PROG", "<eoh>"),
    };
    for (const std::string& d : bad) {
        const auto outcome = receive(d);
        EXPECT_TRUE(outcome.added.empty());
    }
    EXPECT_EQ(contacts(), 0);
    EXPECT_EQ(book->dropped(), 6);
    EXPECT_FALSE(std::filesystem::exists(dir / "rejected.adi"));
}

}  // namespace
