// The digital-mode programs' contacts into the log, and what the status line says of them.
#include "app/digital_logbook.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>
#include <variant>

#include "app/digital_contact.h"
#include "lang/language_table.h"
#include "lang/messages.h"
#include "lang/window_names.h"
#include "log/adif.h"
#include "log/call_sign.h"
#include "log/contact_log.h"
#include "net/digital_message.h"
#include "store/keyed_files.h"
#include "text/cp1252.h"
#include "text/fixed_field.h"

namespace app {
namespace {
namespace m = lang::messages::tsfrec;

using stationlog::adif::FileRecord;
namespace digital = net::digital;

constexpr const char* kWindow = lang::window::TSFREC;
// The longest id a program is kept under, and the longest text of it shown.
constexpr std::size_t kLongestId = 64;
constexpr std::size_t kLongestShown = 40;
constexpr std::string_view kRejectedHeader =
    "Contacts from digital-mode programs that TSFREC could not log\r\n"
    "<ADIF_VER:5>3.1.6 <PROGRAMID:6>TSFREC <EOH>\r\n";

// A text sent by another program, fit for one line: control characters as blanks, cut to
// `longest` bytes at a character's start.
std::string oneLine(std::string_view text, std::size_t longest = kLongestShown) {
    std::string out(text::trim(text.substr(0, std::min(text.size(), longest + 4))));
    if (out.size() > longest) {
        std::size_t cut = longest;
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
        out.resize(cut);
    }
    for (char& ch : out)
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) ch = ' ';
    return out;
}

// Megahertz as the status line shows them: at least three decimals ("14.074", "7.000"); a value
// that is no plain number as sent.
std::string shownFrequency(std::string_view mhz) {
    std::string f(text::trim(mhz));
    if (f.empty() || f.find_first_not_of("0123456789.") != std::string::npos ||
        std::count(f.begin(), f.end(), '.') > 1)
        return oneLine(f, 16);
    std::size_t point = f.find('.');
    if (point == std::string::npos) {
        point = f.size();
        f += '.';
    }
    while (f.size() - point - 1 > 3 && f.back() == '0') f.pop_back();
    while (f.size() - point - 1 < 3) f += '0';
    return oneLine(f, 16);
}

// "CALL MHz MODE" of a record, as far as it gives them.
std::string describe(const FileRecord& r) {
    std::string out;
    auto part = [&out](const std::string& value) {
        if (value.empty()) return;
        out += (out.empty() ? "" : " ") + value;
    };
    part(oneLine(r.get("CALL").value_or(""), 16));
    part(shownFrequency(r.get("FREQ").value_or("")));
    const std::string submode = oneLine(r.get("SUBMODE").value_or(""), 16);
    part(submode.empty() ? oneLine(r.get("MODE").value_or(""), 16) : submode);
    return out.empty() ? "?" : out;
}

}  // namespace

DigitalLogbook::DigitalLogbook(geo::ReferenceData& data, std::filesystem::path dir,
                               stationlog::LogTime logTime, std::chrono::milliseconds hold)
    : data_(data), dir_(std::move(dir)), logTime_(logTime), hold_(hold) {}

DigitalLogbook::~DigitalLogbook() {
    flush();
}

DigitalLogbook::Sender& DigitalLogbook::heardFrom(const std::string& id, TimePoint now) {
    const std::string key = id.substr(0, kLongestId);
    auto found = std::find_if(senders_.begin(), senders_.end(),
                              [&key](const Sender& s) { return s.id == key; });
    if (found == senders_.end()) {
        if (senders_.size() >= kSenders) {
            senders_.erase(std::min_element(
                senders_.begin(), senders_.end(),
                [](const Sender& a, const Sender& b) { return a.heard < b.heard; }));
        }
        Sender sender;
        sender.id = key;
        senders_.push_back(std::move(sender));
        found = senders_.end() - 1;
    }
    found->heard = now;
    found->closed = false;
    return *found;
}

DigitalLogbook::Outcome DigitalLogbook::receive(std::string_view datagram, TimePoint now) {
    Outcome out;
    auto message = digital::decode(datagram);
    if (!message) {
        ++dropped_;
        return out;
    }
    // Every other type is left alone: it does not even count as hearing from its sender.
    if (std::holds_alternative<digital::Unused>(message->body)) {
        ++ignored_;
        return out;
    }
    Sender& from = heardFrom(message->id, now);
    out.statusChanged = true;
    if (const auto* beat = std::get_if<digital::Heartbeat>(&message->body)) {
        from.version = oneLine(beat->version);
    } else if (const auto* status = std::get_if<digital::Status>(&message->body)) {
        from.mode = oneLine(status->mode, 16);
    } else if (std::holds_alternative<digital::Close>(message->body)) {
        from.closed = true;
    } else if (const auto* adif = std::get_if<digital::LoggedAdif>(&message->body)) {
        // Its typed copy, held meanwhile, is the same contact.
        from.sendsAdif = true;
        const std::string id = from.id;
        std::erase_if(held_, [&id](const Held& h) { return h.sender == id; });
        log(adif->text, out);
    } else if (const auto* qso = std::get_if<digital::QsoLogged>(&message->body)) {
        if (!from.sendsAdif) {
            held_.push_back({from.id, now + hold_, adifOfQso(*qso)});
            if (held_.size() > kHeld) {
                const std::string oldest = std::move(held_.front().adif);
                held_.pop_front();
                log(oldest, out);
            }
        }
    }
    return out;
}

