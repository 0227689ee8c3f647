#include "app/Anwendung.h"
#include "app/ErrorReport.h"
#include "errors/errors.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMessageBox>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Fehlerbox : public ::testing::Test {
protected:
    void SetUp() override
    {
        vorher_ = zm::setErrorReporter([this](const std::exception& e) { boxen.emplace_back(e.what()); });
    }
    void TearDown() override { zm::setErrorReporter(std::move(vorher_)); }

    std::vector<std::string> boxen;

private:
    zm::ErrorReporter vorher_;
};

TEST_F(Fehlerbox, HandlerErrorsReachTheBoxAtOnceWithTheirGermanText)
{
    zm::Behandle([] { throw zm::ConversionError(""); });
    zm::Behandle([] { throw std::bad_alloc(); });
    zm::Behandle([] { throw 42; });
    zm::Behandle([] {});
    EXPECT_THAT(boxen, ElementsAre("'' ist kein gültiger Gleitkommawert",
                                   "Nicht genügend Arbeitsspeicher für diese Tabelle", "Unbekannter Fehler"));
}

TEST_F(Fehlerbox, ErrorEscapingAnEventIsShownAfterTheEventAndTheEventCountsAsUnhandled)
{
    bool zugestellt = zm::ZustellenOhneAbbruch([]() -> bool { throw zm::PrinterError(); });
    EXPECT_FALSE(zugestellt);
    EXPECT_THAT(boxen, IsEmpty()); // not in the middle of the event
    QCoreApplication::processEvents();
    EXPECT_THAT(boxen, ElementsAre("Zur Zeit ist kein Standard-Drucker gewählt"));

    zugestellt = zm::ZustellenOhneAbbruch([] { return true; });
    EXPECT_TRUE(zugestellt);
    zm::ZustellenOhneAbbruch([]() -> bool { throw "kaputt"; });
    QCoreApplication::processEvents();
    EXPECT_THAT(boxen, ElementsAre("Zur Zeit ist kein Standard-Drucker gewählt", "Unbekannter Fehler"));
}

TEST(ZeigeFehlerbox, ShowsACriticalBoxCaptionedWithTheApplicationTitle)
{
    QString titel, text;
    QMessageBox::Icon symbol = QMessageBox::NoIcon;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        titel = box->windowTitle();
        text = box->text();
        symbol = box->icon();
        box->accept();
    });
    zm::ZeigeFehlerbox(zm::ConversionError("abc"));
    EXPECT_EQ(titel, "ReZiduridorizodaravev 1.0.1");
    EXPECT_EQ(text, "'abc' ist kein gültiger Gleitkommawert");
    EXPECT_EQ(symbol, QMessageBox::Critical);
}

TEST(ErrorReport, ReporterCanBeReplacedAndRestored)
{
    std::vector<std::string> seen;
    const zm::ErrorReporter old = zm::setErrorReporter([&](const std::exception& e) { seen.emplace_back(e.what()); });
    zm::reportError(zm::PrinterError());
    zm::postError(std::make_exception_ptr(zm::ConversionError("x")));
    EXPECT_EQ(seen.size(), 1u); // the posted one waits for the event loop
    QCoreApplication::processEvents();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1], "'x' ist kein gültiger Gleitkommawert");
    zm::setErrorReporter(old);
}

} // namespace
