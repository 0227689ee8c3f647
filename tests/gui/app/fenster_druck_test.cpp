#include "fenster_fixture.h"

#include "druck_hilfen.h"

#include <QPageSize>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace {

class FensterPdf : public Fenster {
protected:
    std::unique_ptr<zm::PrinterService> drucker() override { return std::make_unique<PdfDrucker>(datei()); }

    QString datei() const { return ablage_.filePath("tabelle.pdf"); }

    // Presses "Drucken" and returns the status texts in the order shown.
    QStringList drucken()
    {
        QSignalSpy status(form->Status, &QStatusBar::messageChanged);
        QTest::mouseClick(form->BtnDrucken, Qt::LeftButton);
        QStringList texte;
        for (const auto& args : status)
            texte << args.at(0).toString();
        return texte;
    }

    zm::Drucklayout layout()
    {
        auto printer = form->Drucker().createPrinter();
        return layoutAuf(*printer, form->DruckEingabe());
    }

    static QStringList erwarteterStatus(int P)
    {
        QStringList s;
        for (int p = 1; p <= P; ++p)
            s << QString("Drucke Seite %1 von %2").arg(p).arg(P);
        s << QString::fromUtf8(TForm1::kAttribution);
        return s;
    }

private:
    QTemporaryDir ablage_;
};

TEST_F(FensterPdf, DruckenPrintsTheComputedTableAndCountsThePagesInTheStatusBar)
{
    berechnen();
    const zm::Drucklayout l = layout();
    ASSERT_EQ(l.N, 201);
    ASSERT_GT(l.P, 1);

    EXPECT_EQ(drucken(), erwarteterStatus(l.P));
    EXPECT_EQ(form->Status->currentMessage(), QString::fromUtf8(TForm1::kAttribution));

    const QList<QStringList> seiten = pdfSeiten(datei());
    ASSERT_EQ(seiten.size(), l.P);
    const QString titelzeile = "Entgelt bis gerundet bis StKl. 1/4 StKl. 2 StKl. 3 StKl. 5 StKl. 6";
    int row = 1;
    for (int p = 1; p <= l.P; ++p) {
        SCOPED_TRACE(p);
        const QStringList& z = seiten[p - 1];
        ASSERT_GE(z.size(), 3);
        EXPECT_EQ(z.front(), "Mindestnettotabelle 2008-2010 in Euro / Begrenzung auf BBG West / Aufstockung 70 %");
        EXPECT_EQ(z[1], titelzeile);
        EXPECT_EQ(z.back(), fusszeile(p, l.P));
        // Every grid row once, in order, as the grid shows it.
        for (int i = 2; i < z.size() - 1; ++i, ++row)
            EXPECT_EQ(z[i], zeile(row).join(' ')) << "row " << row;
    }
    EXPECT_EQ(row, 202);
}

TEST_F(FensterPdf, DruckenBeforeAnyComputationGivesOnePageWithTheEmptyRows)
{
    EXPECT_EQ(drucken(), erwarteterStatus(1));
    const QList<QStringList> seiten = pdfSeiten(datei());
    ASSERT_EQ(seiten.size(), 1);
    // The empty cells have no text: title, title row, footer.
    EXPECT_EQ(seiten[0].size(), 3);
    EXPECT_EQ(seiten[0].back(), fusszeile(1, 1));
}

struct Titelfall {
    const char* name;
    const char* begrenzung; // entry picked, or nullptr for the start-up state
    const char* rechtskreis;
    const char* prozent;
    const char* titel;
};

class FensterPdfTitel : public FensterPdf, public ::testing::WithParamInterface<Titelfall> {};

TEST_P(FensterPdfTitel, TitleNamesYearCeilingAndPercentageAsTheBoxesShowThem)
{
    const Titelfall& f = GetParam();
    if (f.begrenzung)
        waehle(form->ComboBegrenzung, QString::fromUtf8(f.begrenzung));
    waehle(form->ComboRechtskreis, f.rechtskreis);
    eingeben(form->ZmVLEdiProz, f.prozent);
    eingeben(form->ZmVEdiBis, "2000");
    berechnen();
    drucken();
    const QList<QStringList> seiten = pdfSeiten(datei());
    ASSERT_EQ(seiten.size(), 1);
    EXPECT_EQ(seiten[0].front(), QString::fromUtf8(f.titel));
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, FensterPdfTitel,
    ::testing::Values(Titelfall{"Startzustand", nullptr, "Ost", "70",
                                "Mindestnettotabelle 2008-2010 in Euro / Begrenzung auf BBG Ost / Aufstockung 70 %"},
                      Titelfall{"Beitragsbemessungsgrenze", "Beitragsbemessungsgrenze", "West", "85",
                                "Mindestnettotabelle 2008-2010 in Euro / Begrenzung auf BBG West / Aufstockung 85 %"},
                      Titelfall{
                          "OhneBegrenzung", "keine (BAT / TVöD)", "Ost", "150",
                          "Mindestnettotabelle 2008-2010 in Euro / keine Begrenzung auf BBG / Aufstockung 150 %"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FensterPdf, TypedCeilingTextChoosesNoEntryUnlessItEqualsOne)
{
    // "ohne" is no entry: no entry chosen, so the title names the ceiling; the
    // computation refuses the text and the grid keeps the table of before.
    eingeben(form->ZmVEdiBis, "2000");
    berechnen();
    eingeben(form->ComboBegrenzung, "ohne");
    EXPECT_EQ(form->ComboBegrenzung->ItemIndex(), -1);
    berechnen();
    EXPECT_EQ(fehlerboxen(),
              std::vector<std::string>{"Unbekannte Obergrenze 'ohne': möglich sind Beitragsbemessungsgrenze, "
                                       "keine (BAT / TVöD)"});
    drucken();
    QList<QStringList> seiten = pdfSeiten(datei());
    ASSERT_EQ(seiten.size(), 1);
    EXPECT_EQ(seiten[0].front(), "Mindestnettotabelle 2008-2010 in Euro / Begrenzung auf BBG West / Aufstockung 70 %");

    // The full text of an entry, typed, is that entry once the box is left.
    eingeben(form->ComboBegrenzung, "keine (BAT / TVöD)");
    EXPECT_EQ(form->ComboBegrenzung->ItemIndex(), -1);
    berechnen();
    EXPECT_EQ(form->ComboBegrenzung->ItemIndex(), 1);
    drucken();
    seiten = pdfSeiten(datei());
    ASSERT_EQ(seiten.size(), 1);
    EXPECT_EQ(seiten[0].front(), "Mindestnettotabelle 2008-2010 in Euro / keine Begrenzung auf BBG / Aufstockung 70 %");
}

} // namespace
