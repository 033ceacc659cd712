// Reading the digital-mode programs' datagrams field by field, each read checked against the end.
#include "net/digital_message.h"

#include <limits>

namespace net::digital {
namespace {

// A length or a time of day whose 32 bits are all set means the field was sent as null.
constexpr std::uint32_t kNull = 0xFFFFFFFF;
// The Julian day numbers of 1 January 1900 and of 31 December 2199, and of 1 January 1970.
constexpr std::int64_t kFirstDay = 2415021;
constexpr std::int64_t kLastDay = 2524593;
constexpr std::int64_t kEpochDay = 2440588;
constexpr std::uint32_t kMillisecondsPerDay = 86400000;

// Reads big-endian fields from the front of the datagram; the first field that does not fit
// marks the reader failed, and every read after that gives nothing.
class Fields {
  public:
    explicit Fields(std::string_view bytes) : rest_(bytes) {}

    bool failed() const { return !why_.empty(); }
    const std::string& why() const { return why_; }
    bool atEnd() const { return rest_.empty(); }
    // Only the first reason is kept. Emptying `rest_` makes atEnd() true, so whileBytesLeft stops
    // as well.
    void fail(std::string why) {
        if (why_.empty()) why_ = std::move(why);
        rest_ = {};
    }

    // Assembles `bytes` bytes, most significant first: the bytes 00 00 01 2C give 300. A read that
    // does not fit consumes nothing and gives 0.
    std::uint64_t unsignedOf(std::size_t bytes, const char* field) {
        if (failed()) return 0;
        if (rest_.size() < bytes) {
            fail(std::string(field) + " is cut off by the end of the datagram");
            return 0;
        }
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < bytes; ++i)
            value = value << 8 | static_cast<unsigned char>(rest_[i]);
        rest_.remove_prefix(bytes);
        return value;
    }
    std::uint8_t u8(const char* field) { return static_cast<std::uint8_t>(unsignedOf(1, field)); }
    bool boolean(const char* field) { return u8(field) != 0; }
    std::uint32_t u32(const char* field) {
        return static_cast<std::uint32_t>(unsignedOf(4, field));
    }
    std::int32_t i32(const char* field) { return static_cast<std::int32_t>(u32(field)); }
    std::uint64_t u64(const char* field) { return unsignedOf(8, field); }
    std::int64_t i64(const char* field) { return static_cast<std::int64_t>(u64(field)); }

    // A length-prefixed run of bytes (null: empty).
    std::string_view bytes(const char* field) {
        // The 32-bit length comes first. A null length yields an empty view and is no failure. The
        // view points into the datagram, so it lives only as long as the datagram does.
        const std::uint32_t length = u32(field);
        if (failed() || length == kNull) return {};
        if (length > rest_.size()) {
            fail(std::string(field) + ": its length " + std::to_string(length) +
                 " runs past the end of the datagram");
            return {};
        }
        std::string_view value = rest_.substr(0, length);
        rest_.remove_prefix(length);
        return value;
    }
    std::string utf8(const char* field) { return std::string(bytes(field)); }
    // A text in UTF-16 (a zone's name): kept as ASCII, other characters as "?".
    std::string utf16(const char* field) {
        std::string_view units = bytes(field);
        // Each UTF-16 unit needs two bytes. The units are big-endian: 00 41 becomes 'A', and any
        // unit outside 0x20 .. 0x7E becomes '?'.
        if (units.size() % 2 != 0) {
            fail(std::string(field) + " has an odd number of bytes");
            return {};
        }
        std::string out;
        for (std::size_t i = 0; i < units.size(); i += 2) {
            const unsigned unit = static_cast<unsigned char>(units[i]) << 8 |
                                  static_cast<unsigned char>(units[i + 1]);
            out += unit >= 0x20 && unit < 0x7F ? static_cast<char>(unit) : '?';
        }
        return out;
    }

    DateTime dateTime(const char* field) {
        DateTime when;
        // The fields are read in a fixed order: day number (8 bytes), milliseconds (4), kind (1),
        // then whatever that kind adds. After a failure every read gives 0, so the kind reads as
        // Local, and the reason stays the first one.
        when.julianDay = i64(field);
        const std::uint32_t ms = u32(field);
        if (ms != kNull) when.milliseconds = ms;
        const std::uint8_t spec = u8(field);
        switch (spec) {
            case 0:
                when.spec = DateTime::Spec::Local;
                break;
            case 1:
                when.spec = DateTime::Spec::Utc;
                break;
            case 2:
                when.spec = DateTime::Spec::Offset;
                when.offsetSeconds = i32(field);
                break;
            case 3:
                when.spec = DateTime::Spec::Zone;
                zone(when, field);
                break;
            // An unknown kind makes the whole datagram unreadable, because the fields that follow
            // cannot be located.
            default:
                fail(std::string(field) + ": unknown kind of time " + std::to_string(spec));
        }
        return when;
    }

