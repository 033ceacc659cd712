// The control protocol: line assembly, command look-up, the two answer forms.
#include "net/rigctl_session.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>

#include "net/rig_capabilities.h"

namespace net {
namespace {

// What a matched command does. NotOffered marks a protocol command this program knows but does not
// offer: it is answered with NotAvailable before its arguments are counted.
enum class Kind {
    GetFreq,
    SetFreq,
    GetMode,
    SetMode,
    GetPtt,
    SetPtt,
    GetVfo,
    SetVfo,
    GetSplit,
    SetSplit,
    GetLevel,
    GetPowerstat,
    GetLockMode,
    ChkVfo,
    DumpState,
    Quit,
    NotOffered,
};

// One protocol command. minArgs and maxArgs bound the number of words after the command;
// answerLine answers InvalidArgument outside them, except for Quit, ChkVfo and DumpState, which
// take no count.
struct Command {
    char letter;  // 0: long name only
    std::string_view longName;
    Kind kind;
    int minArgs;
    int maxArgs;
};

// lookUp scans these in order and takes the first match. A letter lookup never matches a 0 letter.
// Both 'q' and 'Q' map to Kind::Quit, so a "\quit" lookup stops at the first of them with the same
// result.
constexpr std::array<Command, 17> kCommands = {{
    {'f', "get_freq", Kind::GetFreq, 0, 0},
    {'F', "set_freq", Kind::SetFreq, 1, 1},
    {'m', "get_mode", Kind::GetMode, 0, 0},
    {'M', "set_mode", Kind::SetMode, 2, 2},
    {'t', "get_ptt", Kind::GetPtt, 0, 0},
    {'T', "set_ptt", Kind::SetPtt, 1, 1},
    {'v', "get_vfo", Kind::GetVfo, 0, 0},
    {'V', "set_vfo", Kind::SetVfo, 1, 1},
    {'s', "get_split_vfo", Kind::GetSplit, 0, 0},
    {'S', "set_split_vfo", Kind::SetSplit, 1, 2},
    {'l', "get_level", Kind::GetLevel, 1, 1},
    {0, "get_powerstat", Kind::GetPowerstat, 0, 0},
    {0, "get_lock_mode", Kind::GetLockMode, 0, 0},
    {0, "chk_vfo", Kind::ChkVfo, 0, 0},
    {0, "dump_state", Kind::DumpState, 0, 0},
    {'q', "quit", Kind::Quit, 0, 0},
    {'Q', "quit", Kind::Quit, 0, 0},
}};

// The protocol's other commands: this transceiver, or the program, offers none of them.
struct OtherCommand {
    char letter;
    std::string_view longName;
};
// Searched only after kCommands misses. A match is reported as NotOffered, so "\send_morse CQ"
// answers RPRT -11, not RPRT -1 as an unknown name would.
constexpr std::array<OtherCommand, 66> kOtherCommands = {{
    {'I', "set_split_freq"},
    {'i', "get_split_freq"},
    {'X', "set_split_mode"},
    {'x', "get_split_mode"},
    {'K', "set_split_freq_mode"},
    {'k', "get_split_freq_mode"},
    {'N', "set_ts"},
    {'n', "get_ts"},
    {'L', "set_level"},
    {'U', "set_func"},
    {'u', "get_func"},
    {'P', "set_parm"},
    {'p', "get_parm"},
    {'G', "vfo_op"},
    {'g', "scan"},
    {'A', "set_trn"},
    {'a', "get_trn"},
    {'R', "set_rptr_shift"},
    {'r', "get_rptr_shift"},
    {'O', "set_rptr_offs"},
    {'o', "get_rptr_offs"},
    {'C', "set_ctcss_tone"},
    {'c', "get_ctcss_tone"},
    {'D', "set_dcs_code"},
    {'d', "get_dcs_code"},
    {0, "set_ctcss_sql"},
    {0, "get_ctcss_sql"},
    {0, "set_dcs_sql"},
    {0, "get_dcs_sql"},
    {'E', "set_mem"},
    {'e', "get_mem"},
    {'H', "set_channel"},
    {'h', "get_channel"},
    {'B', "set_bank"},
    {'_', "get_info"},
    {'J', "set_rit"},
    {'j', "get_rit"},
    {'Z', "set_xit"},
    {'z', "get_xit"},
    {'Y', "set_ant"},
    {'y', "get_ant"},
    {0, "set_powerstat"},
    {0, "send_dtmf"},
    {0, "recv_dtmf"},
    {'*', "reset"},
    {'w', "send_cmd"},
    {'W', "send_cmd_rx"},
    {'b', "send_morse"},
    {0, "stop_morse"},
    {0, "wait_morse"},
    {0, "send_voice_mem"},
    {0, "get_dcd"},
    {'2', "power2mW"},
    {'4', "mW2power"},
    {'1', "dump_caps"},
    {'3', "dump_conf"},
    {0, "set_vfo_opt"},
    {0, "get_vfo_info"},
    {0, "get_rig_info"},
    {0, "get_vfo_list"},
    {0, "get_modes"},
    {0, "get_clock"},
    {0, "set_clock"},
    {0, "get_mode_bandwidths"},
    {0, "set_lock_mode"},
    {0, "send_raw"},
}};

// Levels of the protocol other than STRENGTH.
constexpr std::array<std::string_view, 29> kOtherLevels = {
    "PREAMP",     "ATT",        "VOXDELAY", "AF",      "RF",      "SQL",     "IF",      "APF",
    "NR",         "PBT_IN",     "PBT_OUT",  "CWPITCH", "RFPOWER", "MICGAIN", "KEYSPD",  "NOTCHF",
    "COMP",       "AGC",        "BKINDL",   "BAL",     "METER",   "VOXGAIN", "ANTIVOX", "SLOPE_LOW",
    "SLOPE_HIGH", "BKIN_DLYMS", "RAWSTR",   "SWR",     "ALC"};

// VFO names of the protocol that this transceiver lacks. setVfo and setSplit answer them with
// NotAvailable, and anything unlisted with InvalidArgument.
constexpr std::array<std::string_view, 10> kOtherVfos = {"VFOB",  "VFOC", "SubA", "SubB", "MainA",
                                                         "MainB", "Sub",  "Main", "MEM",  "TX"};

// '\n' is not blank: receive has already split the input on it, so no line reaching trim or words
// contains one.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Runs of blanks produce no empty words. For example, "  M  USB 2400" gives "M", "USB", "2400".
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isBlank(text[i])) ++i;
        const std::size_t start = i;
        while (i < text.size() && !isBlank(text[i])) ++i;
        if (i > start) out.push_back(text.substr(start, i - start));
    }
    return out;
}

