// The rows of the five reference windows.
#include "gui/geo/reference_windows.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace geo_gui {

namespace {

// Design captions of Command(0) .. Command(6).
const std::vector<const char*> kCaptions = {"Salir", "Leer",     "Siguiente", "Command1",
                                            "Alta",  "Command2", "Actualizar"};

template <typename Logic>
Logic& logicOf(ReferenceWindowBase* window) {
    // The window was built with a logic of type Logic, so the downcast matches the object that
    // baseLogic returns.
    return static_cast<Logic&>(window->baseLogic());
}

}  // namespace

CountriesWindow::CountriesWindow(geo::ReferenceData& data, lang::MessageSink& sink,
                                 text::Separators separators)
    : ReferenceWindowBase(std::make_unique<geo::CountriesWindowLogic>(data, sink, separators),
                          "PAISES", "Mantenimiento de Paises", kCaptions),
      logic_(logicOf<geo::CountriesWindowLogic>(this)) {
    geo::CountriesWindowLogic& l = logic_;
    QGridLayout* g = rows();
    // Per row: label caption, box object name, bound string, longest text allowed, and box width
    // in characters.
    struct Row {
        const char* caption;
        const char* name;
        std::string* value;
        int width;
        int shown;
    } textRows[] = {
        {"Codigo", "Codigo", &l.Codigo, 3, 4},
        {"Nombre", "Nombre", &l.Nombre, 60, 40},
        {"Regimen Politico", "Regimen", &l.Regimen, 150, 60},
        {"Gobernante", "Gobernante", &l.Gobernante, 150, 60},
        {"Presidente", "Presidente", &l.Presidente, 150, 60},
        {"Capital", "Capital", &l.Capital, 70, 40},
        {"Idioma", "Lengua", &l.Lengua, 40, 30},
        {"Religion", "Religion", &l.Religion, 30, 30},
        {"Moneda", "Moneda", &l.Moneda, 70, 40},
        {"Superficie (Km2)", "Superficie", &l.Superficie, 15, 14},
    };
    // The label index equals the grid row, so these rows are Label(0)..Label(9) and the pairs
    // below carry on from Label(10).
    int row = 0;
    for (const Row& r : textRows) {
        g->addWidget(label(row, r.caption), row, 0);
        // A box shown more than 20 characters wide spans columns 1 to 3; e.g. Nombre (40) spans
        // three, while Codigo (4) and Superficie (14) take one.
        g->addWidget(box(r.name, *r.value, r.width, r.shown), row, 1, 1, r.shown > 20 ? 3 : 1);
        ++row;
    }
    // The population right of its year, the hemisphere letters right of their degrees.
    auto pair = [&](const char* caption, const char* first, std::string& a, int widthA,
                    const char* second, std::string& b, int widthB) {
        g->addWidget(label(row, caption), row, 0);
        // The first box of a pair is always 10 characters wide, whatever its length limit.
        g->addWidget(box(first, a, widthA, 10), row, 1);
        if (second) {
            auto* line = new QHBoxLayout;
            // A one-character box, a hemisphere letter, is 2 characters wide; any other second box
            // is 14 wide.
            line->addWidget(box(second, b, widthB, widthB == 1 ? 2 : 14));
            line->addStretch(1);
            g->addLayout(line, row, 2);
        }
        ++row;
    };
    // The year takes at most 7 characters and the population at most 15.
    pair("Poblacion en", "PoblacionEn", l.PoblacionEn, 7, "Poblacion", l.Poblacion, 15);
    pair("Latitud", "Latitud", l.Latitud, 15, "CodigoLatitud", l.CodigoLatitud, 1);
    pair("Longitud", "Longitud", l.Longitud, 15, "CodigoLongitud", l.CodigoLongitud, 1);
    // A null second name skips the second box, so the string passed after it is never bound.
    pair("Diferencia Horaria", "DiferenciaHoraria", l.DiferenciaHoraria, 15, nullptr,
         l.DiferenciaHoraria, 0);
}

