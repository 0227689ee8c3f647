// A seeded random user at a real TZmValueLabEdit: key presses, pastes,
// selections, mouse clicks and focus changes. After each action no exception
// has escaped, the only error shown is the field's own conversion message, and
// a field that was left holds a text that obeys its rules.
#include "controls/ZmValueLabEdit.h"
#include "errors/errors.h"
#include "numtext/Feldregeln.h"
#include "numtext/numtext.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <exception>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Feldart {
    const char* name;
    zm::Feldregeln regeln;
};

// The three fields of the main window and two settings no field there has.
const Feldart kFelder[] = {
    {"Von", {1, 1000000, 2, true}},     {"Bis", {0, 1000000, 2, true}},      {"Prozent", {1, 100, 0, true}},
    {"Negativ", {-100, 100, 3, false}}, {"Eine Stelle", {0, 5000, 1, true}},
};

class ZufallsNutzer : public ::testing::Test {
protected:
    void SetUp() override
    {
        fenster.resize(420, 120);
        davor = new QLineEdit(&fenster);
        davor->setGeometry(10, 10, 80, 24);
        feld = new TZmValueLabEdit(&fenster);
        QObject::connect(feld, &TZmValueLabEdit::Fehler,
                         [this](std::exception_ptr e) { fehler.emplace_back(FehlerText(e).toStdString()); });
        feld->setGeometry(240, 56, 81, 24);
        danach = new QLineEdit(&fenster);
        danach->setGeometry(330, 10, 80, 24);
        fenster.show();
        fenster.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
    }

    void stelleEin(const Feldart& art)
    {
        davor->setFocus();
        QCoreApplication::processEvents();
        fehler.clear();
        feld->setMinValue(-1e9);
        feld->setMaxValue(1e9);
        feld->setMinValue(art.regeln.MinValue);
        feld->setMaxValue(art.regeln.MaxValue);
        feld->setKommastellen(art.regeln.Kommastellen);
        feld->setDezimalTrz(art.regeln.DezimalTrz);
        feld->setText(QStringLiteral("2.000,00"));
    }

    QWidget fenster;
    QLineEdit* davor = nullptr;
    TZmValueLabEdit* feld = nullptr;
    QLineEdit* danach = nullptr;
    std::vector<std::string> fehler;

private:
};

std::string str(const QString& s) { return s.toStdString(); }

// Characters of the key filter and grouping dots. A digit may go in before a
// "-" (only a "-" itself needs an empty text); leaving then reports the text.
bool nurFilterzeichen(const zm::Feldregeln& r, const QString& text)
{
    return std::all_of(text.begin(), text.end(),
                       [&](QChar c) { return c == u'.' || (c != u'\b' && zm::LaesstDurch(r, c.unicode())); });
}

// What a left field may show: its mask's form, within its limits.
bool folgtDenRegeln(const zm::Feldregeln& r, const QString& text, double wert)
{
    const QString ziffern = r.DezimalTrz ? QStringLiteral("\\d{1,3}(\\.\\d{3})*") : QStringLiteral("\\d+");
    const QRegularExpression form(QStringLiteral("^-?%1,\\d{%2}$").arg(ziffern).arg(r.Kommastellen));
    if (!form.match(text).hasMatch())
        return false;
    if (wert < r.MinValue || wert > r.MaxValue)
        return false;
    const double gelesen = zm::numtext::parseDouble(zm::numtext::removeDots(str(text), 4));
    const double halb = r.Kommastellen == 1 ? 0.05 : r.Kommastellen == 2 ? 0.005 : 0.0005;
    return gelesen >= r.MinValue - halb && gelesen <= r.MaxValue + halb;
}

