// The countries window PAISES as plain logic: the boxes of a country record, its checks and its
// numbered messages, and the procedures on "PAISES.DAT".
#pragma once

#include <string>

#include "geo/reference_window.h"
#include "lang/window_names.h"

namespace geo {

class CountriesWindowLogic : public ReferenceWindow {
  public:
    static constexpr const char* kWindow = lang::window::PAISES;

    CountriesWindowLogic(ReferenceData& data, lang::MessageSink& sink,
                         const text::Separators& separators);

    // Leer: the country of the code in Codigo; message 03 when there is none.
    void Leer() override;
    // Alta: Chequear, then a new country from the boxes (message 04 when the code exists); the
    // country list is filled again.
    void Alta() override;
    // Actualizar: Chequear, then the boxes into the country shown (its code stays).
    void Actualizar() override;
    // Chequear: the hemisphere letters (01, 02) and the ranges of latitude and longitude (05,
    // 06), all four every time; the focus ends in the last box found wrong. The area, the
    // population year and the population must be whole numbers that fit their fields (07).
    void Chequear();

    // The boxes (Windows-1252 text).
    std::string Codigo, Nombre, Regimen, Gobernante, Presidente, Capital, Lengua, Religion, Moneda,
        Superficie, PoblacionEn, Poblacion, Latitud, CodigoLatitud, Longitud, CodigoLongitud,
        DiferenciaHoraria;

  protected:
    void Mostrar() override;

  private:
    // The boxes into the data fields of `record` (the code is not copied).
    void Guardar(store::Record& record) const;
};

}  // namespace geo