RegionsWindow::RegionsWindow(geo::ReferenceData& data, lang::MessageSink& sink,
                             text::Separators separators)
    : ReferenceWindowBase(std::make_unique<geo::RegionsWindowLogic>(data, sink, separators),
                          "REGIONES", "Mantenimiento de Regiones", kCaptions),
      logic_(logicOf<geo::RegionsWindowLogic>(this)) {
    geo::RegionsWindowLogic& l = logic_;
    QGridLayout* g = rows();
    // Row 0 uses Label(0); the hand-placed rows below carry on with Label(1) and Label(2).
    placeRow(0, 0, "Codigo de Pais", "CodigoPais", l.CodigoPais, "NombrePais", l.NombrePais,
             "ComboPaises", l.lists.ComboPaises, [&l](int i) { l.ComboPaisesClick(i); });
    g->addWidget(label(1, "Codigo de Region"), 1, 0);
    g->addWidget(box("Codigo", l.Codigo, 3, 4), 1, 1);
    g->addWidget(label(2, "Region"), 2, 0);
    // The region name spans columns 1 and 2.
    g->addWidget(box("NombreRegion", l.NombreRegion, 35, 35), 2, 1, 1, 2);
}

ProvincesWindow::ProvincesWindow(geo::ReferenceData& data, lang::MessageSink& sink,
                                 text::Separators separators)
    : ReferenceWindowBase(
          std::make_unique<geo::ProvincesWindowLogic>(data, sink, separators), "PROVINCIAS",
          "Mantenimiento de Provincias",
          {"Salir", "Leer", "Siguiente", "Anterior", "Alta", "Command2", "Command"}),
      logic_(logicOf<geo::ProvincesWindowLogic>(this)) {
    geo::ProvincesWindowLogic& l = logic_;
    QGridLayout* g = rows();
    // Two place rows, for country and region, each with its own selection handler; the province
    // rows follow as Label(2) and Label(3).
    placeRow(0, 0, "Codigo Pais", "CodigoPais", l.CodigoPais, "NombrePais", l.NombrePais,
             "ComboPaises", l.lists.ComboPaises, [&l](int i) { l.ComboPaisesClick(i); });
    placeRow(1, 1, "Codigo Region", "CodigoRegion", l.CodigoRegion, "NombreRegion", l.NombreRegion,
             "ComboRegiones", l.lists.ComboRegiones, [&l](int i) { l.ComboRegionesClick(i); });
    g->addWidget(label(2, "Codigo Provincia"), 2, 0);
    g->addWidget(box("CodigoProvincia", l.CodigoProvincia, 3, 4), 2, 1);
    g->addWidget(label(3, "Provincia"), 3, 0);
    g->addWidget(box("NombreProvincia", l.NombreProvincia, 30, 30), 3, 1, 1, 2);
}

CitiesWindow::CitiesWindow(geo::ReferenceData& data, lang::MessageSink& sink,
                           text::Separators separators)
    : ReferenceWindowBase(std::make_unique<geo::CitiesWindowLogic>(data, sink, separators),
                          "CIUDADES", "Mantenimiento de Ciudades",
                          {"Salir", "Leer", "Siguiente", "Anterior", "Alta", "Baja", "Actualizar"}),
      logic_(logicOf<geo::CitiesWindowLogic>(this)) {
    geo::CitiesWindowLogic& l = logic_;
    QGridLayout* g = rows();
    // Three place rows (country, region, province) take grid rows 0 to 2 and Label(0) to Label(2).
    placeRow(0, 0, "Codigo Pais", "CodigoPais", l.CodigoPais, "NombrePais", l.NombrePais,
             "ComboPaises", l.lists.ComboPaises, [&l](int i) { l.ComboPaisesClick(i); });
    placeRow(1, 1, "Codigo Region", "CodigoRegion", l.CodigoRegion, "NombreRegion", l.NombreRegion,
             "ComboRegiones", l.lists.ComboRegiones, [&l](int i) { l.ComboRegionesClick(i); });
    placeRow(2, 2, "Codigo Provincia", "CodigoProvincia", l.CodigoProvincia, "NombreProvincia",
             l.NombreProvincia, "ComboProvincias", l.lists.ComboProvincias,
             [&l](int i) { l.ComboProvinciasClick(i); });
    g->addWidget(label(3, "Ciudad"), 3, 0);
    auto* city = new QHBoxLayout;
    city->addWidget(box("NombreCiudad", l.NombreCiudad, 35, 35), 1);
    // Todas is Command(7), beyond the seven captions that build places, so it is made here. Its
    // click goes through act like the top buttons do.
    QPushButton* todas = button(7, "Todas");
    connect(todas, &QPushButton::clicked, this,
            [this] { act([this] { logic_.commandClick(7); }); });
    city->addWidget(todas);
    g->addLayout(city, 3, 1, 1, 2);
    g->addWidget(
        selection("ComboCiudades", l.lists.ComboCiudades, [&l](int i) { l.ComboCiudadesClick(i); }),
        3, 3);
    // The label index is row, but the grid row is row + 1. So Latitud (Label(4)) sits in grid row
    // 5, Longitud in row 6, and grid row 4 holds nothing.
    auto position = [&](int row, const char* caption, const char* degrees, std::string& d,
                        const char* minutes, std::string& m, const char* letter, std::string& h) {
        g->addWidget(label(row, caption), row + 1, 0);
        auto* line = new QHBoxLayout;
        // Degrees and minutes take up to 12 characters and are 8 wide; the hemisphere letter takes
        // 1 and is 2 wide.
        line->addWidget(box(degrees, d, 12, 8));
        line->addWidget(box(minutes, m, 12, 8));
        line->addWidget(box(letter, h, 1, 2));
        line->addStretch(1);
        g->addLayout(line, row + 1, 1, 1, 2);
    };
    position(4, "Latitud", "GradosLatitud", l.GradosLatitud, "MinutosLatitud", l.MinutosLatitud,
             "CodigoLatitud", l.CodigoLatitud);
    position(5, "Longitud", "GradosLongitud", l.GradosLongitud, "MinutosLongitud",
             l.MinutosLongitud, "CodigoLongitud", l.CodigoLongitud);
}

