#include "app/GeheZuDialog.h"

#include "app/Handbuch.h"
#include "errors/errors.h"
#include "table/Auswahl.h"
#include "table/Felder.h"

TGeheZuDialog::TGeheZuDialog(const std::vector<zm::Zeile>& zeilen, const QString& betrag, QWidget* parent)
    : QDialog(parent), zeilen_(zeilen)
{
    setObjectName(QStringLiteral("GeheZuDialog"));
    zm::HandbuchAktion(this); // F1: the handbook at this dialog's section
    setWindowTitle(QStringLiteral("Gehe zu Betrag"));
    // In the window's font, like every control of the window.
    setAttribute(Qt::WA_WindowPropagation);
    if (parent)
        setFont(parent->font());
    setFixedSize(360, 124);

    // The field as the window's Von field is made.
    ZmVEdiBetrag = new TZmValueLabEdit(this);
    ZmVEdiBetrag->setObjectName(QStringLiteral("ZmVEdiBetrag"));
    ZmVEdiBetrag->setGeometry(112, 16, 81, 24);
    ZmVEdiBetrag->setLabelText(QStringLiteral("&Bruttoentgelt:"));
    ZmVEdiBetrag->setLabelWidth(84);
    ZmVEdiBetrag->setLabelSpacing(12);
    ZmVEdiBetrag->setAlignment(Qt::AlignRight);
    ZmVEdiBetrag->setActiveColor(QColor(212, 208, 200));
    ZmVEdiBetrag->setValueDouble(0);
    ZmVEdiBetrag->setRegeln(zm::kFeldVon);
    ZmVEdiBetrag->setText(betrag);

    LabMeldung = new QLabel(this);
    LabMeldung->setObjectName(QStringLiteral("LabMeldung"));
    LabMeldung->setGeometry(16, 48, 328, 32);
    LabMeldung->setWordWrap(true);

    BtnOk = new QPushButton(QStringLiteral("&OK"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnOk->setGeometry(144, 86, 97, 28);
    BtnOk->setDefault(true);
    // A click on a button does not leave the field: accept() applies its rules
    // and shows one message, in the dialog; Abbrechen reports nothing.
    BtnOk->setFocusPolicy(Qt::NoFocus);
    BtnAbbrechen = new QPushButton(QStringLiteral("&Abbrechen"), this);
    BtnAbbrechen->setObjectName(QStringLiteral("BtnAbbrechen"));
    BtnAbbrechen->setGeometry(248, 86, 97, 28);
    BtnAbbrechen->setAutoDefault(false);
    BtnAbbrechen->setFocusPolicy(Qt::NoFocus);
    connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(ZmVEdiBetrag, &QLineEdit::textChanged, this, [this](const QString& t) {
        BtnOk->setEnabled(!t.isEmpty());
        LabMeldung->clear();
    });
    // Answered in the dialog, like an amount outside the table.
    connect(ZmVEdiBetrag, &TZmValueLabEdit::Fehler, this,
            [this](std::exception_ptr e) { LabMeldung->setText(FehlerText(e)); });
    BtnOk->setEnabled(!betrag.isEmpty());
    ZmVEdiBetrag->setFocus();
}

void TGeheZuDialog::accept()
{
    if (ZmVEdiBetrag->text().isEmpty())
        return;
    try {
        ZmVEdiBetrag->Uebernehmen();
        const zm::Currency brutto = zm::BruttoDesTextes(ZmVEdiBetrag->text().toStdString());
        zeile_ = static_cast<int>(zm::ZeileDesBetrags(zeilen_, brutto));
    } catch (const zm::Error& e) {
        LabMeldung->setText(QString::fromUtf8(e.what()));
        ZmVEdiBetrag->setFocus();
        ZmVEdiBetrag->selectAll();
        return;
    }
    QDialog::accept();
}
