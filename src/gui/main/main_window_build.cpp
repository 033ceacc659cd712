// The widgets of the main window: every named control with its design caption, laid out as the
// station's front panel. Event wiring and showing state are in main_window.cpp.
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QVBoxLayout>

#include "app/main_window_menus.h"
#include "gui/common/widgets.h"
#include "gui/main/main_window.h"
#include "panel/frequency_selection.h"

namespace main_gui {
namespace {

// Sizes of the display cells: 30 of them with their gaps make the width of the scale above.
constexpr int kCellWidth = 12;
constexpr int kCellHeight = 18;
constexpr int kCellGap = 3;
// The row's width is kCells cells plus one gap fewer than cells: with 30 cells that is 30 × 12 +
// 29 × 3 = 447 pixels. makeCellRow fixes each row to this width, and the S-meter scale is fixed to
// it too, so the scale's marks sit over the cells below.
constexpr int kCellRowWidth = MainWindow::kCells * kCellWidth + (MainWindow::kCells - 1) * kCellGap;

// Light grey text for the two black areas, the display strip and the passband picture.
const QColor kStripText(220, 220, 220);
const QColor kTitleColour(0, 0, 128);
// The band plan's rows are indexed 0 to 2 in buildFrequencyPanel. This grey is used for indices 0
// and 2, and index 1 gets yellow instead.
const QColor kRowGrey(192, 192, 192);  // rows 1 and 3 of the band plan

// Starts from the system's fixed-pitch font, so every digit has the same advance and readouts such
// as the clocks or frequencies do not shift width as their digits change. It is bold unless told
// otherwise.
QFont monoFont(int points, bool bold = true) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

// Copies `base` to keep its family and changes only the size and weight. Callers pass the window's
// own font to get bold captions in the panel's normal face.
QFont boldFont(const QFont& base, int points) {
    QFont font = base;
    font.setPointSize(points);
    font.setBold(true);
    return font;
}

// Sets both the Window and WindowText roles. Auto-fill is turned on because a label or frame
// otherwise paints no background, and the Window colour would not show.
void setColours(QWidget* widget, QColor background, QColor text) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// Changes only the text colour and leaves auto-fill off. A label made this way shows whatever its
// parent paints, which is black inside the display strip.
void setTextColour(QWidget* widget, QColor text) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, text);
    widget->setPalette(palette);
}

// The object name is the control's name. Every control built in this file gets one through this
// call or an equivalent, so it can be found by that name with QObject::findChild.
QLabel* makeLabel(const QString& name, const QString& caption, QWidget* parent = nullptr) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    return label;
}

// A label that shows a value: sunken, with room for `characters` digits.
QLabel* makeValue(const QString& name, const QString& initial, int width) {
    // `width` is a minimum width in pixels. Passing 0 leaves the width to the caller, as the
    // memory rows do when they set widths from font metrics. The white fill relies on auto-fill
    // being on.
    QLabel* label = makeLabel(name, initial);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(width);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Qt::white);
    label->setPalette(palette);
    return label;
}

// Auto-default is switched off so the button is never picked as the one that Enter presses. Enter
// in the call-sign box is wired to its button explicitly instead.
QPushButton* makeButton(const QString& name, const QString& caption) {
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

// Fixed at 30 pixels, enough for the one-letter captions used with it: +, -, S, N, A and C.
QPushButton* makeSmallButton(const QString& name, const QString& caption) {
    QPushButton* button = makeButton(name, caption);
    button->setFixedWidth(30);
    return button;
}

// 32767 is QLineEdit's own default length limit, so leaving `maxLength` out keeps the usual
// unlimited edit. The bank, the menu number and the comment boxes pass their own limits.
QLineEdit* makeEdit(const QString& name, int maxLength = 32767) {
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    return edit;
}

// Every bar steps by 1 on its arrows, and `pageStep` sets the jump for a click in the trough. Only
// horizontal bars get a minimum width of 200. The vertical band bar takes its height from the
// layout.
QScrollBar* makeBar(const QString& name, Qt::Orientation orientation, int minimum, int maximum,
                    int pageStep) {
    auto* bar = new QScrollBar(orientation);
    bar->setObjectName(name);
    bar->setRange(minimum, maximum);
    bar->setSingleStep(1);
    bar->setPageStep(pageStep);
    if (orientation == Qt::Horizontal) bar->setMinimumWidth(200);
    return bar;
}

// A panel of the front: a raised box whose first line is its title label.
QFrame* makePanel(QLabel* title, QLayout* body) {
    // The title is restyled here as 10-point bold navy, so callers pass a plain label.
    // Constructing the QVBoxLayout with `panel` installs it on the frame. `body` becomes its
    // child, and the frame then owns the whole panel.
    auto* panel = new QFrame;
    panel->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    title->setFont(boldFont(title->font(), 10));
    setTextColour(title, kTitleColour);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(8, 6, 8, 8);
    layout->setSpacing(6);
    layout->addWidget(title);
    layout->addLayout(body);
    return panel;
}

// A row of 30 cells named `array`(0) .. `array`(29), on black.
QWidget* makeCellRow(const char* array, QColor initial,
                     std::array<common_gui::ColourCell*, MainWindow::kCells>& cells) {
    // Fills `cells` in place, so the caller's member array points at the new widgets. Zero margins
    // with spacing kCellGap make the cells fill the fixed row exactly as kCellRowWidth computes
    // it. The cells start in `initial`.
    auto* row = new QWidget;
    row->setFixedSize(kCellRowWidth, kCellHeight);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kCellGap);
    for (int i = 0; i < MainWindow::kCells; ++i) {
        cells[i] = new common_gui::ColourCell(initial);
        // Each cell is named after the array and its index, e.g. Meter2 with index 0, as arrayName
        // builds it.
        cells[i]->setObjectName(common_gui::arrayName(array, i));
        cells[i]->setFixedSize(kCellWidth, kCellHeight);
        layout->addWidget(cells[i]);
    }
    return row;
}

}  // namespace

