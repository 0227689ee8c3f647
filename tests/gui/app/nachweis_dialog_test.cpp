// The "Berechnungsnachweis" of a cell, opened as a user opens it: double-click,
// Enter, or the grid's context menu.
#include "fenster_fixture.h"

#include "druck_hilfen.h"

#include "app/NachweisDialog.h"
#include "app/StringGrid.h"
#include "table/Nachweis.h"

#include <QClipboard>
#include <QPageSize>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;

// The printer "PDF-Ablage" writes each job into one PDF file.
class PdfDrucker : public zm::PrinterService {
public:
    explicit PdfDrucker(QString datei) : PrinterService({"PDF-Ablage"}, "PDF-Ablage"), datei_(std::move(datei)) {}

    std::unique_ptr<QPrinter> createPrinter() const override
    {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(datei_);
        p->setPageSize(QPageSize(QPageSize::A4));
        return p;
    }

private:
    QString datei_;
};

class Nachweis : public Fenster {
protected:
    std::unique_ptr<zm::PrinterService> drucker() override
    {
        return std::make_unique<PdfDrucker>(ablage_.filePath("nachweis.pdf"));
    }

    QString pdf() const { return ablage_.filePath("nachweis.pdf"); }

    QPoint mitte(int zeile, int spalte)
    {
        const QModelIndex i = form->Grid->model()->index(zeile, spalte);
        static_cast<QAbstractItemView*>(form->Grid)->scrollTo(i);
        return form->Grid->visualRect(i).center();
    }

    void doppelklick(int zeile, int spalte)
    {
        const QPoint p = mitte(zeile, spalte);
        // A double-click as the system delivers it: press, release, then the double-click.
        QTest::mouseClick(form->Grid->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(form->Grid->viewport(), Qt::LeftButton, {}, p);
    }

    TNachweisDialog* offen() { return dialog<TNachweisDialog>("NachweisDialog"); }

    void schliessen(TNachweisDialog* d)
    {
        QTest::mouseClick(d->BtnSchliessen, Qt::LeftButton);
        EXPECT_TRUE(geschlossen(d));
    }

    static QStringList spalte(const QTableWidget* t, int c)
    {
        QStringList texte;
        for (int r = 0; r < t->rowCount(); ++r)
            texte << t->item(r, c)->text();
        return texte;
    }

    static QString betrag(const QTableWidget* t, const QString& schritt)
    {
        const int r = static_cast<int>(spalte(t, 0).indexOf(schritt));
        return r >= 0 ? t->item(r, 1)->text() : QString();
    }

private:
    QTemporaryDir ablage_;
};

TEST_F(Nachweis, DoubleClickOnEachClassShowsTheStepsAndTheCellsAmount)
{
    berechnen();
    for (int c = 2; c <= 6; ++c) {
        SCOPED_TRACE(c);
        doppelklick(0, c);
        TNachweisDialog* d = offen();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(spalte(d->TabSchritte, 0),
                  QStringList({"Bruttostufe", "Lohnsteuer", "Solidaritätszuschlag", "Sozialversicherung 21 %", "Abzüge",
                               "Netto", "Mindestnettobetrag"}));
        EXPECT_EQ(betrag(d->TabSchritte, "Bruttostufe"), "2.000,00");
        EXPECT_EQ(betrag(d->TabSchritte, "Mindestnettobetrag"), form->Grid->Cells(c, 1));
        EXPECT_TRUE(d->LabTitel->text().startsWith("Berechnungsnachweis " + form->Grid->Cells(c, 0) + ","))
            << d->LabTitel->text().toStdString();
        schliessen(d);
    }
}

TEST_F(Nachweis, StartUpInputsGiveTheDocumentedLinesForClassOne)
{
    berechnen();
    doppelklick(0, 2);
    TNachweisDialog* d = offen();
    ASSERT_NE(d, nullptr);
    QStringList zeilen;
    for (int r = 0; r < d->TabSchritte->rowCount(); ++r)
        zeilen << d->TabSchritte->item(r, 0)->text() + ";" + d->TabSchritte->item(r, 1)->text();
    EXPECT_THAT(zeilen, ElementsAre("Bruttostufe;2.000,00", "Lohnsteuer;255,33", "Solidaritätszuschlag;14,04",
                                    "Sozialversicherung 21 %;420,00", "Abzüge;689,37", "Netto;1.310,63",
                                    "Mindestnettobetrag;917,44"));
    schliessen(d);
}

TEST_F(Nachweis, EnterOnAValueCellOpensItsBreakdown)
{
    eingeben(form->ZmVEdiBis, "6000");
    berechnen();
    QTest::mouseClick(form->Grid->viewport(), Qt::LeftButton, {}, mitte(0, 3));
    for (int i = 0; i < 300; ++i)
        QTest::keyClick(form->Grid, Qt::Key_Down);
    QTest::keyClick(form->Grid, Qt::Key_Right);
    ASSERT_EQ(form->Grid->currentIndex(), form->Grid->model()->index(300, 4));
    QTest::keyClick(form->Grid, Qt::Key_Return);
    TNachweisDialog* d = offen();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(betrag(d->TabSchritte, "Bruttostufe"), "3.500,00");
    EXPECT_EQ(betrag(d->TabSchritte, "Mindestnettobetrag"), form->Grid->Cells(4, 301));
    EXPECT_TRUE(d->LabTitel->text().startsWith("Berechnungsnachweis StKl. 3, gerundet bis 3.500,00"));
    schliessen(d);
    // The grid has its cell back for the next key.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->Grid->hasFocus(); }));
    EXPECT_EQ(form->Grid->currentIndex(), form->Grid->model()->index(300, 4));
}

TEST_F(Nachweis, ContextMenuOpensTheBreakdownOfTheCellUnderTheMouse)
{
    berechnen();
    const QPoint p = mitte(40, 5);
    QTest::mouseClick(form->Grid->viewport(), Qt::RightButton, {}, p);
    QContextMenuEvent ereignis(QContextMenuEvent::Mouse, p, form->Grid->viewport()->mapToGlobal(p));
    QApplication::sendEvent(form->Grid->viewport(), &ereignis);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form->KontextmenueGrid));
    auto* act = form->findChild<QAction*>("ActNachweis");
    ASSERT_NE(act, nullptr);
    form->KontextmenueGrid->close();
    act->trigger();
    TNachweisDialog* d = offen();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(betrag(d->TabSchritte, "Bruttostufe"), "2.200,00");
    EXPECT_EQ(betrag(d->TabSchritte, "Mindestnettobetrag"), form->Grid->Cells(5, 41));
    schliessen(d);
}

