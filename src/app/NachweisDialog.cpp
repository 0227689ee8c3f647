#include "app/NachweisDialog.h"

#include "app/Anwendung.h"
#include "app/Handbuch.h"
#include "errors/errors.h"
#include "numtext/numtext.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

QTableWidget* schrittTabelle(QWidget* parent, const char* name, const std::vector<zm::NachweisZeile>& zeilen)
{
    auto* t = new QTableWidget(static_cast<int>(zeilen.size()), 2, parent);
    t->setObjectName(QLatin1String(name));
    t->setHorizontalHeaderLabels({QStringLiteral("Schritt"), QStringLiteral("Betrag in €")});
    t->verticalHeader()->hide();
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setWordWrap(false);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    t->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    t->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
    t->horizontalHeader()->resizeSection(1, 110);
    for (int r = 0; r < static_cast<int>(zeilen.size()); ++r) {
        auto* text = new QTableWidgetItem(qs(zeilen[r].text));
        auto* betrag = new QTableWidgetItem(qs(zm::numtext::formatMoney(zeilen[r].betrag)));
        betrag->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        t->setItem(r, 0, text);
        t->setItem(r, 1, betrag);
    }
    // Every line in view: the table is as high as its rows.
    t->setFixedHeight(t->horizontalHeader()->sizeHint().height() + t->verticalHeader()->length() + 2 * t->frameWidth());
    return t;
}

// The steps, which may be taller than the screen: as high as they are up to
// what the dialog may take, then they scroll while the buttons stay below.
class Schritte : public QScrollArea {
public:
    explicit Schritte(QWidget* parent) : QScrollArea(parent)
    {
        setObjectName(QStringLiteral("Schritte"));
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
    // All of it, and room for the scroll bar that shows when less fits.
    QSize sizeHint() const override
    {
        const QSize inhalt = widget() ? widget()->sizeHint() : QSize();
        return {inhalt.width() + verticalScrollBar()->sizeHint().width(), inhalt.height()};
    }
    QSize minimumSizeHint() const override
    {
        return {sizeHint().width(), std::min(sizeHint().height(), 4 * fontMetrics().height())};
    }
};

} // namespace

TNachweisDialog::TNachweisDialog(zm::Nachweis nachweis, const zm::PrinterService& drucker, QWidget* parent)
    : QDialog(parent), nachweis_(std::move(nachweis)), drucker_(drucker)
{
    setObjectName(QStringLiteral("NachweisDialog"));
    zm::HandbuchAktion(this); // F1: the handbook at this dialog's section
    setWindowTitle(QStringLiteral("Berechnungsnachweis"));
    // In the window's font, like every control of the window.
    setAttribute(Qt::WA_WindowPropagation);
    if (parent)
        setFont(parent->font());

    LabTitel = new QLabel(qs(nachweis_.titel), this);
    LabTitel->setObjectName(QStringLiteral("LabTitel"));
    LabTitel->setWordWrap(true);
    LabTitel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    TabSchritte = schrittTabelle(this, "TabSchritte", nachweis_.schritte);
    TabSchritte->setAccessibleName(QStringLiteral("Berechnungsnachweis"));
    // The result line stands out.
    if (const int letzte = TabSchritte->rowCount() - 1; letzte >= 0) {
        for (int c = 0; c < 2; ++c) {
            QFont f = TabSchritte->item(letzte, c)->font();
            f.setBold(true);
            TabSchritte->item(letzte, c)->setFont(f);
        }
    }

    BtnLohnsteuer = new QToolButton(this);
    BtnLohnsteuer->setObjectName(QStringLiteral("BtnLohnsteuer"));
    BtnLohnsteuer->setText(QStringLiteral("&Lohnsteuer im Einzelnen"));
    BtnLohnsteuer->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    BtnLohnsteuer->setArrowType(Qt::RightArrow);
    BtnLohnsteuer->setCheckable(true);
    BtnLohnsteuer->setAutoRaise(true);
    BtnLohnsteuer->setEnabled(!nachweis_.lohnsteuer.empty());
    TabLohnsteuer = schrittTabelle(this, "TabLohnsteuer", nachweis_.lohnsteuer);
    TabLohnsteuer->setAccessibleName(QStringLiteral("Lohnsteuer im Einzelnen"));
    TabLohnsteuer->hide();

    BtnKopieren = new QPushButton(QStringLiteral("&Kopieren"), this);
    BtnKopieren->setObjectName(QStringLiteral("BtnKopieren"));
    BtnKopieren->setToolTip(QStringLiteral("Den Nachweis als Text in die Zwischenablage kopieren"));
    BtnDrucken = new QPushButton(QStringLiteral("&Drucken"), this);
    BtnDrucken->setObjectName(QStringLiteral("BtnDrucken"));
    const QString drucker_name = drucker_.currentPrinterName();
    BtnDrucken->setToolTip(drucker_name.isEmpty() ? QStringLiteral("Den Nachweis drucken")
                                                  : QStringLiteral("Den Nachweis auf %1 drucken").arg(drucker_name));
    BtnSchliessen = new QPushButton(QStringLiteral("&Schließen"), this);
    BtnSchliessen->setObjectName(QStringLiteral("BtnSchliessen"));
    BtnSchliessen->setDefault(true);
    for (QPushButton* b : {BtnKopieren, BtnDrucken})
        b->setAutoDefault(false);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(BtnKopieren);
    knoepfe->addWidget(BtnDrucken);
    knoepfe->addStretch(1);
    knoepfe->addWidget(BtnSchliessen);

    rolle_ = new Schritte(this);
    auto* inhalt = new QWidget(rolle_);
    auto* schritte = new QVBoxLayout(inhalt);
    schritte->setContentsMargins(0, 0, 0, 0);
    schritte->addWidget(LabTitel);
    schritte->addWidget(TabSchritte);
    schritte->addWidget(BtnLohnsteuer, 0, Qt::AlignLeft);
    schritte->addWidget(TabLohnsteuer);
    schritte->addStretch(1);
    rolle_->setWidget(inhalt);
    LabTitel->setFixedWidth(420);

    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(rolle_, 1);
    spalte->addLayout(knoepfe);

    connect(BtnLohnsteuer, &QToolButton::toggled, this, &TNachweisDialog::LohnsteuerZeigen);
    connect(BtnKopieren, &QPushButton::clicked, this, [this] { zm::Behandle([this] { KopierenClick(); }); });
    connect(BtnDrucken, &QPushButton::clicked, this, [this] { zm::Behandle([this] { DruckenClick(); }); });
    connect(BtnSchliessen, &QPushButton::clicked, this, &QDialog::accept);
    BtnSchliessen->setFocus();
    passeAnBildschirm();
}

