// What the radio side of the main window shares with the rest of the program: the tuned
// frequency, the current band-plan segment, the current mode and the ready flag.
#pragma once

namespace panel {

// Owned by the station object and handed by reference to the panel's logic classes, the memory
// panel and the contact windows; no class keeps a copy of these values.
struct RadioState {
    // The frequency last set by the tuning controls or a memory, kHz. The RIT offset is never
    // part of it.
    double tunedKHz = 0;
    // The current band-plan segment (the middle row of the band-plan display), kHz, in the
    // file's single precision. The band buttons overwrite these two in place.
    float segmentStart = 0;
    float segmentEnd = 0;
    // The mode number last selected, 1 .. 9 (0 until the first selection at start-up).
    int mode = 0;
    // Set at the end of start-up; until then the filter and IF-offset bars do nothing.
    bool ready = false;
};

}  // namespace panel
