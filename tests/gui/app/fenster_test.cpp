#include "fenster_fixture.h"

#include "app/StringGrid.h"
#include "numtext/numtext.h"
#include "table/Eingriffe.h"
#include "table/Tabelle.h"

#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>

#include <gmock/gmock.h>

#include <new>
#include <string_view>
#include <system_error>
#include <thread>

namespace {

using ::testing::ElementsAre;

const QStringList kTitel{"Entgelt bis", "gerundet bis", "StKl. 1/4", "StKl. 2", "StKl. 3", "StKl. 5", "StKl. 6"};

QString qtext(std::string_view t) { return QString::fromUtf8(t.data(), qsizetype(t.size())); }

// The year sets of the core, in its order, "|"-separated.
QString jahreVerbunden()
{
    QStringList texte;
    for (const std::string_view jahr : zm::Jahre())
        texte << qtext(jahr);
    return texte.join('|');
}

// The rows zm::Berechne gives for the texts the window shows now.
std::vector<QStringList> erwarteteZeilen(const TForm1& f)
{
    const zm::Eingaben e{f.ComboJahr->currentText().toStdString(),
                         f.ComboBegrenzung->currentText().toStdString(),
                         f.ComboRechtskreis->currentText().toStdString(),
                         f.ZmVLEdiProz->text().toStdString(),
                         f.ZmVEdiVon->text().toStdString(),
                         f.ZmVEdiBis->text().toStdString()};
    const zm::Ergebnis r = zm::Berechne(e);
    std::vector<QStringList> zeilen;
    for (const zm::Zeile& z : r.zeilen) {
        QStringList texte;
        for (const zm::Currency& v : z)
            texte << QString::fromStdString(zm::numtext::formatMoney(v));
        zeilen.push_back(texte);
    }
    return zeilen;
}

bool leer(const QStringList& z)
{
    return std::all_of(z.begin(), z.end(), [](const QString& s) { return s.isEmpty(); });
}

TEST_F(Fenster, StartUpShowsTheDesignValuesAndAnEmptyGridWithoutSelection)
{
    EXPECT_EQ(form->windowTitle(), "ReZiduridorizodaravev 1.0.1.1");
    EXPECT_EQ(form->ComboJahr->currentText(), "2008-2010");
    EXPECT_EQ(form->ComboBegrenzung->currentText(), "Beitragsbemessungsgrenze");
    EXPECT_EQ(form->ComboBegrenzung->currentIndex(), -1);
    EXPECT_EQ(form->ComboBegrenzung->ItemIndex(), -1);
    EXPECT_EQ(form->ZmVLEdiProz->text(), "70");
    EXPECT_EQ(form->ComboRechtskreis->currentText(), "West");
    EXPECT_EQ(form->ZmVEdiVon->text(), "2.000,00");
    EXPECT_EQ(form->ZmVEdiBis->text(), "3.000,00");

    EXPECT_EQ(form->Grid->RowCount(), 5);
    EXPECT_EQ(zeile(0), kTitel);
    for (int row = 1; row <= 4; ++row)
        EXPECT_TRUE(leer(zeile(row))) << "row " << row;
    EXPECT_TRUE(form->Grid->selectionModel()->selectedIndexes().isEmpty());
    EXPECT_FALSE(form->Grid->currentIndex().isValid());

    EXPECT_EQ(form->ComboDrucker->currentText(), "Etage");
    EXPECT_EQ(form->ComboDrucker->ItemIndex(), 1);
    EXPECT_EQ(form->Drucker().currentIndex(), 1);
    EXPECT_EQ(form->Status->currentMessage(), QString::fromUtf8(TForm1::kAttribution));
    EXPECT_TRUE(form->ComboJahr->hasFocus());
}

TEST_F(Fenster, ComponentsCarryTheirNamesPlacesAndTexts)
{
    const struct {
        const char* name;
        QRect geometrie;
        QString text; // caption with its mnemonic, or items, "|"-separated
    } teile[] = {
        {"LabJahr", {16, 16, 29, 16}, "&Jahr:"},
        {"ComboJahr", {56, 16, 89, 24}, jahreVerbunden()},
        {"LabObergrenze", {160, 16, 74, 16}, "&Obergrenze:"},
        {"ComboBegrenzung", {240, 16, 201, 24}, "Beitragsbemessungsgrenze|keine (BAT / TVöD)"},
        {"ZmVLEdiProz", {592, 16, 41, 24}, "Aufstockung in &Prozent:"},
        {"LabRechtskreis", {452, 56, 74, 16}, "&Rechtskreis:"},
        {"ComboRechtskreis", {592, 56, 73, 24}, "West|Ost"},
        {"ZmVEdiVon", {56, 56, 81, 24}, "&Von:"},
        {"ZmVEdiBis", {240, 56, 81, 24}, "B&is:"},
        {"BtnBerechnen", {16, 8, 121, 33}, "B&erechnen"},
        {"LabDrucker", {152, 14, 50, 16}, "Dr&ucker:"},
        {"ComboDrucker", {208, 12, 217, 24}, "Buero|Etage|Keller"},
        {"BtnDrucken", {432, 8, 121, 33}, "Druc&ken"},
        {"BtnClose", {560, 8, 121, 33}, "&Schließen"},
    };
    for (const auto& t : teile) {
        SCOPED_TRACE(t.name);
        auto* w = form->findChild<QWidget*>(t.name);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->geometry(), t.geometrie);
        QString text;
        if (auto* l = qobject_cast<QLabel*>(w))
            text = l->text();
        else if (auto* b = qobject_cast<QPushButton*>(w))
            text = b->text();
        else if (auto* f = qobject_cast<TZmValueLabEdit*>(w))
            text = f->EditLabel()->text();
        else if (auto* c = qobject_cast<QComboBox*>(w)) {
            QStringList items;
            for (int i = 0; i < c->count(); ++i)
                items << c->itemText(i);
            text = items.join('|');
        }
        EXPECT_EQ(text, t.text);
    }
    for (const char* name : {"PnlOben", "PnlGrid", "PnlUnten", "Grid", "Status"})
        EXPECT_NE(form->findChild<QWidget*>(name), nullptr) << name;
    for (auto* b : {form->BtnBerechnen, form->BtnDrucken, form->BtnClose})
        EXPECT_FALSE(b->icon().isNull()) << b->objectName().toStdString();

