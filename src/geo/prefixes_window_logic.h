// The prefixes window PREFIJOS as plain logic: the prefix, its country, region and province
// codes and comment, the three place lists, and the procedures on "PREFIJOS.DAT".
#pragma once

#include <string>

#include "geo/reference_window.h"
#include "lang/window_names.h"

namespace geo {

class PrefixesWindowLogic : public ReferenceWindow, public PlaceBoxes {
  public:
    static constexpr const char* kWindow = lang::window::PREFIJOS;

    PrefixesWindowLogic(ReferenceData& data, lang::MessageSink& sink,
                        const text::Separators& separators);

    // Chequear: the codes (04 country, 03 region, 02 province); moves no focus.
    void Chequear();
    // Leer: the prefix in Codigo; message 01 (and the name labels blanked) when there is none.
    void Leer() override;
    // Alta: Chequear, then a new prefix (message 05 when it exists).
    void Alta() override;
    // Actualizar: Chequear, then the codes and comment into the prefix shown.
    void Actualizar() override;
    // Choices: a country fills ComboRegiones, a region ComboProvincias.
    void ComboPaisesClick(int index);
    void ComboRegionesClick(int index);
    void ComboProvinciasClick(int index);

    std::string Codigo, Comentario;

  protected:
    void Mostrar() override;

  private:
    void Guardar(store::Record& record) const;
};

}  // namespace geo
