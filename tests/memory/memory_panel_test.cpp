// The memory panel: bank "+" and "-", "S", "N", scrolling the rows, "A", "Guardar" and
// "Confirmar", start-up and initialisation, and the bank numbers and frequencies it refuses,
// checked on what the panel shows, what the file holds, what went out on the line and which
// numbered messages were given.
#include "memory/memory_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "memory/memory_bytes.h"
#include "memory/memory_keys.h"
#include "support/recording_sender.h"
#include "support/temp_dir.h"

namespace {

using memory::MemoryKind;
using memory::MemoryPanel;
using testing_support::readFile;
using testing_support::RecordingSender;
using testing_support::TempDir;

using Message = std::pair<std::string, std::string>;
// Messages are recorded as the window name padded to eleven characters plus the two digits of the
// message number; each constant is a refusal some test expects.
const Message kBankExists{"TSFREC     ", "01"};
const Message kMemoryExists{"TSFREC     ", "03"};
const Message kNoSuchBank{"TSFREC     ", "04"};
const Message kBadBankNumber{"TSFREC     ", "13"};
const Message kFileFull{"TSFREC     ", "14"};
const Message kFrequencyTooHigh{"TSFREC     ", "15"};

// A memory panel on a fresh memory file in a temporary folder, with the radio controls it tunes
// through; it records what goes out on the line and the messages it raises.
struct PanelRig {
    // Separators default to "," for thousands and "." for decimals, giving texts such as
    // "29,600.000". Initialising the file leaves only its header and end record, so every rig
    // starts empty.
    explicit PanelRig(text::Separators s = {",", "."}) : separators(std::move(s)) {
        EXPECT_TRUE(file.InicializarMemorias());
    }

    // Fails the test unless the bank is newly added, so a duplicate in a setup shows at once.
    void bank(const std::string& code, const std::string& comment = "") {
        auto added = file.AltaMemoria(MemoryKind::Bank, memory::bankKey(code), comment);
        ASSERT_TRUE(added && *added == memory::AltaStatus::Added) << code;
    }
    void memory(const std::string& code, const std::string& mode, double kHz,
                const std::string& comment = "") {
        // The key is built from the three-digit code, the mode name and the ten-digit hertz field,
        // so callers pass only frequencies that field can hold.
        auto added =
            file.AltaMemoria(MemoryKind::Memory,
                             memory::memoryKey(code, mode, *memory::frequencyField(kHz)), comment);
        ASSERT_TRUE(added && *added == memory::AltaStatus::Added) << code << mode << kHz;
    }
    // The rows as "mode|frequency|comment", the shown ones only; checks that the rest are empty.
    std::vector<std::string> rows() const {
        std::vector<std::string> out;
        // Walks all kRows rows, not just the shown ones, so a stale row left behind by scrolling
        // or clearing is caught.
        for (int i = 0; i < MemoryPanel::kRows; ++i) {
            const std::string shown =
                panel.memModo(i) + "|" + panel.memFrecuencia(i) + "|" + panel.memComentario(i);
            if (i < panel.shownRows()) {
                out.push_back(shown);
            } else {
                // A row past shownRows must have empty mode, frequency and comment, which join as
                // "||".
                EXPECT_EQ(shown, "||") << "row " << i;
            }
        }
        return out;
    }
    // The raw data file, for checking that a refused action wrote nothing or that a record came
    // out byte for byte.
    std::string fileBytes() const { return readFile(dir / "MEMORIAS.DAT"); }
    void run(store::Status (MemoryPanel::*procedure)()) {
        // An ASSERT here returns only from this helper, which is why callers wrap run in
        // ASSERT_NO_FATAL_FAILURE to stop the test.
        store::Status s = (panel.*procedure)();
        ASSERT_TRUE(s) << s.text();
    }

