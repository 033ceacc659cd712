// The serial devices present on this machine, for the operator to choose from.
#pragma once

#include <string>
#include <vector>

namespace catlink {

// The device paths ("/dev/ttyUSB0") of the serial ports the system lists now, sorted.
std::vector<std::string> presentSerialDevices();

}  // namespace catlink
