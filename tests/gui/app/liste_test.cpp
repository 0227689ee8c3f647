// The monthly list from the window, as a user gets there: "Datei > Liste
// berechnen…" with the file dialog, or a spreadsheet's cells pasted with
// Ctrl+V; then the list window's marks, counts, CSV, copy and breakdown.
// Expected results come from mindestnetto-cli --liste on the same list.
#include "fenster_fixture.h"

#include "support/programme.h"

#include "app/ListenFenster.h"
#include "app/NachweisDialog.h"

#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

namespace {

class Liste : public Fenster {
protected:
    void TearDown() override
    {
        waechter_.clear();
        Fenster::TearDown();
    }

    // Runs `tun` once on the first visible file dialog, while whatever opened
    // it waits for it.
    void beimDateidialog(std::function<void(QFileDialog*)> tun)
    {
        auto t = std::make_unique<QTimer>();
        QTimer* zeiger = t.get();
        zeiger->setInterval(20);
        QObject::connect(zeiger, &QTimer::timeout, [zeiger, tun] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) {
                    zeiger->stop();
                    tun(d);
                    return;
                }
        });
        zeiger->start();
        waechter_.push_back(std::move(t));
    }

    // Types `datei` into the file dialog's name field and confirms.
    void waehleDatei(const QString& datei, QString* titel = nullptr)
    {
        beimDateidialog([datei, titel](QFileDialog* d) {
            if (titel)
                *titel = d->windowTitle();
            auto* feld = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(feld, nullptr);
            feld->setText(datei);
            QTest::keyClick(feld, Qt::Key_Return);
        });
    }

    // "Datei > Liste berechnen…" with the mouse, the file dialog answered with `datei`.
    void listeBerechnen(const QString& datei, QString* titel = nullptr)
    {
        aktiv(form.get());
        waehleDatei(datei, titel);
        QMenuBar* leiste = form->menuBar();
        auto* menue = form->findChild<QMenu*>(QStringLiteral("MenueDatei"));
        ASSERT_NE(menue, nullptr);
        QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->actionGeometry(menue->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menue));
        QTest::mouseClick(menue, Qt::LeftButton, {}, menue->actionGeometry(form->ActListe).center());
    }

    // A window made active, as a click on it makes it on a desktop: the
    // offscreen platform activates none when a dialog closes.
    static void aktiv(QWidget* fenster)
    {
        fenster->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([fenster] { return QApplication::activeWindow() == fenster; }));
    }

    // Pastes `text` as a spreadsheet's copy into the main window's grid.
    void einfuegen(const QString& text)
    {
        QGuiApplication::clipboard()->setText(text);
        aktiv(form.get());
        form->Grid->setFocus();
        QTest::keyClick(form->Grid, Qt::Key_V, Qt::ControlModifier);
    }

    static QList<TListenFenster*> listenfenster()
    {
        QList<TListenFenster*> l;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<TListenFenster*>(w); f && f->isVisible())
                l << f;
        return l;
    }

    // The result CSV of mindestnetto-cli --liste for `datei`; it ends with
    // 65 when the list has bad lines.
    static QByteArray cli(const QStringList& argumente)
    {
        const auto l = zm::testing_support::fuehreAus(MN_CLI, QStringList{"--liste"} + argumente, true);
        EXPECT_TRUE(l.code == 0 || l.code == 65) << l.fehler.toStdString();
        return l.aus;
    }

    // Line `zeile` (0 the header) of the CLI's CSV, split at ";".
    static QStringList feldern(const QByteArray& csv, int zeile)
    {
        return QString::fromUtf8(csv).split('\n').value(zeile).split(';');
    }

    static QString zelle(const TListenFenster* f, int row, int col)
    {
        return f->TabListe->model()->index(row, col).data().toString();
    }

    static QByteArray inhalt(const QString& datei)
    {
        QFile f(datei);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir ablage_;
    std::vector<std::unique_ptr<QTimer>> waechter_;
};

