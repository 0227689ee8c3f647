// The menu bar, "Bearbeiten", "Hilfe" and the grid's context menu, driven as
// a user drives them.
#include "fenster_fixture.h"

#include "app/GeheZuDialog.h"
#include "app/StringGrid.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollBar>

#include <gmock/gmock.h>

#include <algorithm>
#include <string>

namespace {

using ::testing::ElementsAre;

QString ohneKuerzel(QString text) { return text.remove(QLatin1Char('&')); }

QStringList eintraege(const QWidget* menue)
{
    QStringList texte;
    for (const QAction* a : menue->actions())
        texte << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    return texte;
}

class Menues : public Fenster {
protected:
    QAction* act(const char* name)
    {
        auto* a = form->findChild<QAction*>(QLatin1String(name));
        EXPECT_NE(a, nullptr) << name;
        return a;
    }

    // Clicks a data cell of the grid (row from 0, as the model counts).
    void klicke(int zeile, int spalte, Qt::KeyboardModifiers mod = {})
    {
        auto* grid = form->Grid;
        const QModelIndex i = grid->model()->index(zeile, spalte);
        static_cast<QAbstractItemView*>(grid)->scrollTo(i);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, mod, grid->visualRect(i).center());
    }

    // The grid's texts of rows and columns, tab-separated, one line each.
    QString gridText(int vonZeile, int bisZeile, int vonSpalte, int bisSpalte) const
    {
        QString t;
        for (int r = vonZeile; r <= bisZeile; ++r) {
            QStringList felder;
            for (int c = vonSpalte; c <= bisSpalte; ++c)
                felder << form->Grid->Cells(c, r);
            t += felder.join('\t') + '\n';
        }
        return t;
    }

    static QString zwischenablage() { return QGuiApplication::clipboard()->text(); }

    int datenzeile() const { return form->Grid->currentIndex().row(); }

    QList<int> markierteZeilen() const
    {
        QList<int> zeilen;
        for (const QModelIndex& i : form->Grid->selectionModel()->selectedRows())
            zeilen << i.row();
        return zeilen;
    }

    TGeheZuDialog* geheZu(const QString& betrag)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::ControlModifier);
        auto* d = dialog<TGeheZuDialog>("GeheZuDialog");
        if (!d)
            return nullptr;
        EXPECT_TRUE(d->ZmVEdiBetrag->hasFocus());
        QTest::keyClick(d->ZmVEdiBetrag, Qt::Key_A, Qt::ControlModifier);
        tippen(d->ZmVEdiBetrag, betrag);
        QTest::keyClick(d->ZmVEdiBetrag, Qt::Key_Return);
        return d;
    }
};

TEST_F(Menues, MenuBarSitsAboveTheClientAreaAndEveryComponentKeepsItsPlace)
{
    QMenuBar* bar = form->menuBar();
    const int h = bar->height();
    ASSERT_GT(h, 0);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->geometry(), QRect(0, 0, 688, h));
    EXPECT_EQ(form->size(), QSize(688, 451 + h));

    // Places in the client area, which starts below the menu bar.
    const struct {
        QWidget* w;
        QRect imClient;
    } teile[] = {
        {form->PnlOben, {0, 0, 688, 97}},
        {form->LabJahr, {16, 16, 29, 16}},
        {form->ComboJahr, {56, 16, 89, 24}},
        {form->LabObergrenze, {160, 16, 74, 16}},
        {form->ComboBegrenzung, {240, 16, 201, 24}},
        {form->ZmVLEdiProz, {592, 16, 41, 24}},
        {form->LabRechtskreis, {452, 56, 74, 16}},
        {form->ComboRechtskreis, {592, 56, 73, 24}},
        {form->ZmVEdiVon, {56, 56, 81, 24}},
        {form->ZmVEdiBis, {240, 56, 81, 24}},
        {form->PnlGrid, {0, 97, 688, 280}},
        {form->PnlUnten, {0, 377, 688, 55}},
        {form->BtnBerechnen, {16, 377 + 8, 121, 33}},
        {form->LabDrucker, {152, 377 + 14, 50, 16}},
        {form->ComboDrucker, {208, 377 + 12, 217, 24}},
        {form->BtnDrucken, {432, 377 + 8, 121, 33}},
        {form->BtnClose, {560, 377 + 8, 121, 33}},
        {form->Status, {0, 432, 688, 19}},
    };
    for (const auto& t : teile) {
        SCOPED_TRACE(t.w->objectName().toStdString());
        const QRect imFenster(t.w->mapTo(form.get(), QPoint(0, 0)), t.w->size());
        EXPECT_EQ(imFenster.translated(0, -h), t.imClient);
    }
}

