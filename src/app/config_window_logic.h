// The configuration window MENUCFG as plain logic: its lists and boxes, filled from the
// configuration in memory, and Guardar, which stores the choices in "Config.DAT".
#pragma once

#include <string>
#include <vector>

#include "app/station.h"
#include "lang/translator.h"

namespace app {

class ConfigWindowLogic {
  public:
    // A drop-down list: its items (Windows-1252) and the selected position (-1: none).
    struct List {
        std::vector<std::string> items;
        int position = -1;
    };

    explicit ConfigWindowLogic(Station& station) : station_(station) {}

    // The Load handler: fills the fixed lists and translates the window (which also fills
    // "Paridad"). Runs once; later calls change nothing.
    void load();
    bool loaded() const { return loaded_; }

    // MantenimientoGeneral: sets the boxes and lists from the configuration in memory.
    void MantenimientoGeneral();

    // Guardar: stores the choices (mode letter "P") in "Config.DAT"; the language code and the
    // port settings text take them at once. Returns the failure when the file cannot be written.
    store::Status Guardar();

    // The window's controls, by their names.
    List Lengua, Numero, Velocidad, Paridad, Datos, Parada;
    std::string Indicativo;  // Windows-1252
    const lang::WindowTexts& texts() const { return texts_; }

  private:
    Station& station_;
    lang::WindowTexts texts_;
    bool loaded_ = false;
};

}  // namespace app