TEST_F(ZufallsNutzer, HundredThousandActionsKeepTheFieldsRules)
{
    const char* seedText = std::getenv("MN_ZUFALL_SEED");
    const unsigned seed = seedText ? static_cast<unsigned>(std::strtoul(seedText, nullptr, 10)) : 20261213u;
    std::mt19937 zufall(seed);
    auto wuerfel = [&](int n) { return static_cast<int>(zufall() % static_cast<unsigned>(n)); };

    const std::string zeichen = "0123456789012345678901234567890123456789,,,,,,....--+ aE\t";
    const std::vector<QString> einfuegen{"1.234,56", "2000", "-5",        "",      "1e5", "12,3456",
                                         "1.2a",     ",",    "999999999", "0,005", " 7 ", "1.000.000.000,00",
                                         "ä",        "-",    "3,,4",      "0"};
    std::deque<std::string> verlauf; // the last actions, for a failure
    auto notiere = [&](std::string a) {
        verlauf.push_back(std::move(a));
        if (verlauf.size() > 25)
            verlauf.pop_front();
    };
    auto bericht = [&] {
        std::string s = "seed " + std::to_string(seed) + ", Feld '" + str(feld->text()) + "', zuletzt:";
        for (const auto& a : verlauf)
            s += "\n  " + a;
        return s;
    };

    // What leaving the field must have done: a field without decimals and an
    // empty text stay; a text that is no number stays and brings the field's
    // own message; any other text takes the mask's form within the limits.
    auto nachVerlassen = [&](const zm::Feldregeln& r, const QString& textVorher, double wertVorher) -> std::string {
        QCoreApplication::processEvents(); // the message comes after the focus change
        const std::vector<std::string> gemeldet = std::exchange(fehler, {});
        if (feld->hasFocus())
            return "Feld hat noch den Fokus";
        if (r.Kommastellen == 0 || textVorher.isEmpty()) {
            if (feld->text() != textVorher || feld->ValueDouble() != wertVorher || !gemeldet.empty())
                return "Feld ohne Formatierung verändert";
            return {};
        }
        try {
            (void)zm::numtext::parseDouble(zm::numtext::removeDots(str(textVorher), 4));
        } catch (const zm::ConversionError& e) {
            if (gemeldet != std::vector<std::string>{e.what()})
                return "erwartet genau die Meldung " + std::string(e.what());
            if (feld->text() != textVorher || feld->ValueDouble() != wertVorher)
                return "Text oder Wert nach der Meldung verändert";
            return {};
        }
        if (!gemeldet.empty())
            return "unerwartete Meldung " + gemeldet.front();
        if (!folgtDenRegeln(r, feld->text(), feld->ValueDouble()))
            return "Text folgt nicht den Regeln des Feldes";
        return {};
    };

    constexpr int kAktionen = 100000;
    int verlassen = 0;
    for (int n = 0; n < kAktionen; ++n) {
        if (n % 20000 == 0) {
            const Feldart& art = kFelder[(n / 20000) % std::size(kFelder)];
            stelleEin(art);
            notiere(std::string("Feld ") + art.name);
        }
        const zm::Feldregeln r{feld->MinValue(), feld->MaxValue(), feld->Kommastellen(), feld->DezimalTrz()};
        const bool imFeld = feld->hasFocus();
        const QString textVorher = feld->text();
        const double wertVorher = feld->ValueDouble();
        bool verlaesst = false; // the action takes the focus out of the field
        bool tippt = false;     // one character key, pressed and released
        std::string aktion;

        // Keys go where the focus is, as a user's keys do.
        QWidget* fokus = QApplication::focusWidget() ? QApplication::focusWidget() : feld;
        try {
            const int w = wuerfel(100);
            if (w < 45) {
                const char c = zeichen[wuerfel(static_cast<int>(zeichen.size()))];
                aktion = std::string("Taste '") + c + "'";
                tippt = c != '\t';
                verlaesst = c == '\t' && imFeld;
                QTest::keyClick(fokus, c);
            } else if (w < 50) {
                aktion = "Taste ä";
                QTest::sendKeyEvent(QTest::Click, fokus, Qt::Key_Adiaeresis, QStringLiteral("ä"), Qt::NoModifier);
                tippt = true;
            } else if (w < 62) {
                static const Qt::Key tasten[] = {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Left,   Qt::Key_Right,
                                                 Qt::Key_Home,      Qt::Key_End,    Qt::Key_Return, Qt::Key_Escape};
                const Qt::Key t = tasten[wuerfel(std::size(tasten))];
                const bool shift = wuerfel(3) == 0;
                aktion = "Sondertaste " + std::to_string(t) + (shift ? " mit Umschalt" : "");
                QTest::keyClick(fokus, t, shift ? Qt::ShiftModifier : Qt::NoModifier);
                tippt = t == Qt::Key_Backspace || t == Qt::Key_Delete;
            } else if (w < 66) {
                // A key still held while the next goes in: both are released after.
                const char c = "0123456789,"[wuerfel(11)];
                const char d = "0123456789,"[wuerfel(11)];
                aktion = std::string("Drücken '") + c + "', Drücken '" + d + "', Loslassen beider";
                QTest::keyPress(fokus, c);
                QTest::keyPress(fokus, d);
                QTest::keyRelease(fokus, c);
                QTest::keyRelease(fokus, d);
                // The second press took its snapshot with the first key's decimal
                // in, so a decimal too many may stay until the field is left.
            } else if (w < 71) {
                static const Qt::Key befehle[] = {Qt::Key_A, Qt::Key_C, Qt::Key_X, Qt::Key_Z};
                const Qt::Key t = befehle[wuerfel(std::size(befehle))];
                aktion = "Strg+" + std::string(1, static_cast<char>(t));
                QTest::keyClick(fokus, t, Qt::ControlModifier);
            } else if (w < 77) {
                const QString s = einfuegen[wuerfel(static_cast<int>(einfuegen.size()))];
                aktion = "Einfügen '" + str(s) + "'";
                QApplication::clipboard()->setText(s);
                QTest::keyClick(fokus, Qt::Key_V, Qt::ControlModifier);
            } else if (w < 85) {
                const QPoint p(wuerfel(feld->width()), wuerfel(feld->height()));
                aktion = "Klick ins Feld bei " + std::to_string(p.x());
                QTest::mouseClick(feld, Qt::LeftButton, {}, p);
            } else if (w < 89) {
                const QPoint von(wuerfel(feld->width()), feld->height() / 2);
                const QPoint bis(wuerfel(feld->width()), feld->height() / 2);
                aktion = "Ziehen von " + std::to_string(von.x()) + " bis " + std::to_string(bis.x());
                QTest::mousePress(feld, Qt::LeftButton, {}, von);
                QTest::mouseMove(feld, bis);
                QTest::mouseRelease(feld, Qt::LeftButton, {}, bis);
            } else if (w < 91) {
                aktion = "Doppelklick";
                QTest::mouseDClick(feld, Qt::LeftButton, {}, QPoint(wuerfel(feld->width()), feld->height() / 2));
            } else if (w < 95) {
                QLineEdit* ziel = wuerfel(2) ? davor : danach;
                aktion = ziel == davor ? "Klick ins Feld davor" : "Klick ins Feld danach";
                verlaesst = imFeld;
                QTest::mouseClick(ziel, Qt::LeftButton);
            } else if (w < 98) {
                aktion = "Tab vom Feld davor";
                if (imFeld) {
                    davor->setFocus();
                    ++verlassen;
                    const std::string falsch = nachVerlassen(r, textVorher, wertVorher);
                    ASSERT_TRUE(falsch.empty()) << aktion << ": " << falsch << "\n" << bericht();
                } else {
                    davor->setFocus();
                }
                QTest::keyClick(davor, Qt::Key_Tab);
            } else {
                aktion = "Umschalt+Tab";
                verlaesst = imFeld;
                QTest::keyClick(fokus, Qt::Key_Backtab, Qt::ShiftModifier);
            }
        } catch (const std::exception& e) {
            FAIL() << aktion << ": Ausnahme entkommen: " << e.what() << "\n" << bericht();
        } catch (...) {
            FAIL() << aktion << ": unbekannte Ausnahme entkommen\n" << bericht();
        }
        notiere(aktion + " -> '" + str(feld->text()) + "'");

        if (verlaesst) {
            ++verlassen;
            const std::string falsch = nachVerlassen(r, textVorher, wertVorher);
            ASSERT_TRUE(falsch.empty()) << aktion << ": " << falsch << "\n" << bericht();
        } else if (imFeld && feld->hasFocus() && tippt) {
            // A typed key never brings in what the filter refuses, nor a decimal too many.
            if (nurFilterzeichen(r, textVorher))
                ASSERT_TRUE(nurFilterzeichen(r, feld->text())) << aktion << "\n" << bericht();
            if (!zm::ZuVieleNachkommastellen(r, str(textVorher)))
                ASSERT_FALSE(zm::ZuVieleNachkommastellen(r, str(feld->text()))) << aktion << "\n" << bericht();
        }
        if (n % 64 == 0) {
            QCoreApplication::processEvents();
            ASSERT_TRUE(fehler.empty()) << "Fehler ohne Verlassen: " << fehler.front() << "\n" << bericht();
        }
    }
    EXPECT_GT(verlassen, 5000);
}

} // namespace
