// What the window tells a user who works by keyboard or screen reader: the
// status line after a command or a refused key, and the grid's current cell
// when the focus comes back. Driven by keys and clicks as a user gives them.
#include "fenster_fixture.h"

#include "app/GeheZuDialog.h"

#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStatusBar>

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;

QString attribution() { return QString::fromUtf8(TForm1::kAttribution); }

class Rueckmeldung : public Fenster {
protected:
    QString status() const { return form->Status->currentMessage(); }

    // Row `zeile`, column `spalte` of the computed table, clicked.
    void klicke(int zeile, int spalte, Qt::KeyboardModifiers m = {})
    {
        const QModelIndex i = form->Grid->model()->index(zeile, spalte);
        static_cast<QAbstractItemView*>(form->Grid)->scrollTo(i);
        QTest::mouseClick(form->Grid->viewport(), Qt::LeftButton, m, form->Grid->visualRect(i).center());
    }

    // The grid's current cell lies whole inside its viewport.
    bool sichtbar() const
    {
        const QModelIndex i = form->Grid->currentIndex();
        return i.isValid() && form->Grid->viewport()->rect().contains(form->Grid->visualRect(i));
    }
};

struct Bereich {
    const char* von;
    const char* bis;
    const char* meldung; // the rows counted by hand: (bis - von) / 5 + 1
};

class RueckmeldungBerechnen : public Rueckmeldung, public ::testing::WithParamInterface<Bereich> {};

TEST_P(RueckmeldungBerechnen, BerechnenSaysHowManyRows)
{
    eingeben(form->ZmVEdiVon, QString::fromUtf8(GetParam().von));
    eingeben(form->ZmVEdiBis, QString::fromUtf8(GetParam().bis));
    QSignalSpy gesagt(form->Status, &QStatusBar::messageChanged);
    berechnen();
    EXPECT_EQ(status(), QString::fromUtf8(GetParam().meldung));
    ASSERT_FALSE(gesagt.isEmpty());
    EXPECT_EQ(gesagt.constLast().at(0).toString(), QString::fromUtf8(GetParam().meldung));
}

INSTANTIATE_TEST_SUITE_P(Bereiche, RueckmeldungBerechnen,
                         ::testing::Values(Bereich{"2000", "3000", "Tabelle berechnet: 201 Zeilen"},
                                           Bereich{"2500", "2500", "Tabelle berechnet: 1 Zeile"},
                                           Bereich{"2500", "2505", "Tabelle berechnet: 2 Zeilen"}),
                         [](const ::testing::TestParamInfo<Bereich>& info) {
                             return "Von_" + std::string(info.param.von) + "_Bis_" + info.param.bis;
                         });

TEST_F(Rueckmeldung, TheMessageGivesWayToTheAttributionAfterAFewSeconds)
{
    berechnen();
    ASSERT_EQ(status(), "Tabelle berechnet: 201 Zeilen");
    // Pressed again within its time, the message is said anew.
    QSignalSpy gesagt(form->Status, &QStatusBar::messageChanged);
    berechnen();
    EXPECT_EQ(status(), "Tabelle berechnet: 201 Zeilen");
    ASSERT_FALSE(gesagt.isEmpty());
    EXPECT_EQ(gesagt.constLast().at(0).toString(), "Tabelle berechnet: 201 Zeilen");
    // A wait for the line to come back, with room to spare; not a measurement.
    EXPECT_TRUE(QTest::qWaitFor([this] { return status() == attribution(); }, TForm1::kMeldungMs + 10000));
}

