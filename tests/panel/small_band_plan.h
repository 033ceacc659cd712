// A band plan of four segments for the panel's tests, loaded from column files written in a
// temporary folder: 1810-2000, 3500-3800, 14000-14350 and 21000-21450 kHz (records 2 to 5).
#pragma once

#include "panel/band_plan.h"
#include "panel/band_plan_load.h"
#include "store/status.h"
#include "support/temp_dir.h"

namespace testing_support {

inline store::Result<panel::BandPlan> smallBandPlan(const TempDir& dir) {
    writeFile(dir / "F1.CSV", "1810\r\n3500\r\n14000\r\n21000\r\n");
    writeFile(dir / "F2.CSV", "2000\r\n3800\r\n14350\r\n21450\r\n");
    writeFile(dir / "F3.CSV", "160m\r\n80m\r\n20m\r\n15m\r\n");
    writeFile(dir / "F4.CSV", "Todos los modos\r\nTodos los modos\r\nTodos\r\nTodos\r\n");
    writeFile(dir / "F5.CSV", "All modes\r\nAll modes\r\nAll\r\nAll\r\n");
    if (store::Status loaded = panel::loadBandPlan(dir.path()); !loaded) return loaded.error();
    return panel::BandPlan::open(dir.path());
}

}  // namespace testing_support
