// The record codec against records written out byte by byte.
#include "store/record.h"

#include <gtest/gtest.h>

#include <cstring>

#include "store/keyed_files.h"

namespace {

using store::Record;

// Writes the low 16 bits of v as two bytes, low byte first, so le16(0xFFFE) gives the bytes FE FF
// that a 16-bit field holds for -2.
std::string le16(int v) {
    return {char(v & 0xFF), char((v >> 8) & 0xFF)};
}
std::string le32(std::uint32_t v) {
    return {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char((v >> 24) & 0xFF)};
}

// A MEMORIAS.DAT record is 52 bytes: Banco 3, Modo 5 and Frecuencia 10 as space-padded text,
// Comentario 30, then Prev and Next as 16-bit little-endian. Next set to -2 is written as 0xFFFE
// and read back as -2, so the field is signed.
TEST(RecordTest, MemoryRecordBytes) {
    Record r(*store::kMemorias.layout);
    r.setText(store::memorias::Banco, "005");
    r.setText(store::memorias::Modo, "USB");
    r.setText(store::memorias::Frecuencia, "0003700000");
    r.setText(store::memorias::Comentario, "Red de 80 metros");
    r.setInteger(store::memorias::Prev, 3);
    r.setInteger(store::memorias::Next, -2);

    std::string expected = "005USB  0003700000Red de 80 metros              ";
    expected += le16(3) + le16(0xFFFE);
    ASSERT_EQ(expected.size(), 52u);
    EXPECT_EQ(r.bytes(), expected);
    EXPECT_EQ(r.integer(store::memorias::Next), -2);
    EXPECT_EQ(r.textTrimmed(store::memorias::Comentario), "Red de 80 metros");
}

// Numero sits at offset 18 as 32 bits and Frecuencia at 22 as a double, low word first. Modo is a
// single at 30, Watios is 16 bits at 46, and Prev is 32 bits at 320, which is wide enough for
// 70000.
TEST(RecordTest, ContactNumbersAreLittleEndian) {
    Record r(*store::kContactos.layout);
    r.setInteger(store::contactos::Numero, 0x01020304);
    r.setReal(store::contactos::Frecuencia, 14150.5);  // 0x40CBA34000000000
    r.setReal(store::contactos::Modo, 2.0f);           // 0x40000000
    r.setInteger(store::contactos::Watios, 100);
    r.setInteger(store::contactos::Prev, 70000);

    const std::string& b = r.bytes();
    EXPECT_EQ(b.substr(18, 4), le32(0x01020304));
    EXPECT_EQ(b.substr(22, 8), le32(0x00000000) + le32(0x40CBA340));
    EXPECT_EQ(b.substr(30, 4), le32(0x40000000));
    EXPECT_EQ(b.substr(46, 2), le16(100));
    EXPECT_EQ(b.substr(320, 4), le32(70000));
    EXPECT_DOUBLE_EQ(r.real(store::contactos::Frecuencia), 14150.5);
    EXPECT_EQ(r.integer(store::contactos::Prev), 70000);
}

// A fresh region record is spaces in its 41 text bytes and zeros in its 4 link bytes. setText cuts
// to the field width, so "ABCDEF" becomes "ABC", and pads the rest with spaces, so a shorter
// second write leaves nothing of the first.
TEST(RecordTest, BlankRecordAndCutText) {
    Record r(*store::kRegiones.layout);
    EXPECT_EQ(r.bytes(), std::string(41, ' ') + std::string(4, '\0'));
    r.setText(store::regiones::Codigo, "ABCDEF");
    EXPECT_EQ(r.text(store::regiones::Codigo), "ABC");
    r.setText(store::regiones::NombreRegion, "X");
    r.setText(store::regiones::NombreRegion, "Y");
    EXPECT_EQ(r.text(store::regiones::NombreRegion), "Y" + std::string(34, ' '));
}

// Offset 44, just past the 44 key bytes, is a 4-byte single; the city header keeps its record
// count there.
TEST(RecordTest, CityCountIsSinglePrecision) {
    Record r(*store::kCiudades.layout);
    r.setNumber(store::ciudades::GradosLatitud, 3.0);  // 0x40400000
    EXPECT_EQ(r.bytes().substr(44, 4), le32(0x40400000));
}

// Checks that the fields lie end to end and fill the record, that the first keyFields widths add
// up to keyWidth, and that prevField and nextField name Prev and Next.
TEST(RecordTest, EveryLayoutFillsItsRecord) {
    for (const store::KeyedFileSpec* spec : store::allKeyedFiles()) {
        SCOPED_TRACE(std::string(spec->id));
        EXPECT_TRUE(store::isContiguous(spec->layout->fields, spec->layout->length));
        int keyWidth = 0;
        for (int f = 0; f < spec->keyFields; ++f) keyWidth += spec->layout->fields[f].width;
        EXPECT_EQ(keyWidth, spec->keyWidth);
        EXPECT_EQ(spec->layout->fields[spec->prevField()].name, "Prev");
        EXPECT_EQ(spec->layout->fields[spec->nextField()].name, "Next");
    }
}

}  // namespace
