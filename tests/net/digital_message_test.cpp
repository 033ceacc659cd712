// The digital-mode programs' datagrams against bytes written here: the field writers of the tests
// against literal bytes, each message type a logger uses (schemas 2 and 3, null texts, times in
// UTC, at an offset, local and in a zone), and the datagrams that must be refused (another magic
// number, an unknown schema, fields cut off, lengths past the end, junk) without reading past
// their end.
#include "net/digital_message.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <set>

#include "support/digital_datagrams.h"

namespace {

namespace digital = net::digital;
using testing_support::Datagram;
using testing_support::kJan1_2000;
using testing_support::kMay17_2024;

// Two lowercase digits per byte, high half first: byte 0xAB gives "ab". Each byte is read as
// unsigned char, so bytes from 0x80 up shift as 128 to 255 and not as negative values.
std::string hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// The decoder over the bytes the tests' writers give.
std::optional<digital::Message> decode(const std::string& bytes, std::string* why = nullptr) {
    // Tests that check the refusal reason pass a string; the others leave it out.
    return digital::decode(bytes, why);
}

// Reads two digits at a time in base 16; the loop needs both digits of a pair, so a lone last
// digit is dropped.
std::string fromHex(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2)
        out += static_cast<char>(std::stoi(std::string(text.substr(i, 2)), nullptr, 16));
    return out;
}

// The writers are checked first because every later test builds its datagrams with them.
// header(type, id, schema) gives the magic number, then the schema, then the type, then the id's
// byte count and its bytes.
TEST(DigitalMessage, TheTestsWritersLayOutFieldsBigEndian) {
    EXPECT_EQ(hex(Datagram().header(0, "AB", 3)),
              "adbccbda"
              "00000003"
              "00000000"
              "00000002"
              "4142");
    // An unsigned 64-bit value takes eight bytes, a null text the four bytes ffffffff, and a
    // boolean one byte.
    EXPECT_EQ(hex(Datagram().u64(14074000).null().boolean(true)),
              "0000000000d6c090"
              "ffffffff"
              "01");
    // 1 January 2000, 12:34:56.789 at +02:00.
    EXPECT_EQ(hex(Datagram().dateTimeAt(kJan1_2000, 45296789, 7200)),
              "0000000000256859"
              "02b32c95"
              "02"
              "00001c20");
    // The length counts bytes, not characters: three characters in UTF-16 give 6.
    EXPECT_EQ(hex(Datagram().utf16("UTC")),
              "00000006"
              "005500540043");
}

TEST(DigitalMessage, AHeartbeatFromLiteralBytes) {
    // Schema 2, type 0, id "FT8PROG", maximum schema 3, version "2.7.0", revision null.
    auto m =
        decode(fromHex("adbccbda"
                       "00000002"
                       "00000000"
                       "00000007"
                       "46543850524f47"
                       "00000003"
                       "00000005"
                       "322e372e30"
                       "ffffffff"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->schema, 2u);
    EXPECT_EQ(m->type, 0u);
    EXPECT_EQ(m->id, "FT8PROG");
    const auto* beat = std::get_if<digital::Heartbeat>(&m->body);
    ASSERT_NE(beat, nullptr);
    EXPECT_EQ(beat->maximumSchema, 3u);
    EXPECT_EQ(beat->version, "2.7.0");
    // The null revision reads as an empty text.
    EXPECT_EQ(beat->revision, "");
}

// Both schemas the decoder takes must give the same status fields.
TEST(DigitalMessage, AStatusWholeAndOneThatEndsAfterItsMode) {
    for (std::uint32_t schema : {2u, 3u}) {
        std::string whole = testing_support::status("FT8PROG", 7074000, "FT4");
        // Byte 7 is the low byte of the big-endian schema field that follows the four-byte magic,
        // so this switches the schema without rebuilding the datagram.
        whole[7] = static_cast<char>(schema);
        auto m = decode(whole);
        ASSERT_TRUE(m) << schema;
        EXPECT_EQ(m->schema, schema);
        const auto* s = std::get_if<digital::Status>(&m->body);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->dialHertz, 7074000u);
        EXPECT_EQ(s->mode, "FT4");
        EXPECT_EQ(s->dxCall, "EA4XYZ");
        EXPECT_TRUE(s->txEnabled);
        EXPECT_FALSE(s->transmitting);
        EXPECT_TRUE(s->decoding);
        EXPECT_EQ(s->rxDf, 1200u);
        EXPECT_EQ(s->txDf, 1500u);
        EXPECT_EQ(s->deGrid, "IN70");
        EXPECT_EQ(s->submode, "");  // sent null
        EXPECT_EQ(s->trPeriod, 15u);
        EXPECT_EQ(s->configurationName, "Default");
        EXPECT_EQ(s->txMessage, "EA4XYZ EA1AAA IN70");
    }
    // An older sender stops after the mode, or after any later field.
    auto shortOne = decode(Datagram().header(1).u64(14074000).utf8("FT8"));
    ASSERT_TRUE(shortOne);
    EXPECT_EQ(std::get<digital::Status>(shortOne->body).mode, "FT8");
    auto later = decode(Datagram().header(1).u64(1).utf8("FT8").utf8("K1ABC").utf8("-5"));
    ASSERT_TRUE(later);
    // The field after the DX call is read as the report, so a datagram ending there still decodes.
    EXPECT_EQ(std::get<digital::Status>(later->body).report, "-5");
}

