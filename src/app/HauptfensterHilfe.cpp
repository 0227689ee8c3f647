// The main window's "Hilfe" menu: the handbook (F1), the program's version,
// maker and licence.
#include "app/Hauptfenster.h"

#include "app/Anwendung.h"
#include "app/Handbuch.h"
#include "version/Version.h"

#include <QMenuBar>
#include <QMessageBox>
#include <QtGlobal>

void TForm1::baueMenueHilfe()
{
    MenueHilfe = menuBar()->addMenu(QStringLiteral("&Hilfe"));
    MenueHilfe->setObjectName(QStringLiteral("MenueHilfe"));
    ActHandbuch = zm::HandbuchAktion(this);
    MenueHilfe->addAction(ActHandbuch);
    MenueHilfe->addSeparator();
    ActUeber = MenueHilfe->addAction(QStringLiteral("Ü&ber Mindestnetto…"));
    ActUeber->setObjectName(QStringLiteral("ActUeber"));
    ActUeber->setMenuRole(QAction::AboutRole);
    connect(ActUeber, &QAction::triggered, this, [this] { zm::Behandle([this] { UeberClick(); }); });
}

void TForm1::UeberClick()
{
    const QString text
        = QStringLiteral("Mindestnetto %1\nMindestnettotabelle Altersteilzeit\n\n%2\nLizenz: %3\n\nQt %4")
              .arg(QStringLiteral(MN_VERSION), QString::fromUtf8(kAttribution), QStringLiteral(MN_LIZENZ),
                   QString::fromLatin1(qVersion()));
    auto* box
        = new QMessageBox(QMessageBox::Information, QStringLiteral("Über Mindestnetto"), text, QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("UeberBox"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    if (!windowIcon().isNull())
        box->setIconPixmap(windowIcon().pixmap(64));
    box->open();
}
