// The configuration window MENUCFG as plain logic: its lists and boxes, filled from the
// configuration in memory, and Guardar, which stores the choices in "Config.DAT". Beside the
// port number it shows which device each offered number means on this machine, and offers the
// serial devices present so that the operator can bind the chosen number to one in TSFREC.INI
// ("Config.DAT" keeps its format).
#pragma once

#include <string>
#include <vector>

#include "app/settings.h"
#include "app/station.h"
#include "lang/translator.h"
#include "link/port_device.h"

namespace app {

class ConfigWindowLogic {
  public:
    // A drop-down list: its items (Windows-1252) and the selected position (-1: none).
    struct List {
        std::vector<std::string> items;
        int position = -1;
    };

    // `environment` gives the TSFREC_COM<n> settings, which win over TSFREC.INI.
    explicit ConfigWindowLogic(
        Station& station, catlink::EnvironmentLookup environment = catlink::processEnvironment())
        : station_(station), environment_(std::move(environment)) {}

    // The Load handler: fills the fixed lists and translates the window (which also fills
    // "Paridad"). Runs once; later calls change nothing.
    void load();
    bool loaded() const { return loaded_; }

    // MantenimientoGeneral: sets the boxes and lists from the configuration in memory, and the
    // device lines from the mapping as it is now. `present` are the serial devices of this
    // machine; they and "sim" are the choices of Conectar, which starts with none chosen.
    void MantenimientoGeneral(const std::vector<std::string>& present = {});

    // Guardar: stores the choices (mode letter "P") in "Config.DAT"; the language code and the
    // port settings text take them at once. A device chosen in Conectar that differs from the
    // one the port number means is bound to it in TSFREC.INI. Returns the failure when a file
    // cannot be written.
    store::Status Guardar();

    // The window's controls, by their names.
    List Lengua, Numero, Velocidad, Paridad, Datos, Parada;
    List Conectar;
    std::string Indicativo;  // Windows-1252
    // Dispositivo(0) and Dispositivo(1): "1: /dev/ttyS0 (system serial port)", for each port
    // number offered, in the window's language (Windows-1252).
    std::vector<std::string> Dispositivo;
    const lang::WindowTexts& texts() const { return texts_; }

  private:
    std::string deviceLine(int portNumber) const;

    Station& station_;
    catlink::EnvironmentLookup environment_;
    lang::WindowTexts texts_;
    bool loaded_ = false;
};

}  // namespace app
