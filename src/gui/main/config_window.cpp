// The configuration window: its widgets, and the lists and boxes shown from its logic.
#include "gui/main/config_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "gui/common/widgets.h"
#include "link/present_ports.h"

namespace main_gui {
namespace {

// Builds one of the window's fixed drop-down lists: the operator can only pick from it, never type
// into it. The object name lets the list be found by name.
QComboBox* makeList(const char* name) {
    auto* list = new QComboBox;
    list->setObjectName(QString::fromLatin1(name));
    list->setEditable(false);
    list->setMinimumWidth(140);
    return list;
}

// The logic's list is the source: its items and chosen position replace whatever the box showed.
void showList(QComboBox* box, const app::ConfigWindowLogic::List& list) {
    common_gui::showItems(box, list.items, list.position);
}

}  // namespace

// The logic is built from the same station the window keeps. The widgets are made and laid out
// first, and the connections are made only at the end, once every box they name exists.
ConfigWindow::ConfigWindow(app::Station& station, lang::MessageSink& messages, QWidget* parent)
    : QDialog(parent), station_(station), messages_(messages), logic_(station) {
    setObjectName(QStringLiteral("MENUCFG"));
    setWindowTitle(QStringLiteral("Configuracion General"));
    setModal(false);

    lengua_ = makeList("Lengua");
    indicativo_ = new QLineEdit;
    indicativo_->setObjectName(QStringLiteral("Indicativo"));
    // The call-sign box takes at most six characters. It is shown in bold blue.
    indicativo_->setMaxLength(6);
    QFont bold = indicativo_->font();
    bold.setBold(true);
    indicativo_->setFont(bold);
    QPalette blue = indicativo_->palette();
    blue.setColor(QPalette::Text, QColor(0, 0, 255));
    indicativo_->setPalette(blue);
    numero_ = makeList("Numero");
    velocidad_ = makeList("Velocidad");
    paridad_ = makeList("Paridad");
    datos_ = makeList("Datos");
    parada_ = makeList("Parada");

    auto* stationGrid = new QGridLayout;
    stationGrid->addWidget(common_gui::captionLabel(0, "Idioma"), 0, 0);
    stationGrid->addWidget(lengua_, 0, 1);
    stationGrid->addWidget(common_gui::captionLabel(1, "Indicativo"), 1, 0);
    stationGrid->addWidget(indicativo_, 1, 1);
    stationGrid->setColumnStretch(1, 1);

    // The serial port, under its title.
    auto* port = new QFrame;
    port->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    auto* portLayout = new QVBoxLayout(port);
    QLabel* portTitle = common_gui::captionLabel(7, "Puerto de Comunicaciones");
    QFont titleFont = portTitle->font();
    titleFont.setBold(true);
    portTitle->setFont(titleFont);
    portLayout->addWidget(portTitle);
    auto* portGrid = new QGridLayout;
    // Each caption is paired with its list, so the loop below lays them out one per row. Captions
    // 2 to 6 go in rows 0 to 4.
    const std::pair<QLabel*, QComboBox*> rows[] = {
        {common_gui::captionLabel(2, "Numero de Puerto"), numero_},
        {common_gui::captionLabel(3, "Velocidad"), velocidad_},
        {common_gui::captionLabel(4, "Paridad"), paridad_},
        {common_gui::captionLabel(5, "Bits de Datos"), datos_},
        {common_gui::captionLabel(6, "Bit de Parada"), parada_},
    };
    int row = 0;
    for (const auto& [label, list] : rows) {
        portGrid->addWidget(label, row, 0);
        portGrid->addWidget(list, row, 1);
        ++row;
    }
    portGrid->setColumnStretch(1, 1);
    portLayout->addLayout(portGrid);

    // The device each port number means here, and the devices present to bind it to.
    QLabel* devicesTitle = common_gui::captionLabel(8, "Dispositivo de cada puerto");
    devicesTitle->setFont(titleFont);
    portLayout->addSpacing(6);
    portLayout->addWidget(devicesTitle);
    // Two read-only lines, Dispositivo(0) and Dispositivo(1). The operator can select their text
    // but not edit it. refresh fills them from the logic.
    for (int i = 0; i < 2; ++i) {
        auto* line = new QLabel;
        line->setObjectName(QStringLiteral("Dispositivo(%1)").arg(i));
        line->setTextInteractionFlags(Qt::TextSelectableByMouse);
        portLayout->addWidget(line);
        dispositivo_[static_cast<std::size_t>(i)] = line;
    }
    conectar_ = makeList("Conectar");
    auto* bindRow = new QHBoxLayout;
    bindRow->addWidget(common_gui::captionLabel(9, "Conectar el puerto a"));
    bindRow->addWidget(conectar_, 1);
    portLayout->addLayout(bindRow);

    auto* guardar = new QPushButton(QStringLiteral("Guardar"));
    guardar->setObjectName(QStringLiteral("Command(1)"));
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"));
    cancelar->setObjectName(QStringLiteral("Command(0)"));
    // Neither button is auto-default, so pressing Enter in a box does not store or cancel the
    // configuration by accident.
    guardar->setAutoDefault(false);
    cancelar->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(guardar);
    buttons->addWidget(cancelar);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(stationGrid);
    layout->addWidget(port);
    layout->addLayout(buttons);
    // The dialog takes the size its layout asks for and cannot be resized by the operator.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // What the operator chooses goes to the logic's lists and box at once.
    auto follow = [this](QComboBox* box, app::ConfigWindowLogic::List& list) {
        // The list is captured by reference. That is sound because it is a member of logic_, which
        // lives exactly as long as the window.
        connect(box, &QComboBox::currentIndexChanged, this, [&list](int i) { list.position = i; });
    };
    follow(lengua_, logic_.Lengua);
    follow(numero_, logic_.Numero);
    follow(velocidad_, logic_.Velocidad);
    follow(paridad_, logic_.Paridad);
    follow(datos_, logic_.Datos);
    follow(parada_, logic_.Parada);
    follow(conectar_, logic_.Conectar);
    // textEdited comes only from the operator's typing, not from setText in refresh. The text is
    // kept in the logic as CP1252 bytes.
    connect(indicativo_, &QLineEdit::textEdited, this,
            [this](const QString& text) { logic_.Indicativo = common_gui::toCp1252(text); });
    connect(guardar, &QPushButton::clicked, this, &ConfigWindow::guardar);
    connect(cancelar, &QPushButton::clicked, this, &ConfigWindow::salir);
}

void ConfigWindow::showConfiguration() {
    // The configuration is loaded, and the window texts applied, only on the first showing. Later
    // showings keep what is in memory.
    if (!logic_.loaded()) {
        logic_.load();
        applyTexts();
    }
    // The serial devices present are read each time the window is shown. A device plugged in since
    // the last showing therefore appears among the devices the port can be bound to.
    logic_.MantenimientoGeneral(catlink::presentSerialDevices());
    refresh();
    show();
    raise();
    activateWindow();
}

void ConfigWindow::guardar() {
    // A failed store converts to false. Its text goes into the warning, titled with the window's
    // name.
    store::Status stored = logic_.Guardar();
    if (!stored) {
        // Nothing was stored: the window stays open so that the operator can try again.
        messages_.showWarning("MENUCFG", stored.text());
        return;
    }
    // saved is emitted before salir, so whoever listens handles the stored configuration while
    // polling is still off.
    emit saved();
    salir();
}

void ConfigWindow::salir() {
    // The main window owns the line again.
    station_.polling = true;
    hide();
}

void ConfigWindow::reject() {
    // Escape runs reject. Sending it to salir restores polling on that path too, instead of only
    // hiding the dialog.
    salir();
}

void ConfigWindow::closeEvent(QCloseEvent* event) {
    // The close is accepted after salir, so the window hides with polling already restored.
    salir();
    event->accept();
}

void ConfigWindow::refresh() {
    showList(lengua_, logic_.Lengua);
    showList(numero_, logic_.Numero);
    showList(velocidad_, logic_.Velocidad);
    showList(paridad_, logic_.Paridad);
    showList(datos_, logic_.Datos);
    showList(parada_, logic_.Parada);
    showList(conectar_, logic_.Conectar);
    for (std::size_t i = 0; i < dispositivo_.size(); ++i) {
        dispositivo_[i]->setText(i < logic_.Dispositivo.size()
                                     ? common_gui::fromCp1252(logic_.Dispositivo[i])
                                     : QString());
    }
    // Signals stay blocked while the call sign is set, so no listener takes the shown text for the
    // operator's input.
    const QSignalBlocker blocker(indicativo_);
    indicativo_->setText(common_gui::fromCp1252(logic_.Indicativo));
}

void ConfigWindow::applyTexts() {
    // The window texts come from the logic. In the shown code they are applied only after the
    // first load.
    common_gui::applyWindowTexts(*this, logic_.texts());
}

}  // namespace main_gui
