// Contacts that digital-mode programs log, into the station log: each datagram decoded
// (net/digital_message.h), each contact added through the ADIF import as a file's record would
// be, what cannot be stored appended to rejected.adi in the data directory, and the program
// heard last with its mode kept for the status line. Plain C++: the socket is elsewhere
// (net/qt_digital_receiver.h) and hands the datagrams in.
//
// One contact, sent twice. A program sends the contact as typed fields (type 5) and then as ADIF
// (type 12). The ADIF record is taken: it holds every field. A type 5 is held for kHold and
// dropped when its sender's type 12 comes meanwhile; once a sender has sent a type 12, its
// type 5 messages are dropped at once. A type 5 whose time is up is logged: its sender sends no
// ADIF. A contact sent again, either way, is logged already and is not added twice.
//
// Bounds. At most kSenders programs are kept in mind (the one heard longest ago makes room) and
// at most kHeld contacts are held (the oldest is logged at once to make room), so a flood of
// datagrams under changing names costs no more memory than a few; rejected.adi stops growing
// at kRejectedLimit.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "geo/reference_data.h"
#include "lang/message_number.h"
#include "log/adif_reader.h"
#include "log/log_time.h"
#include "store/status.h"

namespace app {

class DigitalLogbook {
  public:
    using TimePoint = std::chrono::steady_clock::time_point;
    static constexpr std::chrono::milliseconds kHold{3000};
    // A program not heard for this long (it sends a heartbeat every 15 s) is no longer shown.
    static constexpr std::chrono::seconds kSilence{60};
    static constexpr std::size_t kSenders = 16;
    static constexpr std::size_t kHeld = 16;
    static constexpr std::string_view kRejectedFile = "rejected.adi";
    static constexpr std::uintmax_t kRejectedLimit = std::uintmax_t(16) << 20;

    // Its texts of the status line are the main window's messages (lang::messages::tsfrec):
    // kLogged, kLoggedAlready, kNotLogged, kNotKept, kProgramMode, kProgram, and the listener's
    // own kDigitalPortTaken, kDigitalSettingRefused, kDigitalPortFailed.

    // `data` gives the log's files (open in maintenance mode) and the language, and must outlive
    // the logbook; `dir` is the data directory, `logTime` the time the log keeps. `hold` is how
    // long a type 5 waits for its type 12.
    DigitalLogbook(geo::ReferenceData& data, std::filesystem::path dir, stationlog::LogTime logTime,
                   std::chrono::milliseconds hold = kHold);
    // Logs the contacts still held.
    ~DigitalLogbook();
    DigitalLogbook(const DigitalLogbook&) = delete;
    DigitalLogbook& operator=(const DigitalLogbook&) = delete;

    // A contact added to the log: its station's home call and its record in CONTACTOS.DAT.
    struct Added {
        std::string homeCall;
        std::int32_t record = 0;
    };
    struct Outcome {
        std::vector<Added> added;
        bool statusChanged = false;
    };

    // One datagram, received at `now`. A contact it carries is durable in the log (or in
    // rejected.adi) when this returns, unless it is a type 5 that is held.
    Outcome receive(std::string_view datagram, TimePoint now);
    // Logs the held contacts whose time is up at `now`.
    Outcome expire(TimePoint now);
    // Logs every held contact now.
    Outcome flush();
    // When expire() next has a contact to log; nullopt when none is held.
    std::optional<TimePoint> nextDeadline() const;

    // The status line's part in the station's language (Windows-1252): the program heard last,
    // unless it closed or has been silent for kSilence, then what became of the last contact.
    // Empty before anything of it.
    std::string statusText(TimePoint now) const;

    // Datagrams dropped undecoded (not such a message, cut off, an unknown schema), and those of
    // a type no logger uses.
    long long dropped() const { return dropped_; }
    long long ignored() const { return ignored_; }

  private:
    struct Sender {
        std::string id;
        TimePoint heard;
        bool sendsAdif = false;
        bool closed = false;
        std::string version;  // from the heartbeat
        std::string mode;     // from the status
    };
    struct Held {
        std::string sender;
        TimePoint until;
        std::string adif;
    };
    // What became of the last contact, for the status line.
    struct Last {
        lang::MessageNumber message;
        std::vector<std::string> values;  // UTF-8
    };

    Sender& heardFrom(const std::string& id, TimePoint now);
    // The contacts of an ADI text into the log (their windows in `out`).
    void log(const std::string& adif, Outcome& out);
    // Appends a record that could not be stored to rejected.adi (a header first when the file
    // is new), made durable.
    store::Status keep(std::string_view raw);
    void notLogged(const stationlog::adif::FileRecord& record, const std::string& why);

    geo::ReferenceData& data_;
    std::filesystem::path dir_;
    stationlog::LogTime logTime_;
    std::chrono::milliseconds hold_;
    std::vector<Sender> senders_;
    std::deque<Held> held_;
    std::optional<Last> last_;
    // Contacts added since the access tables were last rebuilt.
    int sinceRebuild_ = 0;
    long long dropped_ = 0;
    long long ignored_ = 0;
};

}  // namespace app
