// The file of extra fields: its bytes, built here by hand (CRC-32 values computed apart), what
// opening makes of a torn or damaged end, the last entry of a number winning, the check and the
// repair, and stops at every write.
#include "store/extras_file.h"

#include <gtest/gtest.h>

#include "store/record_file.h"
#include "support/temp_dir.h"

namespace {

using store::ExtraFields;
using store::ExtrasFile;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

const std::string kMagic = "TSFREXT1";

// Number 7 with CALL "YB9/ON6HX" and BAND left out: payload of 35 bytes, CRC-32 0x530A48DC.
const std::string kEntry7 =
    std::string("\x23\x00\x00\x00", 4) + "\xDC\x48\x0A\x53" +
    std::string("\x07\x00\x00\x00\x02\x00", 6) + std::string("\x00\x04", 2) + "CALL" +
    std::string("\x09\x00\x00\x00", 4) + "YB9/ON6HX" + std::string("\x01\x04", 2) + "BAND" +
    std::string("\x00\x00\x00\x00", 4);
// Number 7 without fields (removed): payload of 6 bytes, CRC-32 0xACC7911B.
const std::string kRemove7 = std::string("\x06\x00\x00\x00", 4) + "\x1B\x91\xC7\xAC" +
                             std::string("\x07\x00\x00\x00\x00\x00", 6);

const ExtraFields kFields7 = {{"CALL", "YB9/ON6HX"}, {"BAND", std::nullopt}};

class ExtrasFileTest : public testing::Test {
  protected:
    void SetUp() override { store::setDurableWrites(false); }
    std::filesystem::path path() const { return dir / "CONTACTOS.EXT"; }
    std::unique_ptr<ExtrasFile> open() {
        auto f = ExtrasFile::open(path(), "CONTACTOS.EXT");
        EXPECT_TRUE(f) << (f ? "" : f.error().text());
        return f ? std::move(*f) : nullptr;
    }
    TempDir dir;
};

TEST_F(ExtrasFileTest, EntriesAreAppendedAsTheirBytesSay) {
    auto f = open();
    ASSERT_TRUE(f);
    EXPECT_EQ(readFile(path()), kMagic);  // made when missing
    ASSERT_TRUE(f->put(7, kFields7));
    EXPECT_EQ(readFile(path()), kMagic + kEntry7);
    EXPECT_EQ(*f->get(7), kFields7);
    EXPECT_EQ(*store::extraValue(kFields7, "CALL"), "YB9/ON6HX");
    EXPECT_EQ(store::extraValue(kFields7, "BAND"), nullptr);  // left out
    ASSERT_TRUE(f->remove(7));
    EXPECT_EQ(readFile(path()), kMagic + kEntry7 + kRemove7);
    EXPECT_TRUE(f->get(7)->empty());
    EXPECT_FALSE(f->has(7));
    // Removing what is not there writes nothing.
    ASSERT_TRUE(f->remove(8));
    EXPECT_EQ(readFile(path()).size(), kMagic.size() + kEntry7.size() + kRemove7.size());
}

TEST_F(ExtrasFileTest, OpeningReadsTheLastEntryOfEachNumber) {
    writeFile(path(), kMagic + kEntry7 + kRemove7 + kEntry7);
    auto f = open();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->numbers(), std::vector<std::int32_t>{7});
    EXPECT_EQ(*f->get(7), kFields7);
    EXPECT_EQ(f->tailDropped(), 0);
    // Appends after a reopening go to the end.
    ASSERT_TRUE(f->put(9, {{"NOTES", "two\r\nlines"}}));
    f.reset();
    f = open();
    EXPECT_EQ(f->numbers(), (std::vector<std::int32_t>{7, 9}));
    EXPECT_EQ(*f->get(9), (ExtraFields{{"NOTES", "two\r\nlines"}}));
}