    // Every control in one font with a character cell of about 13 pixels.
    const int zelle = QFontMetrics(form->font()).height();
    EXPECT_TRUE(zelle == 12 || zelle == 13) << zelle;
    EXPECT_EQ(form->ZmVEdiVon->font(), form->font());
    EXPECT_EQ(form->Grid->font(), form->font());

    // The panels stack from the top: 97 + 280 + 55 + status bar 19 = 451,
    // below the menu bar.
    EXPECT_EQ(form->objectName(), "Form1");
    EXPECT_EQ(form->PnlOben->geometry().height(), 97);
    EXPECT_EQ(form->PnlGrid->geometry().size(), QSize(688, 280));
    EXPECT_EQ(form->PnlUnten->geometry().height(), 55);
    EXPECT_EQ(form->Status->height(), 19);
    // The menu bar stands above the client area, which keeps its design size.
    EXPECT_EQ(form->centralWidget()->height() + form->Status->height(), 451);
    EXPECT_EQ(form->size(), QSize(688, 451 + form->menuBar()->height()));

    // The fields' labels end at their spacing left of the field.
    EXPECT_EQ(form->ZmVLEdiProz->EditLabel()->geometry().right() + 1 + 5, 592);
    EXPECT_EQ(form->ZmVEdiVon->EditLabel()->geometry().right() + 1 + 12, 56);
    EXPECT_EQ(form->ZmVEdiBis->EditLabel()->geometry().right() + 1 + 56, 240);
    EXPECT_EQ(form->ZmVLEdiProz->Kommastellen(), 0);
    EXPECT_EQ(form->ZmVLEdiProz->MinValue(), 1);
    EXPECT_EQ(form->ZmVLEdiProz->MaxValue(), 100);
    EXPECT_EQ(form->ZmVEdiVon->MinValue(), 1);
    EXPECT_EQ(form->ZmVEdiBis->MinValue(), 0);
    EXPECT_EQ(form->ZmVEdiBis->MaxValue(), 1000000);
}

