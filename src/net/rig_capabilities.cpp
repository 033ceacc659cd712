// The TS-870's capabilities in the control protocol's terms.
#include "net/rig_capabilities.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "panel/mode_table.h"

namespace net {
namespace {

struct ModeName {
    int number;             // "MD" parameter
    std::string_view name;  // the protocol's name
};

constexpr std::array<ModeName, 8> kModes = {{
    {1, "LSB"},
    {2, "USB"},
    {3, "CW"},
    {4, "FM"},
    {5, "AM"},
    {6, "RTTY"},
    {7, "CWR"},
    {9, "RTTYR"},
}};

// The protocol's mode bits: AM 0x1, CW 0x2, USB 0x4, LSB 0x8, RTTY 0x10, FM 0x20, CWR 0x80,
// RTTYR 0x100.
constexpr unsigned kAllModes = 0x1bf;
constexpr unsigned kAllButAm = kAllModes & ~0x1u;
constexpr unsigned kVfoA = 0x1;
constexpr unsigned kAntennas = 0x3;  // ANT 1 and ANT 2
constexpr unsigned long long kLevelStrength = 1ULL << 30;

// Modes of the protocol that the transceiver does not have.
constexpr std::array<std::string_view, 17> kOtherModes = {
    "WFM", "AMS", "PKTLSB", "PKTUSB", "PKTFM", "ECSSUSB", "ECSSLSB", "FAX", "SAM",
    "SAL", "SAH", "DSB",    "FMN",    "PKTAM", "C4FM",    "DD",      "P25"};

// The amateur bands of ITU region 1 the transceiver transmits on, hertz.
struct Band {
    std::int64_t low;
    std::int64_t high;
};
constexpr std::array<Band, 9> kTransmitBands = {{
    {1'810'000, 2'000'000},
    {3'500'000, 3'800'000},
    {7'000'000, 7'200'000},
    {10'100'000, 10'150'000},
    {14'000'000, 14'350'000},
    {18'068'000, 18'168'000},
    {21'000'000, 21'450'000},
    {24'890'000, 24'990'000},
    {28'000'000, 29'700'000},
}};

std::string range(std::int64_t low, std::int64_t high, unsigned modes, int lowMilliwatts,
                  int highMilliwatts) {
    char line[128];
    std::snprintf(line, sizeof line, "%lld.000000 %lld.000000 0x%x %d %d 0x%x 0x%x\n",
                  static_cast<long long>(low), static_cast<long long>(high), modes, lowMilliwatts,
                  highMilliwatts, kVfoA, kAntennas);
    return line;
}

std::string hex(unsigned long long value) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%llx\n", value);
    return text;
}

// The passbands the panel's positions give in `mode`, its first position's first: with the
// low cut at its first position the IF bar sets the width in LSB, USB and AM; elsewhere the
// filter bar does.
std::vector<int> passbands(int mode) {
    const panel::ModeRow* row = panel::modeRow(mode);
    std::vector<int> widths;
    if (!row) return widths;
    const bool byIf =
        row->shape == panel::PassbandShape::Ssb || row->shape == panel::PassbandShape::Am;
    const int steps = byIf ? row->ifSteps : row->filterSteps;
    for (int position = 1; position <= steps; ++position) {
        const int width = byIf ? panel::passbandWidth(mode, 1, position)
                               : panel::passbandWidth(mode, position, 1);
        if (std::find(widths.begin(), widths.end(), width) == widths.end()) widths.push_back(width);
    }
    return widths;
}

std::string makeDumpState() {
    std::string out = "1\n2010\n1\n";  // protocol version, TS-870S, ITU region 1
    out += range(kLowestHertz, kHighestHertz, kAllModes, -1, -1);
    out += "0 0 0 0 0 0 0\n";
    // 5 to 100 W, AM 4 to 25 W.
    for (const Band& band : kTransmitBands) {
        out += range(band.low, band.high, kAllButAm, 5000, 100000);
        out += range(band.low, band.high, 0x1, 4000, 25000);
    }
    out += "0 0 0 0 0 0 0\n";
    // The tuning bar's steps.
    for (int step : {10, 100, 1000, 10000, 100000}) out += "0x1bf " + std::to_string(step) + "\n";
    out += "0 0\n";
    // Mode groups sharing their filter tables: LSB and USB, CW and CW-R, FSK and FSK-R.
    const std::pair<unsigned, int> groups[] = {
        {0x8 | 0x4, 2}, {0x2 | 0x80, 3}, {0x10 | 0x100, 6}, {0x1, 5}, {0x20, 4}};
    for (const auto& [bits, mode] : groups) {
        char prefix[16];
        std::snprintf(prefix, sizeof prefix, "0x%x ", bits);
        for (int width : passbands(mode)) out += prefix + std::to_string(width) + "\n";
    }
    out += "0 0\n";
    out += "9990\n0\n0\n0\n";  // RIT, XIT, IF shift, announcements
    out += "\n\n";             // preamplifiers, attenuators: none offered
    out += hex(0) + hex(0);    // functions read, set
    out += hex(kLevelStrength) + hex(0);
    out += hex(0) + hex(0);  // parameters read, set
    out +=
        "vfo_ops=0x0\nptt_type=0x1\ntargetable_vfo=0x0\nhas_set_vfo=0\nhas_get_vfo=1\n"
        "has_set_freq=1\nhas_get_freq=1\nhas_set_conf=0\nhas_get_conf=0\nhas_power2mW=0\n"
        "has_mW2power=0\ntimeout=0\nrig_model=2010\nrigctld_version=tsfrec " TSFREC_NET_VERSION
        "\ndone\n";
    return out;
}

}  // namespace

std::string_view modeName(int modeNumber) {
    for (const ModeName& m : kModes) {
        if (m.number == modeNumber) return m.name;
    }
    return {};
}

std::optional<int> modeNumber(std::string_view name) {
    for (const ModeName& m : kModes) {
        if (m.name == name) return m.number;
    }
    return std::nullopt;
}

bool isOtherKnownMode(std::string_view name) {
    return std::find(kOtherModes.begin(), kOtherModes.end(), name) != kOtherModes.end();
}

int strengthDecibels(int reading) {
    const int r = std::clamp(reading, 0, 30);
    if (r >= 15) return (r - 15) * 4;
    return static_cast<int>(std::lround((r - 15) * 3.6));
}

const std::string& dumpState() {
    static const std::string text = makeDumpState();
    return text;
}

}  // namespace net
