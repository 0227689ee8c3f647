#pragma once
// Helpers for checking prints: the layout a printer object gives the table,
// and the text of a PDF file page by page.

#include "app/PainterFlaeche.h"
#include "app/PrinterService.h"
#include "print/Drucklayout.h"
#include "support/programme.h"

#include <QPageSize>

#include <QPrinter>
#include <QString>
#include <QStringList>

// The layout the print will use on this printer for the window's grid.
inline zm::Drucklayout layoutAuf(QPagedPaintDevice& printer, const zm::Druckvorlage& in)
{
    zm::PainterFlaeche surface(printer);
    surface.setzeAusrichtung(zm::Ausrichtung::Hoch);
    return zm::BerechneLayout(surface, in);
}

// The printer "PDF-Ablage" writes each job into one PDF file, on A4 unless
// another page is given.
class PdfDrucker : public zm::PrinterService {
public:
    explicit PdfDrucker(QString datei, QPageSize seite = QPageSize(QPageSize::A4))
        : PrinterService({"PDF-Ablage"}, "PDF-Ablage"), datei_(std::move(datei)), seite_(std::move(seite))
    {}

    std::unique_ptr<QPrinter> createPrinter() const override
    {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(datei_);
        p->setPageSize(seite_);
        return p;
    }

private:
    QString datei_;
    QPageSize seite_;
};

// The text of each page, lines with blanks collapsed; empty when pdftotext fails.
inline QList<QStringList> pdfSeiten(const QString& datei)
{
    const auto pdftotext = zm::testing_support::fuehreAus("pdftotext", {"-raw", datei, "-"});
    if (pdftotext.code != 0)
        return {};
    QStringList seiten = QString::fromUtf8(pdftotext.aus).split(QChar('\f'));
    if (!seiten.isEmpty() && seiten.back().trimmed().isEmpty())
        seiten.removeLast();
    QList<QStringList> ergebnis;
    for (const QString& s : seiten) {
        QStringList zeilen;
        for (const QString& z : s.split(QChar('\n'), Qt::SkipEmptyParts))
            if (!z.simplified().isEmpty())
                zeilen << z.simplified();
        ergebnis << zeilen;
    }
    return ergebnis;
}

// The footer of page p of P as pdftotext reads it (the two blanks after "-"
// collapsed).
inline QString fusszeile(int p, int P)
{
    return QStringLiteral("ReZiduridorizodaravev 1.0 © Projekt Mindestnetto - Seite %1 von %2").arg(p).arg(P);
}
