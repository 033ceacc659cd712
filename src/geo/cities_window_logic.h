// The cities window CIUDADES as plain logic: the place codes, the city name and its position in
// degrees, minutes and hemisphere, the four selection lists with "Todas", and the procedures on
// "CIUDADES.DAT".
#pragma once

#include <functional>
#include <string>

#include "geo/reference_window.h"
#include "lang/window_names.h"

namespace geo {

class CitiesWindowLogic : public ReferenceWindow, public PlaceBoxes {
  public:
    static constexpr const char* kWindow = lang::window::CIUDADES;

    CitiesWindowLogic(ReferenceData& data, lang::MessageSink& sink,
                      const text::Separators& separators);

    // Command(7) is "Todas".
    void commandClick(int index) override;

    // Chequear1: the codes (04 country, 03 region, 02 province); moves no focus.
    void Chequear1();
    // Chequear2: Chequear1, then the position, every test every time: 06 latitude letter,
    // 08 latitude degrees 0..90, 09 minutes 0..60, 10 longitude degrees 0..180, 09 minutes,
    // 07 longitude letter; the focus to the last box found wrong.
    void Chequear2();
    // Leer: Chequear1, then the city of the codes and name; message 01 when there is none.
    void Leer() override;
    // Alta: Chequear2, then a new city (message 05 when it exists).
    void Alta() override;
    // Actualizar: Chequear2, then the position into the city shown.
    void Actualizar() override;
    // The four degree and minute boxes "0", the letters empty.
    void Limpiar();
    // Ver_Todas_Ciudades: every city of the country in ComboCiudades, by name.
    void Ver_Todas_Ciudades();
    // Choices: each fills the list of the next level; a city is shown.
    void ComboPaisesClick(int index);
    void ComboRegionesClick(int index);
    void ComboProvinciasClick(int index);
    void ComboCiudadesClick(int index);

    // Salir: hides the window; when it was opened by the call-sign window's "Alta" beside its
    // city list, the mark is cleared and onVuelta takes the operator back there.
    void Salir() override;

    // Set by the call-sign window when it opens this one to add a city.
    bool desdeIndicativos = false;
    std::function<void()> onVuelta;

    std::string NombreCiudad, GradosLatitud, MinutosLatitud, CodigoLatitud, GradosLongitud,
        MinutosLongitud, CodigoLongitud;

  protected:
    void Mostrar() override;

  private:
    std::string key() const;
    void Guardar(store::Record& record) const;
};

}  // namespace geo
