// Every data file byte for byte after a fixed sequence of operations: the program started in
// maintenance mode on the shipped data, a bank and a memory stored, a menu set copied, a station
// and a contact added in the log's windows, a log read in from ADIF, the access tables rebuilt by
// the data command, the configuration saved. Each file's size and FNV-1a hash are compared with
// the ones recorded when the sequence was written; a change to the code that changes a byte of
// any file shows here. TSFREC_RECORD_GOLDEN=1 prints the table to record again (only when the
// files are meant to change: new texts of the language table, say).
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <cstdint>
#include <cstdio>
#include <map>

#include "gui/data_window_fixture.h"
#include "gui/log/log_windows.h"
#include "gui/main/config_window.h"

namespace windows_test {
namespace {

using namespace std::chrono_literals;

std::uint64_t fnv1a(const std::string& bytes) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ull;
    }
    return h;
}

// name -> (size, hash) of the data files after the sequence, as recorded.
const std::map<std::string, std::pair<std::size_t, std::uint64_t>> kRecorded = {
#include "golden_files.inc"
};

class GoldenFilesTest : public DataWindowTest {
  protected:
    int data(std::vector<std::string> args) {
        std::ostringstream out, err;
        return datacmd::run(args, dir_.path(), out, err);
    }
    void edit(const char* box, const QString& text) {
        auto* e = find<QLineEdit>(box);
        ASSERT_NE(e, nullptr) << box;
        e->setText(text);
        emit e->textEdited(text);
    }
};

TEST_F(GoldenFilesTest, AFixedSequenceWritesTheSameBytesToEveryFile) {
    ASSERT_NO_FATAL_FAILURE(startMaintenance());
    line_.readUntil("MD2;");
    // A bank and a memory in it.
    ASSERT_NO_FATAL_FAILURE(edit("MemBanco", QStringLiteral("7")));
    ASSERT_NO_FATAL_FAILURE(edit("MemBancoComentario", QStringLiteral("Banco siete")));
    find<QAbstractButton>("Command8")->click();
    find<QAbstractButton>("LeerBanco")->click();
    auto* typed = find<QLineEdit>("FrecuenciaManual");
    typed->setText(QStringLiteral("7050"));
    emit typed->returnPressed();
    find<QRadioButton>("Mode(3)")->click();
    find<QAbstractButton>("Command(2)")->click();
    ASSERT_NO_FATAL_FAILURE(edit("FrecuenciaComentario", QStringLiteral("CW QRP")));
    find<QAbstractButton>("Command(3)")->click();
    // Menu set 1 copied (to set 2).
    ASSERT_NO_FATAL_FAILURE(edit("MenuActivo", QStringLiteral("1")));
    find<QAbstractButton>("Command(6)")->click();
    // A station and a contact of fixed date and time.
    type(window_.get(), "CodigoIndicativo", "EA7XYZ");
    click(window_.get(), 1);
    log_gui::LogWindows* log = window_->logWindows();
    ASSERT_NE(log, nullptr);
    QWidget* callSigns = &log->callSignsWindow();
    ASSERT_TRUE(callSigns->isVisible());
    auto* provinces = callSigns->findChild<QComboBox*>(QStringLiteral("ComboProvincias"));
    emit provinces->activated(provinces->findText(QStringLiteral("Sevilla")));
    auto* cities = callSigns->findChild<QComboBox*>(QStringLiteral("ComboCiudades"));
    emit cities->activated(cities->findText(QStringLiteral("Sevilla")));
    type(callSigns, "Nombre", "Pepe");
    click(callSigns, 5);
    click(callSigns, 2);
    QWidget* contacts = &log->contactsWindow();
    type(contacts, "Fecha", "2024-03-05");
    type(contacts, "Hora", "1015");
    type(contacts, "MiRST", "599");
    type(contacts, "Comentarios", "Primer contacto");
    click(contacts, 4);
    click(contacts, 0);
    // A log read in.
    testing_support::writeFile(
        dir_ / "in.adi",
        "test\r\n<EOH>\r\n"
        "<CALL:6>JA1XYZ<QSO_DATE:8>20240301<TIME_ON:6>101500<FREQ:6>14.074<MODE:3>FT8"
        "<GRIDSQUARE:4>PM95<NAME:4>Taro<EOR>\r\n"
        "<CALL:9>YB9/ON6HX<QSO_DATE:8>20240302<TIME_ON:4>0800<BAND:3>20m<MODE:2>CW<EOR>\r\n");
    log->importAdif(window_.get(), QString::fromStdString((dir_ / "in.adi").string()));
    ASSERT_EQ(messages_.shown.size(), 1u);  // the import's summary
    // The access tables rebuilt, the configuration saved (in English).
    for (const char* file : {"CONTACTOS", "INDICATIVOS", "MEMORIAS"})
        EXPECT_EQ(data({"rebuild", file}), 0) << file;
    find<QAction>("MantenimientoMenu(0)")->trigger();
    main_gui::ConfigWindow* config = window_->configWindow();
    ASSERT_NE(config, nullptr);
    config->findChild<QComboBox*>(QStringLiteral("Lengua"))->setCurrentIndex(1);
    config->findChild<QAbstractButton*>(QStringLiteral("Command(1)"))->click();

    std::map<std::string, std::pair<std::size_t, std::uint64_t>> now;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
        const std::string name = entry.path().filename().string();
        // The input, the lock and the column files copied from the shipped data are no output.
        if (name == "in.adi" || name == "TSFREC.LCK" || name.ends_with(".CSV")) continue;
        const std::string bytes = testing_support::readFile(entry.path());
        now[name] = {bytes.size(), fnv1a(bytes)};
    }
    if (qEnvironmentVariableIsSet("TSFREC_RECORD_GOLDEN")) {
        for (const auto& [name, file] : now)
            std::printf("    {\"%s\", {%zu, 0x%016llxull}},\n", name.c_str(), file.first,
                        static_cast<unsigned long long>(file.second));
    }
    EXPECT_EQ(now, kRecorded);
}

}  // namespace
}  // namespace windows_test
