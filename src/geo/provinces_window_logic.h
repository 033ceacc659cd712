// The provinces window PROVINCIAS as plain logic: country, region and province codes, the
// province name, the country and region lists, and the procedures on "PROVINCIAS.DAT".
#pragma once

#include <string>

#include "geo/reference_window.h"
#include "lang/window_names.h"

namespace geo {

class ProvincesWindowLogic : public ReferenceWindow, public PlaceBoxes {
  public:
    static constexpr const char* kWindow = lang::window::PROVINCIAS;

    ProvincesWindowLogic(ReferenceData& data, lang::MessageSink& sink,
                         const text::Separators& separators);

    // Chequear: the country (03) and, unless the region box begins with a blank, the region
    // (02) of the codes; their names into the labels; the focus to the box found wrong.
    void Chequear();
    // Leer: Chequear, then the province of the three codes; message 01 when there is none.
    void Leer() override;
    // Alta: Chequear, then a new province (message 04 when it exists).
    void Alta() override;
    // Actualizar: Chequear, then the name into the province shown.
    void Actualizar() override;
    // Choices: a country fills ComboRegiones; a region fills nothing.
    void ComboPaisesClick(int index);
    void ComboRegionesClick(int index);

  protected:
    void Mostrar() override;

  private:
    std::string key() const;
};

}  // namespace geo