TEST_F(Fenster, WindowHasNoMaximiseButtonAndStartsCentred)
{
    const Qt::WindowFlags f = form->windowFlags();
    EXPECT_FALSE(f & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(f & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(f & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(f & Qt::WindowSystemMenuHint);
    EXPECT_NE(form->minimumSize(), form->maximumSize()); // resizable

    // Placed before the frame exists: off by at most the frame's width.
    const QPoint mitte = form->screen()->availableGeometry().center();
    EXPECT_LE(std::abs(form->frameGeometry().center().x() - mitte.x()), 3);
    EXPECT_LE(std::abs(form->frameGeometry().center().y() - mitte.y()), 3);
}

TEST_F(Fenster, TabRunsThroughTheTopPanelThenTheBottomPanelThenTheGrid)
{
    const std::vector<QWidget*> reihe{
        form->ComboJahr, form->ComboBegrenzung, form->ZmVLEdiProz,  form->ComboRechtskreis,
        form->ZmVEdiVon, form->ZmVEdiBis,       form->BtnBerechnen, form->BtnDrucken,
        form->BtnClose,  form->ComboDrucker,    form->Grid,         form->ComboJahr};
    // The named component that holds the focus (an editable box passes it to its line).
    auto fokus = [this] {
        QWidget* w = QApplication::focusWidget();
        while (w && w->objectName().isEmpty())
            w = w->parentWidget();
        return w;
    };
    form->ComboJahr->setFocus();
    for (std::size_t i = 1; i < reihe.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(fokus(), reihe[i]) << "step " << i << ": " << fokus()->objectName().toStdString();
    }
}

TEST_F(Fenster, BerechnenWithTheStartUpInputsFillsTheGrid)
{
    berechnen();
    ASSERT_EQ(form->Grid->RowCount(), 202);
    EXPECT_EQ(zeile(0), kTitel);
    EXPECT_EQ(zeile(1), QStringList({"2.002,49", "2.000,00", "917,44", "939,47", "1.078,70", "698,35", "675,96"}));
    EXPECT_EQ(zeile(201).mid(0, 2), QStringList({"3.002,49", "3.000,00"}));
    const auto erwartet = erwarteteZeilen(*form);
    ASSERT_EQ(erwartet.size(), 201u);
    for (int row = 1; row <= 201; ++row)
        ASSERT_EQ(zeile(row), erwartet[row - 1]) << "row " << row;
}

TEST_F(Fenster, BisBelowVonTakesTheVonTextAndGivesOneRow)
{
    eingeben(form->ZmVEdiVon, "2003");
    eingeben(form->ZmVEdiBis, "2001");
    berechnen();
    EXPECT_EQ(form->ZmVEdiVon->text(), "2.003,00");
    EXPECT_EQ(form->ZmVEdiBis->text(), "2.003,00");
    ASSERT_EQ(form->Grid->RowCount(), 2);
    EXPECT_EQ(zeile(1), erwarteteZeilen(*form).front());
}

struct Prozentfall {
    const char* getippt;
    const char* danach;
};

class FensterProzent : public Fenster, public ::testing::WithParamInterface<Prozentfall> {};

TEST_P(FensterProzent, PercentageBelowSeventyIsRaisedInTheField)
{
    eingeben(form->ZmVLEdiProz, GetParam().getippt);
    eingeben(form->ZmVEdiBis, "2010");
    berechnen();
    EXPECT_EQ(form->ZmVLEdiProz->text(), GetParam().danach);
    const auto erwartet = erwarteteZeilen(*form);
    ASSERT_EQ(form->Grid->RowCount(), 4);
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(zeile(row), erwartet[row - 1]) << "row " << row;
}

INSTANTIATE_TEST_SUITE_P(Faelle, FensterProzent,
                         ::testing::Values(Prozentfall{"69", "70"}, Prozentfall{"0", "70"}, Prozentfall{"70", "70"},
                                           Prozentfall{"150", "150"}),
                         [](const auto& info) { return std::string("Getippt") + info.param.getippt; });

TEST_F(Fenster, VonTextZeroThatReachesTheHandlerBecomesFive)
{
    // Leaving the field would put "0" up to its minimum: the text is set
    // without the field ever having the focus.
    form->ZmVEdiVon->setText("0");
    form->ZmVEdiBis->setText("20,00");
    berechnen();
    EXPECT_EQ(form->ZmVEdiVon->text(), "5,00");
    ASSERT_EQ(form->Grid->RowCount(), 5);
    EXPECT_EQ(zeile(1).mid(0, 2), QStringList({"7,49", "5,00"}));
}

TEST_F(Fenster, VonZeroTypedIsPutUpToTheFieldsMinimumOnLeaving)
{
    eingeben(form->ZmVEdiVon, "0");
    berechnen();
    EXPECT_EQ(form->ZmVEdiVon->text(), "1,00");
    EXPECT_EQ(form->Grid->RowCount(), static_cast<int>(erwarteteZeilen(*form).size()) + 1);
}

TEST_F(Fenster, SecondRunReplacesEveryRowOfTheFirst)
{
    berechnen();
    ASSERT_EQ(form->Grid->RowCount(), 202);

    eingeben(form->ZmVEdiBis, "2010");
    berechnen();
    ASSERT_EQ(form->Grid->RowCount(), 4);
    const auto klein = erwarteteZeilen(*form);
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(zeile(row), klein[row - 1]) << "row " << row;
    EXPECT_TRUE(leer(zeile(4))); // no row beyond the table

    eingeben(form->ZmVEdiBis, "4000");
    berechnen();
    ASSERT_EQ(form->Grid->RowCount(), 402);
    for (int row = 1; row < form->Grid->RowCount(); ++row)
        for (const QString& s : zeile(row))
            ASSERT_FALSE(s.isEmpty()) << "row " << row;
}

TEST_F(Fenster, TypedYearWithoutCalculatorShowsTheErrorBoxAndKeepsTheGrid)
{
    berechnen();
    const std::vector<QStringList> vorher{zeile(1), zeile(201)};
    eingeben(form->ComboJahr, "2009");
    berechnen();
    EXPECT_THAT(fehlerboxen(),
                ElementsAre("Unbekanntes Jahr '2009': möglich sind 2008-2010, 2005-2007, 2004, 2003, 2002"));
    EXPECT_EQ(form->ComboJahr->currentText(), "2009");
    ASSERT_EQ(form->Grid->RowCount(), 202);
    EXPECT_EQ((std::vector<QStringList>{zeile(1), zeile(201)}), vorher);
    EXPECT_EQ(zeile(0), kTitel);
}

TEST_F(Fenster, TypedLegalAreaAndCeilingThatAreNoItemsAreRefused)
{
    berechnen();
    const QStringList vorher = zeile(1);
    eingeben(form->ComboRechtskreis, "west");
    berechnen();
    eingeben(form->ComboRechtskreis, "West");
    eingeben(form->ComboBegrenzung, "ohne");
    berechnen();
    EXPECT_THAT(fehlerboxen(),
                ElementsAre("Unbekannter Rechtskreis 'west': möglich sind West, Ost",
                            "Unbekannte Obergrenze 'ohne': möglich sind Beitragsbemessungsgrenze, keine (BAT / TVöD)"));
    EXPECT_EQ(zeile(1), vorher);
}

// Failures of the system injected through the computation's seams.
class FensterFehlerfall : public Fenster {
protected:
    void TearDown() override
    {
        zm::eingriffe::vorThreadStart = nullptr;
        zm::eingriffe::vorRechnerAnlegen = nullptr;
        Fenster::TearDown();
    }
};

TEST_F(FensterFehlerfall, AThreadThatCannotStartShowsTheErrorBoxAndKeepsTheGrid)
{
    if (std::thread::hardware_concurrency() < 2)
        GTEST_SKIP() << "one hardware thread: the table starts no worker thread";
    berechnen();
    const QStringList vorher = zeile(1);
    const int zeilenVorher = form->Grid->RowCount();
    zm::eingriffe::vorThreadStart
        = [](unsigned) { throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again)); };
    eingeben(form->ZmVEdiVon, "1");
    eingeben(form->ZmVEdiBis, "30000");
    berechnen();
    EXPECT_THAT(
        fehlerboxen(),
        ElementsAre("Die Berechnung konnte nicht gestartet werden: das System gibt keinen weiteren Thread frei"));
    EXPECT_EQ(form->Grid->RowCount(), zeilenVorher);
    EXPECT_EQ(zeile(1), vorher);
}

TEST_F(FensterFehlerfall, WorkerWithoutMemoryShowsTheErrorBoxAndKeepsTheGrid)
{
    berechnen();
    const QStringList vorher = zeile(1);
    zm::eingriffe::vorRechnerAnlegen = [](unsigned nr) {
        // The calling thread's calculators only on a machine without a second thread.
        if (nr > 0 || std::thread::hardware_concurrency() < 2)
            throw std::bad_alloc();
    };
    eingeben(form->ZmVEdiVon, "1");
    eingeben(form->ZmVEdiBis, "30000");
    berechnen();
    EXPECT_THAT(fehlerboxen(), ElementsAre("Nicht genügend Arbeitsspeicher für diese Tabelle"));
    EXPECT_EQ(form->Grid->RowCount(), 202);
    EXPECT_EQ(zeile(1), vorher);
}

TEST_F(Fenster, AFieldLeftWithNoNumberShowsTheBoxAndKeepsItsText)
{
    eingeben(form->ZmVEdiVon, ",");
    QTest::keyClick(form->ZmVEdiVon, Qt::Key_Tab);
    EXPECT_THAT(fehlerboxen(), ElementsAre("',' ist kein gültiger Gleitkommawert"));
    EXPECT_EQ(form->ZmVEdiVon->text(), ",");
    EXPECT_TRUE(form->ZmVEdiBis->hasFocus());
}

TEST_F(Fenster, EmptyPercentageShowsTheErrorBoxAndKeepsGridAndCorrections)
{
    berechnen();
    const QStringList vorher = zeile(1);
    eingeben(form->ZmVEdiVon, "2003");
    eingeben(form->ZmVEdiBis, "2001");
    eingeben(form->ZmVLEdiProz, "");
    berechnen();

    EXPECT_THAT(fehlerboxen(), ElementsAre("'' ist kein gültiger Gleitkommawert"));
    EXPECT_EQ(form->ZmVEdiBis->text(), "2.003,00");
    EXPECT_EQ(form->ZmVLEdiProz->text(), "");
    EXPECT_EQ(form->Grid->RowCount(), 202);
    EXPECT_EQ(zeile(1), vorher);
    EXPECT_EQ(zeile(0), kTitel);

    // The window stays usable.
    eingeben(form->ZmVLEdiProz, "70");
    berechnen();
    EXPECT_EQ(form->Grid->RowCount(), 2);
}

TEST_F(Fenster, ResultOutsideTheMoneyRangeShowsTheErrorBoxAndKeepsTheGrid)
{
    berechnen();
    const QStringList vorher = zeile(1);
    eingeben(form->ZmVLEdiProz, "900000000000000");
    berechnen();

    EXPECT_THAT(fehlerboxen(), ElementsAre("Aufstockung in Prozent: „900000000000000“ – das Ergebnis ist zu groß "
                                           "für den Geldtyp (Ungültige Gleitkommaoperation)"));
    EXPECT_EQ(form->Grid->RowCount(), 202);
    EXPECT_EQ(zeile(1), vorher);
}

class FensterJahr : public Fenster, public ::testing::WithParamInterface<std::string_view> {};

TEST_P(FensterJahr, EveryYearSetComputesThroughTheWindow)
{
    waehle(form->ComboJahr, qtext(GetParam()));
    waehle(form->ComboBegrenzung, "keine (BAT / TVöD)");
    waehle(form->ComboRechtskreis, "Ost");
    eingeben(form->ZmVEdiVon, "300");
    eingeben(form->ZmVEdiBis, "6000");
    berechnen();
    EXPECT_EQ(form->ComboJahr->currentText(), qtext(GetParam()));
    const auto erwartet = erwarteteZeilen(*form);
    ASSERT_EQ(erwartet.size(), 1141u);
    ASSERT_EQ(form->Grid->RowCount(), 1142);
    for (int row = 1; row < form->Grid->RowCount(); ++row)
        ASSERT_EQ(zeile(row), erwartet[row - 1]) << "row " << row;
    EXPECT_NE(zeile(1000)[2], "0,00");
}

INSTANTIATE_TEST_SUITE_P(Jahre, FensterJahr, ::testing::ValuesIn(zm::Jahre()), [](const auto& info) {
    std::string name(info.param);
    std::replace(name.begin(), name.end(), '-', '_');
    return "Jahr" + name;
});

TEST_F(Fenster, ClickedCellIsSelectedUntilTheGridLosesTheFocus)
{
    berechnen();
    auto* grid = form->Grid;
    const QModelIndex zelle = grid->model()->index(2, 3); // row 3, column 3
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(zelle).center());
    EXPECT_TRUE(grid->hasFocus());
    EXPECT_EQ(grid->selectionModel()->selectedIndexes(), QModelIndexList{zelle});

    QTest::mouseClick(form->ZmVEdiVon, Qt::LeftButton);
    EXPECT_TRUE(grid->selectionModel()->selectedIndexes().isEmpty());
    EXPECT_FALSE(grid->currentIndex().isValid());
}

