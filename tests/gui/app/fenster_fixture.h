#pragma once
// The real main window on the offscreen platform, driven by key and mouse
// events. Every error box the window opens is recorded instead of shown; a
// test fails on any box it did not take with fehlerboxen(), and on any dialog
// still open at its end: a test that expects one takes it with dialog() and
// closes it.

#include "app/PrinterService.h"
#include "app/Hauptfenster.h"
#include "app/ErrorReport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class Fenster : public ::testing::Test {
protected:
    void SetUp() override
    {
        vorher_ = zm::setErrorReporter([this](const std::exception& e) { boxen_.emplace_back(e.what()); });
        form = std::make_unique<TForm1>(drucker());
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    void TearDown() override
    {
        QCoreApplication::processEvents(); // errors posted by a focus change
        for (const std::string& b : boxen_)
            ADD_FAILURE() << "unerwartete Fehlerbox: " << b;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<QDialog*>(w) && w->isVisible()) {
                ADD_FAILURE() << "unerwarteter offener Dialog: " << w->objectName().toStdString() << " \""
                              << w->windowTitle().toStdString() << '"';
                w->close();
            }
        }
        form.reset();
        zm::setErrorReporter(std::move(vorher_));
    }

    // The printers the window sees; the system's are not used by default.
    virtual std::unique_ptr<zm::PrinterService> drucker()
    {
        return std::make_unique<zm::PrinterService>(QStringList{"Buero", "Etage", "Keller"}, "Etage");
    }

    // The texts of the error boxes shown since the last call.
    std::vector<std::string> fehlerboxen()
    {
        QCoreApplication::processEvents();
        return std::exchange(boxen_, {});
    }

    // The dialog of this class and name that the window has opened, once it is
    // shown and active; nullptr (and a failure) when none opens.
    template <class T> static T* dialog(const char* name)
    {
        T* d = nullptr;
        const bool offen = QTest::qWaitFor([&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* t = qobject_cast<T*>(w); t && t->isVisible() && t->objectName() == QLatin1String(name))
                    d = t;
            }
            return d != nullptr;
        });
        EXPECT_TRUE(offen) << "kein Dialog " << name;
        // qWaitForWindowActive counts a dialog active while its parent is.
        if (d) {
            EXPECT_TRUE(QTest::qWaitFor([d] { return QApplication::activeWindow() == d; })) << name;
        }
        return d;
    }

    // Waits until the dialog has closed; then the main window becomes active
    // again, as the window manager of a desktop makes it.
    bool geschlossen(QWidget* d)
    {
        const QPointer<QWidget> p(d);
        const bool zu = QTest::qWaitFor([&] { return !p || !p->isVisible(); });
        form->activateWindow();
        return zu && QTest::qWaitFor([this] { return QApplication::activeWindow() == form.get(); });
    }

    // Types the text key by key; umlauts come as keys with their character.
    static void tippen(QWidget* w, const QString& text)
    {
        for (const QChar c : text) {
            if (c.unicode() < 0x80)
                QTest::keyClick(w, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, w, static_cast<Qt::Key>(c.toUpper().unicode()), QString(c),
                                    Qt::NoModifier);
        }
    }

    // Clicks into a field, selects its text and types over it; the field keeps
    // the focus until the next click elsewhere.
    static void eingeben(QLineEdit* feld, const QString& text)
    {
        QTest::mouseClick(feld, Qt::LeftButton);
        QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(feld, Qt::Key_Backspace);
        else
            tippen(feld, text);
    }
    static void eingeben(QComboBox* box, const QString& text) { eingeben(box->lineEdit(), text); }

    void berechnen() { QTest::mouseClick(form->BtnBerechnen, Qt::LeftButton); }

    // Picks an entry from the box's list by clicking it.
    static void waehle(QComboBox* box, const QString& eintrag)
    {
        const int i = box->findText(eintrag);
        ASSERT_GE(i, 0) << eintrag.toStdString();
        box->showPopup();
        QAbstractItemView* liste = box->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(liste->window()));
        const QModelIndex index = liste->model()->index(i, box->modelColumn());
        liste->scrollTo(index);
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualRect(index).center());
        ASSERT_FALSE(liste->isVisible());
    }

    // The grid's row as it shows it, columns 0 to 6.
    QStringList zeile(int row) const
    {
        QStringList z;
        for (int c = 0; c < 7; ++c)
            z << form->Grid->Cells(c, row);
        return z;
    }

    std::unique_ptr<TForm1> form;

private:
    std::vector<std::string> boxen_;
    zm::ErrorReporter vorher_;
};
