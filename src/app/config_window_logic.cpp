// The configuration window's procedures.
#include "app/config_window_logic.h"

#include <algorithm>

#include "lang/language_codes.h"
#include "lang/window_controls.h"
#include "text/fixed_field.h"

namespace app {

void ConfigWindowLogic::load() {
    // A second call keeps the lists and texts already filled, including any selections made since.
    if (loaded_) return;
    loaded_ = true;
    // Position 0 is Spanish and 1 is English, the same mapping MantenimientoGeneral and Guardar
    // use.
    Lengua.items = {"Espa\xF1ol", "English"};
    Numero.items = {"1", "2"};
    // Positions 0 to 6 line up with kBaudTable, so a position is stored directly as the speed.
    Velocidad.items = {"1.200", "2.400", "4.800", "9.600", "19.200", "38.400", "57.600"};
    Datos.items = {"8"};
    Parada.items = {"1"};
    // When the window or its translation is not found, Paridad stays empty and its position later
    // clamps to -1.
    if (const lang::WindowControls* window = lang::findWindowControls("MENUCFG")) {
        auto texts = lang::traducir(station_.languages(), station_.languageCode(), *window);
        if (texts) {
            texts_ = *texts;
            Paridad.items = texts_.lists["Paridad"];
        }
    }
}

std::string ConfigWindowLogic::deviceLine(int portNumber) const {
    const catlink::PortDevice found = portDevice(portNumber, station_.dataDir(), environment_);
    std::string line = std::to_string(portNumber) + ": ";
    // A number with no device shows a dash and the reason, as "2: - (reason)".
    if (!found.found()) return line + "- (" + found.refusal + ")";
    // The words for where it comes from: the list "Origen" of the language table.
    const auto origins = texts_.lists.find("Origen");
    // The PortSource value indexes the "Origen" list. A missing or too-short list leaves the
    // origin empty.
    const std::size_t index = static_cast<std::size_t>(found.source);
    std::string origin;
    if (origins != texts_.lists.end() && index < origins->second.size()) {
        origin = origins->second[index];
    }
    // For an environment setting the variable's name is added, as "TSFREC_COM1".
    if (found.source == catlink::PortSource::Environment) {
        origin +=
            (origin.empty() ? "" : " ") + std::string("TSFREC_COM") + std::to_string(portNumber);
    }
    line += found.device;
    if (!origin.empty()) line += " (" + origin + ")";
    return line;
}

void ConfigWindowLogic::MantenimientoGeneral(const std::vector<std::string>& present) {
    load();
    const Config& c = station_.config();
    Indicativo = std::string(text::trimRight(c.callSign));
    Lengua.position = c.language == lang::kEnglish ? 1 : 0;
    // A stored value with no matching item becomes -1, none chosen. With two port items, port 3
    // gives position 2, which becomes -1.
    auto clamp = [](const List& list, int position) {
        return position >= 0 && position < static_cast<int>(list.items.size()) ? position : -1;
    };
    // Port numbers start at 1 and positions at 0.
    Numero.position = clamp(Numero, c.port - 1);
    Velocidad.position = clamp(Velocidad, c.speed);
    Paridad.position = clamp(Paridad, c.parity);
    Datos.position = clamp(Datos, c.dataBits);
    Parada.position = clamp(Parada, c.stopBits);

    Dispositivo.clear();
    for (std::size_t n = 1; n <= Numero.items.size(); ++n) {
        Dispositivo.push_back(deviceLine(static_cast<int>(n)));
    }
    Conectar.items = present;
    // "sim" is appended only when `present` lacks a simulated device, so it is never offered
    // twice.
    if (std::find_if(present.begin(), present.end(), catlink::isSimulatedDevice) == present.end()) {
        Conectar.items.emplace_back(catlink::kSimulatedDevice);
    }
    // Guardar binds a device only when the operator picks one.
    Conectar.position = -1;
}

store::Status ConfigWindowLogic::Guardar() {
    Config c = station_.config();
    // Any other position leaves the stored language unchanged.
    if (Lengua.position == 0) c.language = lang::kSpanish;
    if (Lengua.position == 1) c.language = lang::kEnglish;
    c.modeLetter = kNormalModeLetter;
    // The call sign is padded to the 6 bytes of its field.
    c.callSign = text::fixedWidth(Indicativo, 6);
    // The port number and speed must stay usable; with none chosen the stored ones are kept.
    if (Numero.position >= 0) c.port = Numero.position + 1;
    if (Velocidad.position >= 0) c.speed = Velocidad.position;
    // These are stored even at -1. portSettingsText then writes "n" for parity and leaves blanks
    // for data and stop bits.
    c.parity = Paridad.position;
    c.dataBits = Datos.position;
    c.stopBits = Parada.position;
    // The configuration is saved before any binding, so a failed binding leaves the new
    // configuration stored.
    if (store::Status saved = station_.saveConfig(c); !saved) return saved;

    if (Conectar.position < 0 || Conectar.position >= static_cast<int>(Conectar.items.size())) {
        return {};
    }
    const std::string& chosen = Conectar.items[static_cast<std::size_t>(Conectar.position)];
    // Uses the port number just saved, so the binding goes to the newly chosen number.
    const catlink::PortDevice now = portDevice(c.port, station_.dataDir(), environment_);
    // When the number already means the chosen device, TSFREC.INI is not rewritten.
    if (now.found() && now.device == chosen) return {};
    if (std::string why = bindPortDevice(station_.dataDir(), c.port, chosen); !why.empty()) {
        // A failed binding is returned as an I/O error naming TSFREC.INI, with the reason
        // bindPortDevice gave.
        return store::ioError("TSFREC.INI", why);
    }
    return {};
}

}  // namespace app
