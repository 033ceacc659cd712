// Where an export may be written: never over a data file of the data directory (by any of its
// names), a read-only file or anything that is not a regular file.
#include "store/export_target.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;
using testing_support::writeFile;

TEST(ExportTargetTest, DataFileNames) {
    for (const char* name :
         {"CONTACTOS.DAT", "contactos.dat", "Menus.DAT", "Config.DAT", "PAISES.IND", "F1.CSV",
          "idioma01.csv", "TSFREC.INI", "tsfrec.ini", "TSFREC.LCK", "NEW.DAT"}) {
        EXPECT_TRUE(store::isDataFileName(name)) << name;
    }
    // A data name followed by another extension, a bare extension, a bare TSFREC and an .INI of
    // another stem are all outside the set.
    for (const char* name :
         {"log.adi", "CONTACTOS.DAT.bak", "CONTACTOS.ADI", "DAT", "TSFREC", "X.INI", "notes.txt"}) {
        EXPECT_FALSE(store::isDataFileName(name)) << name;
    }
}

TEST(ExportTargetTest, RefusalsNameTheTargetAndWhy) {
    TempDir data, other;
    // `data` stands for the data directory; `other` holds files that are not in it.
    writeFile(data / "CONTACTOS.DAT", "records");
    writeFile(data / "TSFREC.INI", "COM1=sim\r\n");
    // The hard link is the same file under a name outside the data directory, so the refusal names
    // the data file it shares.
    fs::create_hard_link(data / "CONTACTOS.DAT", other / "log-copy.adi");
    writeFile(other / "locked.adi", "old");
    // Dropping every write bit makes the file read-only.
    fs::permissions(other / "locked.adi", fs::perms::owner_read | fs::perms::group_read);
    fs::create_directory(other / "folder.adi");
    ::mkfifo((other / "pipe.adi").c_str(), 0644);
    // The link is refused as a link rather than followed, though it leads to a data file.
    fs::create_symlink(data / "CONTACTOS.DAT", other / "link.adi");

    struct Case {
        fs::path target;
        std::string why;
    };
    // Data-file names are refused even when no such file exists, as with Frecs.DAT.
    const Case cases[] = {
        {data / "CONTACTOS.DAT", "is a data file of the data directory"},
        {data / "contactos.dat", "is a data file of the data directory"},
        {data / "Frecs.DAT", "is a data file of the data directory"},  // even when missing
        {data / "MEMORIAS.IND", "is a data file of the data directory"},
        {data / "PAIS01.CSV", "is a data file of the data directory"},
        {data / "TSFREC.INI", "is a data file of the data directory"},
        {data / "TSFREC.LCK", "is a data file of the data directory"},
        {data / "sub" / ".." / "Menus.DAT", "is a data file of the data directory"},
        {other / "log-copy.adi", "is another name of the data file CONTACTOS.DAT"},
        {other / "locked.adi", "is read-only"},
        {other / "folder.adi", "is a folder, not a regular file"},
        {other / "pipe.adi", "is a pipe, not a regular file"},
        {"/dev/null", "is a device, not a regular file"},
        {other / "link.adi", "is a symbolic link, not a regular file"},
    };
    // "sub" is made before the loop, so "sub/../Menus.DAT" leads back into the data directory,
    // while the message keeps the path as it was written.
    fs::create_directory(data / "sub");
    for (const Case& c : cases) {
        const store::Status s = store::checkExportTarget(c.target, data.path());
        ASSERT_FALSE(s.isOk()) << c.target;
        EXPECT_EQ(s.error().code, store::ErrorCode::Refused) << c.target;
        // Each refusal gives the target as passed, the reason, and "; nothing was written".
        EXPECT_EQ(s.error().text(), c.target.string() + ": " + c.why + "; nothing was written");
    }
    const store::Status nothing = store::checkExportTarget("", data.path());
    ASSERT_FALSE(nothing.isOk());
    // An empty path gets the reason alone, with no target before it.
    EXPECT_EQ(nothing.error().text(), "names no file; nothing was written");
}

TEST(ExportTargetTest, FilesOfTheOperatorMayBeWritten) {
    TempDir data, other;
    writeFile(other / "old.adi", "an older export");
    for (const fs::path& target :
         {data / "log.adi", other / "old.adi", other / "CONTACTOS.DAT", other / "new.adi"}) {
        const store::Status s = store::checkExportTarget(target, data.path());
        EXPECT_TRUE(s.isOk()) << s.text();
    }
    // A relative name is taken in the current directory.
    const fs::path before = fs::current_path();
    // The current directory belongs to the whole process, so it is put back at the end.
    fs::current_path(data.path());
    EXPECT_FALSE(store::checkExportTarget("CONTACTOS.DAT", data.path()).isOk());
    EXPECT_TRUE(store::checkExportTarget("log.adi", data.path()).isOk());
    fs::current_path(before);
}

}  // namespace