// A whole token as a finite number.
std::optional<double> number(std::string_view token) {
    // std::from_chars does not accept a leading '+', so it is stripped here and "+14074000"
    // parses.
    if (!token.empty() && token.front() == '+') token.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    // The whole token must be consumed, so "14074000Hz" is refused. isfinite refuses "inf" and
    // "nan", which from_chars does parse.
    if (error != std::errc() || end != token.data() + token.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

template <std::size_t N>
bool listed(const std::array<std::string_view, N>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The outcome of one command, before it is formatted into the short or the extended answer.
struct Reply {
    RigError error = RigError::Ok;
    // Key and value of each answer line; an empty key gives the value alone in both forms.
    std::vector<std::pair<std::string_view, std::string>> values;
};

Reply fail(RigError error) {
    return Reply{error, {}};
}

// Ok gives "RPRT 0". Any other error gives the negated code: InvalidArgument gives "RPRT -1",
// NotAvailable "RPRT -11".
std::string report(RigError error) {
    const int code = static_cast<int>(error);
    return code == 0 ? "RPRT 0\n" : "RPRT -" + std::to_string(code) + "\n";
}

Reply setFrequency(RigControl& rig, std::string_view argument) {
    const std::optional<double> hertz = number(argument);
    if (!hertz || *hertz < static_cast<double>(kLowestHertz) - 0.5 ||
        *hertz >= static_cast<double>(kHighestHertz) + 0.5) {
        return fail(RigError::InvalidArgument);
    }
    // The rig's own result passes through unchanged, Ok included, so a set that succeeds is an Ok
    // reply with no values.
    return fail(rig.setFrequency(std::llround(*hertz)));
}

// The width is checked before the mode name, so a bad width gives InvalidArgument even for a mode
// the transceiver lacks. The width is rounded: 2400.6 becomes 2401, and -0.6 becomes -1
// (kPassbandUnchanged).
Reply setMode(RigControl& rig, std::string_view name, std::string_view passband) {
    const std::optional<double> width = number(passband);
    if (!width || *width < kPassbandUnchanged || *width > 1e6) {
        return fail(RigError::InvalidArgument);
    }
    if (const std::optional<int> mode = modeNumber(name)) {
        return fail(rig.setMode(*mode, static_cast<int>(std::lround(*width))));
    }
    return fail(isOtherKnownMode(name) ? RigError::NotAvailable : RigError::InvalidArgument);
}

// Exactly one digit is accepted: "01" and "4" are refused.
Reply setPtt(RigControl& rig, std::string_view argument) {
    // 0 receive; 1 transmit, 2 and 3 transmit from the microphone or the data input.
    if (argument.size() != 1 || argument[0] < '0' || argument[0] > '3') {
        return fail(RigError::InvalidArgument);
    }
    return fail(rig.setTransmitting(argument[0] != '0'));
}

// VFO A is the only VFO, and "currVFO" names it, so selecting it succeeds and changes nothing.
Reply setVfo(std::string_view vfo) {
    if (vfo == "VFOA" || vfo == "currVFO") return {};
    return fail(listed(kOtherVfos, vfo) ? RigError::NotAvailable : RigError::InvalidArgument);
}

// The argument count has already limited args to one or two words. An optional second word, the
// transmit VFO, must be a known name. Then split off ("0") is accepted as already so, and split on
// ("1") is NotAvailable.
Reply setSplit(const std::vector<std::string_view>& args) {
    if (args.size() == 2 && args[1] != "VFOA" && args[1] != "currVFO" &&
        !listed(kOtherVfos, args[1])) {
        return fail(RigError::InvalidArgument);
    }
    if (args[0] == "0") return {};
    return fail(args[0] == "1" ? RigError::NotAvailable : RigError::InvalidArgument);
}

Reply getLevel(RigControl& rig, std::string_view level) {
    if (level != "STRENGTH") {
        return fail(listed(kOtherLevels, level) ? RigError::NotAvailable
                                                : RigError::InvalidArgument);
    }
    int reading = 0;
    if (const RigError e = rig.sMeterReading(reading); e != RigError::Ok) return fail(e);
    // The empty key makes both answer forms give the decibels alone.
    return Reply{RigError::Ok, {{"", std::to_string(strengthDecibels(reading))}}};
}

// answerLine checks the argument count before calling this, so args[0] and args[1] are within
// bounds where used. Quit, ChkVfo, DumpState and NotOffered are answered before this is reached.
Reply run(RigControl& rig, Kind kind, const std::vector<std::string_view>& args) {
    switch (kind) {
        case Kind::GetFreq:
            return Reply{RigError::Ok, {{"Frequency", std::to_string(rig.frequencyHertz())}}};
        case Kind::SetFreq:
            return setFrequency(rig, args[0]);
        case Kind::GetMode: {
            const std::string_view name = modeName(rig.mode());
            if (name.empty()) return fail(RigError::NotAvailable);
            return Reply{
                RigError::Ok,
                {{"Mode", std::string(name)}, {"Passband", std::to_string(rig.passbandHertz())}}};
        }
        case Kind::SetMode:
            return setMode(rig, args[0], args[1]);
        case Kind::GetPtt:
            return Reply{RigError::Ok, {{"PTT", rig.transmitting() ? "1" : "0"}}};
        case Kind::SetPtt:
            return setPtt(rig, args[0]);
        case Kind::GetVfo:
            return Reply{RigError::Ok, {{"VFO", "VFOA"}}};
        case Kind::SetVfo:
            return setVfo(args[0]);
        case Kind::GetSplit:
            // No split is ever set, so this answer is fixed.
            return Reply{RigError::Ok, {{"Split", "0"}, {"TX VFO", "VFOA"}}};
        case Kind::SetSplit:
            return setSplit(args);
        case Kind::GetLevel:
            return getLevel(rig, args[0]);
        case Kind::GetPowerstat:
            return Reply{RigError::Ok, {{"Power Status", "1"}}};
        case Kind::GetLockMode:
            return Reply{RigError::Ok, {{"Locked", "0"}}};
        default:
            return fail(RigError::NotAvailable);
    }
}

struct Found {
    std::string_view longName;
    Kind kind = Kind::NotOffered;
    int minArgs = 0;
    int maxArgs = 0;
};

// A nonzero letter is matched by letter; otherwise the long name is matched. nullopt means the
// protocol has no such command.
std::optional<Found> lookUp(char letter, std::string_view longName) {
    for (const Command& c : kCommands) {
        if (letter ? c.letter == letter : c.longName == longName) {
            return Found{c.longName, c.kind, c.minArgs, c.maxArgs};
        }
    }
    for (const OtherCommand& c : kOtherCommands) {
        if (letter ? c.letter == letter : c.longName == longName) {
            // The list's long name is kept so that the extended answer can echo it.
            return Found{c.longName, Kind::NotOffered, 0, 8};
        }
    }
    return std::nullopt;
}

}  // namespace

// Input may break anywhere. A partial line waits in pending_ across calls, and each complete line
// is answered in the order it arrived. After a quit, the remaining bytes of this call are ignored.
// For example, "f\nF 7" answers the first line and keeps "F 7" for the next call.
std::string RigctlSession::receive(std::string_view bytes) {
    std::string out;
    while (!bytes.empty() && !closed_) {
        const std::size_t end = bytes.find('\n');
        const std::string_view part = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        if (!discarding_) {
            // A line is answered with one RPRT -1 as soon as its length passes kLineLimit.
            // discarding_ then swallows the rest of it, across calls if needed, up to its newline.
            if (pending_.size() + part.size() > kLineLimit) {
                // No command is this long: the line goes, with one answer for it.
                pending_.clear();
                discarding_ = true;
                out += report(RigError::InvalidArgument);
            } else {
                pending_.append(part);
            }
        }
        // With no newline, the part stays in pending_ and is not answered yet.
        if (end == std::string_view::npos) break;
        if (discarding_) {
            discarding_ = false;
            continue;
        }
        // pending_ is cleared after the move because a moved-from string's contents are
        // unspecified.
        const std::string line = std::move(pending_);
        pending_.clear();
        answerLine(line, out);
    }
    return out;
}

// A leading '+' selects the extended form with newline separators. A leading ';', '|' or ','
// selects it with that character as the separator. A command is "\long_name" or a single character
// followed by a blank or the end, so "fx" is refused.
void RigctlSession::answerLine(std::string_view line, std::string& out) {
    std::string_view rest = trim(line);
    if (rest.empty() || rest.front() == '#') return;
    bool extended = false;
    char separator = '\n';
    if (rest.front() == '+' || rest.front() == ';' || rest.front() == '|' || rest.front() == ',') {
        extended = true;
        separator = rest.front() == '+' ? '\n' : rest.front();
        rest = trim(rest.substr(1));
        if (rest.empty()) return;
    }

    std::optional<Found> found;
    if (rest.front() == '\\') {
        // A lone "\" gives an empty name, which matches nothing and answers RPRT -1.
        const std::size_t nameEnd = std::find_if(rest.begin(), rest.end(), isBlank) - rest.begin();
        found = lookUp(0, rest.substr(1, nameEnd - 1));
        rest.remove_prefix(nameEnd);
    } else if (rest.size() == 1 || isBlank(rest[1])) {
        found = lookUp(rest.front(), {});
        rest.remove_prefix(1);
    }
    if (!found) {
        out += report(RigError::InvalidArgument);
        return;
    }
    const std::vector<std::string_view> args = words(rest);

    // These answer without any argument check, so "q extra" still quits.
    switch (found->kind) {
        case Kind::Quit:
            out += report(RigError::Ok);
            closed_ = true;
            return;
        case Kind::ChkVfo:
            out += extended ? "ChkVFO: 0\n" : "0\n";
            return;
        case Kind::DumpState:
            // The header uses the chosen separator, but the dump's own lines always end in "\n".
            if (extended) out += "dump_state:" + std::string(1, separator);
            out += dumpState();
            if (extended) out += report(RigError::Ok);
            return;
        default:
            break;
    }

    const int count = static_cast<int>(args.size());
    Reply reply;
    if (found->kind == Kind::NotOffered) {
        reply = fail(RigError::NotAvailable);
    } else if (count < found->minArgs || count > found->maxArgs) {
        reply = fail(RigError::InvalidArgument);
    } else {
        reply = run(rig_, found->kind, args);
        // Only successful changes set changed_. The failed ones changed nothing.
        const bool isSet = found->kind == Kind::SetFreq || found->kind == Kind::SetMode ||
                           found->kind == Kind::SetPtt;
        if (isSet && reply.error == RigError::Ok) changed_ = true;
    }

    // In the short form an error, or a success without values (any set), gives the report alone.
    // Values follow one per line, without keys: "f" gives "14074000\n".
    if (!extended) {
        if (reply.error != RigError::Ok || reply.values.empty()) {
            out += report(reply.error);
            return;
        }
        for (const auto& [key, value] : reply.values) out += value + "\n";
        // The lock state's short answer ends with the report too.
        if (found->kind == Kind::GetLockMode) out += report(RigError::Ok);
        return;
    }
    // The extended form echoes the long name and the arguments. For example, ";f" gives
    // "get_freq:;Frequency: 14074000;RPRT 0\n", and the report always ends in "\n".
    out += found->longName;
    out += ':';
    for (std::string_view arg : args) {
        out += ' ';
        out += arg;
    }
    out += separator;
    for (const auto& [key, value] : reply.values) {
        if (!key.empty()) {
            out += key;
            out += ": ";
        }
        out += value;
        out += separator;
    }
    out += report(reply.error);
}

}  // namespace net