TEST_F(Menues, MenusHoldTheirEntriesWithTheStandardShortcuts)
{
    QStringList titel;
    for (const QAction* a : form->menuBar()->actions())
        titel << ohneKuerzel(a->text());
    // "Datei" comes first when it is there.
    ASSERT_GE(titel.size(), 2);
    EXPECT_THAT(titel.mid(titel.size() - 2), ElementsAre("Bearbeiten", "Hilfe"));

    EXPECT_THAT(eintraege(form->MenueBearbeiten),
                ElementsAre("ActKopieren", "ActListeEinfuegen", "ActAllesMarkieren", "-", "ActGeheZu"));
    EXPECT_THAT(eintraege(form->MenueHilfe), ElementsAre("ActHandbuch", "-", "ActUeber"));
    EXPECT_THAT(eintraege(form->KontextmenueGrid), ElementsAre("ActKopieren", "ActNachweis"));

    const struct {
        const char* name;
        const char* text;
        QKeySequence taste;
    } aktionen[] = {
        {"ActKopieren", "Kopieren", QKeySequence(Qt::CTRL | Qt::Key_C)},
        {"ActListeEinfuegen", "Liste einfügen", QKeySequence(Qt::CTRL | Qt::Key_V)},
        {"ActAllesMarkieren", "Alles markieren", QKeySequence(Qt::CTRL | Qt::Key_A)},
        {"ActGeheZu", "Gehe zu Betrag…", QKeySequence(Qt::CTRL | Qt::Key_G)},
        {"ActHandbuch", "Handbuch", QKeySequence(Qt::Key_F1)},
        {"ActUeber", "Über Mindestnetto…", QKeySequence()},
        {"ActNachweis", "Berechnungsnachweis…", QKeySequence()},
    };
    for (const auto& a : aktionen) {
        SCOPED_TRACE(a.name);
        QAction* x = act(a.name);
        ASSERT_NE(x, nullptr);
        EXPECT_EQ(ohneKuerzel(x->text()), QString::fromUtf8(a.text));
        EXPECT_EQ(x->shortcut(), a.taste);
    }
}

TEST_F(Menues, StatusLineKeepsTheAttributionAfterAMenuIsOpenedAndClosed)
{
    QMenuBar* leiste = form->menuBar();
    auto* datei = form->findChild<QMenu*>(QStringLiteral("MenueDatei"));
    ASSERT_NE(datei, nullptr);
    QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->actionGeometry(datei->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(datei));
    // Over the entries, as a mouse passes them, then closed with Escape.
    for (QAction* a : datei->actions())
        if (!a->isSeparator())
            QTest::mouseMove(datei, datei->actionGeometry(a).center());
    QTest::keyClick(datei, Qt::Key_Escape);
    QTest::keyClick(leiste, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(datei->isVisible());
    EXPECT_EQ(form->Status->currentMessage(), QString::fromUtf8(TForm1::kAttribution));
}

TEST_F(Menues, TableEntriesWaitForTheFirstComputation)
{
    EXPECT_FALSE(act("ActKopieren")->isEnabled());
    EXPECT_FALSE(act("ActPdf")->isEnabled());
    EXPECT_FALSE(act("ActCsv")->isEnabled());
    // The empty start-up rows offer nothing to copy.
    klicke(0, 2);
    EXPECT_FALSE(act("ActKopieren")->isEnabled());
    EXPECT_FALSE(act("ActAllesMarkieren")->isEnabled());
    EXPECT_FALSE(act("ActGeheZu")->isEnabled());
    EXPECT_FALSE(act("ActNachweis")->isEnabled());
    EXPECT_TRUE(act("ActUeber")->isEnabled());

    // Ctrl+G does nothing yet.
    form->BtnBerechnen->setFocus();
    QTest::keyClick(form->BtnBerechnen, Qt::Key_G, Qt::ControlModifier);
    QCoreApplication::processEvents();
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<QDialog*>(w) && w->isVisible()) << w->objectName().toStdString();

    berechnen();
    EXPECT_TRUE(act("ActAllesMarkieren")->isEnabled());
    EXPECT_TRUE(act("ActGeheZu")->isEnabled());
    EXPECT_TRUE(act("ActPdf")->isEnabled());
    EXPECT_TRUE(act("ActCsv")->isEnabled());
    EXPECT_FALSE(act("ActKopieren")->isEnabled()); // nothing selected
    klicke(0, 2);
    EXPECT_TRUE(act("ActKopieren")->isEnabled());
    EXPECT_TRUE(act("ActNachweis")->isEnabled());
}

