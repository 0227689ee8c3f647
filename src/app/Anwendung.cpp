#include "app/Anwendung.h"

#include "app/Zugang.h"

#include "anwendung/Eingabefelder.h"
#include "app/ErrorReport.h"
#include "errors/errors.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QtGlobal>
#include <QByteArray>
#include <QString>
#include <QTranslator>

#include <new>

namespace zm {

void MeldeFehler(std::exception_ptr e)
{
    e = AlsFehler(std::move(e));
    if (!e)
        return;
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& x) {
        reportError(x);
    }
}

void MeldeSpaeter(std::exception_ptr e) { postError(AlsFehler(std::move(e))); }

void ZeigeFehlerbox(const std::exception& e)
{
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(Anwendungstitel()), QString::fromUtf8(e.what()),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

void InstalliereFehlerbox() { setErrorReporter(ZeigeFehlerbox); }

void SpracheDeutsch()
{
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    QLocale::setDefault(deutsch);
    static QTranslator* qt = nullptr;
    if (qt)
        return;
    qt = new QTranslator(QCoreApplication::instance());
    // Without the translations (package qt6-translations-l10n) Qt keeps its English.
    if (qt->load(deutsch, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
}

void GebietsschemaDeutsch()
{
    static constexpr const char* deutsch[] = {"LC_NUMERIC", "LC_TIME", "LC_MONETARY", "LC_MEASUREMENT", "LC_PAPER"};
    static constexpr const char* andere[]
        = {"LC_CTYPE", "LC_COLLATE", "LC_MESSAGES", "LC_NAME", "LC_ADDRESS", "LC_TELEPHONE", "LC_IDENTIFICATION"};
    const QByteArray alle = qgetenv("LC_ALL");
    if (!alle.isEmpty()) {
        for (const char* kategorie : andere)
            qputenv(kategorie, alle);
        qunsetenv("LC_ALL");
    }
    for (const char* kategorie : deutsch)
        qputenv(kategorie, "de_DE.UTF-8");
}

TAnwendung::TAnwendung(int& argc, char** argv) : QApplication(argc, argv)
{
    SpracheDeutsch();
    InstalliereZugang();
}

bool TAnwendung::notify(QObject* receiver, QEvent* event)
{
    return ZustellenOhneAbbruch([&] { return QApplication::notify(receiver, event); });
}

} // namespace zm
