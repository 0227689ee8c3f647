#pragma once
// "Gehe zu Betrag…": asks for a gross amount, typed as in the Von field (same
// key filter, limits and format), and finds the row of its bracket. An amount
// outside the table is answered in the dialog, which stays open for another.

#include "controls/ZmValueLabEdit.h"
#include "table/Tabelle.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include <vector>

class TGeheZuDialog : public QDialog {
    Q_OBJECT

public:
    // `zeilen` must outlive the dialog; it is the table the window shows.
    TGeheZuDialog(const std::vector<zm::Zeile>& zeilen, const QString& betrag, QWidget* parent = nullptr);

    TZmValueLabEdit* ZmVEdiBetrag;
    QLabel* LabMeldung;
    QPushButton* BtnOk;
    QPushButton* BtnAbbrechen;

    // The data row found (from 0), valid after the dialog was accepted.
    int Zeile() const { return zeile_; }

    void accept() override;

private:
    const std::vector<zm::Zeile>& zeilen_;
    int zeile_ = -1;
};