TEST_F(Menues, CtrlCCopiesTheSelectedBlockWithTheGridsTexts)
{
    berechnen();
    QGuiApplication::clipboard()->clear();
    klicke(1, 2);
    klicke(3, 4, Qt::ShiftModifier);
    QTest::keyClick(form->Grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(zwischenablage(), gridText(2, 4, 2, 4));
    EXPECT_EQ(zwischenablage().count('\n'), 3);
    EXPECT_TRUE(zwischenablage().startsWith(form->Grid->Cells(2, 2) + '\t' + form->Grid->Cells(3, 2) + '\t'));

    // A single cell: its text alone.
    klicke(0, 3);
    QTest::keyClick(form->Grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(zwischenablage(), "939,47\n");
}

TEST_F(Menues, CtrlAAndCtrlCCopyTheWholeTableWithTheTitles)
{
    berechnen();
    klicke(5, 3);
    QTest::keyClick(form->Grid, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(form->Grid->selectionModel()->selectedIndexes().size(), 201 * 7);
    QTest::keyClick(form->Grid, Qt::Key_C, Qt::ControlModifier);
    const QString text = zwischenablage();
    EXPECT_EQ(text, gridText(0, 201, 0, 6));
    EXPECT_TRUE(text.startsWith("Entgelt bis\tgerundet bis\tStKl. 1/4\tStKl. 2\tStKl. 3\tStKl. 5\tStKl. 6\n"
                                "2.002,49\t2.000,00\t917,44\t939,47\t1.078,70\t698,35\t675,96\n"));
}

TEST_F(Menues, AllesMarkierenFromTheMenuTakesTheGridFromAnotherControl)
{
    berechnen();
    form->BtnDrucken->setFocus();
    act("ActAllesMarkieren")->trigger();
    EXPECT_TRUE(form->Grid->hasFocus());
    act("ActKopieren")->trigger();
    EXPECT_EQ(zwischenablage(), gridText(0, 201, 0, 6));
}

TEST_F(Menues, CtrlAAndCtrlCInAFieldStayWithTheField)
{
    berechnen();
    klicke(0, 2);
    QTest::keyClick(form->Grid, Qt::Key_C, Qt::ControlModifier);
    QTest::mouseClick(form->ZmVEdiVon, Qt::LeftButton);
    QTest::keyClick(form->ZmVEdiVon, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(form->ZmVEdiVon->selectedText(), "2.000,00");
    EXPECT_TRUE(form->ZmVEdiVon->hasFocus());
    QTest::keyClick(form->ZmVEdiVon, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(zwischenablage(), "2.000,00");
}

TEST_F(Menues, WholeColumnsCopyWithTheirTitles)
{
    eingeben(form->ZmVEdiBis, "2020");
    berechnen();
    klicke(0, 3);
    klicke(4, 4, Qt::ShiftModifier);
    QTest::keyClick(form->Grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(zwischenablage(), gridText(0, 5, 3, 4));
    EXPECT_TRUE(zwischenablage().startsWith("StKl. 2\tStKl. 3\n"));
}

TEST_F(Menues, ContextMenuOffersKopierenAndNachweisForTheCellUnderTheMouse)
{
    berechnen();
    auto* grid = form->Grid;
    const QModelIndex zelle = grid->model()->index(2, 5);
    const QPoint p = grid->visualRect(zelle).center();
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, p);
    QContextMenuEvent ereignis(QContextMenuEvent::Mouse, p, grid->viewport()->mapToGlobal(p));
    QApplication::sendEvent(grid->viewport(), &ereignis);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form->KontextmenueGrid));
    EXPECT_EQ(grid->currentIndex(), zelle);
    EXPECT_TRUE(act("ActNachweis")->isEnabled());
    act("ActKopieren")->trigger();
    form->KontextmenueGrid->close();
    EXPECT_EQ(zwischenablage(), grid->Cells(5, 3) + '\n');
    // The popup took the focus for a moment; the selection stays.
    EXPECT_EQ(grid->selectionModel()->selectedIndexes(), QModelIndexList{zelle});
}

struct Sprung {
    const char* betrag;
    int zeile;
};

// The amount names the case, in test lists and in ctest.
void PrintTo(const Sprung& s, std::ostream* os) { *os << s.betrag; }

class MenuesGeheZu : public Menues, public ::testing::WithParamInterface<Sprung> {};

TEST_P(MenuesGeheZu, AmountSelectsTheRowOfItsBracketAndShowsIt)
{
    berechnen();
    const QString von = form->ZmVEdiVon->text();
    form->ComboJahr->setFocus();
    TGeheZuDialog* d = geheZu(QString::fromUtf8(GetParam().betrag));
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isHidden()) << d->LabMeldung->text().toStdString();
    EXPECT_TRUE(geschlossen(d));

    EXPECT_EQ(datenzeile(), GetParam().zeile);
    EXPECT_THAT(markierteZeilen(), ElementsAre(GetParam().zeile));
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->Grid->hasFocus(); }));
    const QRect zeile = form->Grid->visualRect(form->Grid->currentIndex());
    EXPECT_TRUE(form->Grid->viewport()->rect().contains(zeile)) << zeile.y();
    EXPECT_EQ(form->ZmVEdiVon->text(), von);
    EXPECT_EQ(form->ComboJahr->currentText(), "2008-2010");
}

