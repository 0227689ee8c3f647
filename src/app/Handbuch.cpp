#include "app/Handbuch.h"

#include "anwendung/Eingabefelder.h"
#include "app/Anwendung.h"
#include "errors/errors.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <utility>

namespace zm {

namespace {

// Where the package puts it, then where a build tree finds it.
constexpr const char* kOrte[] = {MN_HANDBUCH_INSTALLIERT, MN_HANDBUCH_QUELLE};

// Sections of controls that are no input of the core's description.
constexpr std::pair<const char*, const char*> kAbschnitte[] = {
    {"Grid", "tabelle"},         {"ComboDrucker", "drucken"},    {"BtnDrucken", "drucken"},
    {"GeheZuDialog", "gehe-zu"}, {"NachweisDialog", "nachweis"}, {"ListenFenster", "liste"},
};

QString Abschnitt(const QString& name)
{
    for (const Eingabefeld& f : Eingabefelder())
        if (name == QLatin1String(f.objektname.data(), static_cast<qsizetype>(f.objektname.size())))
            return QString::fromUtf8(f.handbuch.data(), static_cast<qsizetype>(f.handbuch.size()));
    for (const auto& [objekt, abschnitt] : kAbschnitte)
        if (name == QLatin1String(objekt))
            return QLatin1String(abschnitt);
    return {};
}

// Tells the action's trigger by its key from one by a menu.
class PerTaste : public QObject {
public:
    using QObject::QObject;
    bool gedrueckt = false;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Shortcut)
            gedrueckt = true;
        return QObject::eventFilter(o, e);
    }
};

} // namespace

QString HandbuchDatei()
{
    for (const char* ort : kOrte)
        if (QFileInfo::exists(QString::fromUtf8(ort)))
            return QString::fromUtf8(ort);
    throw Error(std::string("Das Handbuch ist nicht installiert: ") + kOrte[0]);
}

QString HandbuchAbschnitt(const QWidget* fokus)
{
    for (const QWidget* w = fokus; w; w = w->parentWidget()) {
        if (QString a = Abschnitt(w->objectName()); !a.isEmpty())
            return a;
        if (w->isWindow())
            break;
    }
    return {};
}

void ZeigeHandbuch(QWidget* fenster, const QString& abschnitt)
{
    QUrl adresse = QUrl::fromLocalFile(HandbuchDatei());
    if (!abschnitt.isEmpty())
        adresse.setFragment(abschnitt);

    // One viewer per window; a modal dialog's own, so that it takes input.
    QWidget* oben = fenster->window();
    auto* dialog = oben->findChild<QDialog*>(QStringLiteral("Handbuch"), Qt::FindDirectChildrenOnly);
    if (!dialog) {
        dialog = new QDialog(oben);
        dialog->setObjectName(QStringLiteral("Handbuch"));
        dialog->setAccessibleName(QStringLiteral("Handbuch"));
        dialog->setWindowTitle(QStringLiteral("Handbuch"));
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->resize(820, 640);
        auto* browser = new QTextBrowser(dialog);
        browser->setObjectName(QStringLiteral("HandbuchText"));
        browser->setAccessibleName(QStringLiteral("Handbuch"));
        // Links stay in the handbook's folder: nothing opens a browser or the network.
        browser->setOpenLinks(false);
        QObject::connect(browser, &QTextBrowser::anchorClicked, browser, [browser](const QUrl& url) {
            const QUrl ziel = browser->source().resolved(url);
            if (ziel.isLocalFile())
                browser->setSource(ziel);
        });
        auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
        knoepfe->button(QDialogButtonBox::Close)->setText(QStringLiteral("Schließen"));
        QObject::connect(knoepfe, &QDialogButtonBox::rejected, dialog, &QDialog::close);
        auto* spalte = new QVBoxLayout(dialog);
        spalte->addWidget(browser);
        spalte->addWidget(knoepfe);
    }
    auto* browser = dialog->findChild<QTextBrowser*>(QStringLiteral("HandbuchText"));
    browser->setSource(adresse);
    if (abschnitt.isEmpty())
        browser->scrollToAnchor(QString()); // the start, also when it was open elsewhere
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    browser->setFocus();
}

QAction* HandbuchAktion(QWidget* fenster)
{
    auto* aktion = new QAction(QStringLiteral("&Handbuch"), fenster);
    aktion->setObjectName(QStringLiteral("ActHandbuch"));
    aktion->setShortcut(QKeySequence::HelpContents);
    auto* taste = new PerTaste(aktion);
    aktion->installEventFilter(taste);
    QObject::connect(aktion, &QAction::triggered, fenster, [fenster, taste] {
        const bool perTaste = std::exchange(taste->gedrueckt, false);
        Behandle(
            [&] { ZeigeHandbuch(fenster, perTaste ? HandbuchAbschnitt(QApplication::focusWidget()) : QString()); });
    });
    fenster->addAction(aktion);
    return aktion;
}

} // namespace zm