TEST_F(ExtrasFileTest, ATornLastEntryIsDroppedAndADamagedOneInTheMiddleIsNamed) {
    // Torn: the last entry cut anywhere, or its bytes not yet all written (its CRC wrong).
    for (std::size_t cut = 1; cut < kEntry7.size(); ++cut) {
        std::string torn = kEntry7;
        if (cut % 2) {
            torn.resize(cut);
        } else {
            torn[cut] = static_cast<char>(torn[cut] ^ 0x55);
            if (cut < 8) continue;  // a damaged length or CRC is the next case
        }
        writeFile(path(), kMagic + kEntry7 + torn);
        auto f = open();
        ASSERT_TRUE(f) << cut;
        EXPECT_EQ(f->tailDropped(), static_cast<std::int64_t>(torn.size())) << cut;
        EXPECT_EQ(readFile(path()), kMagic + kEntry7) << cut;
        EXPECT_EQ(*f->get(7), kFields7);
    }
    // Damaged in the middle: opening refuses, naming the file and the repair.
    std::string damaged = kEntry7;
    damaged[20] = 'X';
    writeFile(path(), kMagic + damaged + kEntry7);
    auto refused = ExtrasFile::open(path(), "CONTACTOS.EXT");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().code, store::ErrorCode::Corrupt);
    EXPECT_EQ(refused.error().text(),
              "CONTACTOS.EXT: the entry at byte 8 is damaged (tsfrec-data repair CONTACTOS "
              "mends it)");
    // Not such a file at all.
    writeFile(path(), "CALL,DATE\r\n");
    EXPECT_FALSE(ExtrasFile::open(path(), "CONTACTOS.EXT"));
}

TEST_F(ExtrasFileTest, TheCheckAndTheRepairKeepTheFieldsOfContactsOfTheLog) {
    std::string damaged = kEntry7;
    damaged[20] = 'X';
    const std::string entry9 = [&] {
        auto f = open();
        EXPECT_TRUE(f->put(9, {{"SIG", "POTA"}}));
        return readFile(path()).substr(kMagic.size());
    }();
    // A damaged entry of 7, a whole one of 9, a whole one of 7, one of 12 whose contact is gone.
    auto f = open();
    ASSERT_TRUE(f->put(12, {{"SIG", "SOTA"}}));
    f.reset();
    const std::string entry12 = readFile(path()).substr(kMagic.size() + entry9.size());
    writeFile(path(), kMagic + damaged + entry9 + kEntry7 + entry12);
    auto inLog = [](std::int32_t n) { return n == 7 || n == 9; };
    auto faults = store::checkExtrasFile(path(), "CONTACTOS.EXT", inLog);
    ASSERT_TRUE(faults);
    EXPECT_EQ(*faults, (std::vector<std::string>{
                           "CONTACTOS.EXT: bytes 8 to 51 are damaged",
                           "CONTACTOS.EXT: fields of number 12, which no record holds"}));
    auto kept = store::repairExtrasFile(path(), "CONTACTOS.EXT", inLog);
    ASSERT_TRUE(kept);
    EXPECT_EQ(*kept, 2u);
    EXPECT_EQ(readFile(path()), kMagic + kEntry7 + entry9);
    EXPECT_EQ(readFile(dir / "CONTACTOS.EXT.bak"), kMagic + damaged + entry9 + kEntry7 + entry12);
    EXPECT_TRUE(store::checkExtrasFile(path(), "CONTACTOS.EXT", inLog)->empty());
}

TEST_F(ExtrasFileTest, AStopAtEveryWriteLeavesTheOldFieldsOrTheNew) {
    for (long stop = 0; stop <= 3; ++stop) {
        std::filesystem::remove(path());
        auto f = open();
        ASSERT_TRUE(f->put(7, {{"SIG", "old"}}));
        store::stopWritingAfter(stop);
        store::Status a = f->put(7, {{"SIG", "new"}});
        store::Status b = f->put(8, {{"SIG", "eight"}});
        store::stopWritingAfter(std::nullopt);
        f.reset();
        f = open();
        EXPECT_EQ(*f->get(7), (ExtraFields{{"SIG", a ? "new" : "old"}})) << stop;
        EXPECT_EQ(f->has(8), static_cast<bool>(b)) << stop;
    }
}

TEST_F(ExtrasFileTest, FieldsThatDoNotFitAreRefused) {
    auto f = open();
    EXPECT_FALSE(f->put(1, {{"", "x"}}));
    EXPECT_FALSE(f->put(1, {{std::string(256, 'A'), "x"}}));
    EXPECT_FALSE(f->put(1, {{"NOTES", std::string(ExtrasFile::kMaxPayload, 'x')}}));
    EXPECT_EQ(readFile(path()), kMagic);
}

}  // namespace
