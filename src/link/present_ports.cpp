// Listing the serial devices through QSerialPortInfo.
#include "link/present_ports.h"

#include <QSerialPortInfo>
#include <algorithm>

namespace catlink {

std::vector<std::string> presentSerialDevices() {
    std::vector<std::string> devices;
    for (const QSerialPortInfo& port : QSerialPortInfo::availablePorts()) {
        const std::string device = port.systemLocation().toStdString();
        if (!device.empty()) devices.push_back(device);
    }
    // Sorting puts equal paths side by side, so unique and erase leave each path once when the
    // system lists one location twice. Ports with an empty location were skipped above.
    std::sort(devices.begin(), devices.end());
    devices.erase(std::unique(devices.begin(), devices.end()), devices.end());
    return devices;
}

}  // namespace catlink
