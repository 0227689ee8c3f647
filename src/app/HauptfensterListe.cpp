// The monthly list from the main window: read from a file or pasted, computed
// with the window's choices, shown in its own window.
#include "app/Hauptfenster.h"

#include "anwendung/Liste.h"
#include "app/Dateidialog.h"
#include "app/ListenFenster.h"
#include "app/Sanduhr.h"
#include "datei/Datei.h"
#include "table/Felder.h"

#include <QClipboard>
#include <QGuiApplication>

zm::Eingaben TForm1::ListenVorgaben() const
{
    zm::Eingaben e;
    e.jahr = ComboJahr->currentText().toStdString();
    e.begrenzung = ComboBegrenzung->currentText().toStdString();
    e.rechtskreis = ComboRechtskreis->currentText().toStdString();
    e.prozent = ZmVLEdiProz->text().toStdString();
    return e;
}

void TForm1::ListeClick()
{
    const QString datei = zm::Oeffnen(this, listenOrdner_, QStringLiteral("Liste berechnen"),
                                      QStringLiteral("CSV- und Textdateien (*.csv *.txt);;Alle Dateien (*)"));
    if (datei.isEmpty())
        return;
    std::string inhalt;
    {
        const zm::Sanduhr warten;
        zm::Lesedatei quelle(datei.toStdString());
        for (std::string_view stueck = quelle.Stueck(); !stueck.empty(); stueck = quelle.Stueck())
            inhalt.append(stueck);
    }
    ZeigeListe(std::move(inhalt), datei);
}

void TForm1::ListeEinfuegenClick()
{
    // A spreadsheet's cells come as tab-separated lines, the header first.
    ZeigeListe(QGuiApplication::clipboard()->text().toStdString(), QString());
}

void TForm1::ZeigeListe(std::string inhalt, const QString& quelle)
{
    const zm::Eingaben vorgaben = ListenVorgaben();
    // The percentage every line without its own takes: refused once, as the
    // CLI refuses it, rather than on every line.
    zm::PruefeProzent(vorgaben.prozent);
    zm::ListenAnsicht liste = [&] {
        const zm::Sanduhr warten;
        return zm::LiesListe(inhalt, vorgaben);
    }();
    auto* fenster = new TListenFenster(std::move(inhalt), std::move(liste), vorgaben, quelle, *drucker_, this);
    fenster->setAttribute(Qt::WA_DeleteOnClose);
    fenster->show();
    fenster->activateWindow();
}
