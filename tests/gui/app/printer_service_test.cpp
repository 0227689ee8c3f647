#include "app/PrinterService.h"

#include "errors/errors.h"

#include <gtest/gtest.h>

#include <string>

namespace zm {
namespace {

Druckvorlage einfacheEingabe()
{
    Druckvorlage in;
    in.rowCount = 5;
    in.cell = [](int, int) { return std::string(); };
    in.jahr = "2008-2010";
    in.rechtskreis = "West";
    in.prozent = "70";
    in.attribution = "Lohnbüro Müller";
    return in;
}

TEST(PrinterService, WithoutAnyPrinterEveryPrintRaisesTheNoDefaultPrinterError)
{
    PrinterService service(QStringList{}, QString{});
    EXPECT_EQ(service.currentIndex(), -1);

    bool statusShown = false;
    try {
        service.print(einfacheEingabe(), [&](const std::string&) { statusShown = true; });
        FAIL() << "no PrinterError";
    } catch (const PrinterError& e) {
        EXPECT_EQ(e.kind(), PrinterError::Kind::KeinStandardDrucker);
        EXPECT_STREQ(e.what(), "Zur Zeit ist kein Standard-Drucker gewählt");
    }
    EXPECT_FALSE(statusShown);
}

TEST(PrinterService, CurrentPrinterIsTheDefaultUntilAnotherIsChosen)
{
    PrinterService service({"Buero", "Etage", "Keller"}, "Etage");
    EXPECT_EQ(service.currentIndex(), 1);

    service.setCurrent(2);
    EXPECT_EQ(service.currentIndex(), 2);
    EXPECT_EQ(service.currentPrinterName(), "Keller");

    // A typed text selects no entry: the default printer becomes current again.
    service.setCurrent(-1);
    EXPECT_EQ(service.currentIndex(), 1);
    EXPECT_EQ(service.currentPrinterName(), "Etage");
}

TEST(PrinterService, IndexOutsideTheListRaisesAndKeepsTheCurrentPrinter)
{
    PrinterService service({"Buero", "Etage"}, "Etage");
    service.setCurrent(0);
    EXPECT_THROW(service.setCurrent(2), PrinterError);
    EXPECT_THROW(service.setCurrent(-2), PrinterError);
    EXPECT_EQ(service.currentIndex(), 0);
}

TEST(PrinterService, PrintersWithoutDefaultGiveNoCurrentPrinterUntilOneIsChosen)
{
    PrinterService service({"Buero", "Etage"}, QString{});
    EXPECT_EQ(service.currentIndex(), -1);
    EXPECT_THROW(service.createPrinter(), PrinterError);
    service.setCurrent(0);
    EXPECT_EQ(service.currentIndex(), 0);
}

TEST(PrinterService, PrinterNoLongerInstalledIsRefused)
{
    PrinterService service({"mindestnetto-entfernte-warteschlange"}, "mindestnetto-entfernte-warteschlange");
    try {
        service.createPrinter();
        FAIL() << "no PrinterError";
    } catch (const PrinterError& e) {
        EXPECT_EQ(e.kind(), PrinterError::Kind::DruckerNichtVerfuegbar);
    }
}

} // namespace
} // namespace zm
