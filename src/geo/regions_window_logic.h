// The regions window REGIONES as plain logic: country code, region code and name, the country
// list, and the procedures on "REGIONES.DAT".
#pragma once

#include <string>

#include "geo/reference_window.h"
#include "lang/window_names.h"

namespace geo {

class RegionsWindowLogic : public ReferenceWindow {
  public:
    static constexpr const char* kWindow = lang::window::REGIONES;

    RegionsWindowLogic(ReferenceData& data, lang::MessageSink& sink,
                       const text::Separators& separators);

    // Chequear: the country of CodigoPais; its name in NombrePais, or message 03 (whose text
    // the label then shows) and the error state.
    void Chequear();
    // Leer: Chequear, then the region of CodigoPais + Codigo; message 02 when there is none.
    void Leer() override;
    // Alta: a new region (message 01 when it exists); the country is not checked.
    void Alta() override;
    // Actualizar: the name into the region shown.
    void Actualizar() override;
    // A choice in ComboPaises: the country's code and name, and its first region.
    void ComboPaisesClick(int index);

    std::string CodigoPais, Codigo, NombreRegion;
    std::string NombrePais;  // label

  protected:
    void Mostrar() override;
};

}  // namespace geo
