// The datagrams that digital-mode programs (FT8, FT4 and the like) send to loggers, decoded from
// their bytes: big-endian, in the layout of the sender's data stream. Every length is checked
// against the datagram's end before anything is read, so a datagram can never make the decoder
// read past it, and nothing decoded is larger than the datagram.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "text/dates.h"

namespace net::digital {

inline constexpr std::uint32_t kMagic = 0xADBCCBDA;
// The schemas read (their data stream lays out every field used here alike); others are ignored.
inline constexpr std::uint32_t kOldestSchema = 2;
inline constexpr std::uint32_t kNewestSchema = 3;
// The largest datagram looked at: a longer one is refused whole.
inline constexpr std::size_t kLargestDatagram = 64 * 1024;

enum class Type : std::uint32_t {
    Heartbeat = 0,
    Status = 1,
    QsoLogged = 5,
    Close = 6,
    LoggedAdif = 12,
};

// A date and time as the sender writes it: a Julian day number, milliseconds since midnight, and
// what the time is relative to.
struct DateTime {
    enum class Spec : std::uint8_t { Local = 0, Utc = 1, Offset = 2, Zone = 3 };
    std::int64_t julianDay = 0;
    std::optional<std::uint32_t> milliseconds;  // nullopt: no time
    Spec spec = Spec::Utc;
    // Seconds east of UTC: Offset, or a Zone written as a fixed offset (zoneHasOffset).
    std::int32_t offsetSeconds = 0;
    std::string zone;  // Zone: its name, as sent
    bool zoneHasOffset = false;
};

// A date and a time of day to the second.
struct Moment {
    text::Date date;
    int hour = 0;
    int minute = 0;
    int second = 0;
    friend bool operator==(const Moment&, const Moment&) = default;
};

// The Gregorian date of a Julian day number; nullopt outside the years 1900 to 2199.
std::optional<text::Date> dateOfJulianDay(std::int64_t julianDay);
// The moment as written, whatever it is relative to; nullopt without a valid date or time.
std::optional<Moment> writtenMoment(const DateTime& when);
// The moment in UTC when the value says it: UTC, or a fixed offset from it. nullopt for local
// time, a zone named without its offset, or no valid date or time.
std::optional<Moment> utcMoment(const DateTime& when);

struct Heartbeat {
    std::uint32_t maximumSchema = 0;
    std::string version, revision;
};

// The program's state. Fields past the mode came with later versions of the message: a
// datagram may end before any of them (never inside one).
struct Status {
    std::uint64_t dialHertz = 0;
    std::string mode, dxCall, report, txMode;
    bool txEnabled = false, transmitting = false, decoding = false;
    std::uint32_t rxDf = 0, txDf = 0;
    std::string deCall, deGrid, dxGrid;
    bool txWatchdog = false;
    std::string submode;
    bool fastMode = false;
    std::uint8_t specialOperation = 0;
    std::uint32_t frequencyTolerance = 0, trPeriod = 0;
    std::string configurationName, txMessage;
};

// A contact the operator logged, as typed fields. The fields after `timeOn` came with later
// versions: a datagram may end before any of them.
struct QsoLogged {
    DateTime timeOff;
    std::string dxCall, dxGrid;
    std::uint64_t txHertz = 0;
    std::string mode, reportSent, reportReceived, txPower, comments, name;
    DateTime timeOn;
    std::string operatorCall, myCall, myGrid, exchangeSent, exchangeReceived, propagationMode;
};

struct Close {};

// The same contact as an ADI text: a short header and one record.
struct LoggedAdif {
    std::string text;
};

// A message of a type a logger does not use.
struct Unused {};

struct Message {
    std::uint32_t schema = 0;
    std::uint32_t type = 0;
    std::string id;  // the sending program's instance name ("" when sent null)
    std::variant<Unused, Heartbeat, Status, QsoLogged, Close, LoggedAdif> body;
};

// Decodes one datagram. nullopt, with the reason in `why` when given, for a datagram that is not
// such a message or cannot be read whole: over kLargestDatagram, another magic number, a schema
// not read here, a field cut off by the end, a length past the end, a time of an unknown kind.
// Bytes after the last field are allowed (later versions append fields).
std::optional<Message> decode(std::string_view datagram, std::string* why = nullptr);

}  // namespace net::digital
