// The station configuration, record 1 of "Config.DAT" (19 bytes): mode letter, language, own
// call sign and the serial-port choices as list positions, and the port settings text built
// from them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "lang/language_codes.h"
#include "store/record_layout.h"
#include "store/status.h"

namespace app {

inline constexpr std::string_view kConfigFileName = "Config.DAT";
// The first character that selects maintenance mode; the configuration window always writes
// kNormalModeLetter.
inline constexpr char kMaintenanceModeLetter = 'M';
inline constexpr char kNormalModeLetter = 'P';

// Baud rates by speed position 0..6.
inline constexpr int kBaudTable[7] = {1200, 2400, 4800, 9600, 19200, 38400, 57600};

struct Config {
    char modeLetter = kNormalModeLetter;
    std::string language{lang::kSpanish};  // kSpanish or kEnglish
    std::string callSign;                  // Windows-1252, at most 6 characters
    int port = 1;                          // 1 is the first serial port
    int speed = 3;                         // position in kBaudTable; 3 = 9600
    int parity = 0;    // position in the parity list: 0 none ("n"), 1 space ("s")
    int dataBits = 0;  // 0 = 8 data bits; -1 nothing chosen
    int stopBits = 0;  // 0 = 1 stop bit; -1 nothing chosen

    bool maintenanceMode() const { return modeLetter == kMaintenanceModeLetter; }
    friend bool operator==(const Config&, const Config&) = default;
};

const store::RecordLayout& configLayout();

// The 19 bytes of the record.
std::string encodeConfig(const Config& config);
// Reads "Config.DAT" from `dir`: NotFound when missing, Corrupt (naming the file) when it is
// shorter than one record or holds values no configuration has (a language other than "00" or
// "01", a port below 1, a speed position outside 0..6).
store::Result<Config> readConfig(const std::filesystem::path& dir);
// Writes the record as record 1 of "Config.DAT" and flushes it to the disk.
store::Status writeConfig(const std::filesystem::path& dir, const Config& config);

// The 11-character port settings text: "9600,n,8,1 ", "57600,n,8,1". The parity letter is "s"
// for parity position 1 and "n" otherwise; data and stop bits other than position 0 leave
// blanks, which the port refuses.
std::string portSettingsText(const Config& config);

}  // namespace app
