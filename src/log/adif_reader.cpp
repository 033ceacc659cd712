// The ADI reader: tags found in a sliding buffer over the file.
#include "log/adif_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include "store/record_file.h"
#include "text/fixed_field.h"
#include "text/numeric.h"

namespace stationlog::adif {

namespace {

// One mebibyte: the least a read asks for, the span searched for a header's <EOH>, and how far
// consumed bytes build up before they are erased.
constexpr std::size_t kBlock = std::size_t(1) << 20;

// Bytes of `text` from `from` that hold `count` UTF-8 characters; npos when the text ends first.
std::size_t utf8Bytes(std::string_view text, std::size_t from, std::size_t count) {
    // The lead byte gives each sequence's length (0xC3 starts two bytes, 0xE2 three, 0xF0 four); a
    // stray continuation byte counts as one character. For "José" from the J with count 4, the
    // result is 5.
    std::size_t p = from;
    for (std::size_t n = 0; n < count; ++n) {
        if (p >= text.size()) return std::string_view::npos;
        auto b = static_cast<unsigned char>(text[p]);
        std::size_t len = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        p += len;
    }
    return p > text.size() ? std::string_view::npos : p - from;
}

// Where "<EOH>" (any case) starts in `text`; npos when it is not there.
std::size_t findEoh(std::string_view text) {
    // Each '<' whose next five bytes, upper-cased, read "<EOH>" matches; one too close to the end
    // to hold them is passed over.
    for (std::size_t at = text.find('<'); at != std::string_view::npos;
         at = text.find('<', at + 1)) {
        if (at + 5 <= text.size() && text::upperAscii(text.substr(at, 5)) == "<EOH>") return at;
    }
    return std::string_view::npos;
}

}  // namespace

std::optional<std::string> FileRecord::get(std::string_view name) const {
    for (const auto& [n, v] : fields)
        if (n == name) return v;
    return std::nullopt;
}

// The text is copied whole into the buffer and marked as ended, so have() never reads and only
// checks what is there.
Reader::Reader(std::string_view text) : memory_(text), memorySource_(true), ended_(true) {
    buffer_.assign(text);
}

Reader::Reader(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}

Reader::~Reader() {
    if (fd_ >= 0) ::close(fd_);
}

store::Result<std::unique_ptr<Reader>> Reader::open(const std::filesystem::path& path,
                                                    std::string displayName) {
    auto opened = store::openRegularFile(path, O_RDONLY, displayName);
    if (!opened) return opened.error();
    struct stat st {};
    // A file above kLargestFile is refused before any byte is read, and its descriptor is closed
    // here since no Reader takes it.
    if (::fstat(*opened, &st) != 0 || st.st_size > kLargestFile) {
        ::close(*opened);
        return store::refused(displayName,
                              "is larger than 1 GiB: not read (split it into smaller files)");
    }
    return std::unique_ptr<Reader>(new Reader(*opened, std::move(displayName)));
}

store::Result<bool> Reader::have(std::size_t n) {
    // Loops until n bytes lie past pos_, reading at least a block at a time and retrying reads cut
    // by a signal; false when the input ends first. The buffer is cut back to the bytes really
    // read.
    while (buffer_.size() - pos_ < n) {
        if (ended_) return false;
        const std::size_t want = std::max(kBlock, n - (buffer_.size() - pos_));
        const std::size_t old = buffer_.size();
        buffer_.resize(old + want);
        ssize_t got = 0;
        do {
            got = ::read(fd_, buffer_.data() + old, want);
        } while (got < 0 && errno == EINTR);
        if (got < 0) {
            buffer_.resize(old);
            return store::ioError(name_,
                                  std::string("cannot read the file: ") + std::strerror(errno));
        }
        buffer_.resize(old + static_cast<std::size_t>(got));
        if (got == 0) ended_ = true;
    }
    return true;
}

store::Status Reader::readHeader() {
    auto first = have(1);
    if (!first) return first.status();
    // An empty text, or one whose first byte opens a tag, has no header.
    if (!*first || buffer_[0] == '<') return {};
    // A header ends with <EOH> within its first megabyte; a text that has none there has no
    // header (blanks or a byte-order mark before the first field).
    auto some = have(kBlock);
    if (!some) return some.status();
    const std::string_view start(buffer_.data(), std::min(buffer_.size(), kBlock));
    const std::size_t eoh = findEoh(start);
    if (eoh == std::string_view::npos) return {};
    std::size_t end = eoh + 5;
    // The line break right after <EOH> (CR LF or LF) is kept in the header, so the first record's
    // bytes do not begin with it.
    if (end < buffer_.size() && buffer_[end] == '\r') ++end;
    if (end < buffer_.size() && buffer_[end] == '\n') ++end;
    header_ = buffer_.substr(0, end);
    pos_ = end;
    isAdif_ = true;
    return {};
}

store::Result<bool> Reader::next(FileRecord& r) {
    if (!started_) {
        started_ = true;
        if (store::Status s = readHeader(); !s) return s.error();
    }
    r = FileRecord{};
    // Bytes of records already given are let go of (a file's buffer holds about one block).
    if (!memorySource_ && pos_ >= kBlock) {
        buffer_.erase(0, pos_);
        pos_ = 0;
    }
    std::size_t start = pos_;
    // An earlier reason is kept over this one; records are numbered from 1 in the order given, and
    // raw keeps their bytes as read.
    auto finish = [&](std::string broken) {
        if (r.broken.empty()) r.broken = std::move(broken);
        r.position = ++records_;
        r.raw = buffer_.substr(start, pos_ - start);
    };
    while (true) {
        // The next '<', reading on as far as needed.
        std::size_t open = buffer_.find('<', pos_);
        // No '<' yet: asking for one byte more than is buffered past pos_ forces another read, and
        // only the new bytes are searched.
        while (open == std::string::npos) {
            const std::size_t scanned = buffer_.size();
            auto more = have(buffer_.size() - pos_ + 1);
            if (!more) return more.error();
            if (!*more) break;
            open = buffer_.find('<', scanned);
        }
        if (open == std::string::npos) {
            pos_ = buffer_.size();
            // At the end, text with no field and no fault ends the reading; anything else is given
            // as a record without <EOR>.
            if (r.fields.empty() && r.broken.empty()) return false;  // blanks, trailer tags
            finish("the file ends before <EOR>");
            return true;
        }
        std::size_t close = open + 1;
        while (true) {
            while (close < buffer_.size() && buffer_[close] != '>' && buffer_[close] != '<')
                ++close;
            if (close < buffer_.size()) break;
            auto more = have(close - pos_ + 1);
            if (!more) return more.error();
            if (!*more) break;
        }
        // A tag cut by another '<' or by the end marks the record broken; reading resumes at that
        // '<', so the next tag is still read and the record is given at its <EOR>.
        if (close >= buffer_.size() || buffer_[close] == '<') {
            r.broken = "a tag does not close with \">\"";
            pos_ = close;
            continue;
        }
        const std::string tag = buffer_.substr(open + 1, close - open - 1);
        pos_ = close + 1;
        const std::size_t colon = tag.find(':');
        const std::string name = text::upperAscii(std::string_view(tag).substr(0, colon));
        if (colon == std::string::npos) {
            // An <EOH> met here, the header not having been found at the start, turns what was
            // read so far into header: those fields are dropped and the record restarts after it.
            if (name == "EOH") {
                // What came before was a header of fields.
                isAdif_ = true;
                r = FileRecord{};
                start = pos_;
            } else if (name == "EOR") {
                isAdif_ = true;
                if (r.fields.empty() && r.broken.empty()) {
                    start = pos_;  // an empty record is no record
                    continue;
                }
                finish("");
                return true;
            } else {
                r.warnings.push_back("the tag <" + tag + "> has no length: passed over");
            }
            continue;
        }
        // The length sits between the first and a second colon; a type indicator after the second,
        // as in CALL:5:S, is ignored.
        std::string_view length = std::string_view(tag).substr(colon + 1);
        length = length.substr(0, length.find(':'));
        // At most nine digits keeps the value below a billion, so strtoul cannot overflow.
        if (!text::allDigits(length) || length.size() > 9) {
            r.broken = "the length of " + name + " is not a number";
            continue;
        }
        const std::size_t n = std::strtoul(std::string(length).c_str(), nullptr, 10);
        if (n > kLargestRecord) {
            r.broken = "the value of " + name + " is longer than the 32 MiB a record may hold";
            continue;
        }
        auto enough = have(n + 1);
        if (!enough) return enough.error();
        if (buffer_.size() - pos_ < n) {
            r.broken = "the file ends inside " + name;
            pos_ = buffer_.size();
            finish("");
            return true;
        }
        const std::string_view text(buffer_);
        std::size_t bytes = n;
        // Where the bytes do not end before a tag, a blank or the end, and as many characters
        // do, the writer counted characters.
        auto endsWell = [&](std::size_t end) {
            return end >= text.size() || text[end] == '<' ||
                   std::isspace(static_cast<unsigned char>(text[end]));
        };
        // "José" written with length 4 has 5 bytes; byte 4 is the second byte of é, not a '<' or
        // blank, while 4 characters take 5 bytes and end before one, so 5 are taken.
        if (!endsWell(pos_ + n)) {
            if (auto more = have(4 * n + 1); !more) return more.error();
            const std::string_view longer(buffer_);
            std::size_t chars = utf8Bytes(longer, pos_, n);
            if (chars != std::string_view::npos &&
                (pos_ + chars >= longer.size() || longer[pos_ + chars] == '<' ||
                 std::isspace(static_cast<unsigned char>(longer[pos_ + chars]))))
                bytes = chars;
        }
        isAdif_ = true;
        r.fields.emplace_back(name, buffer_.substr(pos_, bytes));
        pos_ += bytes;
        // A record grown past kLargestRecord loses the fields and bytes read so far, and is given
        // as broken at its <EOR>.
        if (pos_ - start > kLargestRecord) {
            r.broken = "the record is longer than the 32 MiB a record may hold";
            r.fields.clear();
            start = pos_;  // its bytes are not kept
        }
    }
}

ParsedFile parse(std::string_view text) {
    // The loop stops at the end of the text or at the first error; broken records are kept in the
    // list.
    Reader reader(text);
    ParsedFile file;
    FileRecord r;
    while (true) {
        auto got = reader.next(r);
        if (!got || !*got) break;
        file.records.push_back(std::move(r));
    }
    file.isAdif = reader.isAdif();
    file.header = reader.header();
    return file;
}

}  // namespace stationlog::adif