TEST_F(Nachweis, BreakdownFollowsTheLastSuccessfulBerechnenNotTheFields)
{
    waehle(form->ComboJahr, "2003");
    waehle(form->ComboRechtskreis, "Ost");
    berechnen();
    const QString zelle = form->Grid->Cells(4, 1);
    // Changed inputs, and a run that fails: the grid shows the 2003 table still.
    waehle(form->ComboJahr, "2008-2010");
    waehle(form->ComboRechtskreis, "West");
    eingeben(form->ZmVLEdiProz, "");
    berechnen();
    EXPECT_THAT(fehlerboxen(), ElementsAre("'' ist kein gültiger Gleitkommawert"));
    eingeben(form->ZmVLEdiProz, "90");

    doppelklick(0, 4);
    TNachweisDialog* d = offen();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(betrag(d->TabSchritte, "Mindestnettobetrag"), zelle);
    EXPECT_THAT(spalte(d->TabSchritte, 0),
                ElementsAre("Bruttostufe", "Lohnsteuer", "Steuerzuschlag 8 %", "Solidaritätszuschlag",
                            "Krankenversicherung", "Pflegeversicherung", "Rentenversicherung",
                            "Arbeitslosenversicherung", "Abzüge", "Netto", "Mindestnettobetrag"));
    EXPECT_TRUE(d->LabTitel->text().endsWith(": 2003, Beitragsbemessungsgrenze, Ost, 70 %"))
        << d->LabTitel->text().toStdString();
    schliessen(d);
}

TEST_F(Nachweis, WageTaxStepsUnfoldOnRequest)
{
    berechnen();
    doppelklick(0, 2);
    TNachweisDialog* d = offen();
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->TabLohnsteuer->isVisible());
    const int hoehe = d->height();
    QTest::mouseClick(d->BtnLohnsteuer, Qt::LeftButton);
    EXPECT_TRUE(d->TabLohnsteuer->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return d->height() > hoehe; }));
    EXPECT_EQ(betrag(d->TabLohnsteuer, "Lohnsteuer im Monat"), "255,33");
    EXPECT_EQ(betrag(d->TabLohnsteuer, "Jahreslohnsteuer"), "3.064,00");
    QTest::mouseClick(d->BtnLohnsteuer, Qt::LeftButton);
    EXPECT_FALSE(d->TabLohnsteuer->isVisible());

    schliessen(d);
}

