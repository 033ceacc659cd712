// Typed fields to ADI.
#include "app/digital_contact.h"

#include <cstdio>
#include <optional>
#include <utility>

#include "log/adif.h"
#include "log/adif_modes.h"
#include "log/bands.h"
#include "log/log_time.h"
#include "text/fixed_field.h"

namespace app {
namespace {

namespace digital = net::digital;

// A field with a value; an empty one is left out.
void field(std::string& out, std::string_view name, std::string_view value) {
    value = text::trim(value);
    if (!value.empty()) stationlog::adif::writeField(out, name, value);
}

// The moment in UTC; a local time through the machine's zone rules for its date.
std::optional<digital::Moment> utc(const digital::DateTime& when) {
    if (when.spec != digital::DateTime::Spec::Local) return digital::utcMoment(when);
    auto written = digital::writtenMoment(when);
    if (!written) return std::nullopt;
    auto moved =
        stationlog::localToUtc({written->date, written->hour, written->minute, written->second});
    if (!moved) return std::nullopt;
    return digital::Moment{moved->date, moved->hour, moved->minute, moved->second};
}

// "yyyymmdd" and "HHMMSS" of a moment; empty without one.
std::pair<std::string, std::string> adifMoment(const std::optional<digital::Moment>& m) {
    if (!m) return {};
    char date[16], time[16];
    std::snprintf(date, sizeof date, "%04d%02d%02d", m->date.year % 10000, m->date.month % 100,
                  m->date.day % 100);
    std::snprintf(time, sizeof time, "%02d%02d%02d", m->hour % 100, m->minute % 100,
                  m->second % 100);
    return {date, time};
}

// Hertz as megahertz, without trailing zeros: 14074000 is "14.074".
std::string megahertz(std::uint64_t hertz) {
    std::string mhz = std::to_string(hertz / 1000000) + "." + [&] {
        std::string part = std::to_string(hertz % 1000000);
        return std::string(6 - part.size(), '0') + part;
    }();
    while (mhz.back() == '0') mhz.pop_back();
    if (mhz.back() == '.') mhz.pop_back();
    return mhz;
}

}  // namespace

std::string adifOfQso(const digital::QsoLogged& qso) {
    std::string out = "Contact sent as typed fields by a digital-mode program\r\n";
    field(out, "ADIF_VER", "3.1.6");
    field(out, "PROGRAMID", "TSFREC");
    out += "<EOH>\r\n";
    field(out, "CALL", qso.dxCall);
    field(out, "GRIDSQUARE", qso.dxGrid);
    const double khz = static_cast<double>(qso.txHertz) / 1000.0;
    if (qso.txHertz > 0) {
        field(out, "FREQ", megahertz(qso.txHertz));
        field(out, "BAND", stationlog::bandOf(khz));
    }
    const std::string_view mode = text::trim(qso.mode);
    if (auto number = stationlog::modeNumber(mode, "", khz)) {
        auto [adifMode, submode] = stationlog::adifPair(*number);
        field(out, "MODE", adifMode.empty() ? mode : std::string_view(adifMode));
        field(out, "SUBMODE", submode);
    } else {
        field(out, "MODE", mode);
    }
    const auto [dateOn, timeOn] = adifMoment(utc(qso.timeOn));
    const auto [dateOff, timeOff] = adifMoment(utc(qso.timeOff));
    // Without the start, the contact's date is that of its end (and the import takes TIME_OFF
    // for TIME_ON, and says so).
    field(out, "QSO_DATE", dateOn.empty() ? dateOff : dateOn);
    field(out, "TIME_ON", timeOn);
    field(out, "QSO_DATE_OFF", dateOff);
    field(out, "TIME_OFF", timeOff);
    const std::pair<const char*, const std::string*> rest[] = {
        {"RST_SENT", &qso.reportSent},
        {"RST_RCVD", &qso.reportReceived},
        {"TX_PWR", &qso.txPower},
        {"COMMENT", &qso.comments},
        {"NAME", &qso.name},
        {"OPERATOR", &qso.operatorCall},
        {"STATION_CALLSIGN", &qso.myCall},
        {"MY_GRIDSQUARE", &qso.myGrid},
        {"STX_STRING", &qso.exchangeSent},
        {"SRX_STRING", &qso.exchangeReceived},
        {"PROP_MODE", &qso.propagationMode}};
    for (const auto& [name, value] : rest) field(out, name, *value);
    out += "<EOR>\r\n";
    return out;
}

}  // namespace app