PrefixesWindow::PrefixesWindow(geo::ReferenceData& data, lang::MessageSink& sink,
                               text::Separators separators)
    : ReferenceWindowBase(
          std::make_unique<geo::PrefixesWindowLogic>(data, sink, separators), "PREFIJOS",
          "Mantenimiento de Prefijos",
          {"Salir", "Leer", "Siguiente", "Anterior", "Alta Prefijo", "Command8", "Command9"}),
      logic_(logicOf<geo::PrefixesWindowLogic>(this)) {
    geo::PrefixesWindowLogic& l = logic_;
    QGridLayout* g = rows();
    g->addWidget(label(0, "Prefijo"), 0, 0);
    // The prefix takes up to 6 characters in a box 7 wide.
    g->addWidget(box("Codigo", l.Codigo, 6, 7), 0, 1);
    placeRow(1, 1, "Codigo Pais", "CodigoPais", l.CodigoPais, "NombrePais", l.NombrePais,
             "ComboPaises", l.lists.ComboPaises, [&l](int i) { l.ComboPaisesClick(i); });
    placeRow(2, 2, "Codigo Region", "CodigoRegion", l.CodigoRegion, "NombreRegion", l.NombreRegion,
             "ComboRegiones", l.lists.ComboRegiones, [&l](int i) { l.ComboRegionesClick(i); });
    placeRow(3, 3, "Codigo Provincia", "CodigoProvincia", l.CodigoProvincia, "NombreProvincia",
             l.NombreProvincia, "ComboProvincias", l.lists.ComboProvincias,
             [&l](int i) { l.ComboProvinciasClick(i); });
    g->addWidget(label(4, "Comentario"), 4, 0);
    // The comment box spans columns 1 and 2.
    g->addWidget(box("Comentario", l.Comentario, 30, 30), 4, 1, 1, 2);
}

std::unique_ptr<ReferenceWindowBase> makeReferenceWindow(const store::KeyedFileSpec& spec,
                                                         geo::ReferenceData& data,
                                                         lang::MessageSink& sink,
                                                         text::Separators separators) {
    // Specs are compared by address, so only the store's own spec objects match; a copy with the
    // same contents gets null.
    if (&spec == &store::kPaises) return std::make_unique<CountriesWindow>(data, sink, separators);
    if (&spec == &store::kRegiones) return std::make_unique<RegionsWindow>(data, sink, separators);
    if (&spec == &store::kProvincias)
        return std::make_unique<ProvincesWindow>(data, sink, separators);
    if (&spec == &store::kCiudades) return std::make_unique<CitiesWindow>(data, sink, separators);
    if (&spec == &store::kPrefijos) return std::make_unique<PrefixesWindow>(data, sink, separators);
    return nullptr;
}

}  // namespace geo_gui