// Run on a screen of 640 × 400 (a 1280 × 800 screen at 200 % scaling) by the
// test KleinerBildschirm.Offscreen; skipped on a larger one.
TEST_F(Nachweis, KleinerBildschirm_UnfoldedBreakdownFitsItsStepsScrollItsButtonsStayOnIt)
{
    if (form->screen()->availableGeometry().height() > 400)
        GTEST_SKIP() << "needs a screen of 640 × 400 (ctest -R KleinerBildschirm)";
    berechnen();
    doppelklick(0, 2);
    TNachweisDialog* d = offen();
    ASSERT_NE(d, nullptr);
    const QRect frei = d->screen()->availableGeometry();
    QTest::mouseClick(d->BtnLohnsteuer, Qt::LeftButton);
    ASSERT_TRUE(d->TabLohnsteuer->isVisible());
    QCoreApplication::processEvents();
    ASSERT_GT(d->sizeHint().height(), 0);
    const int ganzeHoehe = d->TabSchritte->height() + d->TabLohnsteuer->height();
    ASSERT_GT(ganzeHoehe, frei.height()) << "the screen is no test for this";

    EXPECT_TRUE(frei.contains(d->frameGeometry())) << d->frameGeometry().y() << "+" << d->frameGeometry().height();
    for (QPushButton* b : {d->BtnKopieren, d->BtnDrucken, d->BtnSchliessen}) {
        const QRect r(b->mapToGlobal(QPoint(0, 0)), b->size());
        EXPECT_TRUE(frei.contains(r)) << b->text().toStdString();
        EXPECT_EQ(b->visibleRegion(), QRegion(b->rect())) << b->text().toStdString();
    }
    // Every step can be scrolled to: the last line of the wage tax comes into view.
    auto* rolle = d->findChild<QScrollArea*>(QStringLiteral("Schritte"));
    ASSERT_NE(rolle, nullptr);
    EXPECT_GT(rolle->verticalScrollBar()->maximum(), 0);
    rolle->verticalScrollBar()->setValue(rolle->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    const int letzte = d->TabLohnsteuer->rowCount() - 1;
    const QRect zeile = d->TabLohnsteuer->visualRect(d->TabLohnsteuer->model()->index(letzte, 1));
    const QRect imBild(d->TabLohnsteuer->viewport()->mapTo(rolle->viewport(), zeile.topLeft()), zeile.size());
    EXPECT_TRUE(rolle->viewport()->rect().contains(imBild)) << imBild.y();

    // Folded again, it still fits.
    QTest::mouseClick(d->BtnLohnsteuer, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(frei.contains(d->frameGeometry()));
    schliessen(d);
}

TEST_F(Nachweis, KopierenPutsTheTextOfTheBreakdownOnTheClipboard)
{
    berechnen();
    doppelklick(0, 2);
    TNachweisDialog* d = offen();
    ASSERT_NE(d, nullptr);
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(d->BtnKopieren, Qt::LeftButton);
    const zm::Nachweis erwartet = zm::Erklaere(zm::Berechne(zm::Eingaben{}), 2000, 1);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromStdString(zm::NachweisText(erwartet)));
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains("\nMindestnettobetrag "));
    schliessen(d);
}

TEST_F(Nachweis, DruckenPrintsTheTextOnTheCurrentPrinter)
{
    berechnen();
    doppelklick(0, 2);
    TNachweisDialog* d = offen();
    ASSERT_NE(d, nullptr);
    QTest::mouseClick(d->BtnDrucken, Qt::LeftButton);
    const QList<QStringList> seiten = pdfSeiten(pdf());
    ASSERT_EQ(seiten.size(), 1);
    EXPECT_TRUE(seiten[0].value(0).startsWith("Berechnungsnachweis StKl. 1/4, gerundet bis 2.000,00"));
    EXPECT_TRUE(seiten[0].contains("Mindestnettobetrag 917,44")) << seiten[0].join('|').toStdString();
    EXPECT_TRUE(seiten[0].contains("Lohnsteuer im Monat 255,33"));
    schliessen(d);
}

TEST_F(Nachweis, NothingOpensWithoutATableOrOnTheBracketColumns)
{
    QTest::mouseDClick(form->Grid->viewport(), Qt::LeftButton, {}, mitte(0, 3));
    berechnen();
    QTest::mouseDClick(form->Grid->festeSpalten()->viewport(), Qt::LeftButton, {},
                       form->Grid->festeSpalten()->visualRect(form->Grid->model()->index(0, 1)).center());
    QCoreApplication::processEvents();
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<QDialog*>(w) && w->isVisible()) << w->objectName().toStdString();
}

} // namespace