TEST_F(Liste, OpensTheFileThroughTheMenuAndMarksEachBadLine)
{
    const QString beispiel = QStringLiteral(MN_BEISPIEL_LISTE);
    QString titel;
    listeBerechnen(beispiel, &titel);
    ASSERT_TRUE(Fenster::dialog<TListenFenster>("ListenFenster"));
    EXPECT_EQ(titel, "Liste berechnen");
    TListenFenster* f = listenfenster().value(0);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "Monatsliste – beispiel-liste.csv");

    const QByteArray erwartet = cli({beispiel});
    QAbstractItemModel* m = f->TabListe->model();
    ASSERT_EQ(m->rowCount(), 8);
    ASSERT_EQ(m->columnCount(), 13);
    QStringList kopf;
    for (int c = 0; c < m->columnCount(); ++c)
        kopf << m->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(kopf, feldern(erwartet, 0));
    for (int r = 0; r < 8; ++r) {
        QStringList z;
        for (int c = 0; c < 13; ++c)
            z << zelle(f, r, c);
        const QStringList cliZeile = feldern(erwartet, r + 1);
        const bool fehler = !cliZeile.value(12).isEmpty();
        // The message marked by a sign before it, the line's title too.
        QStringList gezeigt = cliZeile;
        if (fehler)
            gezeigt[12] = QStringLiteral("⚠ ") + cliZeile[12];
        EXPECT_EQ(z, gezeigt) << "Zeile " << r + 2;
        const QString kopfzeile = m->headerData(r, Qt::Vertical).toString();
        EXPECT_EQ(kopfzeile, (fehler ? QStringLiteral("⚠ ") : QString()) + QString::number(r + 2));
        // Marked by colour as well, and in words for assistive technology.
        EXPECT_EQ(m->index(r, 0).data(Qt::BackgroundRole).isValid(), fehler) << r;
        EXPECT_EQ(m->index(r, 3).data(Qt::AccessibleDescriptionRole).toString(),
                  fehler ? "Zeile " + QString::number(r + 2) + " fehlerhaft: " + cliZeile[12] : QString());
    }
    EXPECT_EQ(f->Status->currentMessage(), "Liste berechnet: 8 Personen, 3 fehlerhaft, 0 korrigiert");

    // The note of the current line follows the cursor.
    QTest::keyClick(f->TabListe, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(f->LabHinweis->text(), "Zeile 9 fehlerhaft: Aufstockung in Prozent: „72,5“ – nur ganze Zahlen");

    if (const QString ordner = qEnvironmentVariable("MN_BILDER"); !ordner.isEmpty()) {
        // The README's picture: the whole list with a bad line current.
        f->resize(1320, 300);
        QTest::keyClick(f->TabListe, Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(f->TabListe, Qt::Key_Down);
        QTest::qWait(300);
        EXPECT_TRUE(f->grab().save(ordner + "/monatsliste.png"));
    }

    // "Als CSV speichern…": the CLI's bytes.
    const QString datei = ablage_.filePath("ergebnis.csv");
    QString vorschlag;
    beimDateidialog([&](QFileDialog* d) {
        auto* feld = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(feld, nullptr);
        vorschlag = feld->text();
        feld->setText(datei);
        QTest::keyClick(feld, Qt::Key_Return);
    });
    // Alt+C presses the button, which clicks a moment later.
    QTest::keyClick(f->TabListe, Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(datei); }));
    EXPECT_EQ(vorschlag, "beispiel-liste-ergebnis.csv");
    EXPECT_EQ(inhalt(datei), erwartet);
    EXPECT_EQ(f->Status->currentMessage(), "Gespeichert: ergebnis.csv");

    // "Als PDF speichern…": the printed list of mindestnetto-cli --liste --pdf.
    const QString pdf = ablage_.filePath("ergebnis.pdf");
    beimDateidialog([&](QFileDialog* d) {
        auto* feld = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(feld, nullptr);
        vorschlag = feld->text();
        feld->setText(pdf);
        QTest::keyClick(feld, Qt::Key_Return);
    });
    QTest::mouseClick(f->BtnPdf, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(pdf); }));
    EXPECT_EQ(vorschlag, "beispiel-liste-ergebnis.pdf");
    EXPECT_EQ(inhalt(pdf), cli({beispiel, "--pdf", "-"}));

    QTest::keyClick(f, Qt::Key_Escape);
    EXPECT_TRUE(geschlossen(f));
}

TEST_F(Liste, PastedCellsTakeTheWindowsChoicesAndMarkACorrection)
{
    // As a spreadsheet copies cells: tab-separated, the header first. The
    // lines without their own percentage take the window's 60, raised to 70.
    const QString tabelle = QStringLiteral("Name\tVollzeitbrutto\tSteuerklasse\tProzent\n"
                                           "Anna\t2.000,00\t1\t\n"
                                           "Bernd\t3.000,00\t3\t80\n"
                                           "Carla\tviel\t2\t\n");
    eingeben(form->ZmVLEdiProz, QStringLiteral("60"));
    waehle(form->ComboRechtskreis, QStringLiteral("Ost"));
    einfuegen(tabelle);
    ASSERT_TRUE(Fenster::dialog<TListenFenster>("ListenFenster"));
    TListenFenster* f = listenfenster().value(0);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "Monatsliste – eingefügt");

    const QString datei = ablage_.filePath("eingefuegt.txt");
    {
        QFile aus(datei);
        ASSERT_TRUE(aus.open(QIODevice::WriteOnly));
        aus.write(tabelle.toUtf8());
    }
    const QByteArray erwartet = cli({datei, "--prozent", "60", "--rechtskreis", "Ost"});
    // The CLI writes the tab-separated list back with tabs.
    for (int r = 0; r < 3; ++r) {
        const QStringList cliZeile = QString::fromUtf8(erwartet).split('\n').value(r + 1).split('\t');
        EXPECT_EQ(zelle(f, r, 5), cliZeile.value(5)) << r; // Mindestnettobetrag
    }
    QAbstractItemModel* m = f->TabListe->model();
    EXPECT_EQ(m->headerData(0, Qt::Vertical).toString(), "✎ 2");
    EXPECT_EQ(m->headerData(1, Qt::Vertical).toString(), "3");
    EXPECT_EQ(m->headerData(2, Qt::Vertical).toString(), "⚠ 4");
    EXPECT_TRUE(m->index(0, 0).data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(f->LabHinweis->text(), "Zeile 2 korrigiert: Prozent: '60' wurde zu '70' korrigiert");
    EXPECT_EQ(f->Status->currentMessage(), "Liste berechnet: 3 Personen, 1 fehlerhaft, 1 korrigiert");
    QTest::keyClick(f, Qt::Key_Escape);
    EXPECT_TRUE(geschlossen(f));
}

