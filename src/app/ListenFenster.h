#pragma once
// The monthly list as the window shows it: every line of the list with its
// results, bad and corrected lines marked, the counts in the status line.
// From here the result is saved as CSV or PDF, printed, copied, and a
// person's amount explained.

#include "anwendung/Liste.h"
#include "app/ListenModell.h"
#include "app/PrinterService.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>

#include <string>

class TListenFenster : public QDialog {
    Q_OBJECT

public:
    // `inhalt` is the list as read (file or clipboard), `liste` what
    // zm::LiesListe made of it under `vorgaben`; `quelle` the file's name, or
    // empty for a pasted list. `drucker` must outlive the window.
    TListenFenster(std::string inhalt, zm::ListenAnsicht liste, zm::Eingaben vorgaben, const QString& quelle,
                   const zm::PrinterService& drucker, QWidget* parent = nullptr);

    QTableView* TabListe;
    QLabel* LabHinweis; // the current line's note
    QPushButton* BtnCsv;
    QPushButton* BtnPdf;
    QPushButton* BtnDrucken;
    QPushButton* BtnKopieren;
    QPushButton* BtnNachweis;
    QPushButton* BtnSchliessen;
    QStatusBar* Status;

    const zm::ListenModell& Modell() const { return *modell_; }
    const zm::Eingaben& Vorgaben() const { return vorgaben_; }

    void CsvClick();
    void PdfClick();
    void DruckenClick();
    void KopierenClick();
    // The breakdown of the current line's Mindestnettobetrag; for a bad line
    // its message in the status line.
    void NachweisClick();

    // As TForm1::Melde: the message for a while, then the counts again.
    void Melde(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void zeigeHinweis();
    void passeAnBildschirm();

    std::string inhalt_;
    zm::Eingaben vorgaben_;
    QString quelle_;
    QString ordner_;
    const zm::PrinterService& drucker_;
    zm::ListenModell* modell_;
    QString bilanz_;
};
