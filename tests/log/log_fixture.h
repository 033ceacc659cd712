// The small reference database of the geo tests with empty call-sign and contact files beside
// it, a log session at a fixed day, and the station log over them.
#pragma once

#include <ctime>
#include <memory>
#include <string>

#include "text/number_format.h"
// (before the geo fixture, which uses the separators)
#include "../geo/geo_fixture.h"
#include "log/contact_log.h"
#include "log/station_log.h"

namespace log_testing {

class LogFixture : public geo_testing::GeoFixture {
  protected:
    void SetUp() override {
        GeoFixture::SetUp();
        for (const store::KeyedFileSpec* spec : {&store::kIndicativos, &store::kContactos}) {
            ASSERT_TRUE(store::KeyedFile::initialise(*spec, dir.path()));
            auto file = store::KeyedFile::open(*spec, dir.path());
            ASSERT_TRUE(file);
            db.files[std::string(spec->id)] = std::move(*file);
        }
        auto extras = stationlog::openContactExtras(dir.path());
        ASSERT_TRUE(extras);
        db.extras = std::move(*extras);
        // Home: Madrid, 40 25 N 3 42 W (the default). The clock stands at 5 March 2024,
        // 14:07:33 UTC.
        setClock({2024, 3, 5}, 14, 7, 33);
        session.fechaContacto = text::Date{2024, 3, 5};
        session.tuning = {14195.5, 2};
        log = std::make_unique<stationlog::StationLog>(db, sink, separators, session);
        log->callSigns.load();
        log->contacts.load();
        log->list.load();
    }

    store::KeyedFile& file(const store::KeyedFileSpec& spec) { return *db.keyedFile(spec); }

    // The log's files as one, with the prefix file that places new stations.
    stationlog::ContactLog& contactLog() {
        files_ = std::make_unique<stationlog::ContactLog>(file(store::kContactos),
                                                          file(store::kIndicativos),
                                                          db.extras.get(), &file(store::kPrefijos));
        return *files_;
    }
    // Both log files and the extra fields made empty again.
    void emptyLog() {
        for (const store::KeyedFileSpec* spec : {&store::kIndicativos, &store::kContactos}) {
            db.files.erase(std::string(spec->id));
            ASSERT_TRUE(store::KeyedFile::initialise(*spec, dir.path()));
            auto f = store::KeyedFile::open(*spec, dir.path());
            ASSERT_TRUE(f);
            db.files[std::string(spec->id)] = std::move(*f);
        }
        db.extras.reset();
        ASSERT_TRUE(store::ExtrasFile::initialise(dir / "CONTACTOS.EXT", "CONTACTOS.EXT"));
        auto extras = stationlog::openContactExtras(dir.path());
        ASSERT_TRUE(extras);
        db.extras = std::move(*extras);
    }

    // The log's clock stands still at this UTC date and time.
    void setClock(const text::Date& date, int hour, int minute, int second) {
        std::tm tm{};
        tm.tm_year = date.year - 1900;
        tm.tm_mon = date.month - 1;
        tm.tm_mday = date.day;
        tm.tm_hour = hour;
        tm.tm_min = minute;
        tm.tm_sec = second;
        const std::time_t t = timegm(&tm);
        session.clock = [t] { return t; };
    }

    // Adds a station through the call-sign window.
    void addStation(const std::string& call, const std::string& pais, const std::string& region,
                    const std::string& provincia, const std::string& ciudad) {
        auto& w = log->callSigns;
        w.Codigo = call;
        w.CodigoPais = pais;
        w.CodigoRegion = region;
        w.CodigoProvincia = provincia;
        w.NombreCiudad = ciudad;
        w.Nombre = "Op " + call;
        w.Alta();
        ASSERT_FALSE(w.errorState()) << call;
    }
    // Adds a contact through the contact window, on `khz`.
    void addContact(const std::string& call, const std::string& fecha, const std::string& hora,
                    const std::string& khz = "7050") {
        auto& w = log->contacts;
        w.Indicativo = call;
        w.Fecha = fecha;
        w.Hora = hora;
        w.Frecuencia = khz;
        w.Modo = 3;
        w.Watios = "100";
        w.MiRST = "599";
        w.SuRST = "579";
        w.Alta();
        ASSERT_FALSE(w.errorState()) << call << " " << fecha << " " << hora;
    }

    stationlog::LogSession session;
    std::unique_ptr<stationlog::StationLog> log;
    std::unique_ptr<stationlog::ContactLog> files_;
};

}  // namespace log_testing