DigitalLogbook::Outcome DigitalLogbook::expire(TimePoint now) {
    Outcome out;
    while (!held_.empty() && held_.front().until <= now) {
        const std::string adif = std::move(held_.front().adif);
        held_.pop_front();
        log(adif, out);
    }
    return out;
}

DigitalLogbook::Outcome DigitalLogbook::flush() {
    Outcome out;
    while (!held_.empty()) {
        const std::string adif = std::move(held_.front().adif);
        held_.pop_front();
        log(adif, out);
    }
    return out;
}

std::optional<DigitalLogbook::TimePoint> DigitalLogbook::nextDeadline() const {
    if (held_.empty()) return std::nullopt;
    return held_.front().until;
}

void DigitalLogbook::log(const std::string& adif, Outcome& out) {
    namespace adifns = stationlog::adif;
    out.statusChanged = true;
    store::KeyedFile* contactos = data_.keyedFile(store::kContactos);
    store::KeyedFile* indicativos = data_.keyedFile(store::kIndicativos);
    // Records that are logged already or were refused: each has had its say.
    std::set<std::size_t> settled;
    std::optional<std::string> failure;
    if (!contactos || !indicativos) {
        failure = "the log is not open";
    } else {
        stationlog::ContactLog contacts(*contactos, *indicativos, data_.contactExtras(),
                                        data_.keyedFile(store::kPrefijos));
        adifns::Reader reader(adif);
        adifns::ImportOptions options;
        options.logTime = logTime_;
        options.rebuildTables = false;
        options.added = [&](const FileRecord& r, std::int32_t record) {
            auto call = stationlog::splitCallSign(text::trim(r.get("CALL").value_or("")));
            out.added.push_back({call ? call->home : std::string(), record});
            last_ = Last{m::kLogged, {describe(r)}};
            ++sinceRebuild_;
        };
        options.loggedAlready = [&](const FileRecord& r) {
            settled.insert(r.position);
            last_ = Last{m::kLoggedAlready, {describe(r)}};
        };
        options.rejected = [&](const FileRecord& r, const std::string& why) {
            settled.insert(r.position);
            notLogged(r, why);
        };
        auto report = adifns::importRecords(reader, contacts, options);
        // Text that is not ADIF holds no contact: nothing to log or keep.
        if (!report) {
            ++dropped_;
            return;
        }
        if (report->failure) failure = report->failure->text();
        // The tables are hints for the searches; a rebuild that fails leaves them longer, and
        // the next write that fails says why.
        if (sinceRebuild_ >= adifns::rebuildAfter(*contactos)) {
            sinceRebuild_ = 0;
            if (contactos->rebuildTable()) (void)indicativos->rebuildTable();
        }
    }
    // The import stopped (a full disk) or never ran: whatever it did not settle may not be
    // durable in the log, so it is kept (a contact in both places is better than in none).
    if (failure) {
        for (const FileRecord& r : adifns::parse(adif).records)
            if (!settled.count(r.position)) notLogged(r, *failure);
    }
}

void DigitalLogbook::notLogged(const FileRecord& record, const std::string& why) {
    const store::Status kept = keep(record.raw);
    if (kept)
        last_ = Last{m::kNotLogged, {describe(record), oneLine(why, 200)}};
    else
        last_ = Last{m::kNotKept, {describe(record), oneLine(why, 200), kept.error().text()}};
}

store::Status DigitalLogbook::keep(std::string_view raw) {
    const std::string name(kRejectedFile);
    const std::filesystem::path path = dir_ / name;
    // Without blocking and without following a link: a pipe or anything but a regular file in
    // its place is refused.
    const int fd = ::open(
        path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return store::ioError(name, std::string("cannot open the file: ") + std::strerror(errno));
    struct stat st {};
    store::Status result;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        result = store::ioError(name, "is not a regular file");
    } else if (static_cast<std::uintmax_t>(st.st_size) >= kRejectedLimit) {
        result = store::refused(
            name, "the file has reached " + std::to_string(kRejectedLimit >> 20) + " MiB");
    } else {
        std::string bytes = st.st_size == 0 ? std::string(kRejectedHeader) : std::string();
        bytes.append(raw);
        bytes += "\r\n";
        for (std::size_t done = 0; done < bytes.size() && result;) {
            const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0)
                result = store::ioError(name, std::string("cannot write: ") + std::strerror(errno));
            else
                done += static_cast<std::size_t>(n);
        }
        if (result && ::fdatasync(fd) != 0)
            result = store::ioError(name, std::string("cannot write: ") + std::strerror(errno));
    }
    ::close(fd);
    return result;
}

std::string DigitalLogbook::statusText(TimePoint now) const {
    auto say = [this](lang::MessageNumber number, const std::vector<std::string>& utf8) {
        std::vector<std::string> values;
        values.reserve(utf8.size());
        for (const std::string& v : utf8) values.push_back(text::cp1252::fromUtf8Lossy(v));
        auto text = data_.languages().message(data_.languageCode(), kWindow, number);
        return text ? lang::fillPlaces(*text, values) : text.error().text();
    };
    std::string out;
    const Sender* shown = nullptr;
    for (const Sender& s : senders_) {
        if (s.closed || now - s.heard >= kSilence) continue;
        if (!shown || s.heard > shown->heard) shown = &s;
    }
    if (shown) {
        const std::string program =
            oneLine(shown->id) + (shown->version.empty() ? "" : " " + shown->version);
        out = shown->mode.empty() ? say(m::kProgram, {program})
                                  : say(m::kProgramMode, {program, shown->mode});
    }
    if (last_) out += (out.empty() ? "" : "  ") + say(last_->message, last_->values);
    return out;
}

}  // namespace app
