// The contact window CONTACTOS as plain logic: one contact's call sign, date and time (its
// key), number, frequency, mode, reports, watts, QSL dates and comments, with the place names of
// the station; the procedures on "CONTACTOS.DAT" and the contact counter in its header.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "geo/reference_window.h"
#include "lang/window_names.h"
#include "log/log_session.h"
#include "store/keyed_files.h"

namespace stationlog {

// The place labels NombrePais, NombreRegion, NombreProvincia are those of PlaceBoxes; its code
// boxes hold the station's codes, which the window does not show.
class ContactsWindowLogic : public geo::ReferenceWindow, public geo::PlaceBoxes {
  public:
    static constexpr const char* kWindow = lang::window::CONTACTOS;

    ContactsWindowLogic(geo::ReferenceData& data, lang::MessageSink& sink,
                        const text::Separators& separators, LogSession& session);

    // 0 Salir, 1 Leer, 2 Siguiente, 3 Anterior, 4 Alta, 5 Baja, 6 Actualizar, 7 Nuevo.
    void commandClick(int index) override;

    // The date (01) and the time (02: four digits, hours 00 to 23, minutes 00 to 59), both
    // checked every time; clears the error state first.
    void Chequear();
    void Leer() override;
    // Chequear and the data boxes (05 frequency, 06 watts, 07 call sign), then a new contact
    // numbered with the contact counter, which grows by one; 03 when the contact exists.
    void Alta() override;
    // Chequear and the data boxes, then the data fields into the contact shown; its key and
    // its number stay. Fields kept beside the record that the edit changed are let go of: what
    // the operator typed wins.
    void Actualizar() override;
    // Deletes the contact shown, with the fields kept beside it.
    void Baja() override;
    // Nuevo: the boxes for a new contact from the main window: its call sign, the date and
    // time of the last call-sign search (now, before the first), the tuned frequency and current
    // mode, watts "0". The contact shown before is no longer shown, so nothing can be written
    // into it from these boxes.
    void Nuevo();
    // The same for call sign `callSign` at `when` (the call-sign window's and the list's
    // Contactos propose the station they show, now).
    void nuevo(const std::string& callSign, const LogMoment& when);
    // MostrarContacto: the contact in the file's buffer into the boxes, with its place names.
    void MostrarContacto();
    // Shows the contact with record number `n` (the main window's search).
    void mostrarRegistro(std::int32_t n);
    // A contact added from outside the window (a digital-mode program's), record `n` of the
    // station with home call `homeCall`: shown when the boxes show a stored contact of that
    // station as it was shown (nothing typed since). True when shown.
    bool mostrarAnadido(std::int32_t n, std::string_view homeCall);

    // The contact counter as the file's header holds it; nullopt when it cannot be read.
    std::optional<std::int32_t> contador();

    // Indicativo may hold a portable call sign (up to 13 characters): the record keys its home
    // call and keeps the whole call sign beside it.
    std::string Indicativo, Fecha, Hora, Numero, Frecuencia, MiRST, SuRST, Watios, QSLEnviada,
        QSLRecivida, Comentarios;
    // The mode number: an option button of the frame Modos (1 to 9), or a mode of the table of
    // ADIF modes read from a file, shown by its name in NombreModo until a button is chosen.
    int Modo = 1;
    std::string NombreModo;
    // The contact was logged with its band and no frequency: the frequency box holds the band's
    // lower edge, and Label(17) "(banda)" says so.
    bool soloBanda = false;
    // Labels.
    std::string NombreCiudad, Distancia;

  protected:
    // The comments box is the one that takes several lines.
    bool multiLine(int field) const override { return field == store::contactos::Comentarios; }
    void Mostrar() override { MostrarContacto(); }
    // The time's caption says which time the log keeps: Label(2) "Hora UTC", or Label(16)
    // "Hora local" in its place.
    void translated(lang::WindowTexts& texts) override;

  private:
    std::string key() const;
    // A date as the operator types it: dd/mm/yyyy, or mm/dd/yyyy where the month comes first.
    std::string typedDate(const text::Date& date) const;
    bool chequearDatos();
    // The fields kept beside contact number `number`, and what the window shows of them.
    store::ExtraFields extras(std::int32_t number);
    // The place names of the station of Indicativo from its call-sign record (empty when the
    // station is not on file).
    void showPlace();
    void Guardar(store::Record& record) const;
    // What the boxes hold, to tell whether the operator changed them since MostrarContacto.
    std::vector<std::string> boxes() const;

    LogSession& session_;
    std::string fechaValidada_;  // "yyyymmdd" of the last passing Chequear
    std::int32_t shownNumber_ = 0;
    std::vector<std::string> shownBoxes_;
};

}  // namespace stationlog