TEST_F(Fenster, FixedColumnsAreNeverSelected)
{
    berechnen();
    auto* fest = form->Grid->festeSpalten();
    const QModelIndex zelle = fest->model()->index(0, 1);
    QTest::mouseClick(fest->viewport(), Qt::LeftButton, {}, fest->visualRect(zelle).center());
    EXPECT_TRUE(form->Grid->selectionModel()->selectedIndexes().isEmpty());

    // Keys move the cursor within the scrolling columns only.
    form->Grid->setFocus();
    QTest::keyClick(form->Grid, Qt::Key_Home);
    EXPECT_EQ(form->Grid->currentIndex().column(), 2);
}

TEST_F(Fenster, WindowShrinksBelowItsDesignSizeAndEveryControlStaysReachableByTab)
{
    // 640 × 400 is a 1280 × 800 screen at 200 % scaling, in the window's own
    // pixels; 688 × 451 plus the menu bar is the design size.
    const int hoehe = 451 + form->menuBar()->height();
    EXPECT_LE(form->minimumSize().width(), 640);
    EXPECT_LE(form->minimumSize().height(), 400);
    const std::vector<QWidget*> reihe{
        form->ComboJahr, form->ComboBegrenzung, form->ZmVLEdiProz,  form->ComboRechtskreis,
        form->ZmVEdiVon, form->ZmVEdiBis,       form->BtnBerechnen, form->BtnDrucken,
        form->BtnClose,  form->ComboDrucker,    form->Grid};
    for (const QSize versuch : {QSize(640, 400), QSize(400, 300), QSize(688, hoehe), QSize(900, 700)}) {
        form->resize(versuch);
        QCoreApplication::processEvents();
        EXPECT_EQ(form->size(), versuch);
        // Each control, once Tab has brought the focus there, is whole on
        // screen: in the window and not clipped by a scrolled panel.
        form->ComboJahr->setFocus();
        for (QWidget* w : reihe) {
            SCOPED_TRACE(w->objectName().toStdString() + " at " + std::to_string(versuch.width()) + "x"
                         + std::to_string(versuch.height()));
            ASSERT_TRUE(w->hasFocus() || w->isAncestorOf(QApplication::focusWidget()));
            QCoreApplication::processEvents();
            const QRect r(w->mapTo(form.get(), QPoint(0, 0)), w->size());
            EXPECT_TRUE(form->rect().contains(r));
            // (The region leaves out the children; their bounds are the widget's.)
            EXPECT_EQ(w->visibleRegion().boundingRect(), w->rect());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        // The grid and the status line stay in the window.
        EXPECT_TRUE(form->rect().contains(QRect(form->Status->mapTo(form.get(), QPoint(0, 0)), form->Status->size())));
        EXPECT_GT(form->Grid->viewport()->height(), 0);
    }
}

TEST_F(Fenster, FixedColumnsStayWhileTheOthersScroll)
{
    berechnen();
    // Value columns widened by the user until they no longer fit.
    for (int c = zm::StringGrid::kFesteSpalten; c < 7; ++c)
        form->Grid->setColumnWidth(c, 200);
    QCoreApplication::processEvents();
    auto* h = form->Grid->horizontalScrollBar();
    ASSERT_GT(h->maximum(), 0);
    h->setValue(h->maximum());
    // The overlay still shows the bracket columns at the left edge.
    const QRect fest = form->Grid->CellRect(1, 1);
    EXPECT_EQ(fest.left(), 80);
    EXPECT_TRUE(form->Grid->festeSpalten()->isVisible());
    EXPECT_EQ(form->Grid->festeSpalten()->geometry().left(), form->Grid->viewport()->geometry().left());
    // The scrolled view puts its last column at its right edge.
    EXPECT_LE(form->Grid->CellRect(6, 1).right(), form->Grid->viewport()->width());
}

// Rightmost column holding a dark pixel within r, or −1.
int rechtesteDunkleSpalte(const QImage& bild, const QRect& r)
{
    for (int x = r.right(); x >= r.left(); --x)
        for (int y = r.top(); y <= r.bottom(); ++y)
            if (qGray(bild.pixel(x, y)) < 110)
                return x;
    return -1;
}

int linkesteDunkleSpalte(const QImage& bild, const QRect& r)
{
    for (int x = r.left(); x <= r.right(); ++x)
        for (int y = r.top(); y <= r.bottom(); ++y)
            if (qGray(bild.pixel(x, y)) < 110)
                return x;
    return -1;
}

TEST_F(Fenster, ValuesEndSixPixelsLeftOfTheRightEdgeAndTitlesAreCentred)
{
    berechnen();
    auto* grid = form->Grid;
    for (const int spalte : {0, 1, 2, 6}) {
        SCOPED_TRACE(spalte);
        QWidget* w = grid->CellWidget(spalte, 1);
        const QImage bild = w->grab().toImage();
        const QRect zelle = grid->CellRect(spalte, 1).adjusted(1, 1, -1, -1); // without grid lines
        const int rechts = rechtesteDunkleSpalte(bild, zelle);
        // The text's advance ends 6 pixels left of the edge; the last glyph's
        // ink ends at most 2 pixels before its advance.
        const int kante = grid->CellRect(spalte, 1).right() + 1;
        EXPECT_GE(rechts, kante - 6 - 3);
        EXPECT_LE(rechts, kante - 6 - 1);
    }
    for (const int spalte : {0, 3, 6}) {
        SCOPED_TRACE(spalte);
        QWidget* w = grid->CellWidget(spalte, 0);
        const QImage bild = w->grab().toImage();
        const QRect zelle = grid->CellRect(spalte, 0).adjusted(2, 2, -2, -2); // without section frames
        const int links = linkesteDunkleSpalte(bild, zelle);
        const int rechts = rechtesteDunkleSpalte(bild, zelle);
        ASSERT_GE(links, 0);
        const int mitte2 = zelle.left() + zelle.right(); // twice the centre
        EXPECT_LE(std::abs(links + rechts - mitte2), 3);
    }
}

TEST(TextPosition, CentresTitlesAndRightAlignsValuesSixPixelsFromTheEdge)
{
    const QFont schrift("Liberation Sans", 11);
    const QFontMetrics fm(schrift);
    const QRect zelle(QPoint(80, 24), QPoint(159, 47));
    const QString text = "1.078,70";
    const int b = fm.horizontalAdvance(text);
    const int h = fm.height();

    const QPoint wert = zm::TextPosition(zelle, fm, text, false);
    EXPECT_EQ(wert.x(), 159 - b - 6 + 1);
    EXPECT_EQ(wert.y(), (24 + 47 + 1) / 2 - h / 2);

    const QPoint titel = zm::TextPosition(zelle, fm, text, true);
    EXPECT_EQ(titel.x(), (80 + 159 + 1) / 2 - b / 2);
    EXPECT_EQ(titel.y(), wert.y());
}

TEST_F(Fenster, SchliessenClosesTheWindow)
{
    QTest::mouseClick(form->BtnClose, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(Fenster, PrinterPickedFromTheListBecomesCurrentAndTypedTextMeansTheDefault)
{
    waehle(form->ComboDrucker, "Keller");
    EXPECT_EQ(form->Drucker().currentIndex(), 2);
    EXPECT_EQ(form->Drucker().currentPrinterName(), "Keller");

    eingeben(form->ComboDrucker, "Irgendwo");
    EXPECT_EQ(form->ComboDrucker->ItemIndex(), -1);
    EXPECT_EQ(form->Drucker().currentIndex(), 1);
    EXPECT_EQ(form->Drucker().currentPrinterName(), "Etage");

    // A typed name of a printer is that printer once the box is left.
    eingeben(form->ComboDrucker, "Buero");
    QTest::mouseClick(form->ZmVEdiVon, Qt::LeftButton);
    EXPECT_EQ(form->ComboDrucker->ItemIndex(), 0);
    EXPECT_EQ(form->Drucker().currentPrinterName(), "Buero");

    // Keys pick entries as well.
    form->ComboDrucker->setFocus();
    QTest::keyClick(form->ComboDrucker, Qt::Key_Up);
    EXPECT_EQ(form->Drucker().currentPrinterName(), form->ComboDrucker->currentText());
    EXPECT_NE(form->Drucker().currentIndex(), -1);
}

class FensterOhneDrucker : public Fenster {
    std::unique_ptr<zm::PrinterService> drucker() override
    {
        return std::make_unique<zm::PrinterService>(QStringList{}, QString{});
    }
};

TEST_F(FensterOhneDrucker, PrinterBoxKeepsItsDesignTextAndDruckenShowsTheError)
{
    EXPECT_EQ(form->ComboDrucker->currentText(), "kein Drucker installiert!");
    EXPECT_EQ(form->ComboDrucker->count(), 0);

    QSignalSpy status(form->Status, &QStatusBar::messageChanged);
    QTest::mouseClick(form->BtnDrucken, Qt::LeftButton);
    EXPECT_THAT(fehlerboxen(), ElementsAre("Zur Zeit ist kein Standard-Drucker gewählt"));
    EXPECT_EQ(form->Status->currentMessage(), QString::fromUtf8(TForm1::kAttribution));
    for (const auto& args : status)
        EXPECT_FALSE(args.at(0).toString().startsWith("Drucke"));
}

class FensterOhneStandarddrucker : public Fenster {
    std::unique_ptr<zm::PrinterService> drucker() override
    {
        return std::make_unique<zm::PrinterService>(QStringList{"Buero", "Etage"}, QString{});
    }
};

TEST_F(FensterOhneStandarddrucker, PrinterBoxChoosesNoEntryUntilTheUserDoes)
{
    EXPECT_EQ(form->ComboDrucker->count(), 2);
    EXPECT_EQ(form->ComboDrucker->ItemIndex(), -1);
    EXPECT_EQ(form->ComboDrucker->currentText(), "");
    EXPECT_EQ(form->Drucker().currentIndex(), -1);

    waehle(form->ComboDrucker, "Buero");
    EXPECT_EQ(form->Drucker().currentPrinterName(), "Buero");
}

} // namespace