  private:
    // A zone by name, or one of a fixed offset: its marker, then its name, country, long name,
    // abbreviation and comment, then the offset.
    void zone(DateTime& when, const char* field) {
        when.zone = utf16(field);
        // Any other name is the zone's name alone, with no offset attached, so utcMoment gives
        // nullopt for it.
        if (when.zone != "OffsetFromUtc") return;
        when.zone = utf16(field);
        // This 32-bit field and the three texts after it are read only to get past them; the
        // offset is the field after them.
        i32(field);
        for (int text = 0; text < 3; ++text) utf16(field);
        when.offsetSeconds = i32(field);
        when.zoneHasOffset = true;
    }

    std::string_view rest_;
    std::string why_;
};

// Reads the fields of a message whose later fields are optional: each step runs while the
// datagram has bytes left, so a datagram may end between two fields but not inside one.
template <typename... Steps>
void whileBytesLeft(Fields& in, Steps&&... steps) {
    ((in.atEnd() || in.failed() ? void() : steps()), ...);
}

// The fields are read in order, and each read fails the reader if the datagram ends inside it.
Heartbeat heartbeat(Fields& in) {
    Heartbeat h;
    h.maximumSchema = in.u32("maximum schema");
    h.version = in.utf8("version");
    h.revision = in.utf8("revision");
    return h;
}

Status status(Fields& in) {
    Status s;
    // The dial frequency and the mode are required; a datagram cut off within them fails. Each
    // later field is read only while bytes remain.
    s.dialHertz = in.u64("dial frequency");
    s.mode = in.utf8("mode");
    whileBytesLeft(
        in, [&] { s.dxCall = in.utf8("DX call"); }, [&] { s.report = in.utf8("report"); },
        [&] { s.txMode = in.utf8("Tx mode"); }, [&] { s.txEnabled = in.boolean("Tx enabled"); },
        [&] { s.transmitting = in.boolean("transmitting"); },
        [&] { s.decoding = in.boolean("decoding"); }, [&] { s.rxDf = in.u32("Rx DF"); },
        [&] { s.txDf = in.u32("Tx DF"); }, [&] { s.deCall = in.utf8("DE call"); },
        [&] { s.deGrid = in.utf8("DE grid"); }, [&] { s.dxGrid = in.utf8("DX grid"); },
        [&] { s.txWatchdog = in.boolean("Tx watchdog"); }, [&] { s.submode = in.utf8("submode"); },
        [&] { s.fastMode = in.boolean("fast mode"); },
        [&] { s.specialOperation = in.u8("special operation mode"); },
        [&] { s.frequencyTolerance = in.u32("frequency tolerance"); },
        [&] { s.trPeriod = in.u32("T/R period"); },
        [&] { s.configurationName = in.utf8("configuration name"); },
        [&] { s.txMessage = in.utf8("Tx message"); });
    return s;
}

QsoLogged qsoLogged(Fields& in) {
    QsoLogged q;
    // Everything up to and including the time on is required; only the fields after it may be
    // missing.
    q.timeOff = in.dateTime("date and time off");
    q.dxCall = in.utf8("DX call");
    q.dxGrid = in.utf8("DX grid");
    q.txHertz = in.u64("Tx frequency");
    q.mode = in.utf8("mode");
    q.reportSent = in.utf8("report sent");
    q.reportReceived = in.utf8("report received");
    q.txPower = in.utf8("Tx power");
    q.comments = in.utf8("comments");
    q.name = in.utf8("name");
    q.timeOn = in.dateTime("date and time on");
    whileBytesLeft(
        in, [&] { q.operatorCall = in.utf8("operator call"); },
        [&] { q.myCall = in.utf8("my call"); }, [&] { q.myGrid = in.utf8("my grid"); },
        [&] { q.exchangeSent = in.utf8("exchange sent"); },
        [&] { q.exchangeReceived = in.utf8("exchange received"); },
        [&] { q.propagationMode = in.utf8("propagation mode"); });
    return q;
}

}  // namespace

