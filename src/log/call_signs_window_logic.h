// The call-sign window INDICATIVOS as plain logic: the station's call sign, name, place codes
// (filled and locked from the call sign's prefix), city and locator, equipment and comments;
// its distances from the home station and its contact totals; the procedures on
// "INDICATIVOS.DAT".
#pragma once

#include <functional>
#include <string>

#include "geo/reference_window.h"
#include "lang/window_names.h"
#include "log/log_session.h"
#include "log/station_position.h"
#include "store/keyed_files.h"

namespace geo {
class CitiesWindowLogic;
}

namespace stationlog {

// A home call the files can hold: 1 to 6 letters and digits, no blank before or inside it
// (trailing blanks are padding).
bool isStorableCallSign(std::string_view callSign);

class CallSignsWindowLogic : public geo::ReferenceWindow, public geo::PlaceBoxes {
  public:
    static constexpr const char* kWindow = lang::window::INDICATIVOS;

    CallSignsWindowLogic(geo::ReferenceData& data, lang::MessageSink& sink,
                         const text::Separators& separators, LogSession& session);

    // 0 Salir, 1 Leer, 2 Contactos, 3 Siguiente, 4 Anterior, 5 Alta, 6 Baja, 7 Actualizar,
    // 8 Todas, 9 Alta beside the city list.
    void commandClick(int index) override;

    // Leaving Codigo: the call sign, in capitals; its prefix fills and locks the place codes,
    // then Chequear.
    void CodigoValidate();
    // The codes (03 country, 04 region, 05 province; each sets the error state) and the city,
    // which may be one the city file does not hold (a station abroad): it is then kept as text,
    // without distances, and message 06 is shown only when the operator typed that name; it
    // does not stop Alta or Actualizar. Clears the error first.
    void Chequear();
    void Leer() override;
    // Steps that always land on a call sign, wrapping round; 07 when the file holds none.
    void Siguiente();
    void Anterior();
    void Alta() override;
    void Actualizar() override;
    // Deletes the station shown and shows the next one (the first after the last).
    void Baja() override;
    // Distances of the city found by the last check, and the contact totals of Codigo.
    void Mostrar2();
    void Ver_Todas_Ciudades();
    void ComboPaisesClick(int index);
    void ComboRegionesClick(int index);
    void ComboProvinciasClick(int index);
    // The city chosen: its name, both distances and its locator.
    void ComboCiudadesClick(int index);

    // Prepares the window for a station never worked (the main window's search): the call
    // sign, the codes and comment of its prefix record (codes locked, lists filled), the place
    // names without messages, everything else empty. No station is shown afterwards.
    void prepararNuevo(const std::string& callSign, const store::Record& prefijo);

    // ALtaCiudad: the city window `ciudades` marked as opened from here, with this window's
    // place codes and city name, its six position boxes empty.
    void ALtaCiudad(geo::CitiesWindowLogic& ciudades);
    // Back from the city window: its codes (those this window has not locked) and city name
    // come here; the city list is that of the province again and, when the city is on file, it
    // is chosen from the list (name, locator and distances shown).
    void ciudadAnadida(const geo::CitiesWindowLogic& ciudades);

    // Set by the station log: IrContactos (Command(2)) and ALtaCiudad (Command(9)).
    std::function<void()> onIrContactos;
    std::function<void()> onAltaCiudad;

    std::string Codigo, ComentarioPrefijo, Nombre, NombreCiudad, Locator, Transceptor1, Antena1,
        Microfono1, Transceptor2, Antena2, Microfono2, Comentarios;
    // Labels.
    std::string DistanciaCorta, DistanciaLarga, RumboCorto, RumboLargo, NumeroContactos,
        FechaPrimerContacto, FechaUltimoContacto;
    // The distances and headings are of the locator's square or the entity, not of the city:
    // the window marks them as approximate.
    bool posicionAproximada = false;
    // Code boxes and lists locked by the call sign's prefix.
    bool paisLocked = false, regionLocked = false, provinciaLocked = false;

  protected:
    // The comments box is the one that takes several lines.
    bool multiLine(int field) const override { return field == store::indicativos::Comentarios; }
    void Mostrar() override;

  private:
    void stepToCallSign(bool forward);
    void Guardar(store::Record& record) const;
    // Distances and headings of a position; showPlace finds the position first (the city found,
    // the locator, the entity of the call sign).
    void showPosition(const StationFix& fix);
    void showPlace();
    void unlock();
    // The codes of prefix record `r` into the boxes; a code present locks its box and list and
    // fills the list of the next level. False when a file failed (shown).
    bool takePrefix(const store::Record& r);

    LogSession& session_;
    bool cityFound_ = false;
    // The city name as the window last put it in NombreCiudad (a record shown, a city chosen):
    // a name that differs from it was typed by the operator.
    std::string cityShown_;
};

}  // namespace stationlog
