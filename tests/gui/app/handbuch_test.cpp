// F1 and "Hilfe > Handbuch": the handbook in the window's own viewer, at the
// section of the control with the focus, or at its start.
#include "fenster_fixture.h"

#include "app/GeheZuDialog.h"
#include "app/ListenFenster.h"
#include "app/NachweisDialog.h"

#include <QMenuBar>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>

#include <functional>

namespace {

class Handbuch : public Fenster {
protected:
    // The viewer opened, shown and active.
    QTextBrowser* browser()
    {
        QDialog* d = dialog<QDialog>("Handbuch");
        if (!d)
            return nullptr;
        EXPECT_EQ(d->windowTitle(), "Handbuch");
        EXPECT_EQ(d->accessibleName(), "Handbuch");
        return d->findChild<QTextBrowser*>();
    }

    // The first line in view: the title of the section the viewer went to.
    static QString obersteZeile(QTextBrowser* b) { return b->cursorForPosition(QPoint(1, 1)).block().text(); }

    static void F1() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1); }

    void zu(QTextBrowser* b)
    {
        QWidget* d = b->window();
        QTest::keyClick(b, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !d->isVisible(); }));
    }

    void berechnen()
    {
        QTest::mouseClick(form->BtnBerechnen, Qt::LeftButton);
        ASSERT_EQ(form->Grid->model()->rowCount(), 201);
    }
};

// The sections' ids and titles as the handbook (docs/handbuch/index.html) has them.
struct Feld {
    const char* objekt;
    const char* anker;
    const char* titel;
};

class HandbuchFeld : public Handbuch, public ::testing::WithParamInterface<Feld> {};

TEST_P(HandbuchFeld, F1OpensTheSectionOfTheFocusedControl)
{
    auto* w = form->findChild<QWidget*>(QLatin1String(GetParam().objekt));
    ASSERT_NE(w, nullptr);
    w->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const QWidget* f = QApplication::focusWidget();
        return f == w || w->isAncestorOf(f);
    }));
    F1();
    QTextBrowser* b = browser();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->source().isLocalFile());
    EXPECT_TRUE(b->source().path().endsWith("/handbuch/index.html")) << b->source().toString().toStdString();
    EXPECT_EQ(b->source().fragment(), GetParam().anker);
    EXPECT_GT(b->verticalScrollBar()->value(), 0);
    EXPECT_EQ(obersteZeile(b), QString::fromUtf8(GetParam().titel));
    zu(b);
}

INSTANTIATE_TEST_SUITE_P(Felder, HandbuchFeld,
                         ::testing::Values(Feld{"ComboJahr", "jahr", "Jahr"},
                                           Feld{"ComboBegrenzung", "obergrenze", "Obergrenze"},
                                           Feld{"ComboRechtskreis", "rechtskreis", "Rechtskreis"},
                                           Feld{"ZmVLEdiProz", "prozent", "Aufstockung in Prozent"},
                                           Feld{"ZmVEdiVon", "von-bis", "Von und Bis"},
                                           Feld{"ZmVEdiBis", "von-bis", "Von und Bis"},
                                           Feld{"Grid", "tabelle", "Die Tabelle lesen"},
                                           Feld{"ComboDrucker", "drucken", "Drucken, speichern, kopieren"}),
                         [](const ::testing::TestParamInfo<Feld>& info) { return std::string(info.param.objekt); });

TEST_F(Handbuch, MenuEntryWithF1OpensTheStartAndTheViewerStaysOne)
{
    QAction* a = form->findChild<QAction*>("ActHandbuch");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(), "&Handbuch");
    EXPECT_EQ(a->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_TRUE(form->MenueHilfe->actions().contains(a));

    // F1 at Jahr, then the menu's entry: the same viewer goes to the start.
    form->ComboJahr->setFocus();
    F1();
    QTextBrowser* b = browser();
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->source().fragment(), "jahr");
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == form.get(); }));
    form->ComboJahr->setFocus();
    form->MenueHilfe->popup(form->mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form->MenueHilfe));
    QTest::mouseClick(form->MenueHilfe, Qt::LeftButton, {}, form->MenueHilfe->actionGeometry(a).center());
    EXPECT_EQ(browser(), b);
    EXPECT_FALSE(b->source().hasFragment()) << b->source().toString().toStdString();
    EXPECT_EQ(b->verticalScrollBar()->value(), 0);
    EXPECT_EQ(obersteZeile(b), "Handbuch Mindestnetto");

    // A link between sections stays in the viewer.
    b->setSource(QUrl(QStringLiteral("#nachweis")));
    EXPECT_EQ(b->source().fragment(), "nachweis");
    EXPECT_EQ(obersteZeile(b), "Berechnungsnachweis");
    zu(b);
}

// F1 in a dialog opens the dialog's section in a viewer of its own, which
// takes input beside the modal dialog.
TEST_F(Handbuch, F1InADialogOpensItsSection)
{
    berechnen();
    const struct {
        const char* dialog;
        std::function<void()> oeffne;
        const char* anker;
        const char* titel;
    } faelle[] = {
        {"GeheZuDialog", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::ControlModifier); },
         "gehe-zu", "Gehe zu Betrag"},
        {"NachweisDialog",
         [this] {
             form->Grid->setCurrentIndex(form->Grid->model()->index(0, 2));
             form->NachweisClick();
         },
         "nachweis", "Berechnungsnachweis"},
        {"ListenFenster", [this] { form->ZeigeListe("Vollzeitbrutto;Steuerklasse\n2.000,00;1\n", QString()); }, "liste",
         "Die Monatsliste"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.dialog);
        form->Grid->setFocus();
        f.oeffne();
        QDialog* d = dialog<QDialog>(f.dialog);
        ASSERT_NE(d, nullptr);
        F1();
        QTextBrowser* b = browser();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->window()->parentWidget(), d);
        EXPECT_EQ(b->source().fragment(), f.anker);
        EXPECT_EQ(obersteZeile(b), QString::fromUtf8(f.titel));
        zu(b);
        d->close();
        EXPECT_TRUE(geschlossen(d));
    }
}

} // namespace
