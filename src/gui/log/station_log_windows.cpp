// The log's windows: their rows over the shared data-window base, and the contact list's table.
#include "gui/log/station_log_windows.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gui/common/widgets.h"
#include "lang/language_table.h"
#include "lang/window_names.h"
#include "log/call_sign.h"
#include "panel/mode_table.h"
#include "text/cp1252.h"
#include "text/fixed_field.h"

namespace log_gui {

using common_gui::fromCp1252;

namespace {

// Values of a position that is not the station's city (its locator's square, its entity) are
// marked "≈".
void markApproximate(QWidget& window, bool approximate, std::initializer_list<const char*> names) {
    // The mark is two characters, the sign and a space. Any old mark is stripped before adding a
    // new one, so repeated calls never stack it. Empty text is never marked. For example, "120 km"
    // becomes "≈ 120 km" when approximate and turns back into "120 km" on the next call without
    // it. Labels that are not found are skipped.
    const QString mark = QStringLiteral("\u2248 ");
    for (const char* name : names) {
        auto* l = window.findChild<QLabel*>(QString::fromLatin1(name));
        if (!l) continue;
        QString text = l->text();
        if (text.startsWith(mark)) text.remove(0, mark.size());
        l->setText(approximate && !text.isEmpty() ? mark + text : text);
    }
}

}  // namespace

// ---- INDICATIVOS ----

CallSignsWindow::CallSignsWindow(stationlog::CallSignsWindowLogic& logic)
    : ReferenceWindowBase(
          logic, "INDICATIVOS", "Mantenimiento de Indicativos",
          {"Salir", "Leer", "Contactos", "Siguiente", "Anterior", "Alta", "Baja", "Actualizar"}),
      logic_(logic) {
    // The window is built over the shared base with its name, title and command captions.
    // refreshMore later looks up several of the widgets made here by the names given here.
    auto& l = logic_;
    QGridLayout* g = rows();
    g->addWidget(label(0, "Indicativo"), 0, 0);
    QLineEdit* codigo = box("Codigo", l.Codigo, 6, 7);
    // The validator takes the edit as its Qt parent, so it is deleted with the edit. When editing
    // finishes, the call sign is checked through act.
    codigo->setValidator(new common_gui::CallSignValidator(codigo));
    connect(codigo, &QLineEdit::editingFinished, this,
            [this] { act([this] { logic_.CodigoValidate(); }); });
    g->addWidget(codigo, 0, 1);
    g->addWidget(nameLabel("ComentarioPrefijo", l.ComentarioPrefijo), 0, 2);
    // Each call adds one code-and-name row with its list. The list forwards the chosen index to
    // the logic's matching Click method.
    placeRow(1, 2, "Codigo Pais", "CodigoPais", l.CodigoPais, "NombrePais", l.NombrePais,
             "ComboPaises", l.lists.ComboPaises, [&l](int i) { l.ComboPaisesClick(i); });
    placeRow(2, 3, "Codigo Region", "CodigoRegion", l.CodigoRegion, "NombreRegion", l.NombreRegion,
             "ComboRegiones", l.lists.ComboRegiones, [&l](int i) { l.ComboRegionesClick(i); });
    placeRow(3, 4, "Codigo Provincia", "CodigoProvincia", l.CodigoProvincia, "NombreProvincia",
             l.NombreProvincia, "ComboProvincias", l.lists.ComboProvincias,
             [&l](int i) { l.ComboProvinciasClick(i); });
    g->addWidget(label(5, "Ciudad"), 4, 0);
    auto* city = new QHBoxLayout;
    city->addWidget(box("NombreCiudad", l.NombreCiudad, 35, 35), 1);
    // The Alta and Todas buttons reach the logic through commandClick with their own index, 9 and
    // 8, so that index is all the logic sees.
    for (auto [index, caption] : {std::pair{9, "Alta"}, std::pair{8, "Todas"}}) {
        QPushButton* b = button(index, caption);
        connect(b, &QPushButton::clicked, this,
                [this, index] { act([this, index] { logic_.commandClick(index); }); });
        city->addWidget(b);
    }
    g->addLayout(city, 4, 1, 1, 2);
    g->addWidget(
        selection("ComboCiudades", l.lists.ComboCiudades, [&l](int i) { l.ComboCiudadesClick(i); }),
        4, 3);
    g->addWidget(label(1, "Nombre"), 5, 0);
    g->addWidget(box("Nombre", l.Nombre, 30, 30), 5, 1, 1, 2);
    g->addWidget(label(6, "Locator"), 6, 0);
    g->addWidget(box("Locator", l.Locator, 6, 7), 6, 1);
    // Each equipment row takes a label index, a caption, a widget name and the logic string it
    // edits. The rows fill grid rows 7 to 12 and span two columns.
    const std::tuple<int, const char*, const char*, std::string*> equipment[] = {
        {7, "Transceptor 1", "Transceptor1", &l.Transceptor1},
        {8, "Antena 1", "Antena1", &l.Antena1},
        {9, "Microfono 1", "Microfono1", &l.Microfono1},
        {10, "Transceptor 2", "Transceptor2", &l.Transceptor2},
        {11, "Antena 2", "Antena2", &l.Antena2},
        {12, "Microfono 2", "Microfono2", &l.Microfono2}};
    int row = 7;
    for (auto [index, caption, name, value] : equipment) {
        g->addWidget(label(index, caption), row, 0);
        g->addWidget(box(name, *value, 20, 20), row++, 1, 1, 2);
    }
    // The totals are read-only labels in a nested grid. It sits at grid row 7, column 3, spans six
    // rows and lies beside the equipment.
    const std::tuple<int, const char*, const char*, const std::string*> totals[] = {
        {14, "Distancia Corta", "DistanciaCorta", &l.DistanciaCorta},
        {15, "Distancia Larga", "DistanciaLarga", &l.DistanciaLarga},
        {19, "Rumbo Corto", "RumboCorto", &l.RumboCorto},
        {20, "Rumbo Largo", "RumboLargo", &l.RumboLargo},
        {16, "Numero de Contactos", "NumeroContactos", &l.NumeroContactos},
        {17, "Primero", "FechaPrimerContacto", &l.FechaPrimerContacto},
        {18, "Ultimo", "FechaUltimoContacto", &l.FechaUltimoContacto}};
    auto* right = new QGridLayout;
    row = 0;
    for (auto [index, caption, name, value] : totals) {
        right->addWidget(label(index, caption), row, 0);
        QLabel* shown = nameLabel(name, *value);
        shown->setMinimumWidth(120);
        right->addWidget(shown, row++, 1);
    }
    QPushButton* mapa = button(10, "Mapa");
    // Mapa does nothing until a handler is set. LogWindows sets it to open the map on this
    // station.
    connect(mapa, &QPushButton::clicked, this, [this] {
        if (onMapa) onMapa();
    });
    right->addWidget(mapa, row, 1, Qt::AlignLeft);
    g->addLayout(right, 7, 3, 6, 1, Qt::AlignTop);
    g->addWidget(label(13, "Comentarios"), 13, 0);
    // The comments box spans three columns, under the equipment and the totals.
    g->addWidget(box("Comentarios", l.Comentarios, 256, 60), 13, 1, 1, 3);
}

void CallSignsWindow::refreshMore() {
    // While the logic keeps a level locked, its code box and its list are disabled. The lookups
    // use the names given in the constructor.
    const std::pair<const char*, bool> locks[] = {
        {"CodigoPais", logic_.paisLocked},           {"ComboPaises", logic_.paisLocked},
        {"CodigoRegion", logic_.regionLocked},       {"ComboRegiones", logic_.regionLocked},
        {"CodigoProvincia", logic_.provinciaLocked}, {"ComboProvincias", logic_.provinciaLocked}};
    for (auto [name, locked] : locks) {
        if (auto* w = findChild<QWidget*>(QString::fromLatin1(name))) w->setEnabled(!locked);
    }
    // Distances and bearings get the approximate mark when the position is not the station's city.
    markApproximate(*this, logic_.posicionAproximada,
                    {"DistanciaCorta", "DistanciaLarga", "RumboCorto", "RumboLargo"});
}

// ---- CONTACTOS ----

ContactsWindow::ContactsWindow(stationlog::ContactsWindowLogic& logic)
    : ReferenceWindowBase(logic, "CONTACTOS", "Mantenimiento de Contactos",
                          {"Salir", "Leer", "Siguiente", "Anterior", "Alta", "Baja", "Actualizar"}),
      logic_(logic) {
    auto& l = logic_;
    QGridLayout* g = rows();
    g->addWidget(label(0, "Indicativo"), 0, 0);
    // The call-sign box allows as many characters as the longest call sign the log accepts.
    QLineEdit* indicativo =
        box("Indicativo", l.Indicativo, static_cast<int>(stationlog::kLongestCallSign), 12);
    indicativo->setValidator(new common_gui::CallSignValidator(indicativo));
    g->addWidget(indicativo, 0, 1);
    QPushButton* nuevo = button(7, "Nuevo");
    connect(nuevo, &QPushButton::clicked, this, [this] { act([this] { logic_.Nuevo(); }); });
    g->addWidget(nuevo, 0, 3, Qt::AlignRight);
    g->addWidget(label(1, "Fecha"), 1, 0);
    auto* when = new QHBoxLayout;
    when->addWidget(box("Fecha", l.Fecha, 10, 10));
    when->addWidget(label(2, "Hora"));
    when->addWidget(box("Hora", l.Hora, 4, 5));
    when->addStretch(1);
    g->addLayout(when, 1, 1, 1, 2);
    // The four places are read-only name labels on rows 2 to 5, which leaves row at 6.
    const std::tuple<int, const char*, const char*, const std::string*> places[] = {
        {3, "Pais", "NombrePais", &l.NombrePais},
        {4, "Region", "NombreRegion", &l.NombreRegion},
        {5, "Provincia", "NombreProvincia", &l.NombreProvincia},
        {6, "Ciudad", "NombreCiudad", &l.NombreCiudad}};
    int row = 2;
    for (auto [index, caption, name, value] : places) {
        g->addWidget(label(index, caption), row, 0);
        g->addWidget(nameLabel(name, *value), row++, 1, 1, 2);
    }
    g->addWidget(label(7, "Numero"), row, 0);
    auto* number = new QHBoxLayout;
    QLineEdit* numero = box("Numero", l.Numero, 11, 8);
    // The contact number is shown but cannot be typed into.
    numero->setReadOnly(true);
    number->addWidget(numero);
    number->addWidget(label(8, "Distancia"));
    QLabel* distancia = nameLabel("Distancia", l.Distancia);
    distancia->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    number->addWidget(distancia);
    g->addLayout(number, row++, 1, 1, 2);
    // Each entry gives a label index, a caption, a widget name, the logic string, a length and a
    // width. The two RST captions split the literal right after \xF1, because the following 'a' is
    // a hex digit and would otherwise be taken into the escape.
    const std::tuple<int, const char*, const char*, std::string*, int, int> data[] = {
        {9, "Frecuencia", "Frecuencia", &l.Frecuencia, 14, 12},
        {10,
         "Mi Se\xF1"
         "ales RST",
         "MiRST", &l.MiRST, 6, 7},
        {11,
         "Sus Se\xF1"
         "ales RST",
         "SuRST", &l.SuRST, 6, 7},
        {12, "Watios", "Watios", &l.Watios, 5, 6},
        {13, "QSL Enviada", "QSLEnviada", &l.QSLEnviada, 8, 9},
        {14, "QSL Recibida", "QSLRecivida", &l.QSLRecivida, 8, 9}};
    for (auto [index, caption, name, value, length, width] : data) {
        g->addWidget(label(index, caption), row, 0);
        QLineEdit* edit = box(name, *value, length, width);
        // Only the frequency row (index 9) gets the hidden "(banda)" label beside its box.
        // refreshMore finds that label as Label(17) and shows it when soloBanda is set.
        if (index == 9) {
            // A contact logged with its band only: the box holds the band's lower edge.
            auto* frequency = new QHBoxLayout;
            frequency->addWidget(edit);
            QLabel* bandOnly = label(17, "(banda)");
            bandOnly->setVisible(false);
            frequency->addWidget(bandOnly);
            frequency->addStretch(1);
            g->addLayout(frequency, row++, 1, 1, 2);
            continue;
        }
        g->addWidget(edit, row++, 1);
    }
    g->addWidget(label(15, "Comentarios"), row, 0);
    g->addWidget(box("Comentarios", l.Comentarios, 256, 60), row, 1, 1, 3);

    auto* frame = new QGroupBox(QStringLiteral("Modos"));
    // The group box is named so that refreshMore can find it and set its title.
    frame->setObjectName(QStringLiteral("Modos"));
    auto* column = new QVBoxLayout(frame);
    // Each button is named Mode(n) and kept in modes_ under its mode number. A click sets Modo,
    // clears any mode name read from a file and redraws the mode area.
    for (int mode : {1, 2, 3, 4, 5, 6, 7, 9}) {
        auto* option = new QRadioButton(QString::fromLatin1(panel::modeName(mode).data()));
        option->setObjectName(QStringLiteral("Mode(%1)").arg(mode));
        connect(option, &QRadioButton::clicked, this, [this, mode] {
            logic_.Modo = mode;
            logic_.NombreModo.clear();
            refreshMore();
        });
        column->addWidget(option);
        modes_[mode] = option;
    }
    // A mode read from a file that no button names (FT8, PSK31...), by its name.
    column->addWidget(nameLabel("NombreModo", l.NombreModo));
    // The mode frame sits in column 3 and spans twelve rows from row 1.
    g->addWidget(frame, 1, 3, 12, 1, Qt::AlignTop);
}

void ContactsWindow::refreshMore() {
    // A mode without a button leaves none checked.
    for (auto& [mode, option] : modes_) {
        // A checked button in an auto-exclusive group cannot be unchecked directly. Exclusivity is
        // therefore switched off briefly. For a Modo with no button, such as 8, every button ends
        // up unchecked.
        if (mode != logic_.Modo && option->isChecked()) {
            option->setAutoExclusive(false);
            option->setChecked(false);
            option->setAutoExclusive(true);
        }
        if (mode == logic_.Modo) option->setChecked(true);
    }
    // The mode name label is shown only when the file gave a name that no button has.
    if (auto* name = findChild<QLabel*>(QStringLiteral("NombreModo")))
        name->setVisible(!logic_.NombreModo.empty());
    if (auto* bandOnly = findChild<QLabel*>(QStringLiteral("Label(17)")))
        bandOnly->setVisible(logic_.soloBanda);
    // The frame keeps its built-in caption "Modos" unless the language texts give a non-empty one.
    if (auto* frame = findChild<QGroupBox*>(QStringLiteral("Modos"));
        frame && !logic_.texts().modeFrame.empty())
        frame->setTitle(fromCp1252(logic_.texts().modeFrame));
}

// ---- LISTCONT ----

ContactListWindow::ContactListWindow(stationlog::ContactListLogic& logic,
                                     std::function<void()> contactos,
                                     std::function<void()> indicativos)
    : QWidget(nullptr, Qt::Window), logic_(logic) {
    // The list window is a plain top-level QWidget, not a data window over the shared base. It
    // draws its own values from shown_.
    setObjectName(QStringLiteral("LISTCONT"));
    setWindowTitle(QStringLiteral("Lista de Contactos"));
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    // Every command button runs its action and then redraws the window from the logic.
    auto button = [&](int index, const char* caption, std::function<void()> run) {
        QPushButton* b = common_gui::commandButton(index, caption);
        connect(b, &QPushButton::clicked, this, [this, run] {
            run();
            refresh();
        });
        buttons->addWidget(b);
    };
    button(1, "Contactos", [this, contactos] {
        // The list hides before the move, so only the target window stays on screen.
        hide();
        contactos();
    });
    button(2, "Indicativos", [this, indicativos] {
        hide();
        indicativos();
    });
    button(3, "Mapa", [this] {
        if (onMapa) onMapa();
    });
    button(0, "Salir", [this] { close(); });
    buttons->addStretch(1);
    layout->addLayout(buttons);

    auto label = &common_gui::captionLabel;
    // Each value widget is recorded in shown_ with a pointer to its logic string. The logic must
    // outlive the window for refresh to read them.
    auto value = [this](const char* name, const std::string& v) {
        QLabel* l = common_gui::framedValue(QString::fromLatin1(name), 60);
        shown_.emplace_back(l, &v);
        return l;
    };
    auto* block = new QGridLayout;
    auto& l = logic_;
    const std::tuple<int, const char*, const char*, const std::string*, const char*,
                     const std::string*>
        left[] = {{0, "Indicativo", "CodigoIndicativo", &l.CodigoIndicativo, "NombreIndicativo",
                   &l.NombreIndicativo},
                  {1, "Pais", "CodigoPais", &l.CodigoPais, "NombrePais", &l.NombrePais},
                  {2, "Region", "CodigoRegion", &l.CodigoRegion, "NombreRegion", &l.NombreRegion},
                  {3, "Provincia", "CodigoProvincia", &l.CodigoProvincia, "NombreProvincia",
                   &l.NombreProvincia}};
    int row = 0;
    for (auto [index, caption, code, codeValue, name, nameValue] : left) {
        block->addWidget(label(index, caption), row, 0);
        block->addWidget(value(code, *codeValue), row, 1);
        block->addWidget(value(name, *nameValue), row++, 2);
    }
    block->addWidget(label(4, "Ciudad"), row, 0);
    block->addWidget(value("NombreCiudad", l.NombreCiudad), row, 1, 1, 2);
    const std::tuple<int, const char*, const char*, const std::string*> right[] = {
        {5, "Locator", "Locator", &l.Locator},
        {6, "Distancia", "Distancia", &l.Distancia},
        {23, "Rumbo Corto", "RumboCorto", &l.RumboCorto},
        {24, "Rumbo Largo", "RumboLargo", &l.RumboLargo},
        {7, "Numero de Contactos", "NumeroContactos", &l.NumeroContactos},
        {8, "Primero", "FechaPrimerContacto", &l.FechaPrimerContacto},
        {9, "Ultimo", "FechaUltimoContacto", &l.FechaUltimoContacto}};
    row = 0;
    for (auto [index, caption, name, v] : right) {
        block->addWidget(label(index, caption), row, 3);
        block->addWidget(value(name, *v), row++, 4);
    }
    block->setColumnStretch(2, 1);
    layout->addLayout(block);

    auto* table = new QGridLayout;
    auto* plus = new QPushButton(QStringLiteral("+"));
    auto* minus = new QPushButton(QStringLiteral("-"));
    plus->setObjectName(QStringLiteral("Mas"));
    minus->setObjectName(QStringLiteral("Menos"));
    // Paging changes only the logic's page; refresh then copies the new rows into the cells.
    connect(plus, &QPushButton::clicked, this, [this] {
        logic_.paginaSiguiente();
        refresh();
    });
    connect(minus, &QPushButton::clicked, this, [this] {
        logic_.paginaAnterior();
        refresh();
    });
    auto* pager = new QHBoxLayout;
    pager->addWidget(plus);
    pager->addWidget(minus);
    table->addLayout(pager, 1, 0);
    const char* heads[] = {"Fecha", "Hora", "Banda",   "Frecuencia", "Modo",
                           "Mio",   "Suyo", "Enviada", "Recivida",   "Comentarios"};
    // headLabels pairs index by index with heads. The headings start at column 1 because column 0
    // holds the row-select buttons.
    const int headLabels[] = {10, 11, 12, 13, 14, 16, 17, 19, 20, 21};
    // RST spans the Mio and Suyo columns (6 and 7), and QSL spans Enviada and Recivida (8 and 9).
    table->addWidget(label(15, "RST"), 0, 6, 1, 2, Qt::AlignCenter);
    table->addWidget(label(18, "QSL"), 0, 8, 1, 2, Qt::AlignCenter);
    for (int c = 0; c < 10; ++c) table->addWidget(label(headLabels[c], heads[c]), 1, c + 1);
    // Each of the kRows table rows has a select button in column 0 and ten read-only cells. Every
    // widget is named with the row number, such as Fecha(0), and tied to that row's strings.
    for (int i = 0; i < stationlog::ContactListLogic::kRows; ++i) {
        stationlog::ContactRow& r = l.rows[static_cast<std::size_t>(i)];
        auto* select = new QPushButton;
        select->setObjectName(QStringLiteral("BotonSeleccionar(%1)").arg(i));
        select->setFixedWidth(36);
        shown_.emplace_back(select, &r.BotonSeleccionar);
        table->addWidget(select, i + 2, 0);
        const std::pair<const char*, const std::string*> cells[] = {
            {"Fecha", &r.Fecha},
            {"Hora", &r.Hora},
            {"Banda", &r.Banda},
            {"Frecuencia", &r.Frecuencia},
            {"Modo", &r.Modo},
            {"MiRST", &r.MiRST},
            {"SuRST", &r.SuRST},
            {"QSLEnviada", &r.QSLEnviada},
            {"QSLRecivida", &r.QSLRecivida},
            {"Comentarios", &r.Comentarios}};
        int c = 1;
        for (auto [name, v] : cells) {
            auto* cell = new QLineEdit;
            cell->setReadOnly(true);
            cell->setObjectName(QStringLiteral("%1(%2)").arg(QString::fromLatin1(name)).arg(i));
            // Comentarios (column 10) is the widest at 200, Fecha (column 1) is 95, and every
            // other cell is 70.
            cell->setMinimumWidth(c == 10 ? 200 : c == 1 ? 95 : 70);
            shown_.emplace_back(cell, v);
            table->addWidget(cell, i + 2, c++);
        }
    }
    table->setColumnStretch(10, 1);
    layout->addLayout(table);
}

void ContactListWindow::open() {
    // shown() runs on every open. Loading and applying the language texts happen only once,
    // guarded by loaded_.
    logic_.shown();
    if (!loaded_) {
        loaded_ = true;
        logic_.load();
        common_gui::applyWindowTexts(*this, logic_.texts());
    }
    refresh();
    show();
    raise();
}

void ContactListWindow::refresh() {
    for (auto& [widget, value] : shown_) {
        // Every value is converted from Windows-1252 and trimmed, then set on whichever of the
        // three widget types holds it.
        QString text = fromCp1252(*value).trimmed();
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            edit->setText(text);
        else if (auto* label = qobject_cast<QLabel*>(widget))
            label->setText(text);
        else if (auto* button = qobject_cast<QPushButton*>(widget))
            button->setText(text);
    }
    // The approximate marks go on after the texts are set, so they mark the fresh values.
    markApproximate(*this, logic_.posicionAproximada, {"Distancia", "RumboCorto", "RumboLargo"});
}

}  // namespace log_gui