TEST(DigitalMessage, AContactAsTypedFieldsWithNullTexts) {
    auto m = decode(testing_support::qsoLogged());
    ASSERT_TRUE(m);
    const auto* q = std::get_if<digital::QsoLogged>(&m->body);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->dxCall, "EA4XYZ");
    EXPECT_EQ(q->dxGrid, "IN80");
    EXPECT_EQ(q->txHertz, 14074000u);
    EXPECT_EQ(q->mode, "FT8");
    EXPECT_EQ(q->reportSent, "-10");
    EXPECT_EQ(q->reportReceived, "-14");
    EXPECT_EQ(q->txPower, "50");
    EXPECT_EQ(q->comments, "tnx QSO");
    EXPECT_EQ(q->name, "");  // null
    EXPECT_EQ(q->myCall, "EA1AAA");
    EXPECT_EQ(q->myGrid, "IN70");
    EXPECT_EQ(q->propagationMode, "");
    EXPECT_EQ(digital::utcMoment(q->timeOn), (digital::Moment{{2024, 5, 17}, 10, 15, 30}));
    EXPECT_EQ(digital::utcMoment(q->timeOff), (digital::Moment{{2024, 5, 17}, 10, 16, 45}));
}

TEST(DigitalMessage, TimesInUtcAtAnOffsetLocalAndInAZone) {
    // 30 × 60 × 1000 = 1,800,000 milliseconds, which is 00:30 on the day.
    const std::uint32_t halfPastMidnight = 30 * 60 * 1000;
    struct Case {
        const char* what;
        std::string bytes;
        std::optional<digital::Moment> utc;
        digital::Moment written;
    };
    // utc is what utcMoment must give and written is the clock as sent; for local time and for a
    // zone given only by name just the written clock is known, so utc is empty.
    const digital::Moment may17{{2024, 5, 17}, 0, 30, 0};
    // Worked cases: at +02:00, 00:30 on 17 May is 22:30 on 16 May in UTC; at -3600 s, 23:00 on 1
    // January is 00:00 on 2 January; the fixed zone of +3600 s puts 00:30 back to 23:30 the day
    // before.
    const Case cases[] = {
        {"UTC", Datagram().dateTime(kMay17_2024, halfPastMidnight, 1), may17, may17},
        // +02:00: the day before in UTC.
        {"offset", Datagram().dateTimeAt(kMay17_2024, halfPastMidnight, 7200),
         digital::Moment{{2024, 5, 16}, 22, 30, 0}, may17},
        {"offset west",
         Datagram().dateTimeAt(kJan1_2000, 23 * 3600000, -3600),
         digital::Moment{{2000, 1, 2}, 0, 0, 0},
         {{2000, 1, 1}, 23, 0, 0}},
        {"local", Datagram().dateTime(kMay17_2024, halfPastMidnight, 0), std::nullopt, may17},
        {"zone by name",
         Datagram().dateTime(kMay17_2024, halfPastMidnight, 3).utf16("Europe/Madrid"), std::nullopt,
         may17},
        {"zone of a fixed offset",
         Datagram()
             .dateTime(kMay17_2024, halfPastMidnight, 3)
             .utf16("OffsetFromUtc")
             .utf16("UTC+01:00")
             .u32(0)
             .utf16("UTC+01:00")
             .utf16("UTC+01:00")
             .null()
             .u32(3600),
         digital::Moment{{2024, 5, 16}, 23, 30, 0}, may17},
    };
    for (const Case& c : cases) {
        // As the time on of a type 5, with nothing after it.
        auto m = decode(
            testing_support::qsoLoggedAt("FT8PROG", Datagram().dateTime(kMay17_2024, 0), c.bytes));
        ASSERT_TRUE(m) << c.what;
        const digital::DateTime& on = std::get<digital::QsoLogged>(m->body).timeOn;
        EXPECT_EQ(digital::utcMoment(on), c.utc) << c.what;
        EXPECT_EQ(digital::writtenMoment(on), c.written) << c.what;
    }
    // No time, or a day outside 1900 to 2199: no moment.
    digital::DateTime noTime;
    noTime.julianDay = kMay17_2024;
    EXPECT_EQ(digital::utcMoment(noTime), std::nullopt);
    digital::DateTime nullDate;
    // The smallest 64-bit day, with a time of zero, is refused as well, lying far outside the
    // years taken.
    nullDate.julianDay = std::numeric_limits<std::int64_t>::min();
    nullDate.milliseconds = 0;
    EXPECT_EQ(digital::utcMoment(nullDate), std::nullopt);
    // The edges of the years taken: day 2415021 is 1 January 1900, 2524593 is 31 December 2199,
    // and the next day gives nothing.
    EXPECT_EQ(digital::dateOfJulianDay(2415021), (text::Date{1900, 1, 1}));
    EXPECT_EQ(digital::dateOfJulianDay(2524593), (text::Date{2199, 12, 31}));
    EXPECT_EQ(digital::dateOfJulianDay(2524594), std::nullopt);
    // 29 February 2000 checks the leap rule for a year divisible by 400.
    EXPECT_EQ(digital::dateOfJulianDay(2451604), (text::Date{2000, 2, 29}));
}

