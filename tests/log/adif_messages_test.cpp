// What the contact window says of an ADIF import or a file it cannot use, from the language
// table: the counts, the first remarks, where the skipped records went, and what stopped it.
#include "log/adif_messages.h"

#include <gtest/gtest.h>

#include "text/number_format.h"
// (before the geo fixture, which uses the separators)
#include "../geo/geo_fixture.h"

namespace {

class AdifMessages : public geo_testing::GeoFixture {};

TEST_F(AdifMessages, AnImportSaysWhatCameInWhatWasLeftAndWhy) {
    stationlog::adif::ImportReport report;
    report.added = 3;
    report.skipped = 22;
    for (int n = 1; n <= 22; ++n)
        report.lines.push_back("record " + std::to_string(n) + ": no CALL");
    report.rejectedFile = "log.rejected.adi";
    report.stationsNotMade = 2;
    report.stationsWhy = "INDICATIVOS.DAT: full";
    report.failure = store::ioError("CONTACTOS.DAT", "no room left");

    std::string expected = "ADIF: 3 contacts added, 22 skipped.";
    for (int n = 1; n <= 20; ++n) expected += "\nrecord " + std::to_string(n) + ": no CALL";
    expected += "\n...";
    expected += "\nThe skipped records are in log.rejected.adi, as they were read.";
    expected +=
        "\n2 stations could not be added (INDICATIVOS.DAT: full); their contacts are in "
        "the log.";
    expected +=
        "\nThe import stopped: CONTACTOS.DAT: no room left. The 3 contacts added before "
        "it are whole in the log.";
    EXPECT_EQ(stationlog::adif::showImportReport(*db.table, sink, "01", report), expected);
    EXPECT_EQ(sink.shown, std::vector<std::string>{"CONTACTOS  |" + expected});
}

TEST_F(AdifMessages, AWholeImportSaysTheCountsAlone) {
    stationlog::adif::ImportReport report;
    report.added = 120;
    EXPECT_EQ(stationlog::adif::showImportReport(*db.table, sink, "00", report),
              "ADIF: 120 contactos a\xF1"
              "adidos, 0 omitidos.");
}

TEST_F(AdifMessages, AFileThatCannotBeUsedIsNamedWithTheReason) {
    // The reason comes as UTF-8 and is shown in Windows-1252.
    EXPECT_EQ(stationlog::adif::showFileFailure(*db.table, sink, "01", "C:\\logs\\a\xF1o.adi",
                                                "Permiso denegado: a\xC3\xB1o"),
              "The ADIF file C:\\logs\\a\xF1o.adi cannot be read or written: Permiso denegado: "
              "a\xF1o");
    ASSERT_EQ(sink.shown.size(), 1u);
}

}  // namespace