TEST_F(Rueckmeldung, KopierenSaysHowManyCells)
{
    berechnen();
    klicke(0, 2);
    QTest::keyClick(form->Grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(status(), "1 Zelle kopiert");
    // Rows 0 to 1, columns 2 to 4: 2 × 3 cells.
    klicke(1, 4, Qt::ShiftModifier);
    QTest::keyClick(form->Grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(status(), "6 Zellen kopiert");
}

TEST_F(Rueckmeldung, RefusedKeyLeavesTheFieldAsTheFilterDoesAndNamesTheRule)
{
    struct Fall {
        TZmValueLabEdit* feld;
        const char* getippt;
        const char* text;    // what the key filter leaves
        const char* meldung; // "" for none
    };
    const Fall faelle[] = {
        {form->ZmVLEdiProz, "72,5", "725", "Aufstockung in Prozent: nur ganze Zahlen"},
        {form->ZmVLEdiProz, "-8", "8", "Aufstockung in Prozent: keine negativen Zahlen"},
        {form->ZmVEdiVon, "12,505", "12,50", "Von: höchstens 2 Nachkommastellen"},
        {form->ZmVEdiBis, "1,2,5", "1,25", "Bis: nur ein Komma"},
        {form->ZmVEdiBis, "3a", "3", "Bis: nur Ziffern und Komma"},
        {form->ZmVEdiVon, "2500", "2500", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.getippt);
        QSignalSpy gesagt(form->Status, &QStatusBar::messageChanged);
        eingeben(f.feld, QString::fromUtf8(f.getippt));
        EXPECT_EQ(f.feld->text(), QString::fromUtf8(f.text));
        if (*f.meldung) {
            EXPECT_EQ(status(), QString::fromUtf8(f.meldung));
        } else {
            EXPECT_TRUE(gesagt.isEmpty());
        }
    }
}

TEST_F(Rueckmeldung, TabBackIntoTheGridFindsTheCellItLeftInView)
{
    berechnen();
    // Ctrl+G 2500: row 100 ((2500 - 2000) / 5), far below the first rows.
    form->ComboJahr->setFocus();
    QTest::keyClick(form->ComboJahr, Qt::Key_G, Qt::ControlModifier);
    auto* d = dialog<TGeheZuDialog>("GeheZuDialog");
    ASSERT_NE(d, nullptr);
    tippen(d->ZmVEdiBetrag, "2500");
    QTest::keyClick(d->ZmVEdiBetrag, Qt::Key_Return);
    ASSERT_TRUE(geschlossen(d));
    ASSERT_TRUE(QTest::qWaitFor([this] { return form->Grid->hasFocus(); }));
    ASSERT_EQ(form->Grid->currentIndex().row(), 100);
    const int spalte = form->Grid->currentIndex().column();

    // Alt+J leaves the grid: no cell shows as selected while it has no focus.
    QTest::keyClick(form->Grid, Qt::Key_J, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([this] { return form->ComboJahr->hasFocus(); }));
    EXPECT_FALSE(form->Grid->selectionModel()->hasSelection());
    // Scrolled back to the top meanwhile, as a wheel would.
    form->Grid->verticalScrollBar()->setValue(0);

    // Shift+Tab comes back to the same cell, selected and in view; ↓ goes on from there.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(form->Grid->hasFocus());
    EXPECT_EQ(form->Grid->currentIndex(), form->Grid->model()->index(100, spalte));
    EXPECT_TRUE(form->Grid->selectionModel()->isSelected(form->Grid->currentIndex()));
    EXPECT_TRUE(sichtbar());
    QTest::keyClick(form->Grid, Qt::Key_Down);
    EXPECT_EQ(form->Grid->currentIndex(), form->Grid->model()->index(101, spalte));
    EXPECT_TRUE(sichtbar());
}

TEST_F(Rueckmeldung, GridWithoutACurrentCellStartsAtTheFirstRowInView)
{
    berechnen();
    QCoreApplication::processEvents(); // the scroll bar's new range
    form->Grid->verticalScrollBar()->setValue(50);
    const int oben = form->Grid->rowAt(0);
    ASSERT_GE(oben, 50);
    form->ComboDrucker->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(form->Grid->hasFocus());
    EXPECT_EQ(form->Grid->currentIndex(), form->Grid->model()->index(oben, 2));
    EXPECT_TRUE(sichtbar());
}

// Run on a screen of 640 × 400 (a 1280 × 800 screen at 200 % scaling) by the
// test KleinerBildschirm.Offscreen; skipped on a larger one.
TEST_F(Rueckmeldung, KleinerBildschirm_WindowStartsWhollyOnTheScreen)
{
    const QRect frei = form->screen()->availableGeometry();
    if (frei.height() > 400)
        GTEST_SKIP() << "needs a screen of 640 × 400 (ctest -R KleinerBildschirm)";
    EXPECT_TRUE(frei.contains(form->frameGeometry()))
        << form->frameGeometry().width() << "x" << form->frameGeometry().height();
    for (QWidget* w : {static_cast<QWidget*>(form->ComboJahr), static_cast<QWidget*>(form->BtnBerechnen),
                       static_cast<QWidget*>(form->Grid), static_cast<QWidget*>(form->Status)})
        EXPECT_TRUE(frei.contains(QRect(w->mapToGlobal(QPoint(0, 0)), w->size()))) << w->objectName().toStdString();
}

} // namespace
