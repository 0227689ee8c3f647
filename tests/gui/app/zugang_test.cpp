// Names for assistive technology and mnemonics, in the window's own process.
#include "fenster_fixture.h"

#include "app/Zugang.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QLabel>
#include <QMenuBar>

#include <map>

namespace {

class Zugang : public Fenster {
protected:
    void SetUp() override
    {
        zm::InstalliereZugang(); // as the program's application object does at start
        Fenster::SetUp();
    }
};

// The letter after "&" in a caption, upper case; none without a mnemonic.
QChar mnemonik(const QString& text)
{
    const auto i = text.indexOf(QLatin1Char('&'));
    return i >= 0 && i + 1 < text.size() ? text.at(i + 1).toUpper() : QChar();
}

TEST_F(Zugang, ControlsAreNamedByTheirLabelsWithTheirRoles)
{
    const struct {
        QWidget* w;
        const char* name;
        QAccessible::Role rolle;
    } teile[] = {
        {form->ComboJahr, "Jahr", QAccessible::ComboBox},
        {form->ComboBegrenzung, "Obergrenze", QAccessible::ComboBox},
        {form->ComboRechtskreis, "Rechtskreis", QAccessible::ComboBox},
        {form->ComboDrucker, "Drucker", QAccessible::ComboBox},
        {form->ZmVLEdiProz, "Aufstockung in Prozent", QAccessible::EditableText},
        {form->ZmVEdiVon, "Von", QAccessible::EditableText},
        {form->ZmVEdiBis, "Bis", QAccessible::EditableText},
        {form->BtnBerechnen, "Berechnen", QAccessible::Button},
        {form->BtnDrucken, "Drucken", QAccessible::Button},
        {form->BtnClose, "Schließen", QAccessible::Button},
        {form->Grid, "Mindestnettotabelle", QAccessible::Table},
    };
    for (const auto& t : teile) {
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(t.w);
        ASSERT_NE(i, nullptr) << t.name;
        EXPECT_EQ(i->text(QAccessible::Name), QString::fromUtf8(t.name));
        EXPECT_EQ(i->role(), t.rolle) << t.name;
    }
    // An editable box says its text as its value, not as its name.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(form->ComboJahr)->text(QAccessible::Value), "2008-2010");
}

TEST_F(Zugang, GridCellReportsItsRowAndColumnHeaders)
{
    berechnen();
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(form->Grid);
    ASSERT_NE(grid, nullptr);
    QAccessibleTableInterface* tabelle = grid->tableInterface();
    ASSERT_NE(tabelle, nullptr);
    QAccessibleInterface* zelle = tabelle->cellAt(0, 2);
    ASSERT_NE(zelle, nullptr);
    EXPECT_EQ(zelle->text(QAccessible::Name), "917,44");
    QAccessibleTableCellInterface* z = zelle->tableCellInterface();
    ASSERT_NE(z, nullptr);
    const auto spalte = z->columnHeaderCells();
    const auto reihe = z->rowHeaderCells();
    ASSERT_EQ(spalte.size(), 1);
    ASSERT_EQ(reihe.size(), 1);
    EXPECT_EQ(spalte[0]->text(QAccessible::Name), "StKl. 1/4");
    EXPECT_EQ(reihe[0]->text(QAccessible::Name), "2.002,49");
}

TEST_F(Zugang, MnemonicsMoveTheFocusToTheirField)
{
    const struct {
        Qt::Key taste;
        QWidget* ziel;
    } faelle[] = {
        {Qt::Key_O, form->ComboBegrenzung}, {Qt::Key_P, form->ZmVLEdiProz}, {Qt::Key_R, form->ComboRechtskreis},
        {Qt::Key_V, form->ZmVEdiVon},       {Qt::Key_I, form->ZmVEdiBis},   {Qt::Key_U, form->ComboDrucker},
        {Qt::Key_J, form->ComboJahr},
    };
    for (const auto& f : faelle) {
        QTest::keyClick(QApplication::focusWidget(), f.taste, Qt::AltModifier);
        QWidget* fokus = QApplication::focusWidget();
        EXPECT_TRUE(fokus == f.ziel || f.ziel->isAncestorOf(fokus))
            << f.ziel->objectName().toStdString() << " statt " << (fokus ? fokus->objectName().toStdString() : "-");
    }
    // Alt+E presses "Berechnen" (a button pressed by its mnemonic clicks a moment later).
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([this] { return form->Grid->RowCount() == 202; })) << form->Grid->RowCount();
}

TEST_F(Zugang, EveryLabelButtonAndMenuHasItsOwnLetter)
{
    std::map<QChar, QString> vergeben;
    auto nimm = [&vergeben](const QString& text) {
        const QChar c = mnemonik(text);
        EXPECT_FALSE(c.isNull()) << text.toStdString();
        if (c.isNull())
            return;
        const auto [it, neu] = vergeben.emplace(c, text);
        EXPECT_TRUE(neu) << text.toStdString() << " und " << it->second.toStdString() << " teilen "
                         << QString(c).toStdString();
    };
    for (QLabel* l : form->findChildren<QLabel*>())
        if (l->buddy())
            nimm(l->text());
    for (QAbstractButton* b :
         {static_cast<QAbstractButton*>(form->BtnBerechnen), static_cast<QAbstractButton*>(form->BtnDrucken),
          static_cast<QAbstractButton*>(form->BtnClose)})
        nimm(b->text());
    for (QAction* a : form->menuBar()->actions())
        nimm(a->text());
    QString buchstaben;
    for (const auto& [c, text] : vergeben)
        buchstaben += c;
    EXPECT_EQ(buchstaben, "BDEHIJKOPRSUV");
}

} // namespace
