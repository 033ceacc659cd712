// The table of ADIF modes and the look-ups over it.
#include "log/adif_modes.h"

#include <array>
#include <cctype>

namespace stationlog {

namespace {

// ADIF 3.1's modes and submodes, in the order of the enumeration; numbers are for ever. The
// transceiver's own modes (SSB with LSB and USB, CW, AM, FM, RTTY) keep their numbers 1 to 6.
constexpr std::array kTable = std::to_array<AdifMode>({
    {10, "CW", "PCW"},
    {11, "ATV", ""},
    {12, "SSTV", ""},
    {13, "FAX", ""},
    {14, "PKT", ""},
    {15, "T10", ""},
    {16, "V4", ""},
    {17, "VOI", ""},
    {18, "WINMOR", ""},
    {19, "WSPR", ""},
    {20, "FT8", ""},
    {21, "MSK144", ""},
    {22, "MT63", ""},
    {23, "FSK441", ""},
    {24, "JT44", ""},
    {25, "ARDOP", ""},
    {26, "CLO", ""},
    {27, "PSK2K", ""},
    {28, "Q15", ""},
    {29, "RTTYM", ""},
    {30, "ISCAT", ""},
    {31, "ISCAT", "ISCAT-A"},
    {32, "ISCAT", "ISCAT-B"},
    {33, "RTTY", "ASCI"},
    {34, "MFSK", ""},
    {35, "MFSK", "FT4"},
    {36, "MFSK", "FST4"},
    {37, "MFSK", "FST4W"},
    {38, "MFSK", "JS8"},
    {39, "MFSK", "JTMS"},
    {40, "MFSK", "Q65"},
    {41, "MFSK", "MFSK4"},
    {42, "MFSK", "MFSK8"},
    {43, "MFSK", "MFSK11"},
    {44, "MFSK", "MFSK16"},
    {45, "MFSK", "MFSK22"},
    {46, "MFSK", "MFSK31"},
    {47, "MFSK", "MFSK32"},
    {48, "MFSK", "MFSK64"},
    {49, "MFSK", "MFSK64L"},
    {50, "MFSK", "MFSK128"},
    {51, "MFSK", "MFSK128L"},
    {52, "MFSK", "FSQCALL"},
    {53, "PSK", ""},
    {54, "PSK", "PSK31"},
    {55, "PSK", "PSK63"},
    {56, "PSK", "PSK63F"},
    {57, "PSK", "PSK125"},
    {58, "PSK", "PSK250"},
    {59, "PSK", "PSK500"},
    {60, "PSK", "PSK1000"},
    {61, "PSK", "BPSK31"},
    {62, "PSK", "BPSK63"},
    {63, "PSK", "BPSK125"},
    {64, "PSK", "BPSK250"},
    {65, "PSK", "BPSK500"},
    {66, "PSK", "BPSK1000"},
    {67, "PSK", "QPSK31"},
    {68, "PSK", "QPSK63"},
    {69, "PSK", "QPSK125"},
    {70, "PSK", "QPSK250"},
    {71, "PSK", "QPSK500"},
    {72, "PSK", "8PSK125"},
    {73, "PSK", "8PSK250"},
    {74, "PSK", "8PSK500"},
    {75, "PSK", "8PSK1000"},
    {76, "PSK", "PSKAM10"},
    {77, "PSK", "PSKAM31"},
    {78, "PSK", "PSKAM50"},
    {79, "PSK", "PSKFEC31"},
    {80, "PSK", "SIM31"},
    {81, "OLIVIA", ""},
    {82, "OLIVIA", "OLIVIA 4/125"},
    {83, "OLIVIA", "OLIVIA 4/250"},
    {84, "OLIVIA", "OLIVIA 8/250"},
    {85, "OLIVIA", "OLIVIA 8/500"},
    {86, "OLIVIA", "OLIVIA 16/500"},
    {87, "OLIVIA", "OLIVIA 16/1000"},
    {88, "OLIVIA", "OLIVIA 32/1000"},
    {89, "CONTESTI", ""},
    {90, "DIGITALVOICE", ""},
    {91, "DIGITALVOICE", "C4FM"},
    {92, "DIGITALVOICE", "DMR"},
    {93, "DIGITALVOICE", "DSTAR"},
    {94, "DIGITALVOICE", "FREEDV"},
    {95, "DIGITALVOICE", "M17"},
    {96, "DOMINO", ""},
    {97, "DOMINO", "DOM-M"},
    {98, "DOMINO", "DOM4"},
    {99, "DOMINO", "DOM5"},
    {100, "DOMINO", "DOM8"},
    {101, "DOMINO", "DOM11"},
    {102, "DOMINO", "DOM16"},
    {103, "DOMINO", "DOM22"},
    {104, "DOMINO", "DOM44"},
    {105, "DOMINO", "DOM88"},
    {106, "DOMINO", "DOMINOEX"},
    {107, "DOMINO", "DOMINOF"},
    {108, "DYNAMIC", ""},
    {109, "DYNAMIC", "VARA HF"},
    {110, "DYNAMIC", "VARA SATELLITE"},
    {111, "DYNAMIC", "VARA FM 1200"},
    {112, "DYNAMIC", "VARA FM 9600"},
    {113, "HELL", ""},
    {114, "HELL", "FMHELL"},
    {115, "HELL", "FSKHELL"},
    {116, "HELL", "HELL80"},
    {117, "HELL", "HELLX5"},
    {118, "HELL", "HELLX9"},
    {119, "HELL", "HFSK"},
    {120, "HELL", "PSKHELL"},
    {121, "HELL", "SLOWHELL"},
    {122, "JT4", ""},
    {123, "JT4", "JT4A"},
    {124, "JT4", "JT4B"},
    {125, "JT4", "JT4C"},
    {126, "JT4", "JT4D"},
    {127, "JT4", "JT4E"},
    {128, "JT4", "JT4F"},
    {129, "JT4", "JT4G"},
    {130, "JT9", ""},
    {131, "JT9", "JT9-1"},
    {132, "JT9", "JT9-2"},
    {133, "JT9", "JT9-5"},
    {134, "JT9", "JT9-10"},
    {135, "JT9", "JT9-30"},
    {136, "JT9", "JT9A"},
    {137, "JT9", "JT9B"},
    {138, "JT9", "JT9C"},
    {139, "JT9", "JT9D"},
    {140, "JT9", "JT9E"},
    {141, "JT9", "JT9E FAST"},
    {142, "JT9", "JT9F"},
    {143, "JT9", "JT9F FAST"},
    {144, "JT9", "JT9G"},
    {145, "JT9", "JT9G FAST"},
    {146, "JT9", "JT9H"},
    {147, "JT9", "JT9H FAST"},
    {148, "JT65", ""},
    {149, "JT65", "JT65A"},
    {150, "JT65", "JT65B"},
    {151, "JT65", "JT65B2"},
    {152, "JT65", "JT65C"},
    {153, "JT65", "JT65C2"},
    {154, "OPERA", ""},
    {155, "OPERA", "OPERA-BEACON"},
    {156, "OPERA", "OPERA-QSO"},
    {157, "PAC", ""},
    {158, "PAC", "PAC2"},
    {159, "PAC", "PAC3"},
    {160, "PAC", "PAC4"},
    {161, "PAX", ""},
    {162, "PAX", "PAX2"},
    {163, "QRA64", ""},
    {164, "QRA64", "QRA64A"},
    {165, "QRA64", "QRA64B"},
    {166, "QRA64", "QRA64C"},
    {167, "QRA64", "QRA64D"},
    {168, "QRA64", "QRA64E"},
    {169, "ROS", ""},
    {170, "ROS", "ROS-EME"},
    {171, "ROS", "ROS-HF"},
    {172, "ROS", "ROS-MF"},
    {173, "THOR", ""},
    {174, "THOR", "THOR-M"},
    {175, "THOR", "THOR4"},
    {176, "THOR", "THOR5"},
    {177, "THOR", "THOR8"},
    {178, "THOR", "THOR11"},
    {179, "THOR", "THOR16"},
    {180, "THOR", "THOR22"},
    {181, "THOR", "THOR25X4"},
    {182, "THOR", "THOR50X1"},
    {183, "THOR", "THOR50X2"},
    {184, "THOR", "THOR100"},
    {185, "THRB", ""},
    {186, "THRB", "THRBX"},
    {187, "THRB", "THRBX1"},
    {188, "THRB", "THRBX2"},
    {189, "THRB", "THRBX4"},
    {190, "THRB", "THROB1"},
    {191, "THRB", "THROB2"},
    {192, "THRB", "THROB4"},
    {193, "TOR", ""},
    {194, "TOR", "AMTORFEC"},
    {195, "TOR", "GTOR"},
    {196, "TOR", "NAVTEX"},
    {197, "TOR", "SITORB"},
    {198, "CHIP", ""},
    {199, "CHIP", "CHIP64"},
    {200, "CHIP", "CHIP128"},
});

// ASCII upper case through std::toupper; the cast to unsigned char keeps bytes above 0x7F from
// reaching it as negative values.
std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

// The span covers the whole constant table in number order.
std::span<const AdifMode> adifModes() {
    return kTable;
}

// Both texts are compared in upper case, so "ft8" and "FT8" give the same number.
std::optional<int> modeNumber(std::string_view modeText, std::string_view submodeText, double khz) {
    const std::string mode = upper(modeText);
    const std::string sub = upper(submodeText);
    // An empty MODE gives no number, whatever the submode or frequency.
    if (mode.empty()) return std::nullopt;
    // An explicit LSB or USB in either field decides; without a submode the frequency does, e.g.
    // 7074 kHz gives 1 and 14074 kHz gives 2. Any other submode falls through to the table.
    if (mode == "SSB" || mode == "LSB" || mode == "USB") {
        if (sub == "LSB" || mode == "LSB") return 1;
        if (sub == "USB" || mode == "USB") return 2;
        if (sub.empty()) return khz < 10000 ? 1 : 2;
    }
    // Only a bare mode maps to the transceiver's numbers, so CW with SUBMODE PCW reaches the table
    // and gives 10, and RTTY with ASCI gives 33.
    if (sub.empty()) {
        if (mode == "CW") return 3;
        if (mode == "FM") return 4;
        if (mode == "AM") return 5;
        if (mode == "RTTY" || mode == "FSK") return 6;
    }
    // Exact pair first: MODE MFSK with SUBMODE FT4 gives 35, and MODE FT8 with no submode gives
    // 20.
    for (const AdifMode& m : kTable) {
        if (m.mode == mode && m.submode == sub) return m.number;
    }
    // A submode in MODE: its pair.
    if (sub.empty()) {
        // MODE FT4 without a submode matches no pair above, and here matches the entry whose
        // submode is FT4, giving 35; the first match in table order wins.
        for (const AdifMode& m : kTable) {
            if (m.submode == mode) return m.number;
        }
    }
    // Anything else, e.g. MODE FOO, or SSB with SUBMODE FT8, has no number.
    return std::nullopt;
}

std::pair<std::string, std::string> adifPair(int number) {
    // The transceiver's numbers are answered before the table; 7 gives the same pair as 3, 9 the
    // same as 6, and 8 falls through to the empty pair.
    switch (number) {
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
            break;
    }
    // The table is indexed by position, so entry i must carry number kFirstAdifMode + i: 35 is
    // kTable[25]. Numbers past the last entry give two empty strings.
    if (number >= kFirstAdifMode && number < kFirstAdifMode + static_cast<int>(kTable.size())) {
        const AdifMode& m = kTable[static_cast<std::size_t>(number - kFirstAdifMode)];
        return {std::string(m.mode), std::string(m.submode)};
    }
    return {"", ""};
}

// Only table numbers have a name: 35 gives "FT4", and 53, a mode without a submode, gives "PSK";
// anything outside 10 to the last number gives an empty view.
std::string_view adifModeName(int number) {
    if (number < kFirstAdifMode || number >= kFirstAdifMode + static_cast<int>(kTable.size()))
        return {};
    const AdifMode& m = kTable[static_cast<std::size_t>(number - kFirstAdifMode)];
    // The view points into the constant table, so it stays valid for the whole run.
    return m.submode.empty() ? m.mode : m.submode;
}

}  // namespace stationlog