TEST(DigitalMessage, CloseLoggedAdifAndTypesALoggerDoesNotUse) {
    // A close message is nothing but its header.
    auto close = decode(Datagram().header(6, "FT8PROG", 3));
    ASSERT_TRUE(close);
    EXPECT_TRUE(std::holds_alternative<digital::Close>(close->body));

    const std::string text = testing_support::adifRecord();
    auto adif = decode(testing_support::loggedAdif("FT8PROG", text));
    ASSERT_TRUE(adif);
    EXPECT_EQ(adif->type, 12u);
    // The ADIF text comes back byte for byte.
    EXPECT_EQ(std::get<digital::LoggedAdif>(adif->body).text, text);

    // Decode (2), Clear (3), Reply (4), ... and types to come: read, and left alone.
    for (std::uint32_t type : {2u, 3u, 4u, 7u, 10u, 13u, 99u}) {
        // Any other type, known or not, decodes with an Unused body whatever bytes follow the
        // header.
        auto m = decode(Datagram().header(type).raw("anything at all"));
        ASSERT_TRUE(m) << type;
        EXPECT_TRUE(std::holds_alternative<digital::Unused>(m->body)) << type;
    }
    // A null id reads as empty.
    auto anonymous = decode(Datagram().u32(0xADBCCBDA).u32(2).u32(6).null());
    ASSERT_TRUE(anonymous);
    EXPECT_EQ(anonymous->id, "");
}

