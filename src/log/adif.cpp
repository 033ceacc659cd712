// ADI writing and reading over the contact and call-sign files and the contacts' extra fields.
#include "log/adif.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>

#include "geo/prefix_resolver.h"
#include "log/adif_modes.h"
#include "log/bands.h"
#include "log/call_sign.h"
#include "store/record_file.h"
#include "text/cp1252.h"
#include "text/dates.h"
#include "text/fixed_field.h"
#include "text/number_format.h"
#include "text/numeric.h"

namespace stationlog::adif {

namespace {

namespace c = store::contactos;
namespace i = store::indicativos;

constexpr std::string_view kProgram = "TSFREC";

// Values are trimmed on the right and converted from Windows-1252 to UTF-8; an empty result adds
// no field, so blank record fields never reach the output.
void add(Fields& out, std::string_view name, std::string_view cp1252Value) {
    std::string value = text::cp1252::toUtf8(text::trimRight(cp1252Value));
    if (!value.empty()) out.emplace_back(std::string(name), std::move(value));
}

// Kilohertz as megahertz text: the decimal point of the shortest kilohertz text moved three
// places, so that reading it back gives the same number.
std::string megahertz(double khz) {
    // Trace: if k is "14074.5", digits is "140745" with whole 5, giving "14.0745"; "14000" gives
    // "14.000", stripped to "14".
    std::string k = text::formatPlain(khz, {"", "."});
    bool negative = !k.empty() && k[0] == '-';
    if (negative) k.erase(0, 1);
    std::size_t point = k.find('.');
    std::string digits = point == std::string::npos ? k : k.substr(0, point) + k.substr(point + 1);
    std::size_t whole = point == std::string::npos ? k.size() : point;
    // Padding to four whole digits leaves at least one digit before the moved point: "7" becomes
    // "0007" and gives "0.007".
    while (whole < 4) {
        digits.insert(0, "0");
        ++whole;
    }
    std::string mhz = digits.substr(0, whole - 3) + "." + digits.substr(whole - 3);
    while (!mhz.empty() && mhz.back() == '0') mhz.pop_back();
    if (mhz.back() == '.') mhz.pop_back();
    return (negative ? "-" : "") + mhz;
}

// The reverse: megahertz written as a plain decimal number ("14.074", "7", ".5") to
// kilohertz; nullopt for anything else (signs, exponents, "0x14", 20 digits).
std::optional<double> kilohertz(std::string_view mhz) {
    std::string s(text::trim(mhz));
    // An empty text, a lone "." or more than 16 characters is refused.
    if (s.empty() || s.size() > 16 || s == ".") return std::nullopt;
    std::size_t point = s.find('.');
    // A second decimal point is refused.
    if (point != std::string::npos && s.find('.', point + 1) != std::string::npos)
        return std::nullopt;
    for (char ch : s)
        if (ch != '.' && (ch < '0' || ch > '9')) return std::nullopt;
    std::string digits = point == std::string::npos ? s : s.substr(0, point) + s.substr(point + 1);
    std::size_t whole = point == std::string::npos ? s.size() : point;
    // Three zeros appended and the point moved three places multiply by 1000 in text: "14.074"
    // gives "14074.000", ".5" gives "500.0", "7" gives "7000.".
    digits.append(3, '0');
    std::string k = digits.substr(0, whole + 3) + "." + digits.substr(whole + 3);
    double v = std::strtod(k.c_str(), nullptr);
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

// A QSL text as an ADIF date, when it is one ("yyyymmdd", or typed day first).
std::optional<std::string> qslDate(std::string_view qsl) {
    // The compact form is tried first, so a text that parses both ways is read as yyyymmdd.
    std::string_view t = text::trim(qsl);
    if (auto d = text::parseYyyymmdd(t)) return text::formatYyyymmdd(*d);
    if (auto d = text::parseTypedDate(t, text::DayMonthOrder::DayFirst))
        return text::formatYyyymmdd(*d);
    return std::nullopt;
}

// The statuses each QSL field takes.
constexpr std::string_view kSentStatuses = "YNRQI";
constexpr std::string_view kReceivedStatuses = "YNRIV";

// Adds up to three fields per QSL text: the status flag, the date and this program's raw copy;
// blank text adds none.
void qslFields(Fields& out, std::string_view qsl, const char* flag, const char* date,
               const char* raw, std::string_view statuses) {
    const std::string_view t = text::trim(qsl);
    if (t.empty()) return;
    // A date sets the flag to Y; the raw copy is added only when the typed text differs from the
    // normalized yyyymmdd text.
    if (auto d = qslDate(qsl)) {
        add(out, flag, "Y");
        add(out, date, *d);
        // A date written otherwise travels as it was typed, as this program's own field.
        if (*d != t) add(out, raw, qsl);
        return;
    }
    const std::string status = text::upperAscii(t);
    // A single status letter, in either case, becomes the flag; the sent set has Q where the
    // received set has V.
    if (status.size() == 1 && statuses.find(status[0]) != std::string_view::npos) {
        add(out, flag, status);
        return;
    }
    // Other text is no status: it travels as this program's own field only.
    add(out, raw, qsl);
}

// A contact's stored date and time ("yyyymmdd", "HHMM") moved between the log's time and UTC;
// as they are when the date or time is not one.
std::pair<std::string, std::string> movedTime(std::string_view date, std::string_view hhmm,
                                              bool toUtc) {
    // Returned unchanged when the date is not yyyymmdd, the time is not a valid HHMM or the
    // conversion fails.
    std::pair<std::string, std::string> same{std::string(date), std::string(hhmm)};
    auto d = text::parseYyyymmdd(date);
    if (!d || !text::isValidHhmm(hhmm)) return same;
    // Seconds are taken as zero, since the stored time holds only hours and minutes.
    LogMoment m{*d, std::atoi(std::string(hhmm.substr(0, 2)).c_str()),
                std::atoi(std::string(hhmm.substr(2, 2)).c_str()), 0};
    // toUtc moves a local log time to UTC for export; false moves a file's UTC time to local for
    // import.
    auto moved = toUtc ? localToUtc(m) : utcToLocal(m);
    if (!moved) return same;
    return {text::formatYyyymmdd(moved->date), moved->hhmm()};
}

// Record text from a file's value: its closest Windows-1252 form on one line.
std::string oneLine(std::string_view value) {
    std::string s = text::cp1252::closest(value);
    // Bytes below 0x20 and DEL become spaces, so CR, LF and tab never reach a record.
    for (char& ch : s) {
        const auto u = static_cast<unsigned char>(ch);
        if (u < 0x20 || u == 0x7F) ch = ' ';
    }
    return s;
}

// Fields the records give that a file's record may well lack without their being left out:
// the key and the station's own fields.
bool neverMarkedAbsent(std::string_view name) {
    // substr(0, 11) compares the prefix "APP_TSFREC_"; a shorter name compares unequal.
    return name == "CALL" || name == "QSO_DATE" || name == "TIME_ON" || name == "NAME" ||
           name == "QTH" || name == "GRIDSQUARE" || name.substr(0, 11) == "APP_TSFREC_";
}

const std::string* valueOf(const Fields& fields, std::string_view name) {
    // The first field of that name wins; nullptr when none has it.
    for (const auto& [n, v] : fields)
        if (n == name) return &v;
    return nullptr;
}

}  // namespace

std::pair<std::string, std::string> modeOf(int mode) {
    return adifPair(mode);
}

// With LogTime::Local the stored date and time are moved to UTC; a null station leaves out NAME,
// QTH and GRIDSQUARE.
Fields recordFields(const store::Record& r, const store::Record* station, LogTime logTime) {
    Fields out;
    out.reserve(20);
    add(out, "CALL", r.text(c::Indicativo));
    if (logTime == LogTime::Local) {
        auto [date, time] = movedTime(r.text(c::Fecha), r.text(c::Hora), true);
        add(out, "QSO_DATE", date);
        add(out, "TIME_ON", time);
    } else {
        add(out, "QSO_DATE", r.text(c::Fecha));
        add(out, "TIME_ON", r.text(c::Hora));
    }
    const double khz = r.real(c::Frecuencia);
    // FREQ only for a positive frequency; BAND is dropped by add when bandOf gives empty text.
    if (khz > 0) add(out, "FREQ", megahertz(khz));
    add(out, "BAND", bandOf(khz));
    // The mode is stored as a real number and rounded to the transceiver's mode code.
    const int mode = static_cast<int>(std::lround(r.real(c::Modo)));
    auto [adifMode, submode] = adifPair(mode);
    add(out, "MODE", adifMode);
    add(out, "SUBMODE", submode);
    add(out, "RST_RCVD", r.text(c::MiRST));
    add(out, "RST_SENT", r.text(c::SuRST));
    // Zero or negative power is left out.
    if (r.integer(c::Watios) > 0) add(out, "TX_PWR", std::to_string(r.integer(c::Watios)));
    qslFields(out, r.text(c::QSLEnviada), "QSL_SENT", "QSLSDATE", "APP_TSFREC_QSL_SENT",
              kSentStatuses);
    qslFields(out, r.text(c::QSLRecivida), "QSL_RCVD", "QSLRDATE", "APP_TSFREC_QSL_RCVD",
              kReceivedStatuses);
    add(out, "COMMENT", r.text(c::Comentarios));
    if (station) {
        add(out, "NAME", station->text(i::Nombre));
        add(out, "QTH", station->text(i::NombreCiudad));
        add(out, "GRIDSQUARE", station->text(i::Locator));
    }
    // The transceiver's reverse modes, which MODE cannot tell from CW and RTTY.
    if (mode == 7 || mode == 9) add(out, "APP_TSFREC_MODE", std::to_string(mode));
    return out;
}

// A rendered field named in extras takes the extra's value, or is removed when that value is null;
// extras with a value for a name not rendered are appended; rendered order is kept.
Fields exportedFields(const Fields& rendered, const store::ExtraFields& extras) {
    Fields out;
    out.reserve(rendered.size() + extras.size());
    std::set<std::string_view> kept;
    for (const store::ExtraField& e : extras) kept.insert(e.name);
    for (const auto& [name, value] : rendered) {
        if (!kept.count(name)) {
            out.emplace_back(name, value);
            continue;
        }
        // Only the first extra of a name is used.
        for (const store::ExtraField& e : extras) {
            if (e.name != name) continue;
            if (e.value) out.emplace_back(name, *e.value);
            break;
        }
    }
    for (const store::ExtraField& e : extras) {
        if (e.value && !valueOf(rendered, e.name)) out.emplace_back(e.name, *e.value);
    }
    return out;
}

// Keeps what a file record gives beyond this program's rendering: differing or unrendered values
// with their value, rendered fields the file lacked as nullopt, so exportedFields over the same
// rendering gives back the file's fields for these names.
store::ExtraFields extrasOf(const FileRecord& original, const Fields& rendered) {
    store::ExtraFields out;
    std::set<std::string> seen;
    for (const auto& [name, value] : original.fields) {
        // A name given twice counts only once, with its first value.
        if (!seen.insert(name).second) continue;  // a field given twice: the first counts
        const std::string* mine = valueOf(rendered, name);
        if (!mine || *mine != value) out.push_back({name, value});
    }
    for (const auto& [name, value] : rendered) {
        // Except the key and station fields, which a file may omit without their being absent.
        if (!seen.count(name) && !neverMarkedAbsent(name)) out.push_back({name, std::nullopt});
    }
    return out;
}

// After an edit, drops each extra whose field changed between the renderings, so the edit wins
// over the file's value; extras of unchanged fields stay.
store::ExtraFields afterEdit(const store::ExtraFields& extras, const Fields& before,
                             const Fields& after) {
    store::ExtraFields out;
    for (const store::ExtraField& e : extras) {
        const std::string* was = valueOf(before, e.name);
        const std::string* is = valueOf(after, e.name);
        // Changed means the field appeared, disappeared or got another value; both pointers null
        // means unchanged.
        const bool edited = (was == nullptr) != (is == nullptr) || (was && *was != *is);
        if (!edited) out.push_back(e);
    }
    return out;
}

// ADIF field as <NAME:length>value plus a space, the length being value's byte count.
void writeField(std::string& out, std::string_view name, std::string_view value) {
    out += '<';
    out += name;
    out += ':';
    out += std::to_string(value.size());
    out += '>';
    out += value;
    out += ' ';
}

store::Status exportTo(ContactLog& log, std::string_view timestamp, LogTime logTime,
                       const std::function<bool(std::string_view)>& write) {
    // Free header text, then ADIF_VER, PROGRAMID and the timestamp, closed by <EOH>.
    std::string out = "Station log exported by TSFREC\r\n";
    writeField(out, "ADIF_VER", "3.1.6");
    writeField(out, "PROGRAMID", kProgram);
    writeField(out, "CREATED_TIMESTAMP", timestamp);
    out += "\r\n<EOH>\r\n";
    // lastCall caches the station lookup, so consecutive contacts with one call sign search the
    // call-sign file once.
    std::string lastCall;
    store::Record station(*store::kIndicativos.layout);
    bool stationFound = false;
    std::optional<store::Error> failure;
    store::Status s = log.contactos().walkAll([&](const store::Record& r, std::int32_t) {
        const std::string call(r.text(c::Indicativo));
        if (call != lastCall) {
            lastCall = call;
            auto found = log.indicativos().search(call);
            if (!found) {
                failure = found.error();
                // Returning false stops the walk; the error kept in failure is returned after it.
                return false;
            }
            // A call sign not on file exports its contacts without station fields.
            stationFound = *found == store::kFound;
            if (stationFound) station = log.indicativos().buffer();
        }
        auto extras = log.extrasOf(r.integer(c::Numero));
        if (!extras) {
            failure = extras.error();
            return false;
        }
        for (const auto& [name, value] :
             exportedFields(recordFields(r, stationFound ? &station : nullptr, logTime), *extras))
            writeField(out, name, value);
        out += "<EOR>\r\n";
        // Output goes to write in chunks once it reaches 1 MiB, so the whole export need not be
        // held; the rest is written after the walk.
        if (out.size() >= (1u << 20)) {
            if (!write(out)) {
                failure = store::ioError("", "the exported text could not be written");
                return false;
            }
            out.clear();
        }
        return true;
    });
    // A failure inside the callback takes precedence over the walk's own status.
    if (failure) return *failure;
    if (!s) return s;
    if (!out.empty() && !write(out))
        return store::ioError("", "the exported text could not be written");
    return {};
}

// Collects every chunk into one string; the sink never fails, so errors come only from the files.
store::Result<std::string> exportLog(ContactLog& log, std::string_view timestamp, LogTime logTime) {
    std::string all;
    store::Status s = exportTo(log, timestamp, logTime, [&](std::string_view part) {
        all += part;
        return true;
    });
    if (!s) return s.error();
    return all;
}

namespace {

// A contact read from a file, ready for the log: its record (number not yet given), its call
// sign's parts and the fields as the file gave them.
struct Reading {
    store::Record contact{*store::kContactos.layout};
    CallSignParts call;
    // Always six digits after read: a four-digit time gains "00".
    std::string timeOn;  // HHMMSS as read (TIME_ON, else TIME_OFF)
};

// Takes this program's raw field first, else a valid yyyymmdd date field, else a single status
// letter; otherwise empty.
std::string qslText(const FileRecord& r, const char* raw, const char* date, const char* flag,
                    std::string_view statuses) {
    if (auto v = r.get(raw)) return oneLine(*v);
    if (auto d = r.get(date); d && text::parseYyyymmdd(*d)) return *d;
    if (auto f = r.get(flag)) {
        std::string s = text::upperAscii(text::trim(*f));
        if (s.size() == 1 && statuses.find(s[0]) != std::string_view::npos) return s;
    }
    return "";
}

bool validTime(std::string_view t) {
    // HHMM or HHMMSS digits with hours up to 23, minutes and seconds up to 59: "2359" passes,
    // "235960" fails.
    return (t.size() == 4 || t.size() == 6) && text::allDigits(t) &&
           std::atoi(std::string(t.substr(0, 2)).c_str()) <= 23 &&
           std::atoi(std::string(t.substr(2, 2)).c_str()) <= 59 &&
           (t.size() == 4 || std::atoi(std::string(t.substr(4, 2)).c_str()) <= 59);
}

// Reads the record's key and data fields; the reason it cannot be a contact otherwise.
std::optional<std::string> read(const FileRecord& r, LogTime logTime, Reading& out,
                                std::vector<std::string>& remarks) {
    const std::string callText(text::trim(r.get("CALL").value_or("")));
    if (callText.empty()) return "no CALL";
    auto call = splitCallSign(callText);
    if (!call)
        return "the call sign " + callText + " has no home call of six letters and digits at most";
    out.call = *call;
    const std::string date = r.get("QSO_DATE").value_or("");
    auto d = text::parseYyyymmdd(date);
    // The date is kept as the file gives it; beyond parsing, only the year range is checked.
    if (!d || d->year < 1930 || d->year > 2099) return "no valid QSO_DATE (1930 to 2099)";
    std::string time = r.get("TIME_ON").value_or("");
    // TIME_OFF stands in only when TIME_ON is missing; a present but invalid TIME_ON rejects the
    // record. The remark is added only for a valid substitute.
    if (!r.get("TIME_ON")) {
        time = r.get("TIME_OFF").value_or("");
        if (validTime(time)) remarks.push_back("no TIME_ON: TIME_OFF " + time + " taken for it");
    }
    if (!validTime(time)) return "no valid TIME_ON";
    out.timeOn = time.size() == 4 ? time + "00" : time;
    double khz = 0;
    // FREQ wins over BAND and must be above zero and at most 250e6 kHz; an unknown BAND leaves the
    // frequency at zero.
    if (auto f = r.get("FREQ")) {
        auto k = kilohertz(*f);
        if (!k || *k <= 0 || *k > 250e6) return "FREQ " + *f + " is no frequency in megahertz";
        khz = *k;
    } else if (auto band = r.get("BAND")) {
        if (auto low = bandLowerEdge(text::trim(*band))) khz = *low;
    }
    store::Record& contact = out.contact;
    contact.setText(c::Indicativo, call->home);
    if (logTime == LogTime::Local) {
        // The key time is HHMM; seconds are dropped before the move to local time.
        auto [localDate, localTime] = movedTime(date, time.substr(0, 4), false);
        contact.setText(c::Fecha, localDate);
        contact.setText(c::Hora, localTime);
    } else {
        contact.setText(c::Fecha, date);
        contact.setText(c::Hora, time.substr(0, 4));
    }
    contact.setNumber(c::Frecuencia, khz);
    contact.setNumber(
        c::Modo,
        modeNumber(r.get("MODE").value_or(""), r.get("SUBMODE").value_or(""), khz).value_or(8));
    contact.setText(c::MiRST, oneLine(r.get("RST_RCVD").value_or("")));
    contact.setText(c::SuRST, oneLine(r.get("RST_SENT").value_or("")));
    // Non-numeric TX_PWR reads as 0 through strtod; negative, non-finite and over 32767 also give
    // 0, the rest is rounded to whole watts.
    double watts = std::strtod(r.get("TX_PWR").value_or("0").c_str(), nullptr);
    if (!std::isfinite(watts) || watts < 0 || watts > 32767) watts = 0;
    contact.setNumber(c::Watios, std::round(watts));
    contact.setText(c::QSLEnviada,
                    qslText(r, "APP_TSFREC_QSL_SENT", "QSLSDATE", "QSL_SENT", kSentStatuses));
    contact.setText(c::QSLRecivida,
                    qslText(r, "APP_TSFREC_QSL_RCVD", "QSLRDATE", "QSL_RCVD", kReceivedStatuses));
    contact.setText(c::Comentarios, oneLine(r.get("COMMENT").value_or("")));
    // Applied only when all digits and within 1..9.
    if (auto own = r.get("APP_TSFREC_MODE"); own && text::allDigits(*own)) {
        const int m = std::atoi(own->c_str());
        if (m >= 1 && m <= 9) contact.setNumber(c::Modo, m);
    }
    return std::nullopt;
}

// The station of a contact read: its record, made when it is not on file.
struct StationResult {
    std::optional<store::Record> record;
    std::optional<store::Error> notMade;  // the call-sign file refused it
};

// Returns the station on file for the home call, or makes one from NAME, QTH and GRIDSQUARE, with
// country, region and province from the prefix file when it is open and the full call resolves. A
// Refused insert yields no record and its reason in notMade; any other failure is returned.
store::Result<StationResult> stationFor(ContactLog& log, const FileRecord& r,
                                        const CallSignParts& call) {
    store::KeyedFile& indicativos = log.indicativos();
    auto known = indicativos.search(store::composeKey(store::kIndicativos, {call.home}));
    if (!known) return known.error();
    if (*known == store::kFound) return StationResult{indicativos.buffer(), std::nullopt};
    store::Record station(*store::kIndicativos.layout);
    station.setText(i::Codigo, call.home);
    station.setText(i::Nombre, oneLine(r.get("NAME").value_or("")));
    station.setText(i::NombreCiudad, oneLine(r.get("QTH").value_or("")));
    station.setText(i::Locator, text::upperAscii(oneLine(r.get("GRIDSQUARE").value_or(""))));
    if (store::KeyedFile* prefijos = log.prefijos()) {
        auto found = resolveEntity(*prefijos, call.full);
        if (!found) return found.error();
        if (*found == store::kFound) {
            namespace p = store::prefijos;
            station.setText(i::CodigoPais, prefijos->buffer().text(p::CodigoPais));
            station.setText(i::CodigoRegion, prefijos->buffer().text(p::CodigoRegion));
            station.setText(i::CodigoProvincia, prefijos->buffer().text(p::CodigoProvincia));
        }
    }
    auto added = indicativos.insert(station, false);
    if (!added) {
        if (added.error().code != store::ErrorCode::Refused) return added.error();
        return StationResult{std::nullopt, added.error()};
    }
    return StationResult{station, std::nullopt};
}

// The contacts logged with the call sign on the date: their key times, and whether one of them
// is the same contact as `reading` (the same call sign, time, band and mode as the file gives).
struct SameDay {
    // Every key time the call sign's contacts already use that day, for freeMinute.
    std::set<std::string> keyTimes;
    bool duplicate = false;
};

// Walks contacts keyed by home call and stored date; records are collected first and checked only
// after the walk, so extrasOf is not called inside it.
store::Result<SameDay> sameDay(ContactLog& log, const Reading& reading, LogTime logTime,
                               const std::string& date) {
    SameDay day;
    const store::Record& mine = reading.contact;
    const std::string prefix =
        store::keyPart(store::kContactos, {reading.call.home, mine.text(c::Fecha)});
    const std::string band(bandOf(mine.real(c::Frecuencia)));
    const int mode = static_cast<int>(std::lround(mine.real(c::Modo)));
    std::vector<store::Record> records;
    store::Status s = log.contactos().walkRange(prefix, [&](const store::Record& r, std::int32_t) {
        records.push_back(r);
        return true;
    });
    if (!s) return s.error();
    for (const store::Record& r : records) {
        day.keyTimes.insert(std::string(r.text(c::Hora)));
        // Only the same band and mode can be a duplicate; other contacts still add their key
        // times.
        if (std::string(bandOf(r.real(c::Frecuencia))) != band ||
            static_cast<int>(std::lround(r.real(c::Modo))) != mode)
            continue;
        auto extras = log.extrasOf(r.integer(c::Numero));
        if (!extras) return extras.error();
        // Compared on the exported view with extras applied, so an earlier import matches on its
        // file values (full call, UTC date, seconds), not its stored key.
        const Fields shown = exportedFields(recordFields(r, nullptr, logTime), *extras);
        const std::string* call = valueOf(shown, "CALL");
        const std::string* d = valueOf(shown, "QSO_DATE");
        const std::string* t = valueOf(shown, "TIME_ON");
        if (!call || !d || !t) continue;
        // A four-digit exported time gains "00" to compare with reading.timeOn.
        const std::string time = t->size() == 4 ? *t + "00" : *t;
        if (*call == reading.call.full && *d == date && time == reading.timeOn)
            day.duplicate = true;
    }
    return day;
}

// The key time for a second contact in a minute that is taken: the next free minute of the
// day, else the one before.
std::optional<std::string> freeMinute(const std::set<std::string>& taken, const std::string& at) {
    // Forward to 2359 first, then backward: with 1200 and 1201 taken, 1200 gives 1202; with 2358
    // and 2359 taken, 2359 gives 2357.
    if (!taken.count(at)) return at;
    const int minute = std::atoi(at.substr(0, 2).c_str()) * 60 + std::atoi(at.substr(2, 2).c_str());
    for (int m = minute + 1; m < 24 * 60; ++m) {
        std::string t = text::formatHhmm(m / 60, m % 60);
        if (!taken.count(t)) return t;
    }
    for (int m = minute - 1; m >= 0; --m) {
        std::string t = text::formatHhmm(m / 60, m % 60);
        if (!taken.count(t)) return t;
    }
    // Only when all 1440 minutes are taken.
    return std::nullopt;
}

}  // namespace

// Rebuild every 500 additions up to 2000 records, then every quarter of the count: 8000 records
// gives 2000.
int rebuildAfter(const store::KeyedFile& file) {
    return std::max(500, file.recordCount() / 4);
}

namespace {

// One import, record by record.
class Import {
  public:
    Import(ContactLog& log, const ImportOptions& options) : log_(log), options_(options) {}

