// Every text a user meets is German, Qt's own dialogs and menus included,
// whatever the system's locale (the tests run under LC_ALL=C.UTF-8).
#include "fenster_fixture.h"

#include "druck_hilfen.h"

#include "app/Anwendung.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <gmock/gmock.h>

#include <functional>

namespace {

using ::testing::Contains;
using ::testing::IsSupersetOf;

// Every text the widget and its children show: captions, labels, entries,
// tooltips and the texts of boxes.
QStringList texte(QWidget* w)
{
    QStringList t;
    auto dazu = [&t](QString s) {
        s = s.section(QLatin1Char('\t'), 0, 0); // without the shortcut
        s.remove('&');
        if (!s.isEmpty())
            t << s;
    };
    dazu(w->windowTitle());
    for (auto* b : w->findChildren<QAbstractButton*>())
        if (b->isVisibleTo(w))
            dazu(b->text()), dazu(b->toolTip());
    for (auto* l : w->findChildren<QLabel*>())
        dazu(l->text());
    QList<QAction*> aktionen = w->actions();
    aktionen += w->findChildren<QAction*>();
    for (QAction* a : aktionen)
        if (a->isVisible())
            dazu(a->text()), dazu(a->toolTip());
    for (auto* c : w->findChildren<QComboBox*>())
        dazu(c->currentText());
    return t;
}

// The English texts of Qt's dialogs, menus and preview, as whole words.
const QRegularExpression kEnglisch(
    QStringLiteral("\\b(Save|Cancel|Open|Look in|File name|Files of type|Print|Printer|Print range|Copies|Options|"
                   "Close|Zoom in|Zoom out|Fit width|Fit page|Landscape|Portrait|Page setup|Undo|Redo|Cut|Copy|"
                   "Paste|Delete|Select All|Yes|No|already exists|Do you want|Properties|Collate|Pages from)\\b"));

QStringList englische(const QStringList& t)
{
    QStringList e;
    for (const QString& s : t)
        if (kEnglisch.match(s).hasMatch())
            e << s;
    return e;
}

class Deutsch : public Fenster {
protected:
    void SetUp() override
    {
        zm::SpracheDeutsch(); // as the program's application object does at start
        Fenster::SetUp();
    }
    std::unique_ptr<zm::PrinterService> drucker() override
    {
        return std::make_unique<PdfDrucker>(ablage_.filePath("gedruckt.pdf"));
    }

    // Starts `ausloesen`, which waits for a window of type T; takes the
    // window's texts once it shows, then `schliessen` closes it.
    // With MN_BILDER set to a folder, the window is also saved there as
    // `bild`.png: the README's pictures of the German dialogs.
    template <class T>
    QStringList beim(const std::function<void()>& ausloesen, const std::function<void(T*)>& schliessen,
                     const char* bild = nullptr)
    {
        QStringList t;
        bool gesehen = false;
        QTimer wache;
        wache.setInterval(20);
        QObject::connect(&wache, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<T*>(w); d && d->isVisible() && !gesehen) {
                    gesehen = true;
                    wache.stop();
                    t = texte(d);
                    if (const QString ordner = qEnvironmentVariable("MN_BILDER"); bild && !ordner.isEmpty()) {
                        QTest::qWait(300);
                        EXPECT_TRUE(d->grab().save(ordner + QLatin1Char('/') + QLatin1String(bild) + ".png"));
                    }
                    schliessen(d);
                    return;
                }
        });
        wache.start();
        ausloesen();
        EXPECT_TRUE(QTest::qWaitFor([&] { return gesehen; })) << "kein " << T::staticMetaObject.className();
        return t;
    }

    void menue(const char* name, const char* aktion)
    {
        auto* m = form->findChild<QMenu*>(QLatin1String(name));
        auto* eintrag = form->findChild<QAction*>(QLatin1String(aktion));
        ASSERT_NE(m, nullptr);
        ASSERT_NE(eintrag, nullptr) << aktion;
        QMenuBar* leiste = form->menuBar();
        QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->actionGeometry(m->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m));
        QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(eintrag).center());
    }

    QTemporaryDir ablage_;
};