INSTANTIATE_TEST_SUITE_P(Betraege, MenuesGeheZu,
                         ::testing::Values(Sprung{"2500", 100}, Sprung{"2002,49", 0}, Sprung{"2002,5", 1},
                                           Sprung{"1997,5", 0}, Sprung{"3002,49", 200}, Sprung{"2777,77", 156}),
                         [](const ::testing::TestParamInfo<Sprung>& info) {
                             std::string name = std::string("Betrag_") + info.param.betrag;
                             std::replace(name.begin(), name.end(), ',', '_');
                             return name;
                         });

TEST_F(Menues, GeheZuOutsideTheTableSaysSoAndWaitsForAnotherAmount)
{
    berechnen();
    klicke(0, 2);
    TGeheZuDialog* d = geheZu("7000");
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->LabMeldung->text(), "Der Betrag 7.000,00 liegt außerhalb der Tabelle (1.997,50 bis 3.002,49).");
    EXPECT_EQ(d->ZmVEdiBetrag->text(), "7.000,00");
    EXPECT_EQ(d->ZmVEdiBetrag->selectedText(), "7.000,00");
    EXPECT_EQ(datenzeile(), 0); // the grid as it was

    // The field's limits hold as in the Von field: 0 becomes 1,00.
    tippen(d->ZmVEdiBetrag, "0");
    QTest::keyClick(d->ZmVEdiBetrag, Qt::Key_Return);
    EXPECT_EQ(d->LabMeldung->text(), "Der Betrag 1,00 liegt außerhalb der Tabelle (1.997,50 bis 3.002,49).");

    QTest::keyClick(d->ZmVEdiBetrag, Qt::Key_A, Qt::ControlModifier);
    tippen(d->ZmVEdiBetrag, "2100");
    EXPECT_TRUE(d->LabMeldung->text().isEmpty());
    QTest::mouseClick(d->BtnOk, Qt::LeftButton);
    EXPECT_TRUE(geschlossen(d));
    EXPECT_EQ(datenzeile(), 20);
}

