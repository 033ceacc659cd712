// The memory panel of the real main window on a real line: a bank made and shown, a memory
// stored with "Guardar" and "Confirmar", and "A" putting "FA" and "MD" on the line, in order.
#include <QLineEdit>
#include <QRadioButton>

#include "window_fixture.h"

namespace windows_test {
namespace {

class MemoryPanelWindowTest : public WindowTest {
  protected:
    void type(const char* box, const QString& text) {
        auto* edit = find<QLineEdit>(box);
        ASSERT_NE(edit, nullptr) << box;
        edit->setText(text);
        emit edit->textEdited(text);
    }
    void click(const char* button) {
        auto* b = find<QAbstractButton>(button);
        ASSERT_NE(b, nullptr) << button;
        ASSERT_TRUE(b->isEnabled()) << button;
        b->click();
    }
    QString editText(const char* box) const { return find<QLineEdit>(box)->text(); }
};

TEST_F(MemoryPanelWindowTest, ABankAMemoryAndATuneToItOnTheLine) {
    ASSERT_NO_FATAL_FAILURE(start());
    line_.readUntil("MD2;");
    // Start-up opened the panel on an empty file: nothing shown, "Confirmar" disabled.
    EXPECT_EQ(editText("MemBanco"), QString());
    EXPECT_FALSE(find<QWidget>("Command(3)")->isEnabled());
    EXPECT_TRUE(find<QWidget>("Command(2)")->isEnabled());

    // "N" makes bank 5, "S" shows it.
    ASSERT_NO_FATAL_FAILURE(type("MemBanco", QStringLiteral("5")));
    ASSERT_NO_FATAL_FAILURE(type("MemBancoComentario", QString::fromUtf8("Repetidores 10 m")));
    ASSERT_NO_FATAL_FAILURE(click("Command8"));
    ASSERT_NO_FATAL_FAILURE(click("LeerBanco"));
    EXPECT_EQ(editText("MemBanco"), QStringLiteral("005"));
    EXPECT_EQ(editText("MemBancoComentario"), QStringLiteral("Repetidores 10 m"));
    EXPECT_EQ(labelText("MemModo(0)"), QString());

    // Tune 29,600 kHz in FM, and store it.
    auto* typed = find<QLineEdit>("FrecuenciaManual");
    typed->setText(QStringLiteral("29600"));
    emit typed->returnPressed();
    find<QRadioButton>("Mode(4)")->click();
    line_.readUntil("FW0500;");
    ASSERT_NO_FATAL_FAILURE(click("Command(2)"));
    EXPECT_EQ(labelText("MemoriaModo"), QStringLiteral("FM   "));  // the five characters stored
    EXPECT_EQ(labelText("MemoriaFrecuencia"), QStringLiteral("29,600.000"));
    EXPECT_FALSE(find<QWidget>("Command(2)")->isEnabled());
    EXPECT_TRUE(find<QWidget>("Command(3)")->isEnabled());
    ASSERT_NO_FATAL_FAILURE(type("FrecuenciaComentario", QString::fromUtf8("Repetidor Ñ")));
    ASSERT_NO_FATAL_FAILURE(click("Command(3)"));
    EXPECT_EQ(labelText("MemModo(0)"), QStringLiteral("FM"));
    EXPECT_EQ(labelText("MemFrecuencia(0)"), QStringLiteral("29,600.000"));
    EXPECT_EQ(labelText("MemComentario(0)"), QString::fromUtf8("Repetidor Ñ"));
    EXPECT_EQ(labelText("MemModo(1)"), QString());
    EXPECT_EQ(editText("FrecuenciaComentario"), QString());
    EXPECT_TRUE(find<QWidget>("Command(2)")->isEnabled());
    EXPECT_FALSE(find<QWidget>("Command(3)")->isEnabled());
    EXPECT_EQ(line_.readFor(200ms), "");  // storing sends nothing

    // Elsewhere in USB, then "A" on the memory: the frequency first, then the mode.
    find<QRadioButton>("Mode(2)")->click();
    typed->setText(QStringLiteral("14200"));
    emit typed->returnPressed();
    line_.readUntil("FA00014200000;");
    ASSERT_NO_FATAL_FAILURE(click("MemSeleccion(0)"));
    const std::string sent = line_.readUntil("FW0500;");
    EXPECT_EQ(sent.substr(0, 18), "FA00029600000;MD4;") << sent;
    EXPECT_EQ(labelText("Frec"), QStringLiteral("29,600.000"));
    EXPECT_EQ(labelText("Modo"), QStringLiteral("FM"));
    EXPECT_TRUE(find<QRadioButton>("Mode(4)")->isChecked());
    EXPECT_FALSE(find<QRadioButton>("Mode(2)")->isChecked());

    // "A" on an empty row sends nothing.
    ASSERT_NO_FATAL_FAILURE(click("MemSeleccion(1)"));
    EXPECT_EQ(line_.readFor(200ms), "");
    EXPECT_TRUE(messages_.shown.empty()) << messages_.shown.front();

    // With one bank, "+" keeps it.
    ASSERT_NO_FATAL_FAILURE(click("BancoSiguiente"));
    EXPECT_EQ(editText("MemBanco"), QStringLiteral("005"));
}

TEST_F(MemoryPanelWindowTest, ABankThatDoesNotExistIsAMessageInTheOperatorsLanguage) {
    app::Config config;
    config.language = "01";
    ASSERT_NO_FATAL_FAILURE(start(config));
    EXPECT_EQ(labelText("Label(15)"), QStringLiteral("Bank"));
    EXPECT_EQ(labelText("Label(17)"), QStringLiteral("Memories"));
    ASSERT_NO_FATAL_FAILURE(type("MemBanco", QStringLiteral("9")));
    ASSERT_NO_FATAL_FAILURE(click("LeerBanco"));
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0],
              "TSFREC     |There is no bank with that number. Type an existing "
              "bank or create it with N.");
    ASSERT_NO_FATAL_FAILURE(type("MemBanco", QStringLiteral("x")));
    ASSERT_NO_FATAL_FAILURE(click("BancoAnterior"));
    ASSERT_EQ(messages_.shown.size(), 2u);
    EXPECT_EQ(messages_.shown[1],
              "TSFREC     |The bank must be a number from 0 to 999. Type the number in the Bank "
              "box.");
}

}  // namespace
}  // namespace windows_test
