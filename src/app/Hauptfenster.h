#pragma once
// TForm1, the main window: the inputs of the table, the result grid, the
// printer choice and the three buttons. It wires the parts together; the
// table is computed by zm::Berechne, shown by TabellenModell and printed by
// PrinterService.

#include "app/ComboBox.h"
#include "app/PrinterService.h"
#include "app/StringGrid.h"
#include "app/TabellenModell.h"
#include "controls/ZmValueLabEdit.h"

#include <QFrame>
#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>

#include <memory>
#include <optional>
#include <string>

class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    // The window caption and the maker line of the status bar and the print.
    static const std::string kCaption;
    static const char* const kAttribution;

    // Builds the window on the system's printers, or on `drucker`.
    explicit TForm1(std::unique_ptr<zm::PrinterService> drucker = nullptr, QWidget* parent = nullptr);
    ~TForm1() override;

    QFrame* PnlOben;
    QLabel* LabJahr;
    TComboBox* ComboJahr;
    QLabel* LabObergrenze;
    TComboBox* ComboBegrenzung;
    TZmValueLabEdit* ZmVLEdiProz;
    QLabel* LabRechtskreis;
    TComboBox* ComboRechtskreis;
    TZmValueLabEdit* ZmVEdiVon;
    TZmValueLabEdit* ZmVEdiBis;
    QFrame* PnlGrid;
    zm::StringGrid* Grid;
    QFrame* PnlUnten;
    QPushButton* BtnBerechnen;
    QLabel* LabDrucker;
    TComboBox* ComboDrucker;
    QPushButton* BtnDrucken;
    QPushButton* BtnClose;
    QStatusBar* Status;

    // How long a message stays in the status line before the attribution
    // comes back.
    static constexpr int kMeldungMs = 6000;
    // Says in the status line what just happened, for kMeldungMs; the status
    // bar's name changes with it, so a screen reader hears it.
    void Melde(const QString& text);

    zm::TabellenModell& Modell() { return *modell_; }
    zm::PrinterService& Drucker() { return *drucker_; }

    void FormCreate();
    void BtnBerechnenClick();
    void BtnDruckenClick();
    void BtnCloseClick();
    void ComboDruckerChange();
    void GridExit();

    // The "Datei" menu (HauptfensterDatei.cpp); the exports wait for a computed table.
    QAction* ActPdf;
    QAction* ActCsv;
    void DruckvorschauClick();
    // "Drucken…": the print dialog (printer, copies, pages), then the print.
    void DruckenClick();
    void PdfClick();
    void CsvClick();
    // What "Drucken", the preview and the PDF print: the grid, titled with the
    // inputs its rows were computed with.
    zm::Druckvorlage DruckEingabe() const;

    // The monthly list (HauptfensterListe.cpp): "Liste berechnen…" reads a list
    // file, "Liste einfügen" (Ctrl+V) a list copied from a spreadsheet, and
    // each shows it computed in a TListenFenster. A line's choices it does not
    // give itself are the window's fields at that moment.
    QAction* ActListe;
    QAction* ActListeEinfuegen;
    void ListeClick();
    void ListeEinfuegenClick();
    zm::Eingaben ListenVorgaben() const;
    // Computes the list `inhalt` and shows it; raises the read's error
    // (ListError for what is no list) before any window opens.
    void ZeigeListe(std::string inhalt, const QString& quelle);

    // "Bearbeiten" and the grid's context menu (HauptfensterBearbeiten.cpp), "Hilfe"
    // (HauptfensterHilfe.cpp).
    QMenu* MenueBearbeiten;
    QMenu* MenueHilfe;
    QMenu* KontextmenueGrid;
    QAction* ActKopieren;
    QAction* ActAllesMarkieren;
    QAction* ActGeheZu;
    QAction* ActHandbuch;
    QAction* ActUeber;
    QAction* ActNachweis;

    void KopierenClick();
    void AllesMarkierenClick();
    void GeheZuClick();
    void UeberClick();
    // The breakdown of the grid's current cell.
    void NachweisClick();

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void baueMenueBearbeiten();
    void baueMenueHilfe();
    void baueKontextmenue();
    void aktualisiereAktionen();
    void zeigeKontextmenue(QAbstractItemView* ansicht, const QPoint& pos);
    void geheZuZeile(int zeile);
    void fokusAufGrid();

    void baueOben();
    void baueGrid();
    void baueUnten();
    void baueMenueDatei();
    void verbinde();
    // The window's size at start: the design size, smaller where the screen is.
    void passeAnBildschirm();
    void zeigeStatus(const QString& text);
    void meldeGespeichert(const QString& datei);
    // Prints on a printer set up, with progress and the status line.
    void drucke(QPrinter& printer, const zm::Druckvorlage& in);

    std::unique_ptr<zm::PrinterService> drucker_;
    QString geheZuBetrag_; // the amount typed last into "Gehe zu Betrag…"
    // The inputs of the rows shown (without the rows, which the model holds),
    // for the breakdown of a cell; none before the first computation.
    std::optional<zm::Ergebnis> berechnet_;
    zm::TabellenModell* modell_;
    QString exportOrdner_; // where the last file was saved
    QString listenOrdner_; // where the last list was read
    bool gezeigt_ = false;
};