    // One record of the file: skipped with a reason, logged already, or added with its station.
    // A failure of the files is returned: the import stops there.
    store::Status record(const FileRecord& r);
    // The access tables rebuilt when asked, every file synced.
    void finish();
    ImportReport& report() { return report_; }

  private:
    void line(const FileRecord& r, const std::string& text) {
        report_.lines.push_back("record " + std::to_string(r.position) + ": " + text);
    }
    void skip(const FileRecord& r, const std::string& why) {
        ++report_.skipped;
        line(r, why);
        if (options_.rejected) options_.rejected(r, why);
    }
    // The station of the contact, made when new; its call-sign table follows the growing file.
    store::Result<StationResult> station(const FileRecord& r, const Reading& reading);
    // The contact and its extra fields stored; the contacts' table follows the growing file.
    store::Status add(const FileRecord& r, const Reading& reading, const StationResult& station);

    ContactLog& log_;
    const ImportOptions& options_;
    ImportReport report_;
    // Contacts added since the last contact-table rebuild.
    int sinceRebuild_ = 0;
    // Stations made since the last call-sign table rebuild; refused stations do not count.
    int stationsSinceRebuild_ = 0;
};

store::Status Import::record(const FileRecord& r) {
    // Reader warnings are reported even for records then skipped.
    for (const std::string& w : r.warnings) line(r, w);
    if (!r.broken.empty()) {
        skip(r, r.broken);
        return {};
    }
    Reading reading;
    std::vector<std::string> remarks;
    if (auto why = read(r, options_.logTime, reading, remarks)) {
        skip(r, *why);
        return {};
    }
    for (const std::string& remark : remarks) line(r, remark);
    // QSO_DATE is present, since read refused records without a valid one; the file's UTC date is
    // what sameDay compares.
    auto day = sameDay(log_, reading, options_.logTime, *r.get("QSO_DATE"));
    if (!day) return day.error();
    // With loggedAlready set, a duplicate is counted as skipped but gets no line and does not
    // reach rejected.
    if (day->duplicate && options_.loggedAlready) {
        ++report_.skipped;
        options_.loggedAlready(r);
        return {};
    }
    if (day->duplicate) {
        skip(r, "the contact with " + reading.call.full + " on " + *r.get("QSO_DATE") + " at " +
                    reading.timeOn.substr(0, 4) + " is logged already");
        return {};
    }
    // A taken key minute is moved so contacts keep distinct keys; the file's TIME_ON then differs
    // from the rendering and is kept among the extras.
    auto minute = freeMinute(day->keyTimes, std::string(reading.contact.text(c::Hora)));
    if (!minute) {
        skip(r, "every minute of the day is taken by contacts with " + reading.call.home);
        return {};
    }
    reading.contact.setText(c::Hora, *minute);
    // The station is looked up or made only once the contact is known to be new.
    auto found = station(r, reading);
    if (!found) return found.error();
    return add(r, reading, *found);
}

store::Result<StationResult> Import::station(const FileRecord& r, const Reading& reading) {
    auto found = stationFor(log_, r, reading.call);
    if (!found) return found.error();
    // A refused station is counted and only the last reason kept; the contact is still added.
    if (found->notMade) {
        ++report_.stationsNotMade;
        report_.stationsWhy = found->notMade->text();
    } else if (++stationsSinceRebuild_ >= rebuildAfter(log_.indicativos())) {
        stationsSinceRebuild_ = 0;
        if (auto s = log_.indicativos().rebuildTable(); !s) return s.error();
    }
    return found;
}

store::Status Import::add(const FileRecord& r, const Reading& reading,
                          const StationResult& station) {
    // Rendered after the key time is settled, so extrasOf keeps every file field this rendering
    // does not reproduce.
    const Fields rendered = recordFields(
        reading.contact, station.record ? &*station.record : nullptr, options_.logTime);
    auto added = log_.add(reading.contact, extrasOf(r, rendered), false);
    if (!added) return added.error();
    ++report_.added;
    if (options_.added) options_.added(r, *added);
    // The access table follows the growing file, so that each search stays short.
    if (++sinceRebuild_ >= rebuildAfter(log_.contactos())) {
        sinceRebuild_ = 0;
        if (auto s = log_.contactos().rebuildTable(); !s) return s;
    }
    return {};
}

void Import::finish() {
    // The final rebuild runs only when asked and something was added; sync always runs. The first
    // failure, from the loop or here, is the one reported.
    if (options_.rebuildTables && (report_.added > 0 || sinceRebuild_ > 0)) {
        store::Status s = log_.contactos().rebuildTable();
        if (s) s = log_.indicativos().rebuildTable();
        if (!s && !report_.failure) report_.failure = s.error();
    }
    if (store::Status s = log_.sync(); !s && !report_.failure) report_.failure = s.error();
}

}  // namespace

store::Result<ImportReport> importRecords(Reader& reader, ContactLog& log,
                                          const ImportOptions& options) {
    Import import(log, options);
    FileRecord r;
    while (true) {
        // next fills r and gives false at the end; an error or a failing record ends the loop with
        // failure set.
        auto got = reader.next(r);
        if (!got) {
            import.report().failure = got.error();
            break;
        }
        if (!*got) break;
        if (store::Status s = import.record(r); !s) {
            import.report().failure = s.error();
            break;
        }
    }
    // A fully read non-ADIF file is refused, returning before finish, so no rebuild or sync runs;
    // after a failure the partial report is still returned.
    if (!import.report().failure && !reader.isAdif()) {
        return store::refused("", "the file is not ADIF");
    }
    import.finish();
    return std::move(import.report());
}

store::Result<ImportReport> importLog(std::string_view text, ContactLog& log, LogTime logTime) {
    Reader reader(text);
    ImportOptions options;
    options.logTime = logTime;
    return importRecords(reader, log, options);
}

// A file log.adi gives log.rejected.adi beside it.
std::filesystem::path rejectedPath(const std::filesystem::path& path) {
    std::filesystem::path out = path;
    out.replace_filename(path.stem().string() + ".rejected.adi");
    return out;
}

store::Result<ImportReport> importFile(const std::filesystem::path& path, ContactLog& log,
                                       LogTime logTime) {
    auto reader = Reader::open(path, path.string());
    if (!reader) return reader.error();
    const std::filesystem::path target = rejectedPath(path);
    // Rejected records go to a .part file first, renamed to the target only when every write
    // succeeded.
    std::filesystem::path temporary = target;
    temporary += ".part";
    std::ofstream rejected;
    bool rejectedFailed = false;
    ImportOptions options;
    options.logTime = logTime;
    // Opened at the first rejected record, with the source's header, so no file appears when
    // nothing is skipped; after a failed write further records are ignored. loggedAlready is unset
    // here, so duplicates land in this file too.
    options.rejected = [&](const FileRecord& r, const std::string&) {
        if (rejectedFailed) return;
        if (!rejected.is_open()) {
            rejected.open(temporary, std::ios::binary | std::ios::trunc);
            rejected << (*reader)->header();
        }
        rejected << r.raw;
        if (!rejected) rejectedFailed = true;
    };
    auto report = importRecords(**reader, log, options);
    // On a failed import the partial rejected file is removed and the error returned.
    if (!report) {
        if (rejected.is_open()) {
            rejected.close();
            std::filesystem::remove(temporary);
        }
        return report;
    }
    if (rejected.is_open()) {
        rejected << "\r\n";
        rejected.close();
        std::error_code ec;
        // Renamed only if every write and the close succeeded; otherwise the temporary file is
        // removed and a report line says so.
        if (!rejectedFailed && rejected) std::filesystem::rename(temporary, target, ec);
        if (rejectedFailed || ec) {
            std::filesystem::remove(temporary, ec);
            report->lines.push_back("the skipped records could not be written to " +
                                    target.string());
        } else {
            report->rejectedFile = target.string();
        }
    }
    return report;
}

}  // namespace stationlog::adif