TEST_F(Liste, EnterExplainsAPersonsAmountAndCopyGivesTheCells)
{
    const QString beispiel = QStringLiteral(MN_BEISPIEL_LISTE);
    listeBerechnen(beispiel);
    ASSERT_TRUE(Fenster::dialog<TListenFenster>("ListenFenster"));
    TListenFenster* f = listenfenster().value(0);
    ASSERT_NE(f, nullptr);
    const QByteArray erwartet = cli({beispiel});

    // Enter on the first person (line 2): the breakdown ends in the amount
    // the CLI gives her.
    ASSERT_TRUE(f->TabListe->hasFocus());
    QTest::keyClick(f->TabListe, Qt::Key_Return);
    auto* d = Fenster::dialog<TNachweisDialog>("NachweisDialog");
    ASSERT_NE(d, nullptr);
    const int letzte = d->TabSchritte->rowCount() - 1;
    EXPECT_EQ(d->TabSchritte->item(letzte, 0)->text(), "Mindestnettobetrag");
    EXPECT_EQ(d->TabSchritte->item(letzte, 1)->text(), feldern(erwartet, 1).value(9));
    QTest::keyClick(d, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([d = QPointer<QWidget>(d)] { return !d || !d->isVisible(); }));

    // On a bad line (line 7, the sixth person) its message instead.
    aktiv(f);
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(f->TabListe, Qt::Key_Down);
    QTest::keyClick(f->TabListe, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(f->Status->currentMessage(), "Zeile 7 fehlerhaft: " + feldern(erwartet, 6).value(12));
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<TNachweisDialog*>(w) && w->isVisible());

    // The whole column "Mindestnettobetrag" by its title: the title and
    // every person's amount, empty for the bad lines.
    QHeaderView* titel = f->TabListe->horizontalHeader();
    QTest::mouseClick(titel->viewport(), Qt::LeftButton, {},
                      QPoint(titel->sectionViewportPosition(9) + 5, titel->height() / 2));
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(f->TabListe, Qt::Key_C, Qt::ControlModifier);
    QString spalte;
    for (int z = 0; z <= 8; ++z)
        spalte += feldern(erwartet, z).value(9) + "\n";
    EXPECT_EQ(QGuiApplication::clipboard()->text(), spalte);
    EXPECT_EQ(f->Status->currentMessage(), "8 Zellen kopiert");

    QTest::keyClick(f, Qt::Key_Escape);
    EXPECT_TRUE(geschlossen(f));
}

TEST_F(Liste, WhatIsNoListIsSaidOnceAndNothingChanges)
{
    const QString statusVorher = form->Status->currentMessage();
    auto eineBox = [this](const std::string& meldung) {
        std::vector<std::string> boxen;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            for (std::string& b : fehlerboxen())
                boxen.push_back(std::move(b));
            return !boxen.empty();
        }));
        QTest::qWait(50);
        for (std::string& b : fehlerboxen())
            boxen.push_back(std::move(b));
        EXPECT_EQ(boxen, std::vector<std::string>{meldung});
        EXPECT_TRUE(listenfenster().empty());
    };
    const std::pair<QByteArray, std::string> faelle[] = {
        {"Name;Betrag\nAnna;2.000,00\n",
         "Das ist keine Liste: die Kopfzeile nennt nicht die Spalten „Vollzeitbrutto“ und „Steuerklasse“."},
        {QByteArray("Vollzeitbrutto;Steuerklasse\n\0\0", 30), "Das ist keine Liste: die Datei enthält Binärdaten."},
    };
    for (const auto& [bytes, meldung] : faelle) {
        const QString datei = ablage_.filePath("keine.csv");
        QFile aus(datei);
        ASSERT_TRUE(aus.open(QIODevice::WriteOnly | QIODevice::Truncate));
        aus.write(bytes);
        aus.close();
        listeBerechnen(datei);
        eineBox(meldung);
        waechter_.clear();
    }
    // Text that is no spreadsheet's list, pasted.
    einfuegen(QStringLiteral("2.000,00"));
    eineBox("Das ist keine Liste: die Kopfzeile nennt nicht die Spalten „Vollzeitbrutto“ und „Steuerklasse“.");
    EXPECT_EQ(form->Status->currentMessage(), statusVorher);
}

} // namespace
