// What the simulated transceiver has been told: the settings the station's commands change,
// kept as the transceiver would show them.
#pragma once

#include <cstdint>
#include <map>

namespace catlink {

struct TransceiverState {
    std::int64_t vfoAHertz = 14'000'000;
    std::int64_t vfoBHertz = 14'000'000;
    int mode = 2;               // MD: 1 LSB, 2 USB, 3 CW, 4 FM, 5 AM, 6 FSK, 7 CW-R, 9 FSK-R
    int dspFilter = 0;          // FW, units of 10 Hz
    int ifSetting = 2600;       // IS, hertz, may be negative
    int afGain = 0;             // AG 0..255
    int carrierGain = 0;        // CG 0..255
    int micGain = 50;           // MG 0..255
    int noiseBlankerLevel = 0;  // NL 0..255
    int noiseBlanker = 0;       // NB 0/1
    int power = 100;            // PC, watts 5..100
    int autoNotch = 0;          // NT 0/1
    int beatCancel = 0;         // BC 0/1
    int noiseReduction = 0;     // NR 0/1
    int transmitting = 0;       // 1 after TX;, 0 after RX;
    int autoInformation = 0;    // AI 0/1
    int receiveVfo = 0;         // FR 0 VFO A, 1 VFO B, 2 memory
    int transmitVfo = 0;        // FT
    int powerOn = 1;            // PS
    // Extended menu: item number (001..044, 049..068) -> value, from the factory settings on.
    std::map<int, int> menu;
};

}  // namespace catlink