void TNachweisDialog::passeAnBildschirm()
{
    // Grows and shrinks with the unfolded part, but never beyond the screen it
    // is on: the steps scroll instead and the buttons stay on it.
    // The steps' new height reaches the dialog's layout only through these.
    rolle_->widget()->layout()->activate();
    rolle_->updateGeometry();
    layout()->activate();
    const QScreen* bildschirm = screen();
    QSize groesse = sizeHint();
    if (!bildschirm) {
        resize(groesse);
        return;
    }
    const QRect frei = bildschirm->availableGeometry();
    const QSize rahmen = frameGeometry().size() - geometry().size();
    groesse = groesse.boundedTo(frei.size() - rahmen).expandedTo(minimumSizeHint());
    resize(groesse);
    if (!isVisible())
        return; // QDialog places it on the screen when it is shown
    QRect aussen = frameGeometry();
    aussen.setSize(groesse + rahmen);
    if (aussen.bottom() > frei.bottom())
        aussen.moveBottom(frei.bottom());
    if (aussen.right() > frei.right())
        aussen.moveRight(frei.right());
    aussen.moveTop(std::max(aussen.top(), frei.top()));
    aussen.moveLeft(std::max(aussen.left(), frei.left()));
    move(aussen.topLeft());
}

QString TNachweisDialog::Text() const { return qs(zm::NachweisText(nachweis_)); }

void TNachweisDialog::LohnsteuerZeigen(bool zeigen)
{
    if (BtnLohnsteuer->isChecked() != zeigen)
        BtnLohnsteuer->setChecked(zeigen); // comes back here through toggled
    BtnLohnsteuer->setArrowType(zeigen ? Qt::DownArrow : Qt::RightArrow);
    TabLohnsteuer->setVisible(zeigen);
    passeAnBildschirm();
}

void TNachweisDialog::KopierenClick() { QGuiApplication::clipboard()->setText(Text()); }

void TNachweisDialog::DruckenClick()
{
    const std::unique_ptr<QPrinter> printer = drucker_.createPrinter();
    printer->setDocName(QStringLiteral("Berechnungsnachweis"));
    DruckeAuf(*printer);
}

void TNachweisDialog::DruckeAuf(QPrinter& printer) const
{
    QTextDocument dokument;
    QFont schrift = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    schrift.setFamilies({QStringLiteral("Liberation Mono"), schrift.family()});
    schrift.setPointSize(10);
    dokument.setDefaultFont(schrift);
    dokument.setPlainText(Text());
    dokument.print(&printer);
    if (printer.printerState() == QPrinter::Error)
        throw zm::PrinterError(zm::PrinterError::Kind::AuftragFehlgeschlagen);
}