TEST_F(Menues, GeheZuKeepsItsFieldsRulesAndCanBeCancelled)
{
    berechnen();
    klicke(4, 2);
    form->Grid->setFocus();
    QTest::keyClick(form->Grid, Qt::Key_G, Qt::ControlModifier);
    auto* d = dialog<TGeheZuDialog>("GeheZuDialog");
    ASSERT_NE(d, nullptr);
    // Only the characters of an amount go in, two decimals at most.
    tippen(d->ZmVEdiBetrag, "2x.5-0,999");
    EXPECT_EQ(d->ZmVEdiBetrag->text(), "250,99");
    // Letters pasted in: the field's own message, in the dialog.
    d->ZmVEdiBetrag->setText("zwei");
    QTest::keyClick(d->ZmVEdiBetrag, Qt::Key_Return);
    EXPECT_EQ(d->LabMeldung->text(), "'zwei' ist kein gültiger Gleitkommawert");
    EXPECT_TRUE(d->isVisible());
    QTest::mouseClick(d->BtnAbbrechen, Qt::LeftButton);
    EXPECT_TRUE(geschlossen(d));
    EXPECT_EQ(datenzeile(), 4);
}

TEST_F(Menues, GeheZuProposesTheAmountTypedLast)
{
    berechnen();
    TGeheZuDialog* d = geheZu("2345");
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(geschlossen(d));
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->Grid->hasFocus(); }));
    QTest::keyClick(form->Grid, Qt::Key_G, Qt::ControlModifier);
    d = dialog<TGeheZuDialog>("GeheZuDialog");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->ZmVEdiBetrag->text(), "2.345,00");
    EXPECT_EQ(d->ZmVEdiBetrag->selectedText(), "2.345,00");
    QTest::keyClick(d->ZmVEdiBetrag, Qt::Key_Escape);
    EXPECT_TRUE(geschlossen(d));
}

TEST_F(Menues, UeberShowsVersionAttributionLicenceAndQtVersion)
{
    act("ActUeber")->trigger();
    auto* box = dialog<QMessageBox>("UeberBox");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "Über Mindestnetto");
    const QStringList zeilen = box->text().split('\n');
    EXPECT_EQ(zeilen.value(0), "Mindestnetto 1.0.1.1");
    EXPECT_TRUE(zeilen.contains(QString::fromUtf8(TForm1::kAttribution)));
    EXPECT_TRUE(zeilen.contains("Lizenz: MIT"));
    EXPECT_TRUE(zeilen.contains("Qt " + QString::fromLatin1(qVersion())));
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->findChild<QMessageBox*>("UeberBox") == nullptr; }));
}

TEST_F(Menues, AClickOnAColumnTitleSelectsTheColumnAndKopierenTakesItWithItsTitle)
{
    berechnen();
    // "StKl. 2", the fourth column.
    QHeaderView* titel = form->Grid->horizontalHeader();
    QTest::mouseClick(titel->viewport(), Qt::LeftButton, {}, form->Grid->CellRect(3, 0).center());
    EXPECT_TRUE(form->Grid->hasFocus());
    const QModelIndexList spalte = form->Grid->selectionModel()->selectedIndexes();
    EXPECT_EQ(spalte.size(), 201);
    EXPECT_TRUE(std::all_of(spalte.begin(), spalte.end(), [](const QModelIndex& i) { return i.column() == 3; }));

    QTest::keyClick(form->Grid, Qt::Key_C, Qt::ControlModifier);
    const QStringList zeilen = zwischenablage().split('\n');
    ASSERT_EQ(zeilen.size(), 1 + 201 + 1);
    EXPECT_EQ(zeilen[0], "StKl. 2");
    EXPECT_EQ(zeilen[1], "939,47");
    EXPECT_EQ(zeilen[2], "941,26");
    EXPECT_EQ(zeilen.back(), "");
}

TEST_F(Menues, MenuBarReachedByAltKeepsTheGridsSelectionForKopieren)
{
    berechnen();
    klicke(2, 3);
    QTest::keyClick(form->Grid, Qt::Key_Alt);
    EXPECT_TRUE(form->menuBar()->hasFocus());
    // Down the "Bearbeiten" menu to "Kopieren".
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_B);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form->MenueBearbeiten));
    QTest::keyClick(form->MenueBearbeiten, Qt::Key_K);
    EXPECT_FALSE(form->MenueBearbeiten->isVisible());
    EXPECT_EQ(zwischenablage(), form->Grid->Cells(3, 3) + '\n');
}

} // namespace
