// The configuration window's procedures.
#include "app/config_window_logic.h"

#include "lang/window_controls.h"
#include "text/fixed_field.h"

namespace app {

void ConfigWindowLogic::load() {
    if (loaded_) return;
    loaded_ = true;
    Lengua.items = {"Espa\xF1ol", "English"};
    Numero.items = {"1", "2"};
    Velocidad.items = {"1.200", "2.400", "4.800", "9.600", "19.200", "38.400", "57.600"};
    Datos.items = {"8"};
    Parada.items = {"1"};
    if (const lang::WindowControls* window = lang::findWindowControls("MENUCFG")) {
        auto texts = lang::traducir(station_.languages(), station_.languageCode(), *window);
        if (texts) {
            texts_ = *texts;
            Paridad.items = texts_.lists["Paridad"];
        }
    }
}

void ConfigWindowLogic::MantenimientoGeneral() {
    load();
    const Config& c = station_.config();
    Indicativo = std::string(text::trimRight(c.callSign));
    Lengua.position = c.language == "01" ? 1 : 0;
    auto clamp = [](const List& list, int position) {
        return position >= 0 && position < static_cast<int>(list.items.size()) ? position : -1;
    };
    Numero.position = clamp(Numero, c.port - 1);
    Velocidad.position = clamp(Velocidad, c.speed);
    Paridad.position = clamp(Paridad, c.parity);
    Datos.position = clamp(Datos, c.dataBits);
    Parada.position = clamp(Parada, c.stopBits);
}

store::Status ConfigWindowLogic::Guardar() {
    Config c = station_.config();
    if (Lengua.position == 0) c.language = "00";
    if (Lengua.position == 1) c.language = "01";
    c.modeLetter = kNormalModeLetter;
    c.callSign = text::fixedWidth(Indicativo, 6);
    // The port number and speed must stay usable; with none chosen the stored ones are kept.
    if (Numero.position >= 0) c.port = Numero.position + 1;
    if (Velocidad.position >= 0) c.speed = Velocidad.position;
    c.parity = Paridad.position;
    c.dataBits = Datos.position;
    c.stopBits = Parada.position;
    return station_.saveConfig(c);
}

}  // namespace app