std::optional<text::Date> dateOfJulianDay(std::int64_t julianDay) {
    if (julianDay < kFirstDay || julianDay > kLastDay) return std::nullopt;
    // The Gregorian calendar's arithmetic on day numbers (Fliegel and Van Flandern).
    const std::int64_t a = julianDay + 32044;
    // Example: day 2440588 gives a = 2472632, b = 67, c = 25508, d = 69, e = 306, m = 10, which
    // yields year 1970, month 1, day 1.
    const std::int64_t b = (4 * a + 3) / 146097;
    const std::int64_t c = a - 146097 * b / 4;
    const std::int64_t d = (4 * c + 3) / 1461;
    const std::int64_t e = c - 1461 * d / 4;
    const std::int64_t m = (5 * e + 2) / 153;
    return text::Date{static_cast<int>(100 * b + d - 4800 + m / 10),
                      static_cast<int>(m + 3 - 12 * (m / 10)),
                      static_cast<int>(e - (153 * m + 2) / 5 + 1)};
}

std::optional<Moment> writtenMoment(const DateTime& when) {
    auto date = dateOfJulianDay(when.julianDay);
    // The time must be present and less than one day; a value of 86400000 or more is refused.
    if (!date || !when.milliseconds || *when.milliseconds >= kMillisecondsPerDay)
        return std::nullopt;
    // Example: 45296000 ms gives s = 45296, which is 12:34:56.
    const std::uint32_t s = *when.milliseconds / 1000;
    return Moment{*date, static_cast<int>(s / 3600), static_cast<int>(s / 60 % 60),
                  static_cast<int>(s % 60)};
}

std::optional<Moment> utcMoment(const DateTime& when) {
    std::int32_t offset = 0;
    switch (when.spec) {
        case DateTime::Spec::Utc:
            break;
        case DateTime::Spec::Offset:
            offset = when.offsetSeconds;
            break;
        case DateTime::Spec::Zone:
            // A named zone is converted only when the name was sent together with its fixed
            // offset.
            if (!when.zoneHasOffset) return std::nullopt;
            offset = when.offsetSeconds;
            break;
        case DateTime::Spec::Local:
            return std::nullopt;
    }
    auto written = writtenMoment(when);
    // Offsets beyond a day are no zone's.
    if (!written || offset <= -86400 || offset >= 86400) return std::nullopt;
    // Seconds since 1970 in UTC: the offset is seconds east of UTC, so it is subtracted. On the
    // epoch day, 01:00 with offset 7200 gives −3600.
    const std::int64_t seconds = (when.julianDay - kEpochDay) * 86400 + *when.milliseconds / 1000 -
                                 static_cast<std::int64_t>(offset);
    // Division rounded down, so times before 1970 fall on the previous day. −3600 gives day −1,
    // and inDay is 82800, which is 23:00 on 31 December 1969.
    const std::int64_t day = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
    const std::int64_t inDay = seconds - day * 86400;
    auto date = dateOfJulianDay(day + kEpochDay);
    // Moving the time to UTC can push the day just outside 1900 .. 2199, and then there is no
    // moment.
    if (!date) return std::nullopt;
    return Moment{*date, static_cast<int>(inDay / 3600), static_cast<int>(inDay / 60 % 60),
                  static_cast<int>(inDay % 60)};
}

std::optional<Message> decode(std::string_view datagram, std::string* why) {
    auto refuse = [why](std::string reason) -> std::optional<Message> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    if (datagram.size() > kLargestDatagram)
        return refuse("a datagram of " + std::to_string(datagram.size()) + " bytes is too long");
    Fields in(datagram);
    // A datagram too short to hold the magic number passes here. The failed reader then reports
    // the cut-off at the end.
    if (in.u32("the magic number") != kMagic && !in.failed())
        return refuse("not a digital-mode program's message (another magic number)");
    Message m;
    m.schema = in.u32("the schema");
    // The schema range is checked only when the schema was actually read; otherwise the cut-off
    // reason is given.
    if (!in.failed() && (m.schema < kOldestSchema || m.schema > kNewestSchema))
        return refuse("schema " + std::to_string(m.schema) + " is not read");
    m.type = in.u32("the message type");
    m.id = in.utf8("the id");
    // Every field of the body is read before the failure check, since a failed reader only gives
    // zeros.
    switch (static_cast<Type>(m.type)) {
        case Type::Heartbeat:
            m.body = heartbeat(in);
            break;
        case Type::Status:
            m.body = status(in);
            break;
        case Type::QsoLogged:
            m.body = qsoLogged(in);
            break;
        case Type::Close:
            m.body = Close{};
            break;
        case Type::LoggedAdif:
            m.body = LoggedAdif{in.utf8("the ADIF text")};
            break;
        default:
            // Types not listed keep no body. Their remaining bytes are never read.
            m.body = Unused{};
    }
    // A failure anywhere, including in the id or the body, refuses the whole datagram and reports
    // the first reason.
    if (in.failed()) return refuse(in.why());
    return m;
}

}  // namespace net::digital
