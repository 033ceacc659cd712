// A start-up that meets a broken or unreadable data file ends after one message naming the file:
// nothing goes out on the line after the message, and every file stays as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/data_setup.h"
#include "app/main_window_logic.h"
#include "link/fake_serial_port.h"
#include "panel/band_plan_layout.h"
#include "store/keyed_files.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

// Records how many commands had gone out when each message was shown.
class Messages : public lang::MessageSink {
  public:
    explicit Messages(const catlink::FakeSerialPort& port) : port_(port) {}
    void showWarning(const std::string&, const std::string& text) override {
        shown.push_back(text);
        writesAt.push_back(port_.writes().size());
    }
    std::vector<std::string> shown;
    std::vector<std::size_t> writesAt;

  private:
    const catlink::FakeSerialPort& port_;
};

class Host : public app::MainWindowHost {
  public:
    void endProgram() override { ++ended; }
    void showConfigWindow() override {}
    int ended = 0;
};

// The whole start-up as the program runs it: the station's files, then the main window's load.
// A station that cannot open shows its error and ends there.
struct StartUp {
    explicit StartUp(const fs::path& dir) : messages(port) {
        std::vector<std::string> made;
        auto opened = app::Station::open(dir, app::shippedDataDir(), made);
        if (!opened) {
            messages.showWarning("TSFREC", opened.error().text());
            ended = true;
            return;
        }
        station = std::move(*opened);
        logic = std::make_unique<app::MainWindowLogic>(*station, port, messages, host,
                                                       text::Separators{",", "."});
        logic->load(made);
        ended = host.ended > 0;
    }
    catlink::FakeSerialPort port;
    Messages messages;
    Host host;
    std::unique_ptr<app::Station> station;
    std::unique_ptr<app::MainWindowLogic> logic;
    bool ended = false;
};

// Every entry of the folder: a file's bytes, or what else it is.
std::map<std::string, std::string> snapshot(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        std::error_code ec;
        if (fs::is_symlink(entry.symlink_status(ec))) {
            out[name] = "link to " + fs::read_symlink(entry.path(), ec).string();
        } else if (entry.is_directory(ec)) {
            out[name] = "folder";
        } else {
            out[name] = readFile(entry.path());
        }
    }
    return out;
}

enum class Damage { Folder, Unreadable, Short, BrokenChain };

const char* damageName(Damage d) {
    switch (d) {
        case Damage::Folder:
            return "a folder in its place";
        case Damage::Unreadable:
            return "unreadable";
        case Damage::Short:
            return "short";
        case Damage::BrokenChain:
            return "broken chain";
    }
    return "";
}

// The header's link to the next record, as (offset, width), for a file's chain.
std::pair<std::size_t, std::size_t> nextLink(const std::string& file) {
    if (file == "Frecs.DAT") return {138 + 136, 2};  // record 2's next
    for (const store::KeyedFileSpec* spec :
         {&store::kMemorias, &store::kIdiomas, &store::kPaises, &store::kContactos}) {
        if (spec->fileName == file) {
            const store::Field& next =
                spec->layout->fields[static_cast<std::size_t>(spec->nextField())];
            return {static_cast<std::size_t>(next.offset), static_cast<std::size_t>(next.width)};
        }
    }
    ADD_FAILURE() << "no chain known for " << file;
    return {0, 0};
}

void damage(const fs::path& dir, const std::string& file, Damage how) {
    const fs::path path = dir / file;
    switch (how) {
        case Damage::Folder:
            fs::remove(path);
            fs::create_directory(path);
            break;
        case Damage::Unreadable:
            // A link to itself cannot be opened by anyone, root included.
            fs::remove(path);
            fs::create_symlink(file, path);
            break;
        case Damage::Short:
            fs::resize_file(path, 7);
            break;
        case Damage::BrokenChain: {
            std::string bytes = readFile(path);
            const auto [offset, width] = nextLink(file);
            // A link to a record far beyond the file.
            bytes.replace(offset, width, std::string(width, '\0'));
            bytes[offset] = '\x10';
            bytes[offset + 1] = '\x27';
            writeFile(path, bytes);
            break;
        }
    }
}

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

TEST(StartUpFailure, EndsAfterItsMessageWithNothingSentAndEveryFileAsItWas) {
    struct Case {
        std::string file;
        Damage damage;
        bool maintenance;
    };
    std::vector<Case> cases;
    for (Damage d : {Damage::Folder, Damage::Unreadable, Damage::Short}) {
        cases.push_back({"Config.DAT", d, false});
    }
    for (const char* file : {"Frecs.DAT", "MEMORIAS.DAT", "IDIOMAS.DAT"}) {
        for (Damage d : {Damage::Folder, Damage::Unreadable, Damage::Short, Damage::BrokenChain}) {
            cases.push_back({file, d, false});
        }
    }
    for (Damage d : {Damage::Folder, Damage::Unreadable}) {
        cases.push_back({"Menus.DAT", d, false});
        cases.push_back({"MEMORIAS.IND", d, false});
        cases.push_back({"IDIOMAS.IND", d, false});
    }
    for (Damage d : {Damage::Folder, Damage::Short, Damage::BrokenChain}) {
        cases.push_back({"PAISES.DAT", d, true});
        cases.push_back({"CONTACTOS.DAT", d, true});
    }
    cases.push_back({"INDICATIVOS.IND", Damage::Folder, true});

    for (const Case& c : cases) {
        const std::string what = c.file + ", " + damageName(c.damage);
        TempDir dir;
        {
            // A sound station first, then stopped.
            app::Config config;
            config.modeLetter =
                c.maintenance ? app::kMaintenanceModeLetter : app::kNormalModeLetter;
            ASSERT_TRUE(app::writeConfig(dir.path(), config));
            StartUp first(dir.path());
            ASSERT_FALSE(first.ended) << what << ": " << first.messages.shown.front();
        }
        damage(dir.path(), c.file, c.damage);
        const auto before = snapshot(dir.path());

        StartUp start(dir.path());
        EXPECT_TRUE(start.ended) << what;
        ASSERT_EQ(start.messages.shown.size(), 1u) << what;
        EXPECT_NE(lower(start.messages.shown[0]).find(lower(c.file)), std::string::npos)
            << what << ": " << start.messages.shown[0];
        EXPECT_EQ(start.port.writes().size(), start.messages.writesAt[0]) << what;
        EXPECT_EQ(snapshot(dir.path()), before) << what;
    }
}

}  // namespace