    // Members are built in declaration order: dir before the file that lives in it, separators
    // before the controls that format with them, and the panel last because it holds references to
    // all of them.
    TempDir dir;
    text::Separators separators;
    memory::MemoryFile file{dir.path()};
    panel::RadioState radio;
    RecordingSender sender;
    panel::Meters meters;
    panel::FrequencySelection frequency{radio, sender, separators};
    panel::OperatingControls controls{radio, sender, meters, separators};
    std::vector<Message> messages;
    MemoryPanel panel{file,
                      radio,
                      frequency,
                      controls,
                      [this](std::string window, lang::MessageNumber number) {
                          // Only the digits of the number are kept, so tests compare plain string
                          // pairs.
                          messages.emplace_back(std::move(window), number.digits());
                      },
                      separators};
};

using Procedure = store::Status (MemoryPanel::*)();
// The panel's buttons: bank "+" and "-", "S" to read the typed bank, "N" for a new bank, the two
// row scrolls, and the two steps of storing a memory.
constexpr Procedure kPlus = &MemoryPanel::BancoSiguienteClick;
constexpr Procedure kMinus = &MemoryPanel::BancoAnteriorClick;
constexpr Procedure kRead = &MemoryPanel::LeerBancoClick;
constexpr Procedure kNew = &MemoryPanel::Command8Click;
constexpr Procedure kForward = &MemoryPanel::MemoriaAdelanteClick;
constexpr Procedure kBack = &MemoryPanel::MemoriaAtrasClick;
constexpr Procedure kGuardar = &MemoryPanel::GuardarMemoria;
constexpr Procedure kConfirmar = &MemoryPanel::ConfirmarMemoria;

// ---- banks ----

TEST(MemoryPanelTest, BankPlusAndMinusGoRoundTheBanks) {
    // Each case types the box, presses one button and expects the bank shown with its comment. "+"
    // and "-" wrap round the ends of the bank list. A box between banks, such as "6", moves to the
    // neighbour on that side. For "+" an empty box acts as 000: with banks 000 and 003 it shows
    // 003, and with 000 alone it wraps back to 000. For "-" an empty box shows the last bank.
    struct Case {
        const char* what;
        std::vector<std::string> banks;
        const char* box;
        Procedure button;
        const char* shown;  // the bank box afterwards
        const char* comment;
    } cases[] = {
        {"+ from 005", {"005", "007"}, "005", kPlus, "007", "Siete"},
        {"+ from 007 wraps", {"005", "007"}, "007", kPlus, "005", "Cinco"},
        {"+ from an empty box", {"005", "007"}, "", kPlus, "005", "Cinco"},
        {"+ from a bank between", {"005", "007"}, "6", kPlus, "007", "Siete"},
        {"+ from 999", {"005", "007"}, "999", kPlus, "005", "Cinco"},
        {"- from 007", {"005", "007"}, "007", kMinus, "005", "Cinco"},
        {"- from 005 wraps", {"005", "007"}, "005", kMinus, "007", "Siete"},
        {"- from an empty box", {"005", "007"}, "", kMinus, "007", "Siete"},
        {"- from 000", {"005", "007"}, "0", kMinus, "007", "Siete"},
        {"- from 6", {"005", "007"}, "6", kMinus, "005", "Cinco"},
        {"+ with one bank", {"005"}, "005", kPlus, "005", "Cinco"},
        {"- with one bank", {"005"}, "005", kMinus, "005", "Cinco"},
        {"- with one bank typed short", {"005"}, "5", kMinus, "005", "Cinco"},
        {"+ from empty box, bank 000 first", {"000", "003"}, "", kPlus, "003", "Tres"},
        {"+ from empty box, bank 000 only", {"000"}, "", kPlus, "000", "Cero"},
        {"+ from empty box, bank 001", {"000", "001"}, "", kPlus, "001", "Uno"},
    };
    // A distinct comment per bank proves that the comment box follows the bank shown.
    const std::map<std::string, std::string> comments = {
        {"000", "Cero"}, {"001", "Uno"}, {"003", "Tres"}, {"005", "Cinco"}, {"007", "Siete"}};
    for (const Case& c : cases) {
        PanelRig rig;
        for (const std::string& b : c.banks) rig.bank(b, comments.at(b));
        // Only the first bank holds a memory, so one row is shown exactly when that bank is.
        rig.memory(c.banks.front(), "USB", 14200.0, "Una");
        rig.panel.setMemBanco(c.box);
        ASSERT_NO_FATAL_FAILURE(rig.run(c.button)) << c.what;
        EXPECT_EQ(rig.panel.memBanco(), c.shown) << c.what;
        EXPECT_EQ(rig.panel.memBancoComentario(), c.comment) << c.what;
        EXPECT_EQ(rig.panel.shownRows(), c.shown == c.banks.front() ? 1 : 0) << c.what;
        // Wrapping is no error, so no case raises a message.
        EXPECT_TRUE(rig.messages.empty()) << c.what;
    }
}

TEST(MemoryPanelTest, AnEmptyFileEmptiesThePanel) {
    for (Procedure button : {kPlus, kMinus}) {
        PanelRig rig;
        // With no bank in the file, the typed 5 is cleared rather than kept.
        rig.panel.setMemBanco("5");
        rig.panel.setMemBancoComentario("algo");
        ASSERT_NO_FATAL_FAILURE(rig.run(button));
        EXPECT_EQ(rig.panel.memBanco(), "");
        EXPECT_EQ(rig.panel.memBancoComentario(), "");
        EXPECT_EQ(rig.panel.shownRows(), 0);
        EXPECT_TRUE(rig.messages.empty());
    }
}

TEST(MemoryPanelTest, MemoriesWithoutABankRecordShowNothingAndAreNoError) {
    // A file made elsewhere may hold memories whose bank has no bank record: bank "+" and "-"
    // find no bank in a whole round of the chain and empty the panel.
    for (Procedure button : {kPlus, kMinus}) {
        PanelRig rig;
        rig.memory("003", "USB", 14200.0);
        rig.memory("004", "CW", 7010.0);
        rig.panel.setMemBanco("3");
        ASSERT_NO_FATAL_FAILURE(rig.run(button));
        EXPECT_EQ(rig.panel.memBanco(), "");
        EXPECT_EQ(rig.panel.shownRows(), 0);
        EXPECT_TRUE(rig.messages.empty());
    }
}

// "S" pads the typed "7" to "007" and shows only that bank's memories. Rows are in key order, so
// LSB comes before USB whatever order they were added in, and bank 008's memory never appears.
TEST(MemoryPanelTest, LeerBancoShowsTheTypedBankAndItsMemories) {
    PanelRig rig;
    rig.bank("007", "Banco siete");
    rig.memory("007", "USB", 14200.0, "Veinte metros");
    rig.memory("007", "LSB", 3650.5, "Ochenta");
    rig.bank("008", "Banco ocho");
    rig.memory("008", "FM", 29600.0);
    rig.panel.setMemBanco("7");
    ASSERT_NO_FATAL_FAILURE(rig.run(kRead));
    EXPECT_EQ(rig.panel.memBanco(), "007");
    EXPECT_EQ(rig.panel.memBancoComentario(), "Banco siete");
    EXPECT_EQ(rig.rows(),
              (std::vector<std::string>{"LSB|3,650.500|Ochenta", "USB|14,200.000|Veinte metros"}));
    // memModo shows the trimmed name, while the row keeps the stored five characters.
    EXPECT_EQ(rig.panel.row(0).mode, "LSB  ");

    // A bank that does not exist: "04", and the panel stays as it was.
    rig.panel.setMemBanco("6");
    ASSERT_NO_FATAL_FAILURE(rig.run(kRead));
    EXPECT_EQ(rig.messages, std::vector<Message>{kNoSuchBank});
    // A refused read leaves the typed text in the box and keeps the earlier bank's comment and
    // rows.
    EXPECT_EQ(rig.panel.memBanco(), "6");
    EXPECT_EQ(rig.panel.memBancoComentario(), "Banco siete");
    EXPECT_EQ(rig.panel.shownRows(), 2);
    // Reading a bank never sends anything to the radio.
    EXPECT_TRUE(rig.sender.log.empty());
}

TEST(MemoryPanelTest, NewBankIsAddedAndTheRowsEmptied) {
    PanelRig rig;
    rig.bank("007", "Banco siete");
    rig.memory("007", "USB", 14200.0);
    rig.panel.setMemBanco("7");
    ASSERT_NO_FATAL_FAILURE(rig.run(kRead));
    ASSERT_EQ(rig.panel.shownRows(), 1);

    rig.panel.setMemBanco("12");
    // The record keeps only the first 30 characters of the comment; the box shows them with the
    // trailing blank trimmed.
    rig.panel.setMemBancoComentario("Un comentario de banco de mas de treinta letras");
    ASSERT_NO_FATAL_FAILURE(rig.run(kNew));
    EXPECT_TRUE(rig.messages.empty());
    EXPECT_EQ(rig.panel.shownRows(), 0);
    EXPECT_EQ(rig.panel.memBanco(), "12");  // the new bank is not shown
    // The new bank is the fifth record, after the header, the end record, bank 007 and its memory,
    // so its bytes start after four 52-byte records. Its key is bank 012 with zero mode and
    // frequency.
    EXPECT_EQ(
        rig.fileBytes().substr(4 * 52),
        memory_test::record("012", "00000", "0000000000", "Un comentario de banco de mas ", 4, 2));
    ASSERT_NO_FATAL_FAILURE(rig.run(kRead));
    EXPECT_EQ(rig.panel.memBanco(), "012");
    EXPECT_EQ(rig.panel.memBancoComentario(), "Un comentario de banco de mas");

    // An existing bank: "01", nothing written, and the rows emptied all the same.
    rig.panel.setMemBanco("7");
    ASSERT_NO_FATAL_FAILURE(rig.run(kRead));
    ASSERT_EQ(rig.panel.shownRows(), 1);
    // A snapshot to prove that a duplicate bank writes nothing.
    const std::string before = rig.fileBytes();
    ASSERT_NO_FATAL_FAILURE(rig.run(kNew));
    EXPECT_EQ(rig.messages, std::vector<Message>{kBankExists});
    EXPECT_EQ(rig.panel.shownRows(), 0);
    EXPECT_EQ(rig.fileBytes(), before);
}

// ---- the rows ----

TEST(MemoryPanelTest, SevenMemoriesScrollByOne) {
    // Seven memories in one bank are shown five at a time. Each forward step moves the window by
    // one until the seventh memory is in the last row, and each back step moves it until the first
    // is in row 0.
    PanelRig rig;
    rig.bank("003", "Tres");
    for (int i = 1; i <= 7; ++i) rig.memory("003", "USB", 14100.0 + i, "M" + std::to_string(i));
    rig.bank("004", "Cuatro");
    // A memory in the next bank proves that scrolling stops at the bank's end and does not spill
    // into bank 004.
    rig.memory("004", "AM", 7000.0, "Otro banco");
    rig.panel.setMemBanco("3");
    ASSERT_NO_FATAL_FAILURE(rig.run(kRead));

    // The comments of the shown rows, in order, each followed by one blank.
    auto comments = [&rig] {
        std::string out;
        for (int i = 0; i < rig.panel.shownRows(); ++i) out += rig.panel.memComentario(i) + " ";
        return out;
    };
    struct Step {
        Procedure button;
        const char* shown;
    } steps[] = {
        {nullptr, "M1 M2 M3 M4 M5 "},  {kForward, "M2 M3 M4 M5 M6 "},
        {kForward, "M3 M4 M5 M6 M7 "}, {kForward, "M3 M4 M5 M6 M7 "},  // the last is shown
        {kBack, "M2 M3 M4 M5 M6 "},    {kBack, "M1 M2 M3 M4 M5 "},
        {kBack, "M1 M2 M3 M4 M5 "},  // the first is shown
    };
    for (const Step& s : steps) {
        // A null button checks the rows as "S" left them.
        if (s.button) {
            ASSERT_NO_FATAL_FAILURE(rig.run(s.button));
        }
        EXPECT_EQ(comments(), s.shown);
    }
    // Row 0 is back on M1, 14101 kHz, shown with the thousands separator.
    EXPECT_EQ(rig.panel.memFrecuencia(0), "14,101.000");
    EXPECT_TRUE(rig.messages.empty());
    EXPECT_TRUE(rig.sender.log.empty());
}

TEST(MemoryPanelTest, FewerThanFiveMemoriesScrollInsideTheBank) {
    PanelRig rig;
    rig.bank("003");
    rig.memory("003", "CW", 7010.0, "a");
    rig.memory("003", "CW", 7020.0, "b");
    rig.memory("003", "CW", 7030.0, "c");
    rig.bank("004");
    rig.memory("004", "CW", 7000.0, "otro");
    rig.panel.setMemBanco("3");
    ASSERT_NO_FATAL_FAILURE(rig.run(kRead));
    // All three memories already fit, so forward changes nothing.
    ASSERT_NO_FATAL_FAILURE(rig.run(kForward));  // the last memory of the bank is shown
    EXPECT_EQ(rig.panel.shownRows(), 3);
    // After "Confirmar" the rows start at the new memory; "-" brings back the earlier ones.
    rig.panel.setMemBanco("3");
    rig.radio.tunedKHz = 7025.0;
    // Mode 3 is CW in the stored-name table.
    rig.radio.mode = 3;
    ASSERT_NO_FATAL_FAILURE(rig.run(kGuardar));
    rig.panel.setFrecuenciaComentario("nueva");
    ASSERT_NO_FATAL_FAILURE(rig.run(kConfirmar));
    // After "Confirmar" the rows start at the new memory, 7025 kHz, followed by the bank's later
    // one; the two earlier memories are above the window.
    EXPECT_EQ(rig.rows(), (std::vector<std::string>{"CW|7,025.000|nueva", "CW|7,030.000|c"}));
    ASSERT_NO_FATAL_FAILURE(rig.run(kBack));
    ASSERT_NO_FATAL_FAILURE(rig.run(kBack));
    ASSERT_NO_FATAL_FAILURE(rig.run(kBack));
    // The first two back presses bring back b and then a, and the third finds nothing earlier. All
    // four memories fit in the five rows.
    EXPECT_EQ(rig.rows(), (std::vector<std::string>{"CW|7,010.000|a", "CW|7,020.000|b",
                                                    "CW|7,025.000|nueva", "CW|7,030.000|c"}));
}

// The memories are added in scrambled order, but the rows follow key order, which compares the
// blank-padded mode names byte by byte. So "CS-R " comes before "CW   ", and "FSK  " comes before
// "FSK-R" because a blank sorts before "-". Within FM, 29500 comes before 29600.
TEST(MemoryPanelTest, MemoriesAreGroupedByModeNameThenFrequency) {
    PanelRig rig;
    rig.bank("002");
    const std::pair<const char*, double> added[] = {
        {"USB", 3700.0},  {"AM", 7050.0},  {"FSK-R", 7040.0}, {"FSK", 7040.0}, {"CW", 7010.0},
        {"CS-R", 7010.0}, {"FM", 29600.0}, {"LSB", 1840.0},   {"FM", 29500.0}};
    for (const auto& [mode, kHz] : added) rig.memory("002", mode, kHz);
    rig.panel.setMemBanco("2");
    ASSERT_NO_FATAL_FAILURE(rig.run(kRead));
    // Scrolling to the end first makes the second "S" reset the rows to the start of the bank.
    for (int i = 0; i < 4; ++i) ASSERT_NO_FATAL_FAILURE(rig.run(kForward));
    std::vector<std::string> seen;
    ASSERT_NO_FATAL_FAILURE(rig.run(kRead));
    for (int i = 0; i < 5; ++i)
        seen.push_back(rig.panel.memModo(i) + " " + rig.panel.memFrecuencia(i));
    // Each forward press brings one new memory into the last row, so five rows plus four presses
    // cover all nine.
    for (int i = 0; i < 4; ++i) {
        ASSERT_NO_FATAL_FAILURE(rig.run(kForward));
        seen.push_back(rig.panel.memModo(4) + " " + rig.panel.memFrecuencia(4));
    }
    EXPECT_EQ(seen,
              (std::vector<std::string>{"AM 7,050.000", "CS-R 7,010.000", "CW 7,010.000",
                                        "FM 29,500.000", "FM 29,600.000", "FSK 7,040.000",
                                        "FSK-R 7,040.000", "LSB 1,840.000", "USB 3,700.000"}));
}

TEST(MemoryPanelTest, RowsShowTheOperatorsSeparators) {
    // Each pair is the thousands separator, then the decimal separator; an empty thousands
    // separator writes none.
    struct Case {
        text::Separators separators;
        const char* shown;
    } cases[] = {{{",", "."}, "29,600.000"},
                 {{".", ","}, "29.600,000"},
                 {{" ", ","}, "29 600,000"},
                 {{"", "."}, "29600.000"}};
    for (const Case& c : cases) {
        PanelRig rig(c.separators);
        rig.bank("001");
        rig.memory("001", "FM", 29600.0);
        rig.panel.setMemBanco("1");
        ASSERT_NO_FATAL_FAILURE(rig.run(kRead));
        EXPECT_EQ(rig.panel.memFrecuencia(0), c.shown);
        rig.radio.tunedKHz = 29600.0;
        rig.radio.mode = 4;
        ASSERT_NO_FATAL_FAILURE(rig.run(kGuardar));
        // The pending memory's frequency after "Guardar" is formatted the same way.
        EXPECT_EQ(rig.panel.memoriaFrecuencia(), c.shown);
    }
}

// ---- "A" ----

TEST(MemoryPanelTest, ATunesTheFrequencyThenSelectsTheMode) {
    PanelRig rig;
    rig.radio.ready = true;  // after start-up: the mode selection sends its filter as well
    rig.bank("001");
    rig.memory("001", "FM", 29600.0, "Repetidor");
    rig.memory("001", "USB", 14200.0);
    rig.panel.setMemBanco("1");
    ASSERT_NO_FATAL_FAILURE(rig.run(kRead));

    ASSERT_TRUE(rig.panel.MemSeleccionClick(0));
    // FA carries the hertz in eleven digits, then MD carries the mode number. With the radio
    // ready, the mode selection adds its own commands after MD: one for FM and two for USB. take
    // returns the log and empties it.
    EXPECT_EQ(rig.sender.take(), (std::vector<std::string>{"FA00029600000;", "MD4;", "FW0500;"}));
    EXPECT_DOUBLE_EQ(rig.radio.tunedKHz, 29600.0);
    EXPECT_EQ(rig.frequency.frecText(), "29,600.000");
    EXPECT_EQ(rig.radio.mode, 4);
    // The controls' frequency box and mode text follow as well.
    EXPECT_EQ(rig.controls.modoText(), "FM");

    ASSERT_TRUE(rig.panel.MemSeleccionClick(1));
    EXPECT_EQ(rig.sender.take(),
              (std::vector<std::string>{"FA00014200000;", "MD2;", "FW0000;", "IS+6000;"}));
    EXPECT_EQ(rig.frequency.frecText(), "14,200.000");

    // An empty row, and indexes without a row, send nothing and change nothing.
    for (int index : {2, 4, -1, 5}) {
        // Indexes 2 and 4 are rows within the panel that hold no memory, while -1 and 5 lie
        // outside the rows; each still returns success.
        ASSERT_TRUE(rig.panel.MemSeleccionClick(index));
        EXPECT_TRUE(rig.sender.log.empty()) << index;
    }
    // The radio keeps the USB memory's 14200 kHz and mode 2.
    EXPECT_DOUBLE_EQ(rig.radio.tunedKHz, 14200.0);
    EXPECT_EQ(rig.radio.mode, 2);
}

TEST(MemoryPanelTest, AKeepsTheHertzOfTheMemory) {
    // Without radio.ready the mode selection sends MD alone, so each press logs just FA and MD.
    PanelRig rig;
    rig.bank("001");
    rig.memory("001", "CW", 7050.123);
    // 1.001 kHz is 1001 Hz, which checks that the hertz digits survive at the low end.
    rig.memory("001", "LSB", 1.001);
    rig.panel.setMemBanco("1");
    ASSERT_NO_FATAL_FAILURE(rig.run(kRead));
    ASSERT_TRUE(rig.panel.MemSeleccionClick(0));
    ASSERT_TRUE(rig.panel.MemSeleccionClick(1));
    EXPECT_EQ(rig.sender.take(),
              (std::vector<std::string>{"FA00007050123;", "MD3;", "FA00000001001;", "MD1;"}));
}

// ---- storing a memory ----

TEST(MemoryPanelTest, GuardarAndConfirmarStoreTheFrequencyTunedAtConfirmar) {
    PanelRig rig;
    rig.bank("005", "Cinco");
    rig.memory("005", "USB", 14300.0, "despues");
    rig.panel.setMemBanco("5");
    ASSERT_NO_FATAL_FAILURE(rig.run(kRead));
    // Before "Guardar", only "Guardar" is enabled.
    EXPECT_TRUE(rig.panel.guardarEnabled());
    EXPECT_FALSE(rig.panel.confirmarEnabled());

    rig.radio.tunedKHz = 14195.5;
    rig.radio.mode = 2;
    // "Guardar" takes the radio's mode and shows the tuned frequency. It also swaps the enabled
    // buttons and asks once for focus: takeFocusRequest is true the first time and false after.
    ASSERT_NO_FATAL_FAILURE(rig.run(kGuardar));
    EXPECT_FALSE(rig.panel.guardarEnabled());
    EXPECT_TRUE(rig.panel.confirmarEnabled());
    EXPECT_EQ(rig.panel.memoriaModo(), "USB  ");
    EXPECT_EQ(rig.panel.memoriaFrecuencia(), "14,195.500");
    EXPECT_TRUE(rig.panel.takeFocusRequest());
    EXPECT_FALSE(rig.panel.takeFocusRequest());

    // The operator retunes and changes the mode before "Confirmar": the new frequency is
    // stored, with the mode "Guardar" took.
    rig.radio.tunedKHz = 14210.0;
    rig.radio.mode = 1;
    // The comment is 40 characters long, and the record keeps the first 30.
    rig.panel.setFrecuenciaComentario("Red de emergencia, frecuencia de llamada");
    ASSERT_NO_FATAL_FAILURE(rig.run(kConfirmar));
    EXPECT_TRUE(rig.messages.empty());
    // The new memory is the fifth record. Its mode is USB, taken at "Guardar", though the radio is
    // now on mode 1, and its frequency is the 14210 kHz tuned at "Confirmar".
    EXPECT_EQ(
        rig.fileBytes().substr(4 * 52),
        memory_test::record("005", "USB", "0014210000", "Red de emergencia, frecuencia ", 3, 4));
    // The new memory sorts before the bank's 14300 kHz memory, and the rows show that order.
    EXPECT_EQ(rig.rows(), (std::vector<std::string>{"USB|14,210.000|Red de emergencia, frecuencia",
                                                    "USB|14,300.000|despues"}));
    EXPECT_TRUE(rig.panel.guardarEnabled());
    EXPECT_FALSE(rig.panel.confirmarEnabled());
    EXPECT_EQ(rig.panel.frecuenciaComentario(), "");
    EXPECT_EQ(rig.panel.memoriaModo(), "USB  ");  // the pending texts stay
    EXPECT_EQ(rig.panel.memoriaFrecuencia(), "14,195.500");
    EXPECT_EQ(rig.panel.memBancoComentario(), "Cinco");
    // Storing a memory sends nothing to the radio.
    EXPECT_TRUE(rig.sender.log.empty());
}

TEST(MemoryPanelTest, RefusedStoresLeaveTheMemoryPending) {
    PanelRig rig;
    rig.bank("005");
    rig.memory("005", "USB", 14200.0);
    rig.radio.tunedKHz = 14200.0;
    rig.radio.mode = 2;

    // "Guardar" on a bank that does not exist.
    rig.panel.setMemBanco("6");
    // "Guardar" checks the bank first: unknown bank 006 gives 04 and leaves nothing pending.
    ASSERT_NO_FATAL_FAILURE(rig.run(kGuardar));
    EXPECT_EQ(rig.messages, std::vector<Message>{kNoSuchBank});
    EXPECT_FALSE(rig.panel.pending());
    rig.messages.clear();

    rig.panel.setMemBanco("5");
    ASSERT_NO_FATAL_FAILURE(rig.run(kGuardar));
    ASSERT_TRUE(rig.panel.pending());
    rig.panel.setFrecuenciaComentario("x");
    // From here each "Confirmar" is refused, so the file must stay as it is.
    const std::string before = rig.fileBytes();
    // The same memory again: "03".
    ASSERT_NO_FATAL_FAILURE(rig.run(kConfirmar));
    // Another bank number that does not exist: "04".
    rig.panel.setMemBanco("9");
    // "Confirmar" reads the bank box again, so a bank changed after "Guardar" is checked anew.
    ASSERT_NO_FATAL_FAILURE(rig.run(kConfirmar));
    // A frequency no memory can hold: "15".
    rig.panel.setMemBanco("5");
    // 12000000 kHz needs more hertz digits than the ten-digit field holds.
    rig.radio.tunedKHz = 12'000'000.0;
    ASSERT_NO_FATAL_FAILURE(rig.run(kConfirmar));
    EXPECT_EQ(rig.messages, (std::vector<Message>{kMemoryExists, kNoSuchBank, kFrequencyTooHigh}));
    // A refused "Confirmar" keeps the memory pending, "Confirmar" enabled and the typed comment,
    // so the operator can correct the input and press again.
    EXPECT_TRUE(rig.panel.pending());
    EXPECT_TRUE(rig.panel.confirmarEnabled());
    EXPECT_EQ(rig.panel.frecuenciaComentario(), "x");
    EXPECT_EQ(rig.fileBytes(), before);

    // Retuned, it goes in.
    rig.radio.tunedKHz = 14250.0;
    ASSERT_NO_FATAL_FAILURE(rig.run(kConfirmar));
    EXPECT_FALSE(rig.panel.pending());
    // The header, the end record, bank 005 and two memories make five records.
    EXPECT_EQ(rig.file.recordCount(), 5);

    // "Guardar" with a frequency no memory can hold starts nothing.
    rig.messages.clear();
    // 10000000 kHz is the first value the field refuses.
    rig.radio.tunedKHz = 10'000'000.0;
    ASSERT_NO_FATAL_FAILURE(rig.run(kGuardar));
    EXPECT_EQ(rig.messages, std::vector<Message>{kFrequencyTooHigh});
    EXPECT_FALSE(rig.panel.pending());
}

// ---- what the panel leaves open, decided ----

TEST(MemoryPanelTest, MemoryPlusAndMinusWithNoRowDoNothing) {
    PanelRig rig;
    rig.bank("005", "Cinco");
    rig.memory("005", "USB", 14200.0);
    // Bank 8 does not exist, so "N" adds it without a message and empties the rows.
    rig.panel.setMemBanco("8");
    ASSERT_NO_FATAL_FAILURE(rig.run(kNew));  // "N" empties the rows
    ASSERT_EQ(rig.panel.shownRows(), 0);
    // With no rows, memory forward and back keep the rows empty and leave the box as typed.
    for (Procedure button : {kForward, kBack}) {
        ASSERT_NO_FATAL_FAILURE(rig.run(button));
        EXPECT_EQ(rig.panel.shownRows(), 0);
        EXPECT_EQ(rig.panel.memBanco(), "8");
    }
    EXPECT_TRUE(rig.messages.empty());
    EXPECT_TRUE(rig.sender.log.empty());
}

TEST(MemoryPanelTest, MemoryPlusAndMinusKeepTheBankOfTheRows) {
    PanelRig rig;
    rig.bank("001");
    for (int i = 1; i <= 6; ++i) rig.memory("001", "CW", 7000.0 + i, "uno-" + std::to_string(i));
    rig.bank("002");
    for (int i = 1; i <= 6; ++i) rig.memory("002", "CW", 7000.0 + i, "dos-" + std::to_string(i));
    rig.panel.setMemBanco("1");
    ASSERT_NO_FATAL_FAILURE(rig.run(kRead));
    // Another number typed but not read with "S": the rows go on in their own bank.
    rig.panel.setMemBanco("2");
    ASSERT_NO_FATAL_FAILURE(rig.run(kForward));
    // The rows scroll within bank 001, the bank "S" read, so the last row shows uno-6 and no
    // memory of bank 002.
    EXPECT_EQ(rig.panel.memComentario(0), "uno-2");
    EXPECT_EQ(rig.panel.memComentario(4), "uno-6");
    ASSERT_NO_FATAL_FAILURE(rig.run(kForward));
    // uno-6 is the last memory of bank 001, so forward stops.
    EXPECT_EQ(rig.panel.memComentario(4), "uno-6");
    ASSERT_NO_FATAL_FAILURE(rig.run(kBack));
    EXPECT_EQ(rig.panel.memComentario(0), "uno-1");
    // Scrolling never rewrites the box.
    EXPECT_EQ(rig.panel.memBanco(), "2");
}

TEST(MemoryPanelTest, BankNumbersThatAreNoBankAreRefused) {
    struct Case {
        const char* box;
        Procedure button;
        bool refused;
    } cases[] = {
        // Bank "+" and "-" take the box as a number.
        {"abc", kPlus, true},
        {"abc", kMinus, true},
        {"7x", kPlus, true},
        {"1000", kPlus, true},
        {"-1", kMinus, true},
        {"  ", kPlus, false},  // blanks only: as an empty box
        {" 5 ", kPlus, false},
        // Outside 0 .. 999 every button refuses.
        {"1000", kRead, true},
        {"1000", kNew, true},
        {"-3", kNew, true},
        {"5000", kGuardar, true},
        {"1000", kConfirmar, true},
        // The other buttons read the number at the start of the text.
        {"abc", kRead, false},  // bank 000: it exists
        {"5x", kRead, false},
    };
    for (const Case& c : cases) {
        // Each case starts with banks 000, 005 and 007, bank 005 read and a memory pending, then
        // types the box and presses one button.
        PanelRig rig;
        rig.bank("000", "Cero");
        rig.bank("005", "Cinco");
        rig.bank("007", "Siete");
        rig.radio.tunedKHz = 7000.0;
        rig.radio.mode = 3;
        rig.panel.setMemBanco("5");
        ASSERT_NO_FATAL_FAILURE(rig.run(kRead));
        // This leaves "Confirmar" a memory to store, so its refusal is tested on a real attempt.
        ASSERT_NO_FATAL_FAILURE(rig.run(kGuardar));  // a memory pending, for "Confirmar"
        const std::string before = rig.fileBytes();
        rig.panel.setMemBanco(c.box);
        ASSERT_NO_FATAL_FAILURE(rig.run(c.button)) << c.box;
        // A refusal gives 13 and changes nothing: the box keeps the typed text, the comment stays
        // on bank 005 and the file is unchanged.
        if (c.refused) {
            EXPECT_EQ(rig.messages, std::vector<Message>{kBadBankNumber}) << c.box;
            EXPECT_EQ(rig.panel.memBanco(), c.box);
            EXPECT_EQ(rig.panel.memBancoComentario(), "Cinco") << c.box;
            EXPECT_EQ(rig.fileBytes(), before) << c.box;
        } else {
            EXPECT_TRUE(rig.messages.empty()) << c.box;
            // An accepted press rewrites the box as a three-digit code, such as "000" for "abc"
            // read by "S".
            EXPECT_EQ(rig.panel.memBanco().size(), 3u) << c.box;
        }
    }
}

TEST(MemoryPanelTest, AFullFileRefusesANewBankAndAMemory) {
    PanelRig rig;
    // A prepared full data file goes with an empty table, and open must accept the pair.
    testing_support::writeFile(rig.dir / "MEMORIAS.DAT", memory_test::fileOf(32767));
    testing_support::writeFile(rig.dir / "MEMORIAS.IND", memory_test::table({}));
    ASSERT_TRUE(rig.file.open());
    const std::string before = rig.fileBytes();
    rig.panel.setMemBanco("2");
    // "N" on a full file gives 14 and writes nothing.
    ASSERT_NO_FATAL_FAILURE(rig.run(kNew));
    EXPECT_EQ(rig.messages, std::vector<Message>{kFileFull});
    EXPECT_EQ(rig.fileBytes(), before);
}

// ---- start-up and initialisation ----

TEST(MemoryPanelTest, StartUpShowsTheFirstBankFromOne) {
    // Start-up shows the first bank numbered 1 or more, and falls back to 000 only when 000 is the
    // only bank. With no bank, the box stays empty.
    struct Case {
        std::vector<std::string> banks;
        const char* shown;
    } cases[] = {{{}, ""}, {{"000"}, "000"}, {{"000", "004"}, "004"}, {{"001", "002"}, "001"}};
    for (const Case& c : cases) {
        PanelRig rig;
        for (const std::string& b : c.banks) rig.bank(b);
        ASSERT_NO_FATAL_FAILURE(rig.run(&MemoryPanel::Iniciar));
        EXPECT_EQ(rig.panel.memBanco(), c.shown);
        EXPECT_FALSE(rig.panel.confirmarEnabled());
        EXPECT_TRUE(rig.panel.guardarEnabled());
        // Start-up sends nothing to the radio and leaves "Guardar" enabled and "Confirmar"
        // disabled.
        EXPECT_TRUE(rig.sender.log.empty());
    }
}

TEST(MemoryPanelTest, InitialisationEmptiesTheFileAndThePanel) {
    PanelRig rig;
    rig.bank("003", "Tres");
    rig.memory("003", "AM", 7100.0);
    rig.panel.setMemBanco("3");
    ASSERT_NO_FATAL_FAILURE(rig.run(kRead));
    ASSERT_EQ(rig.panel.shownRows(), 1);
    ASSERT_NO_FATAL_FAILURE(rig.run(&MemoryPanel::InicializarMemorias));
    // After initialisation the data file holds only the header and the end record.
    EXPECT_EQ(rig.fileBytes(),
              memory_test::header(" 2", 2, 2) + memory_test::endRecord(" 2", 1, 1));
    EXPECT_EQ(rig.panel.memBanco(), "");
    EXPECT_EQ(rig.panel.memBancoComentario(), "");
    EXPECT_EQ(rig.panel.shownRows(), 0);
    EXPECT_EQ(rig.rows(), std::vector<std::string>{});
    // Nothing left to browse.
    ASSERT_NO_FATAL_FAILURE(rig.run(kPlus));
    // With the file empty, bank "+" finds no bank and the box stays empty.
    EXPECT_EQ(rig.panel.memBanco(), "");
}

}  // namespace
