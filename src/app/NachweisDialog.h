#pragma once
// The "Berechnungsnachweis" of one cell: the steps of the minimum-net
// computation with their amounts in euros and, unfolded on request, the wage
// tax's own steps. The text can be copied and printed on the window's
// current printer.

#include "app/PrinterService.h"
#include "table/Nachweis.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QToolButton>

class TNachweisDialog : public QDialog {
    Q_OBJECT

public:
    // `drucker` must outlive the dialog.
    TNachweisDialog(zm::Nachweis nachweis, const zm::PrinterService& drucker, QWidget* parent = nullptr);

    QLabel* LabTitel;
    QTableWidget* TabSchritte;
    QToolButton* BtnLohnsteuer; // unfolds TabLohnsteuer
    QTableWidget* TabLohnsteuer;
    QPushButton* BtnKopieren;
    QPushButton* BtnDrucken;
    QPushButton* BtnSchliessen;

    const zm::Nachweis& Nachweis() const { return nachweis_; }
    // The text that "Kopieren" and "Drucken" give: zm::NachweisText.
    QString Text() const;

    void KopierenClick();
    void DruckenClick();
    void LohnsteuerZeigen(bool zeigen);

    // The text on this printer, in a fixed-pitch font so the amounts stand in
    // one column.
    void DruckeAuf(QPrinter& printer) const;

private:
    void passeAnBildschirm();

    QScrollArea* rolle_;
    zm::Nachweis nachweis_;
    const zm::PrinterService& drucker_;
};
