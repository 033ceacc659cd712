// ADI reading and writing over the contact and call-sign files.
#include "log/adif.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "geo/prefix_resolver.h"
#include "log/bands.h"
#include "log/call_signs_window_logic.h"
#include "text/cp1252.h"
#include "text/dates.h"
#include "text/fixed_field.h"
#include "text/number_format.h"

namespace stationlog::adif {

namespace {

namespace c = store::contactos;
namespace i = store::indicativos;

constexpr std::string_view kProgram = "TSFREC";

std::string upper(std::string_view s) {
    std::string out(s);
    for (char& ch : out) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return out;
}

bool allDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char ch : s)
        if (ch < '0' || ch > '9') return false;
    return true;
}

// Bytes of `text` from `from` that hold `count` UTF-8 characters; npos when the text ends first.
std::size_t utf8Bytes(std::string_view text, std::size_t from, std::size_t count) {
    std::size_t p = from;
    for (std::size_t n = 0; n < count; ++n) {
        if (p >= text.size()) return std::string_view::npos;
        auto b = static_cast<unsigned char>(text[p]);
        std::size_t len = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        p += len;
    }
    return p > text.size() ? std::string_view::npos : p - from;
}

}  // namespace

std::optional<std::string> FileRecord::get(std::string_view name) const {
    for (const auto& [n, v] : fields)
        if (n == name) return v;
    return std::nullopt;
}

namespace {
// One reading; `header`: the text starts with a header.
ParsedFile parseFrom(std::string_view text, bool header, bool& headerEnded) {
    ParsedFile file;
    std::size_t pos = 0;
    bool inHeader = header;
    FileRecord current;
    auto finish = [&](std::string broken) {
        if (current.fields.empty() && current.broken.empty() && broken.empty()) return;
        if (current.broken.empty()) current.broken = std::move(broken);
        current.position = file.records.size() + 1;
        file.records.push_back(std::move(current));
        current = FileRecord{};
    };
    while (true) {
        const std::size_t open = text.find('<', pos);
        if (open == std::string_view::npos) break;
        std::size_t close = open + 1;
        while (close < text.size() && text[close] != '>' && text[close] != '<') ++close;
        if (close >= text.size() || text[close] == '<') {
            if (!inHeader) current.broken = "a tag does not close with \">\"";
            pos = close;
            if (close >= text.size()) break;
            continue;
        }
        const std::string_view tag = text.substr(open + 1, close - open - 1);
        pos = close + 1;
        const std::size_t colon = tag.find(':');
        const std::string name = upper(tag.substr(0, colon));
        if (colon == std::string_view::npos) {
            if (name == "EOH") {
                file.isAdif = true;
                inHeader = false;
                current = FileRecord{};
            } else if (name == "EOR" && !inHeader) {
                file.isAdif = true;
                finish("");
            } else if (!inHeader) {
                current.broken = "the tag <" + std::string(tag) + "> has no length";
            }
            continue;
        }
        std::string_view length = tag.substr(colon + 1);
        length = length.substr(0, length.find(':'));
        if (!allDigits(length) || length.size() > 9) {
            if (!inHeader) current.broken = "the length of " + name + " is not a number";
            continue;
        }
        const std::size_t n = std::strtoul(std::string(length).c_str(), nullptr, 10);
        if (n > text.size() - pos) {
            if (!inHeader) current.broken = "the file ends inside " + name;
            pos = text.size();
            break;
        }
        std::size_t bytes = n;
        // Where the bytes do not end before a tag, a blank or the end, and as many characters
        // do, the writer counted characters.
        auto endsWell = [&](std::size_t end) {
            return end >= text.size() || text[end] == '<' ||
                   std::isspace(static_cast<unsigned char>(text[end]));
        };
        if (!endsWell(pos + n)) {
            std::size_t chars = utf8Bytes(text, pos, n);
            if (chars != std::string_view::npos && endsWell(pos + chars)) bytes = chars;
        }
        file.isAdif = true;
        if (!inHeader) current.fields.emplace_back(name, std::string(text.substr(pos, bytes)));
        pos += bytes;
    }
    if (!inHeader && (!current.fields.empty() || !current.broken.empty()))
        finish("the file ends before <EOR>");
    headerEnded = !inHeader;
    return file;
}
}  // namespace

ParsedFile parse(std::string_view text) {
    bool ended = false;
    ParsedFile file = parseFrom(text, !text.empty() && text[0] != '<', ended);
    // A header that never ends was no header: blanks or a byte-order mark before the first field.
    if (!ended) file = parseFrom(text, false, ended);
    return file;
}

