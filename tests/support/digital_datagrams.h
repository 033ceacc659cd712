// Datagrams of digital-mode programs written field by field, big-endian, as their data stream
// lays them out (the decoder's tests check these writers against literal bytes first), and the
// few whole messages the tests send.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace testing_support {

class Datagram {
  public:
    Datagram& u8(std::uint8_t v) {
        bytes_ += static_cast<char>(v);
        return *this;
    }
    Datagram& u32(std::uint32_t v) { return big(v, 4); }
    Datagram& u64(std::uint64_t v) { return big(v, 8); }
    Datagram& boolean(bool v) { return u8(v ? 1 : 0); }
    Datagram& utf8(std::string_view s) {
        u32(static_cast<std::uint32_t>(s.size()));
        bytes_ += s;
        return *this;
    }
    Datagram& null() { return u32(0xFFFFFFFF); }
    // A text of ASCII characters in UTF-16.
    Datagram& utf16(std::string_view s) {
        u32(static_cast<std::uint32_t>(s.size() * 2));
        for (char c : s) u8(0).u8(static_cast<std::uint8_t>(c));
        return *this;
    }
    // A date and time in UTC (kind 1), or local (0).
    Datagram& dateTime(std::int64_t julianDay, std::uint32_t ms, std::uint8_t spec = 1) {
        return u64(static_cast<std::uint64_t>(julianDay)).u32(ms).u8(spec);
    }
    // A date and time at an offset from UTC (kind 2).
    Datagram& dateTimeAt(std::int64_t julianDay, std::uint32_t ms, std::int32_t offset) {
        return dateTime(julianDay, ms, 2).u32(static_cast<std::uint32_t>(offset));
    }
    // The header: magic number, schema, type, id.
    Datagram& header(std::uint32_t type, std::string_view id = "FT8PROG",
                     std::uint32_t schema = 2) {
        return u32(0xADBCCBDA).u32(schema).u32(type).utf8(id);
    }
    Datagram& raw(std::string_view bytes) {
        bytes_ += bytes;
        return *this;
    }
    const std::string& bytes() const { return bytes_; }
    operator std::string() const { return bytes_; }

  private:
    Datagram& big(std::uint64_t v, int n) {
        for (int i = n - 1; i >= 0; --i) bytes_ += static_cast<char>((v >> (8 * i)) & 0xFF);
        return *this;
    }
    std::string bytes_;
};

// The Julian day numbers of 17 May 2024 and of 1 January 2000.
inline constexpr std::int64_t kMay17_2024 = 2460448;
inline constexpr std::int64_t kJan1_2000 = 2451545;

// A heartbeat of `id` with its version.
inline std::string heartbeat(std::string_view id = "FT8PROG", std::string_view version = "2.7.0") {
    return Datagram().header(0, id).u32(3).utf8(version).utf8("r1");
}

// A status of `id` with its dial frequency and mode, and the rest of the fields.
inline std::string status(std::string_view id = "FT8PROG", std::uint64_t dial = 14074000,
                          std::string_view mode = "FT8") {
    return Datagram()
        .header(1, id)
        .u64(dial)
        .utf8(mode)
        .utf8("EA4XYZ")
        .utf8("-12")
        .utf8(mode)
        .boolean(true)
        .boolean(false)
        .boolean(true)
        .u32(1200)
        .u32(1500)
        .utf8("EA1AAA")
        .utf8("IN70")
        .utf8("IN80")
        .boolean(false)
        .null()
        .boolean(false)
        .u8(0)
        .u32(20)
        .u32(15)
        .utf8("Default")
        .utf8("EA4XYZ EA1AAA IN70");
}

// A contact as typed fields (type 5) with EA4XYZ on 17 May 2024, 10:15:30 to 10:16:45 UTC.
inline std::string qsoLogged(std::string_view id = "FT8PROG", std::string_view call = "EA4XYZ",
                             std::string_view mode = "FT8", std::uint64_t hertz = 14074000) {
    return Datagram()
        .header(5, id)
        .dateTime(kMay17_2024, (10 * 3600 + 16 * 60 + 45) * 1000)
        .utf8(call)
        .utf8("IN80")
        .u64(hertz)
        .utf8(mode)
        .utf8("-10")
        .utf8("-14")
        .utf8("50")
        .utf8("tnx QSO")
        .null()
        .dateTime(kMay17_2024, (10 * 3600 + 15 * 60 + 30) * 1000)
        .utf8("EA1AAA")
        .utf8("EA1AAA")
        .utf8("IN70")
        .null()
        .null()
        .null();
}

// A contact as typed fields of K1ABC on 7.074 MHz in FT8, without reports, its times written
// by `off` and `on` (bytes of a date and time), and no later fields.
inline std::string qsoLoggedAt(std::string_view id, const std::string& off, const std::string& on) {
    return Datagram()
        .header(5, id)
        .raw(off)
        .utf8("K1ABC")
        .null()
        .u64(7074000)
        .utf8("FT8")
        .null()
        .null()
        .null()
        .null()
        .null()
        .raw(on);
}

// The same contact as ADIF (type 12), as the program pairs MODE and SUBMODE.
inline std::string adifRecord(std::string_view call = "EA4XYZ", std::string_view mode = "FT8",
                              std::string_view freq = "14.074", std::string_view timeOn = "101530",
                              std::string_view extra = "") {
    auto f = [](std::string_view name, std::string_view value) {
        return "<" + std::string(name) + ":" + std::to_string(value.size()) + ">" +
               std::string(value) + " ";
    };
    std::string record = f("call", call) + f("gridsquare", "IN80") + f("mode", mode);
    if (mode == "MFSK") record += f("submode", "FT4");
    record += f("rst_sent", "-10") + f("rst_rcvd", "-14") + f("qso_date", "20240517") +
              f("time_on", timeOn) + f("qso_date_off", "20240517") + f("time_off", "101645") +
              f("band", "20m") + f("freq", freq) + f("station_callsign", "EA1AAA") +
              f("my_gridsquare", "IN70") + f("tx_pwr", "50") + f("comment", "tnx QSO") +
              std::string(extra) + "<eor>";
    return "\nADIF Export\n<adif_ver:5>3.1.1\n<created_timestamp:15>20240517 101646\n"
           "<programid:7>FT8PROG\n<programversion:5>2.7.0\n<eoh>\n" +
           record;
}

inline std::string loggedAdif(std::string_view id = "FT8PROG", std::string_view text = "") {
    return Datagram().header(12, id).utf8(text.empty() ? adifRecord() : std::string(text));
}

}  // namespace testing_support