TEST_F(Deutsch, SaveDialogAndItsOverwriteQuestionAreGerman)
{
    berechnen();
    const QString vorhanden = ablage_.filePath("vorhanden.csv");
    {
        QFile f(vorhanden);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QStringList frage;
    QString datum;
    const QStringList dialog = beim<QFileDialog>(
        [this] { menue("MenueDatei", "ActCsv"); },
        [&](QFileDialog* d) {
            auto* feld = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(feld, nullptr);
            feld->setText(vorhanden);
            // The question whether to replace the file: its texts, then "Nein".
            QTimer::singleShot(0, [&frage] {
                (void)QTest::qWaitFor([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); });
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                ASSERT_NE(box, nullptr);
                frage = texte(box);
                frage << box->text();
                box->button(QMessageBox::No)->click();
            });
            QTest::keyClick(feld, Qt::Key_Return);
            // Its columns too: the date as a German clerk reads it.
            d->setDirectory(ablage_.path());
            auto* modell = d->findChild<QFileSystemModel*>();
            ASSERT_NE(modell, nullptr);
            const QModelIndex ordner = modell->index(ablage_.path());
            ASSERT_TRUE(QTest::qWaitFor([&] { return modell->rowCount(ordner) > 0; }));
            datum = modell->index(0, 3, ordner).data().toString();
            d->reject();
        },
        "speichern-dialog");
    EXPECT_THAT(dialog, IsSupersetOf({QStringLiteral("Speichern"), QStringLiteral("Abbrechen"),
                                      QStringLiteral("Suchen in:"), QStringLiteral("Dateiname:")}));
    EXPECT_THAT(englische(dialog), ::testing::IsEmpty()) << dialog.join(" | ").toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d\\d \\d\\d:\\d\\d$")).match(datum).hasMatch())
        << datum.toStdString();
    EXPECT_THAT(frage, IsSupersetOf({QStringLiteral("Ja"), QStringLiteral("Nein")}));
    EXPECT_THAT(englische(frage), ::testing::IsEmpty()) << frage.join(" | ").toStdString();
}

TEST_F(Deutsch, PrintDialogIsGerman)
{
    QPrinter printer;
    const QStringList t = beim<QPrintDialog>(
        [&] {
            QPrintDialog d(&printer, form.get());
            d.exec();
        },
        [](QPrintDialog* d) { d->reject(); });
    EXPECT_THAT(t, IsSupersetOf({QStringLiteral("Drucken"), QStringLiteral("Abbrechen")}));
    // The printers' model names come from their drivers, not from the program.
    QStringList eigene = t;
    for (const QPrinterInfo& p : QPrinterInfo::availablePrinters())
        eigene.removeAll(p.makeAndModel());
    EXPECT_THAT(englische(eigene), ::testing::IsEmpty()) << t.join(" | ").toStdString();
}

TEST_F(Deutsch, PreviewToolbarIsGermanWithoutOrientation)
{
    berechnen();
    QStringList zoomListe;
    QString zoomGetippt;
    double faktor = 0;
    const QStringList t = beim<QPrintPreviewDialog>([this] { menue("MenueDatei", "ActDruckvorschau"); },
                                                    [&](QPrintPreviewDialog* d) {
                                                        // The zoom is German too, shown and typed ("51,2 %", "37,5").
                                                        auto* box = d->findChild<QComboBox*>();
                                                        ASSERT_NE(box, nullptr);
                                                        for (int i = 0; i < box->count(); ++i)
                                                            zoomListe << box->itemText(i);
                                                        box->lineEdit()->setFocus();
                                                        box->lineEdit()->selectAll();
                                                        QTest::keyClicks(box->lineEdit(), QStringLiteral("37,5"));
                                                        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
                                                        zoomGetippt = box->currentText();
                                                        faktor = d->findChild<QPrintPreviewWidget*>()->zoomFactor();
                                                        d->reject();
                                                    },
                                                    "druckvorschau");
    EXPECT_THAT(zoomListe, IsSupersetOf({QStringLiteral("12,5 %"), QStringLiteral("100 %")}));
    EXPECT_EQ(zoomGetippt, QStringLiteral("37,5 %"));
    EXPECT_DOUBLE_EQ(faktor, 0.375);
    EXPECT_THAT(t, IsSupersetOf({QStringLiteral("Drucken"), QStringLiteral("Breite anpassen")}));
    // The table prints in portrait only: the preview offers no orientation.
    EXPECT_THAT(t, ::testing::Not(Contains(QStringLiteral("Querformat"))));
    EXPECT_THAT(t, ::testing::Not(Contains(QStringLiteral("Hochformat"))));
    EXPECT_THAT(englische(t), ::testing::IsEmpty()) << t.join(" | ").toStdString();
    // Every number text of the preview is German: no "51.2%".
    for (const QString& text : t)
        EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("\\d\\.\\d|\\d%")))) << text.toStdString();
}

TEST_F(Deutsch, ContextMenuOfANumberFieldIsGerman)
{
    QLineEdit* feld = form->ZmVEdiVon;
    const QStringList t = beim<QMenu>(
        [feld] {
            QContextMenuEvent e(QContextMenuEvent::Keyboard, feld->rect().center(),
                                feld->mapToGlobal(feld->rect().center()));
            QApplication::sendEvent(feld, &e);
        },
        [](QMenu* m) { m->close(); });
    EXPECT_THAT(t,
                IsSupersetOf({QStringLiteral("Ausschneiden"), QStringLiteral("Kopieren"), QStringLiteral("Einfügen")}));
    EXPECT_THAT(englische(t), ::testing::IsEmpty()) << t.join(" | ").toStdString();
}

} // namespace