// Builds the menu bar from the table app::mainWindowMenus(), one top-level menu per table entry,
// in table order. The actions only get their captions and object names here.
void MainWindow::buildMenus() {
    // A lambda cannot name itself, so it takes itself as `self` to recurse into submenus. Each
    // level adds its entries, with a separator where an entry asks for one. An optional submenu
    // follows after a separator of its own.
    auto fill = [](QMenu* menu, const app::Menu& from, auto& self) -> void {
        for (const app::MenuEntry& entry : from.entries) {
            if (entry.separatorBefore) menu->addSeparator();
            QAction* action = menu->addAction(QString::fromUtf8(entry.caption));
            action->setObjectName(QString::fromUtf8(entry.name));
        }
        if (from.submenu) {
            menu->addSeparator();
            QMenu* sub = menu->addMenu(QString::fromUtf8(from.submenu->caption));
            sub->setObjectName(QString::fromUtf8(from.submenu->name));
            self(sub, *from.submenu, self);
        }
    };
    for (const app::Menu& from : app::mainWindowMenus()) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(from.caption));
        menu->setObjectName(QString::fromUtf8(from.name));
        fill(menu, from, fill);
    }
}

// The strip's grid has these columns: 0 holds the clocks across rows 0 to 2, 1 is a gap, 2 holds
// the meter captions, 3 the scale and cell rows, 4 their values, 5 stretches, 6 holds the call
// sign and the On Air light, 7 stretches, and 8 and 9 hold the SWR, COMP and ALC readouts.
QWidget* MainWindow::buildDisplayStrip() {
    auto* strip = new QFrame;
    strip->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    strip->setLineWidth(2);
    setColours(strip, Qt::black, kStripText);
    // An 8-point bold copy of the window's font, shared by every caption in the strip.
    const QFont caption = boldFont(font(), 8);

    auto* grid = new QGridLayout(strip);
    grid->setContentsMargins(12, 6, 12, 8);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(4);

    // The clock.
    QLabel* clockCaption =
        makeLabel(common_gui::arrayName("Label", 1), QStringLiteral("Hora Local"));
    clockCaption->setFont(caption);
    horaLocal_ = makeLabel(QStringLiteral("HoraLocal"), QStringLiteral("00:00:00"));
    horaLocal_->setFont(monoFont(22));
    setTextColour(horaLocal_, QColor(0, 255, 255));
    // The log's clock beside it: contacts are logged in UTC.
    QLabel* utcCaption = makeLabel(common_gui::arrayName("Label", 26), QStringLiteral("Hora UTC"));
    utcCaption->setFont(caption);
    horaUtc_ = makeLabel(QStringLiteral("HoraUTC"), QStringLiteral("00:00:00"));
    horaUtc_->setFont(monoFont(22));
    setTextColour(horaUtc_, QColor(255, 200, 0));
    // A small grid of its own: captions in row 0, times in row 1. The stretch on row 2 keeps them
    // together at the top of the span.
    auto* clocks = new QGridLayout;
    clocks->setHorizontalSpacing(18);
    clocks->setVerticalSpacing(2);
    clocks->addWidget(clockCaption, 0, 0, Qt::AlignLeft | Qt::AlignBottom);
    clocks->addWidget(horaLocal_, 1, 0, Qt::AlignLeft | Qt::AlignVCenter);
    clocks->addWidget(utcCaption, 0, 1, Qt::AlignLeft | Qt::AlignBottom);
    clocks->addWidget(horaUtc_, 1, 1, Qt::AlignLeft | Qt::AlignVCenter);
    clocks->setRowStretch(2, 1);
    grid->addLayout(clocks, 0, 0, 3, 1, Qt::AlignLeft | Qt::AlignVCenter);
    // Column 1 holds nothing. Its minimum width only keeps the clocks apart from the meter
    // captions.
    grid->setColumnMinimumWidth(1, 16);

    // The S-meter with its scale above the cells, and the power bar under it.
    auto* scale =
        new common_gui::ScaleLabel(QStringLiteral("---1---3----5----7----9-----20-----40------60"));
    scale->setObjectName(common_gui::arrayName("Label", 25));
    scale->setFont(monoFont(8, false));
    // Given the same fixed width as the cell rows below, so the scale text spans exactly the cells
    // it labels.
    scale->setFixedWidth(kCellRowWidth);
    QLabel* sCaption = makeLabel(common_gui::arrayName("Label", 2), QStringLiteral("S-Meter"));
    QLabel* pCaption = makeLabel(common_gui::arrayName("Label", 3), QStringLiteral("Power"));
    sCaption->setFont(caption);
    pCaption->setFont(caption);
    medidorS_ = makeLabel(QStringLiteral("MedidorS"), QStringLiteral("30"));
    potencia_ = makeLabel(QStringLiteral("Potencia"), QStringLiteral("100"));
    // Each value label is at least as wide as "000" plus 4 pixels in its own font, so a
    // three-digit reading fits without the layout changing width.
    for (QLabel* value : {medidorS_, potencia_}) {
        value->setFont(monoFont(13));
        value->setMinimumWidth(
            QFontMetrics(value->font()).horizontalAdvance(QStringLiteral("000")) + 4);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // The value colours match the cell rows beside them: green for the S-meter, orange for the
    // power.
    setTextColour(medidorS_, common_gui::toQColor(panel::kGreen));
    setTextColour(potencia_, common_gui::toQColor(panel::kOrange));
    grid->addWidget(scale, 0, 3);
    grid->addWidget(sCaption, 1, 2, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(makeCellRow("Meter2", common_gui::toQColor(panel::kGreen), meter2_), 1, 3);
    grid->addWidget(medidorS_, 1, 4);
    grid->addWidget(pCaption, 2, 2, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(makeCellRow("Meter3", common_gui::toQColor(panel::kOrange), meter3_), 2, 3);
    grid->addWidget(potencia_, 2, 4);
    // Column 5 takes the spare width, keeping the meters next to their captions.
    grid->setColumnStretch(5, 1);

    // The station's call sign and the transmit light.
    sIndicativo_ = makeLabel(QStringLiteral("SIndicativo"), QString());
    sIndicativo_->setFont(monoFont(24));
    setTextColour(sIndicativo_, QColor(255, 255, 0));
    sIndicativo_->setAlignment(Qt::AlignCenter);
    // Sized for six W characters, a wide glyph, so a call sign of that length fits in the 24-point
    // font.
    sIndicativo_->setMinimumWidth(
        QFontMetrics(sIndicativo_->font()).horizontalAdvance(QStringLiteral("WWWWWW")) + 8);
    onAir_ = makeLabel(QStringLiteral("OnAir"), QStringLiteral("On Air"));
    onAir_->setFont(boldFont(font(), 11));
    onAir_->setAlignment(Qt::AlignCenter);
    onAir_->setMargin(2);
    setColours(onAir_, QColor(255, 0, 0), Qt::white);
    // With retain-size-when-hidden, hiding the On Air light keeps its grid cell reserved, so the
    // strip does not reflow when the light changes.
    QSizePolicy keepPlace = onAir_->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    onAir_->setSizePolicy(keepPlace);
    grid->addWidget(sIndicativo_, 0, 6, 2, 1, Qt::AlignCenter);
    grid->addWidget(onAir_, 2, 6, Qt::AlignCenter);
    grid->setColumnStretch(7, 1);

    // SWR, COMP and ALC, shown in maintenance mode; they hold a blank.
    const std::pair<QString, QString> readouts[] = {
        {common_gui::arrayName("Label", 5), QStringLiteral("SWR")},
        {QStringLiteral("Label23"), QStringLiteral("COMP")},
        {QStringLiteral("Label21"), QStringLiteral("ALC")},
    };
    const QString values[] = {QStringLiteral("SWR"), QStringLiteral("COMP"), QStringLiteral("ALC")};
    // Row by row: the caption goes right-aligned in column 8 and the value in column 9. Each value
    // is a fixed 48-pixel dark box with green text.
    for (int row = 0; row < 3; ++row) {
        QLabel* name = makeLabel(readouts[row].first, readouts[row].second);
        name->setFont(caption);
        auto* value = makeLabel(values[row], QStringLiteral(" "));
        value->setFont(monoFont(9));
        value->setFixedWidth(48);
        value->setFrameStyle(QFrame::Box | QFrame::Plain);
        setColours(value, QColor(24, 24, 24), common_gui::toQColor(panel::kGreen));
        grid->addWidget(name, row, 8, Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(value, row, 9);
    }
    return strip;
}

// The panel stacks, top to bottom: the band plan with its bar, the tuned frequency and its bar,
// the step and typed-frequency row, the RIT row, and the frame of fixed segments. makePanel puts a
// title above the stack.
QWidget* MainWindow::buildFrequencyPanel() {
    auto* body = new QVBoxLayout;
    body->setSpacing(10);

    // The band plan: three rows of start, end, band and description, and its scroll bar.
    auto* plan = new QHBoxLayout;
    plan->setSpacing(4);
    auto* rows = new QGridLayout;
    rows->setHorizontalSpacing(2);
    rows->setVerticalSpacing(2);
    // The twelve labels fill three rows of four: row = i / 4 and column = i % 4. For example, i =
    // 6 lands in row 1, column 2. Columns 0 and 1 are right-aligned and columns 2 and 3
    // left-aligned. Row 1 is yellow and bold, and rows 0 and 2 are grey.
    for (int i = 0; i < 12; ++i) {
        const int row = i / 4;
        const int column = i % 4;
        sFrec_[i] = makeLabel(common_gui::arrayName("SFrec", i), QStringLiteral(" "));
        sFrec_[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        sFrec_[i]->setIndent(4);
        sFrec_[i]->setMinimumHeight(26);
        sFrec_[i]->setAlignment((column < 2 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        setColours(sFrec_[i], row == 1 ? common_gui::toQColor(panel::kYellow) : kRowGrey,
                   Qt::black);
        if (row == 1) sFrec_[i]->setFont(boldFont(font(), font().pointSize()));
        rows->addWidget(sFrec_[i], row, column);
    }
    // Minimum widths come from sample texts in the window's font. Columns 0 and 1 fit a value like
    // "000000,0", column 2 fits "160 mm", and column 3 fits 34 letters and takes any spare width.
    const QFontMetrics metrics(font());
    rows->setColumnMinimumWidth(0, metrics.horizontalAdvance(QStringLiteral("000000,0")) + 10);
    rows->setColumnMinimumWidth(1, metrics.horizontalAdvance(QStringLiteral("000000,0")) + 10);
    rows->setColumnMinimumWidth(2, metrics.horizontalAdvance(QStringLiteral("160 mm")) + 10);
    rows->setColumnMinimumWidth(3, metrics.horizontalAdvance(QString(34, QLatin1Char('n'))));
    rows->setColumnStretch(3, 1);
    // Created with the range 1 to 1, a single position.
    bandBar_ = makeBar(QStringLiteral("BandBar"), Qt::Vertical, 1, 1, 1);
    plan->addLayout(rows, 1);
    plan->addWidget(bandBar_);
    body->addLayout(plan);

    // The tuned frequency and the tuning bar.
    frec_ = makeLabel(QStringLiteral("Frec"), QStringLiteral("0.000"));
    frec_->setFont(monoFont(34));
    frec_->setAlignment(Qt::AlignCenter);
    frec_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    frec_->setMinimumHeight(72);
    setColours(frec_, Qt::black, QColor(255, 200, 0));
    // The stretches above the readout and below its bar keep the two together and centred in the
    // free height.
    body->addStretch(1);
    body->addWidget(frec_);
    frecbar_ = makeBar(QStringLiteral("Frecbar"), Qt::Horizontal, 0, 50, 10);
    frecbar_->setMinimumHeight(20);
    body->addWidget(frecbar_);
    body->addStretch(1);

    // Step, "OK" and the typed frequency.
    auto* tuning = new QHBoxLayout;
    frecIncr_ = new QComboBox;
    frecIncr_->setObjectName(QStringLiteral("FrecIncr"));
    // One combo item per entry of FrequencySelection::kStepTexts, in table order, so an item's
    // index is its index in that table. A string_view need not end in a null, so the data and size
    // are passed together.
    for (std::string_view step : panel::FrequencySelection::kStepTexts) {
        frecIncr_->addItem(QString::fromUtf8(step.data(), static_cast<int>(step.size())));
    }
    okFrec_ = makeButton(QStringLiteral("OKFrec"), QStringLiteral("OK"));
    okFrec_->setFixedWidth(48);
    // The typed frequency is limited to 20 characters and right-aligned like the numbers in the
    // band plan.
    frecuenciaManual_ = makeEdit(QStringLiteral("FrecuenciaManual"), 20);
    frecuenciaManual_->setAlignment(Qt::AlignRight);
    frecuenciaManual_->setMinimumWidth(120);
    tuning->addWidget(makeLabel(common_gui::arrayName("Label", 6), QStringLiteral("Incrementos")));
    tuning->addWidget(frecIncr_);
    tuning->addWidget(okFrec_);
    tuning->addStretch(1);
    tuning->addWidget(makeLabel(common_gui::arrayName("Label", 7), QStringLiteral("Frecuencia")));
    tuning->addWidget(frecuenciaManual_);
    tuning->addWidget(new QLabel(QStringLiteral("kHz")));
    body->addLayout(tuning);

    // RIT.
    auto* rit = new QHBoxLayout;
    // The RIT bar runs from -999 to 999, with 0 in the middle. A trough click moves it by 100.
    ritBar_ = makeBar(QStringLiteral("RITBar"), Qt::Horizontal, -999, 999, 100);
    fine_ = new QCheckBox(QStringLiteral("Fine"));
    fine_->setObjectName(QStringLiteral("FINE"));
    clear_ = makeSmallButton(QStringLiteral("Clear"), QStringLiteral("C"));
    QLabel* ritCaption = makeLabel(common_gui::arrayName("Label", 8), QStringLiteral("RIT"));
    // The RIT caption is as wide as the text "Incrementos", the caption of the row above, so the
    // two rows start their controls at about the same place.
    ritCaption->setMinimumWidth(metrics.horizontalAdvance(QStringLiteral("Incrementos")));
    rit->addWidget(ritCaption);
    rit->addWidget(ritBar_, 1);
    rit->addWidget(fine_);
    rit->addWidget(clear_);
    body->addLayout(rit);

    // The three fixed segments (maintenance mode).
    auto* shape2 = new QFrame;
    shape2->setObjectName(QStringLiteral("Shape2"));
    shape2->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    auto* bands = new QHBoxLayout(shape2);
    bands->setContentsMargins(6, 4, 6, 4);
    QLabel* bandsTitle = makeLabel(QStringLiteral("Label4"), QStringLiteral("Segmentos fijos"));
    bandsTitle->setFont(boldFont(font(), font().pointSize()));
    command5_ = makeButton(QStringLiteral("Command5"), QStringLiteral("80 m  3600 - 3700"));
    command6_ = makeButton(QStringLiteral("Command6"), QStringLiteral("15 m   21150 - 21200"));
    command19_ = makeButton(QStringLiteral("Command19"), QStringLiteral("10 m  28900 - 29100"));
    bands->addWidget(bandsTitle);
    bands->addWidget(command5_);
    bands->addWidget(command6_);
    bands->addWidget(command19_);
    body->addWidget(shape2);
    body->addStretch(1);

    return makePanel(
        makeLabel(common_gui::arrayName("Label", 4), QStringLiteral("Seleccion de Frecuencias")),
        body);
}

QWidget* MainWindow::buildControlsPanel() {
    auto* body = new QVBoxLayout;

    // Mode buttons and the mode shown.
    auto* modeRow = new QHBoxLayout;
    auto* modos = new QGroupBox(QStringLiteral("Modos"));
    modos->setObjectName(QStringLiteral("Modos"));
    auto* modeGrid = new QGridLayout(modos);
    modeGrid->setContentsMargins(8, 4, 8, 4);
    // Mode numbers index mode_ directly, so slots 0 and 8 of the array stay null. `slot` counts
    // only the buttons made, laying the eight out in two rows of four. For example, FSK-R is
    // number 9 in slot 7, which is row 1, column 3.
    static const std::pair<int, const char*> kModes[] = {
        {1, "LSB"}, {2, "USB"}, {3, "CW"},   {4, "FM"},
        {5, "AM"},  {6, "FSK"}, {7, "CS-R"}, {9, "FSK-R"},
    };
    int slot = 0;
    for (const auto& [number, name] : kModes) {
        // The radio buttons all end up children of the Modos group box. Qt makes sibling radio
        // buttons auto-exclusive, so checking one unchecks the others.
        mode_[number] = new QRadioButton(QString::fromLatin1(name));
        mode_[number]->setObjectName(common_gui::arrayName("Mode", number));
        modeGrid->addWidget(mode_[number], slot / 4, slot % 4);
        ++slot;
    }
    modo_ = makeLabel(QStringLiteral("Modo"), QString());
    modo_->setFont(monoFont(18));
    modo_->setAlignment(Qt::AlignCenter);
    modo_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Wide enough for "FSK-R" at 18 points, the longest mode name in the table, plus 16 pixels.
    modo_->setMinimumWidth(QFontMetrics(modo_->font()).horizontalAdvance(QStringLiteral("FSK-R")) +
                           16);
    setColours(modo_, Qt::black, QColor(255, 200, 0));
    modeRow->addWidget(modos, 1);
    modeRow->addWidget(modo_);
    body->addLayout(modeRow);

    // Bars with their captions and values.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(5);
    grid->setColumnStretch(1, 1);
    int row = 0;
    // Each call fills the next grid row: the caption in column 0, the bar in the stretching column
    // 1, and the value, when given, in column 2.
    auto addBar = [&](QWidget* caption, QScrollBar* bar, QLabel* value) {
        grid->addWidget(caption, row, 0);
        grid->addWidget(bar, row, 1);
        if (value) grid->addWidget(value, row, 2);
        ++row;
    };
    // All value boxes share one minimum width: "00.000" in the window's font plus 12 pixels.
    const int valueWidth = QFontMetrics(font()).horizontalAdvance(QStringLiteral("00.000")) + 12;

    filterBar_ = makeBar(QStringLiteral("FilterBar"), Qt::Horizontal, 1, 10, 1);
    filter_ = makeValue(QStringLiteral("Filter"), QStringLiteral("1.000"), valueWidth);
    addBar(makeLabel(common_gui::arrayName("Label", 10), QStringLiteral("Filter")), filterBar_,
           filter_);
    fiOffsetBar_ = makeBar(QStringLiteral("FIOffsetBar"), Qt::Horizontal, 1, 12, 1);
    fiOffsetL_ = makeValue(QStringLiteral("FIOffsetL"), QStringLiteral("6000"), valueWidth);
    addBar(makeLabel(common_gui::arrayName("Label", 16), QStringLiteral("FI Offset")), fiOffsetBar_,
           fiOffsetL_);

    // The passband picture, on black like the display strip.
    auto* passband = new QFrame;
    passband->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setColours(passband, Qt::black, kStripText);
    auto* passbandLayout = new QHBoxLayout(passband);
    passbandLayout->setContentsMargins(6, 4, 6, 4);
    passbandLayout->addStretch(1);
    passbandLayout->addWidget(makeCellRow("Meter1", common_gui::toQColor(panel::kYellow), meter1_));
    passbandLayout->addStretch(1);
    grid->addWidget(passband, row++, 1);

    // The four gain bars run from 0 to 255 and move by 16 on a trough click.
    afGainBar_ = makeBar(QStringLiteral("AFGainBar"), Qt::Horizontal, 0, 255, 16);
    afGain_ = makeValue(QStringLiteral("AFGain"), QStringLiteral("0"), valueWidth);
    addBar(makeLabel(common_gui::arrayName("Label", 18), QStringLiteral("Ganancia AF")), afGainBar_,
           afGain_);
    silenBar_ = makeBar(QStringLiteral("SilenBar"), Qt::Horizontal, 0, 255, 16);
    silen_ = makeValue(QStringLiteral("Silen"), QStringLiteral("0"), valueWidth);
    addBar(makeLabel(common_gui::arrayName("Label", 21), QStringLiteral("Silenciador")), silenBar_,
           silen_);
    porGainBar_ = makeBar(QStringLiteral("PorGainBar"), Qt::Horizontal, 0, 255, 16);
    porGain_ = makeValue(QStringLiteral("PorGain"), QStringLiteral("0"), valueWidth);
    addBar(makeLabel(common_gui::arrayName("Label", 22), QStringLiteral("Ganancia Portadora")),
           porGainBar_, porGain_);
    micGainBar_ = makeBar(QStringLiteral("MicGainBar"), Qt::Horizontal, 0, 255, 16);
    micGain_ = makeValue(QStringLiteral("MicGain"), QStringLiteral("0"), valueWidth);
    addBar(makeLabel(common_gui::arrayName("Label", 23), QStringLiteral("Ganancia Microfono")),
           micGainBar_, micGain_);
    // The Noise Blanker check box stands in the caption column of its bar row.
    noiseBC_ = new QCheckBox(QStringLiteral("Noise Blanker"));
    noiseBC_->setObjectName(QStringLiteral("NoiseBC"));
    noiseBBar_ = makeBar(QStringLiteral("NoiseBBar"), Qt::Horizontal, 0, 255, 16);
    noiseB_ = makeValue(QStringLiteral("NoiseB"), QStringLiteral("0"), valueWidth);
    addBar(noiseBC_, noiseBBar_, noiseB_);
    potenciaBar_ = makeBar(QStringLiteral("PotenciaBar"), Qt::Horizontal, 10, 100, 10);
    // No object name is given here, so a lookup by the name Potencia finds only the display
    // strip's label.
    potenciaValue_ = makeValue(QString(), QStringLiteral("100"), valueWidth);
    addBar(makeLabel(common_gui::arrayName("Label", 24), QStringLiteral("Potencia")), potenciaBar_,
           potenciaValue_);
    body->addLayout(grid);

    // The DSP functions with their lights, and receive / transmit.
    auto* dsp = new QHBoxLayout;
    dsp->setSpacing(8);
    const std::pair<const char*, const char*> kDsp[] = {
        {"AutoNotch", "Auto Notch"},
        {"BeatCancel", "Beat Cancel"},
        {"NoiseReduction", "Noise Reduct"},
    };
    // Pointers to the three member pointers, so the loop can assign each member in turn.
    QPushButton** buttons[] = {&autoNotch_, &beatCancel_, &noiseReduction_};
    for (int i = 0; i < 3; ++i) {
        auto* column = new QVBoxLayout;
        column->setSpacing(2);
        *buttons[i] =
            makeButton(QString::fromLatin1(kDsp[i].first), QString::fromLatin1(kDsp[i].second));
        // Each DSP button gets a 7-pixel cell under it, starting black. The cell is named after
        // its button with "Display" added.
        dspDisplay_[i] = new common_gui::ColourCell(common_gui::toQColor(panel::kBlack));
        dspDisplay_[i]->setObjectName(QString::fromLatin1(kDsp[i].first) +
                                      QStringLiteral("Display"));
        dspDisplay_[i]->setFixedHeight(7);
        column->addWidget(*buttons[i]);
        column->addWidget(dspDisplay_[i]);
        dsp->addLayout(column);
    }
    dsp->addStretch(1);
    // The RX button is Command(9), and it is stored both in rxTx_ and in command_[9], so the two
    // fields point to one widget.
    rxTx_ = makeButton(common_gui::arrayName("Command", 9), QStringLiteral("RX"));
    rxTx_->setFont(boldFont(font(), 12));
    rxTx_->setMinimumSize(90, 40);
    command_[9] = rxTx_;
    dsp->addWidget(rxTx_);
    body->addLayout(dsp);
    body->addStretch(1);

    return makePanel(makeLabel(common_gui::arrayName("Label", 9), QStringLiteral("Controles")),
                     body);
}

QWidget* MainWindow::buildMemoryPanel() {
    auto* body = new QVBoxLayout;

    // The bank.
    auto* bank = new QHBoxLayout;
    // The bank number is limited to three characters.
    memBanco_ = makeEdit(QStringLiteral("MemBanco"), 3);
    memBanco_->setFixedWidth(48);
    memBanco_->setAlignment(Qt::AlignRight);
    bancoAnterior_ = makeSmallButton(QStringLiteral("BancoAnterior"), QStringLiteral("-"));
    bancoSiguiente_ = makeSmallButton(QStringLiteral("BancoSiguiente"), QStringLiteral("+"));
    leerBanco_ = makeSmallButton(QStringLiteral("LeerBanco"), QStringLiteral("S"));
    memBancoComentario_ = makeEdit(QStringLiteral("MemBancoComentario"), 30);
    command8_ = makeSmallButton(QStringLiteral("Command8"), QStringLiteral("N"));
    bank->addWidget(makeLabel(common_gui::arrayName("Label", 15), QStringLiteral("Banco")));
    bank->addWidget(memBanco_);
    bank->addWidget(bancoAnterior_);
    bank->addWidget(bancoSiguiente_);
    bank->addWidget(leerBanco_);
    bank->addWidget(memBancoComentario_, 1);
    bank->addWidget(command8_);
    body->addLayout(bank);

    // Five memories of the bank. The frequencies are right-aligned in a fixed-pitch font, so that
    // their digits and separators stand in columns.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    const QFont head = boldFont(font(), font().pointSize());
    QLabel* heads[] = {
        makeLabel(common_gui::arrayName("Label", 13), QStringLiteral("Modo")),
        makeLabel(common_gui::arrayName("Label", 12), QStringLiteral("Frecuencia")),
        makeLabel(common_gui::arrayName("Label", 14), QStringLiteral("Comentarios"))};
    for (int column = 0; column < 3; ++column) {
        heads[column]->setFont(head);
        grid->addWidget(heads[column], 0, column);
    }
    const QFontMetrics metrics(font());
    const QFont digits = monoFont(font().pointSize(), false);
    const QFontMetrics digitMetrics(digits);
    // The frequency columns are sized from "000.000,000" in the fixed-pitch font plus 12 pixels,
    // and are used both for the five rows and for the memory being stored.
    const int frequencyWidth = digitMetrics.horizontalAdvance(QStringLiteral("000.000,000")) + 12;
    // Memory i sits in grid row i + 1 because row 0 holds the headings. The value labels are made
    // with width 0 and get their minimum widths just after. Column 3 holds each row's select
    // button.
    for (int i = 0; i < 5; ++i) {
        memModo_[i] = makeValue(common_gui::arrayName("MemModo", i), QString(), 0);
        memFrecuencia_[i] = makeValue(common_gui::arrayName("MemFrecuencia", i), QString(), 0);
        memComentario_[i] = makeValue(common_gui::arrayName("MemComentario", i), QString(), 0);
        memModo_[i]->setMinimumWidth(metrics.horizontalAdvance(QStringLiteral("FSK-R")) + 24);
        memModo_[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        memFrecuencia_[i]->setFont(digits);
        memFrecuencia_[i]->setMinimumWidth(frequencyWidth);
        memComentario_[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        QLabel* cells[] = {memModo_[i], memFrecuencia_[i], memComentario_[i]};
        for (int column = 0; column < 3; ++column) {
            cells[column]->setMinimumHeight(20);
            grid->addWidget(cells[column], i + 1, column);
        }
        memSeleccion_[i] =
            makeSmallButton(common_gui::arrayName("MemSeleccion", i), QStringLiteral("A"));
        grid->addWidget(memSeleccion_[i], i + 1, 3);
    }
    grid->setColumnStretch(2, 1);
    auto* scroll = new QVBoxLayout;
    memoriaAtras_ = makeSmallButton(QStringLiteral("MemoriaAtras"), QStringLiteral("-"));
    memoriaAdelante_ = makeSmallButton(QStringLiteral("MemoriaAdelante"), QStringLiteral("+"));
    scroll->addWidget(memoriaAtras_);
    scroll->addStretch(1);
    scroll->addWidget(memoriaAdelante_);
    // The back and forward buttons share column 4 across rows 1 to 5, pushed to the top and bottom
    // by the stretch between them.
    grid->addLayout(scroll, 1, 4, 5, 1);
    body->addLayout(grid);

    // The memory being stored, in the columns of the rows above it, a little apart from them.
    body->addSpacing(6);
    // This is a separate grid, so its columns line up with the rows above only through the same
    // fonts and minimum widths. A change to one grid's widths must be repeated in the other.
    auto* store = new QGridLayout;
    store->setHorizontalSpacing(4);
    memoriaModo_ = makeValue(QStringLiteral("MemoriaModo"), QString(), 0);
    memoriaModo_->setMinimumWidth(metrics.horizontalAdvance(QStringLiteral("FSK-R")) + 24);
    memoriaModo_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    memoriaFrecuencia_ = makeValue(QStringLiteral("MemoriaFrecuencia"), QString(), 0);
    memoriaFrecuencia_->setFont(digits);
    memoriaFrecuencia_->setMinimumWidth(frequencyWidth);
    frecuenciaComentario_ = makeEdit(QStringLiteral("FrecuenciaComentario"), 30);
    // Command(2) and Command(3) are the store buttons. They are held only in command_, which has
    // no named fields for them.
    command_[2] = makeButton(common_gui::arrayName("Command", 2), QStringLiteral("Guardar"));
    command_[3] = makeButton(common_gui::arrayName("Command", 3), QStringLiteral("Confirmar"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(command_[2]);
    buttons->addWidget(command_[3]);
    store->addWidget(memoriaModo_, 0, 0);
    store->addWidget(memoriaFrecuencia_, 0, 1);
    store->addWidget(frecuenciaComentario_, 0, 2);
    store->addLayout(buttons, 0, 3);
    store->setColumnStretch(2, 1);
    body->addLayout(store);

    return makePanel(makeLabel(common_gui::arrayName("Label", 17), QStringLiteral("Memorias")),
                     body);
}

QWidget* MainWindow::buildMenuSetPanel() {
    auto* body = new QVBoxLayout;
    auto* active = new QHBoxLayout;
    // The active menu number is limited to five characters.
    menuActivo_ = makeEdit(QStringLiteral("MenuActivo"), 5);
    menuActivo_->setFixedWidth(60);
    menuActivo_->setAlignment(Qt::AlignRight);
    menuNombre_ = makeEdit(QStringLiteral("MenuNombre"), 30);
    active->addWidget(makeLabel(common_gui::arrayName("Label", 0), QStringLiteral("Menu Activo")));
    active->addWidget(menuActivo_);
    active->addWidget(menuNombre_, 1);
    body->addLayout(active);

    auto* buttons = new QHBoxLayout;
    static const char* const kCaptions[] = {"Activar", "Guardar", "Copiar", "Borrar", "+"};
    // Command(4) to Command(8) take their captions from kCaptions[index - 4]: 4 is Activar, 5
    // Guardar, 6 Copiar, 7 Borrar and 8 "+". The "+" button is then narrowed to 36 pixels.
    for (int index = 4; index <= 8; ++index) {
        command_[index] = makeButton(common_gui::arrayName("Command", index),
                                     QString::fromLatin1(kCaptions[index - 4]));
        buttons->addWidget(command_[index]);
    }
    command_[8]->setFixedWidth(36);
    body->addLayout(buttons);
    return makePanel(makeLabel(common_gui::arrayName("Label", 19), QStringLiteral("Menus")), body);
}

// The call-sign edit is kept in no member, so its object name, CodigoIndicativo, is the only way
// to reach it. Its validator is made with the edit as parent and is deleted with it.
QWidget* MainWindow::buildCallSignBox() {
    auto* shape1 = new QFrame;
    shape1->setObjectName(QStringLiteral("Shape1"));
    shape1->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    auto* layout = new QVBoxLayout(shape1);
    layout->setContentsMargins(8, 6, 8, 8);
    QLabel* title =
        makeLabel(common_gui::arrayName("Label", 20), QStringLiteral("Proceso de Indicativos"));
    title->setFont(boldFont(font(), 10));
    setTextColour(title, kTitleColour);
    layout->addWidget(title);
    auto* row = new QHBoxLayout;
    // Room for a portable call sign (YB9/ON6HX).
    auto* codigo = makeEdit(QStringLiteral("CodigoIndicativo"), 13);
    codigo->setFixedWidth(120);
    codigo->setValidator(new common_gui::CallSignValidator(codigo));
    command_[1] = makeButton(common_gui::arrayName("Command", 1), QStringLiteral("Buscar"));
    // Enter in the box searches, as the button does.
    connect(codigo, &QLineEdit::returnPressed, command_[1], &QPushButton::click);
    row->addWidget(makeLabel(common_gui::arrayName("Label", 11), QStringLiteral("Indicativo")));
    row->addWidget(codigo);
    row->addWidget(command_[1]);
    row->addStretch(1);
    layout->addLayout(row);
    return shape1;
}

}  // namespace main_gui