TEST(DigitalMessage, BadDatagramsAreRefusedWithTheirReason) {
    const std::string type5 = testing_support::qsoLogged();
    struct Case {
        const char* what;
        std::string bytes;
        const char* why;
    };
    // Each reason is matched as a part of the full reason text, so a case names only the words it
    // depends on. "another magic" differs from the good magic only in its last byte; the last case
    // is refused for its size alone.
    const Case cases[] = {
        {"empty", "", "the magic number is cut off"},
        {"another magic", Datagram().u32(0xADBCCBDB).u32(2).u32(0).utf8("X"), "another magic"},
        {"schema 1", Datagram().header(0, "X", 1).u32(3).utf8("1").utf8("2"), "schema 1"},
        {"schema 4", Datagram().header(0, "X", 4).u32(3).utf8("1").utf8("2"), "schema 4"},
        {"header cut", Datagram().u32(0xADBCCBDA).u32(2).raw(std::string_view("\0\0", 2)),
         "the message type is cut"},
        {"id past the end", Datagram().u32(0xADBCCBDA).u32(2).u32(0).u32(100).raw("short"),
         "the id: its length 100 runs past the end"},
        {"huge length", Datagram().header(12).u32(0xFFFFFFFE).raw("<call:3>K1A<eor>"),
         "its length 4294967294 runs past"},
        {"heartbeat cut", Datagram().header(0).u32(3).utf8("2.7.0"), "revision is cut off"},
        {"status before its mode", Datagram().header(1).u64(14074000), "mode is cut off"},
        {"status cut inside a field",
         Datagram().header(1).u64(1).utf8("FT8").raw(std::string_view("\0\0\0\x09K1", 6)),
         "DX call: its length 9 runs past"},
        {"type 5 cut in its time on", type5.substr(0, type5.size() - 45), "is cut off"},
        {"unknown kind of time", Datagram().header(5).dateTime(kMay17_2024, 0, 7),
         "unknown kind of time 7"},
        {"zone name of odd length",
         Datagram().header(5).dateTime(kMay17_2024, 0, 3).u32(3).raw("abc"), "odd number of bytes"},
        {"64 KiB of junk", std::string(64 * 1024, '\x5A'), "another magic"},
        {"over 64 KiB", Datagram().header(12).utf8(std::string(64 * 1024, 'x')), "too long"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(decode(c.bytes, &why)) << c.what;
        // On failure the full reason is printed after the case name.
        EXPECT_NE(why.find(c.why), std::string::npos) << c.what << ": " << why;
    }
}

// Every cut of a whole type 5 is refused, but at the end of a field after the time on, where
// the later fields of newer senders begin.
TEST(DigitalMessage, EveryCutOfAContactDecodesOnlyAtAFieldsEnd) {
    // A text is a four-byte length and its bytes, so "EA1AAA" takes 10, "IN70" 8 and each null 4:
    // 10 + 10 + 8 + 12 = 40.
    const std::string whole = testing_support::qsoLogged();
    // The six optional texts at the end: "EA1AAA", "EA1AAA", "IN70" and three nulls.
    const std::size_t optional = 10 + 10 + 8 + 3 * 4;
    const std::size_t firstEnd = whole.size() - optional;
    // Decoding succeeds only where the datagram ends after the time on or after one of the six
    // texts: at firstEnd plus 0, 10, 20, 28, 32, 36 and 40, the last being the whole length.
    std::set<std::size_t> ends = {firstEnd,      firstEnd + 10, firstEnd + 20, firstEnd + 28,
                                  firstEnd + 32, firstEnd + 36, whole.size()};
    // Every length from 0 to the whole is tried, so each cut inside a field or before the end of
    // the time on must be refused.
    for (std::size_t n = 0; n <= whole.size(); ++n) {
        const bool decoded = decode(whole.substr(0, n)).has_value();
        EXPECT_EQ(decoded, ends.count(n) == 1) << n;
    }
}

// Random bytes behind a good header, and random changes to good datagrams: each is decoded or
// refused, and what is decoded is never larger than the datagram.
TEST(DigitalMessage, RandomBytesNeverReadPastTheEnd) {
    // A fixed seed gives the same bytes each run, so a failure can be repeated.
    std::mt19937 random(24);
    const std::string good[] = {testing_support::heartbeat(), testing_support::status(),
                                testing_support::qsoLogged(), testing_support::loggedAdif()};
    int decoded = 0;
    for (int i = 0; i < 20000; ++i) {
        std::string bytes = good[i % 4];
        // Even rounds keep the first 16 bytes (magic, schema, type and the id's length) and follow
        // them with 0 to 199 random bytes; odd rounds change three bytes anywhere, header
        // included.
        if (i % 2 == 0) {
            bytes.resize(16 + random() % 200);
            for (std::size_t k = 16; k < bytes.size(); ++k) bytes[k] = static_cast<char>(random());
        } else {
            for (int k = 0; k < 3; ++k)
                bytes[random() % bytes.size()] = static_cast<char>(random());
        }
        auto m = decode(bytes);
        if (!m) continue;
        ++decoded;
        // Some of the decoded texts are added up; if they held more bytes than the datagram, bytes
        // were read from outside it.
        std::size_t held = m->id.size();
        if (auto* q = std::get_if<digital::QsoLogged>(&m->body))
            held += q->dxCall.size() + q->comments.size() + q->timeOn.zone.size();
        if (auto* a = std::get_if<digital::LoggedAdif>(&m->body)) held += a->text.size();
        EXPECT_LE(held, bytes.size());
    }
    // At least one changed datagram must decode, or the size check above proved nothing.
    EXPECT_GT(decoded, 0);
}

}  // namespace
