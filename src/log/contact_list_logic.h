// The contact list window LISTCONT as plain logic: the station block and ten rows of the
// searched call sign's contacts, oldest first, paged ten at a time with "+" and "-".
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "geo/reference_data.h"
#include "geo/reference_window.h"
#include "lang/message_sink.h"
#include "lang/translator.h"
#include "lang/window_names.h"
#include "log/log_session.h"
#include "text/number_format.h"

namespace stationlog {

struct ContactRow {
    std::string BotonSeleccionar, Fecha, Hora, Banda, Frecuencia, Modo, MiRST, SuRST, QSLEnviada,
        QSLRecivida, Comentarios;
    friend bool operator==(const ContactRow&, const ContactRow&) = default;
};

class ContactListLogic : public geo::PlaceBoxes {
  public:
    static constexpr const char* kWindow = lang::window::LISTCONT;
    static constexpr int kRows = 10;

    // Everything passed by reference must outlive the window.
    ContactListLogic(geo::ReferenceData& data, lang::MessageSink& sink,
                     const text::Separators& separators, LogSession& session);

    // Loading: the captions from the language table.
    void load();

    // CargarListaContactos: the station block of call sign `callSign` (its call-sign record
    // when it is on file, else the call sign alone) and its contacts from the first. Fails
    // (shown, naming the file) when a file cannot be read.
    bool CargarListaContactos(const std::string& callSign);
    // "+" and "-": the next and the previous ten contacts; nothing past either end.
    void paginaSiguiente();
    void paginaAnterior();
    // The last ten contacts or fewer, where a contact just logged is.
    void ultimaPagina();

    void Salir() { hidden_ = true; }
    void shown() { hidden_ = false; }
    bool hidden() const { return hidden_; }
    const lang::WindowTexts& texts() const { return texts_; }
    int pagina() const { return page_; }

    // Labels of the station block (the place codes and names are those of PlaceBoxes).
    std::string CodigoIndicativo, NombreIndicativo, NombreCiudad, Locator, Distancia, RumboCorto,
        RumboLargo, NumeroContactos, FechaPrimerContacto, FechaUltimoContacto;
    // The distance and headings are of the locator's square or the entity, not of the city.
    bool posicionAproximada = false;
    std::array<ContactRow, kRows> rows;

  private:
    bool fillRows();
    bool failed(const store::Error& error);

    geo::ReferenceData& data_;
    lang::MessageSink& sink_;
    text::Separators separators_;
    LogSession& session_;
    lang::WindowTexts texts_;
    bool hidden_ = true;
    std::string callSign_;  // padded to 6
    int count_ = 0;
    int page_ = 0;
};

}  // namespace stationlog