std::pair<std::string, std::string> modeOf(int mode) {
    switch (mode) {
        case 1:
            return {"SSB", "LSB"};
        case 2:
            return {"SSB", "USB"};
        case 3:
        case 7:
            return {"CW", ""};
        case 4:
            return {"FM", ""};
        case 5:
            return {"AM", ""};
        case 6:
        case 9:
            return {"RTTY", ""};
        default:
            return {"", ""};
    }
}

namespace {

void field(std::string& out, std::string_view name, std::string_view cp1252Value) {
    const std::string value = text::cp1252::toUtf8(text::trimRight(cp1252Value));
    if (value.empty()) return;
    out += "<" + std::string(name) + ":" + std::to_string(value.size()) + ">" + value + " ";
}

// Kilohertz as megahertz text: the decimal point of the shortest kilohertz text moved three
// places, so that reading it back gives the same number.
std::string megahertz(double khz) {
    std::string k = text::formatPlain(khz, {"", "."});
    bool negative = !k.empty() && k[0] == '-';
    if (negative) k.erase(0, 1);
    std::size_t point = k.find('.');
    std::string digits = point == std::string::npos ? k : k.substr(0, point) + k.substr(point + 1);
    std::size_t whole = point == std::string::npos ? k.size() : point;
    while (whole < 4) {
        digits.insert(0, "0");
        ++whole;
    }
    std::string mhz = digits.substr(0, whole - 3) + "." + digits.substr(whole - 3);
    while (!mhz.empty() && mhz.back() == '0') mhz.pop_back();
    if (mhz.back() == '.') mhz.pop_back();
    return (negative ? "-" : "") + mhz;
}

// The reverse: megahertz text to kilohertz; nullopt when it is not a number.
std::optional<double> kilohertz(std::string_view mhz) {
    std::string s(text::trim(mhz));
    if (s.empty()) return std::nullopt;
    std::size_t point = s.find('.');
    std::string digits = point == std::string::npos ? s : s.substr(0, point) + s.substr(point + 1);
    std::size_t whole = point == std::string::npos ? s.size() : point;
    digits.append(3, '0');
    std::string k = digits.substr(0, whole + 3) + "." + digits.substr(whole + 3);
    char* end = nullptr;
    double v = std::strtod(k.c_str(), &end);
    if (end != k.c_str() + k.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// A QSL text as an ADIF date, when it is one ("yyyymmdd", or typed day first).
std::optional<std::string> qslDate(std::string_view qsl) {
    std::string_view t = text::trim(qsl);
    if (auto d = text::parseYyyymmdd(t)) return text::formatYyyymmdd(*d);
    if (auto d = text::parseTypedDate(t, text::DayMonthOrder::DayFirst))
        return text::formatYyyymmdd(*d);
    return std::nullopt;
}

void qslFields(std::string& out, std::string_view qsl, const char* flag, const char* date,
               const char* raw) {
    if (text::trim(qsl).empty()) return;
    field(out, flag, "Y");
    auto d = qslDate(qsl);
    if (d) field(out, date, *d);
    // Anything the date does not give back exactly travels as this program's own field.
    if (!d || *d != text::trimRight(qsl)) field(out, raw, qsl);
}

}  // namespace

namespace {

// A contact's stored date and time ("yyyymmdd", "HHMM") moved between the log's time and UTC;
// as they are when the log keeps UTC or the date is not one.
std::pair<std::string, std::string> movedTime(std::string_view date, std::string_view hhmm,
                                              bool toUtc) {
    std::pair<std::string, std::string> same{std::string(date), std::string(hhmm)};
    auto d = text::parseYyyymmdd(date);
    if (!d || !text::isValidHhmm(hhmm)) return same;
    LogMoment m{*d, std::atoi(std::string(hhmm.substr(0, 2)).c_str()),
                std::atoi(std::string(hhmm.substr(2, 2)).c_str()), 0};
    auto moved = toUtc ? localToUtc(m) : utcToLocal(m);
    if (!moved) return same;
    return {text::formatYyyymmdd(moved->date), moved->hhmm()};
}

}  // namespace

store::Result<std::string> exportLog(store::KeyedFile& contactos, store::KeyedFile& indicativos,
                                     std::string_view timestamp, LogTime logTime) {
    std::string out = "Station log exported by TSFREC\r\n";
    field(out, "ADIF_VER", "3.1.6");
    field(out, "PROGRAMID", kProgram);
    field(out, "CREATED_TIMESTAMP", timestamp);
    out += "\r\n<EOH>\r\n";
    std::string lastCall;
    store::Record station(*store::kIndicativos.layout);
    bool stationFound = false;
    std::vector<store::Record> contacts;
    store::Status s = contactos.walkAll([&](const store::Record& r, std::int32_t) {
        contacts.push_back(r);
        return true;
    });
    if (!s) return s.error();
    for (const store::Record& r : contacts) {
        const std::string call(r.text(c::Indicativo));
        if (call != lastCall) {
            lastCall = call;
            auto found = indicativos.search(call);
            if (!found) return found.error();
            stationFound = *found == 1;
            if (stationFound) station = indicativos.buffer();
        }
        const double khz = r.real(c::Frecuencia);
        const int mode = static_cast<int>(std::lround(r.real(c::Modo)));
        auto [adifMode, submode] = modeOf(mode);
        field(out, "CALL", call);
        if (logTime == LogTime::Local) {
            auto [date, time] = movedTime(r.text(c::Fecha), r.text(c::Hora), true);
            field(out, "QSO_DATE", date);
            field(out, "TIME_ON", time);
        } else {
            field(out, "QSO_DATE", r.text(c::Fecha));
            field(out, "TIME_ON", r.text(c::Hora));
        }
        field(out, "FREQ", megahertz(khz));
        field(out, "BAND", bandOf(khz));
        field(out, "MODE", adifMode);
        field(out, "SUBMODE", submode);
        field(out, "RST_RCVD", r.text(c::MiRST));
        field(out, "RST_SENT", r.text(c::SuRST));
        field(out, "TX_PWR", std::to_string(r.integer(c::Watios)));
        qslFields(out, r.text(c::QSLEnviada), "QSL_SENT", "QSLSDATE", "APP_TSFREC_QSL_SENT");
        qslFields(out, r.text(c::QSLRecivida), "QSL_RCVD", "QSLRDATE", "APP_TSFREC_QSL_RCVD");
        field(out, "COMMENT", r.text(c::Comentarios));
        if (stationFound) {
            field(out, "NAME", station.text(i::Nombre));
            field(out, "QTH", station.text(i::NombreCiudad));
            field(out, "GRIDSQUARE", station.text(i::Locator));
        }
        // The transceiver's own mode (CW and FSK reverse) travels as this program's field.
        field(out, "APP_TSFREC_MODE", std::to_string(mode));
        out += "<EOR>\r\n";
    }
    return out;
}

namespace {

// A text of the file in Windows-1252: UTF-8 when it is, else taken byte for byte.
std::string stored(std::string_view value) {
    if (auto t = text::cp1252::fromUtf8(value)) return *t;
    return std::string(value);
}

int modeNumber(const FileRecord& r, double khz) {
    if (auto own = r.get("APP_TSFREC_MODE"); own && allDigits(*own)) {
        int m = std::atoi(own->c_str());
        if (m >= 1 && m <= 9) return m;
    }
    const std::string mode = upper(r.get("MODE").value_or(""));
    const std::string sub = upper(r.get("SUBMODE").value_or(""));
    if (mode == "SSB" || mode == "LSB" || mode == "USB") {
        if (sub == "LSB" || mode == "LSB") return 1;
        if (sub == "USB" || mode == "USB") return 2;
        return khz < 10000 ? 1 : 2;
    }
    if (mode == "CW") return 3;
    if (mode == "FM") return 4;
    if (mode == "AM") return 5;
    if (mode == "RTTY" || mode == "FSK") return 6;
    return 8;
}

std::string qslText(const FileRecord& r, const char* raw, const char* date, const char* flag) {
    if (auto v = r.get(raw)) return stored(*v);
    if (auto d = r.get(date); d && text::parseYyyymmdd(*d)) return *d;
    if (auto f = r.get(flag); f && upper(*f) == "Y") return "Y";
    return "";
}

}  // namespace

store::Result<ImportReport> importLog(std::string_view text, store::KeyedFile& contactos,
                                      store::KeyedFile& indicativos, store::KeyedFile* prefijos,
                                      LogTime logTime) {
    ImportReport report;
    ParsedFile file = parse(text);
    if (!file.isAdif) return store::refused("", "the file is not ADIF");
    auto header = contactos.header();
    if (!header) return header.error();
    auto counter = static_cast<std::int32_t>(std::lround(header->number(c::Frecuencia)));
    auto skip = [&](const FileRecord& r, const std::string& why) {
        ++report.skipped;
        report.lines.push_back("record " + std::to_string(r.position) + ": " + why);
    };
    int sinceRebuild = 0, stationsSinceRebuild = 0;
    for (const FileRecord& r : file.records) {
        if (!r.broken.empty()) {
            skip(r, r.broken);
            continue;
        }
        const std::string call = upper(text::trim(r.get("CALL").value_or("")));
        if (call.empty()) {
            skip(r, "no CALL");
            continue;
        }
        if (call.size() > 6) {
            skip(r, "the call sign " + call + " is longer than six characters");
            continue;
        }
        if (!isStorableCallSign(call)) {
            skip(r, "the call sign " + call + " holds characters the log cannot store");
            continue;
        }
        const std::string date = r.get("QSO_DATE").value_or("");
        if (!text::parseYyyymmdd(date)) {
            skip(r, "no valid QSO_DATE");
            continue;
        }
        const std::string time = r.get("TIME_ON").value_or("");
        if ((time.size() != 4 && time.size() != 6) || !allDigits(time) ||
            std::atoi(time.substr(0, 2).c_str()) > 23 ||
            std::atoi(time.substr(2, 2).c_str()) > 59) {
            skip(r, "no valid TIME_ON");
            continue;
        }
        double khz = 0;
        if (auto f = r.get("FREQ")) {
            auto k = kilohertz(*f);
            if (!k || *k < 0) {
                skip(r, "FREQ is not a number");
                continue;
            }
            khz = *k;
        }
        store::Record contact(*store::kContactos.layout);
        contact.setText(c::Indicativo, call);
        if (logTime == LogTime::Local) {
            auto [localDate, localTime] = movedTime(date, time.substr(0, 4), false);
            contact.setText(c::Fecha, localDate);
            contact.setText(c::Hora, localTime);
        } else {
            contact.setText(c::Fecha, date);
            contact.setText(c::Hora, time.substr(0, 4));
        }
        contact.setNumber(c::Numero, counter + 1);
        contact.setNumber(c::Frecuencia, khz);
        contact.setNumber(c::Modo, modeNumber(r, khz));
        contact.setText(c::MiRST, stored(r.get("RST_RCVD").value_or("")));
        contact.setText(c::SuRST, stored(r.get("RST_SENT").value_or("")));
        double watts = std::strtod(r.get("TX_PWR").value_or("0").c_str(), nullptr);
        if (!std::isfinite(watts) || watts < 0) watts = 0;
        contact.setNumber(c::Watios, std::min(32767.0, std::round(watts)));
        contact.setText(c::QSLEnviada, qslText(r, "APP_TSFREC_QSL_SENT", "QSLSDATE", "QSL_SENT"));
        contact.setText(c::QSLRecivida, qslText(r, "APP_TSFREC_QSL_RCVD", "QSLRDATE", "QSL_RCVD"));
        contact.setText(c::Comentarios, stored(r.get("COMMENT").value_or("")));
        auto added = contactos.insert(contact, false);
        if (!added) return added.error();
        if (*added == 0) {
            skip(r, "the contact with " + call + " on " + date + " at " + time.substr(0, 4) +
                        " is logged already");
            continue;
        }
        ++counter;
        if (auto s = contactos.setHeaderNumber(c::Frecuencia, counter, false); !s) return s.error();
        ++report.added;
        // The access table follows the growing file, so that each search stays short.
        if (++sinceRebuild == 500) {
            sinceRebuild = 0;
            if (auto s = contactos.rebuildTable(); !s) return s.error();
        }
        auto known = indicativos.search(call);
        if (!known) return known.error();
        if (*known == 1) continue;
        store::Record station(*store::kIndicativos.layout);
        station.setText(i::Codigo, call);
        station.setText(i::Nombre, stored(r.get("NAME").value_or("")));
        station.setText(i::NombreCiudad, stored(r.get("QTH").value_or("")));
        station.setText(i::Locator, upper(r.get("GRIDSQUARE").value_or("")));
        if (prefijos) {
            auto found = geo::ResolverPrefijo(*prefijos, call);
            if (!found) return found.error();
            if (*found == geo::kFound) {
                namespace p = store::prefijos;
                station.setText(i::CodigoPais, prefijos->buffer().text(p::CodigoPais));
                station.setText(i::CodigoRegion, prefijos->buffer().text(p::CodigoRegion));
                station.setText(i::CodigoProvincia, prefijos->buffer().text(p::CodigoProvincia));
            }
        }
        // A full call-sign file keeps the contact without its station.
        if (auto s = indicativos.insert(station, false);
            !s && s.error().code != store::ErrorCode::Refused)
            return s.error();
        if (++stationsSinceRebuild == 500) {
            stationsSinceRebuild = 0;
            if (auto s = indicativos.rebuildTable(); !s) return s.error();
        }
    }
    if (sinceRebuild > 0 || report.added > 0) {
        if (auto s = contactos.rebuildTable(); !s) return s.error();
        if (auto s = indicativos.rebuildTable(); !s) return s.error();
    }
    if (auto s = contactos.sync(); !s) return s.error();
    if (auto s = indicativos.sync(); !s) return s.error();
    return report;
}

}  // namespace stationlog::adif
