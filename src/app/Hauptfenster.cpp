#include "app/Hauptfenster.h"

#include "app/Anwendung.h"
#include "app/Fortschritt.h"
#include "app/Sanduhr.h"
#include "anwendung/Eingabefelder.h"
#include "numtext/numtext.h"
#include "table/Felder.h"
#include "table/Meldungen.h"
#include "table/Tabelle.h"
#include "version/Version.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QApplication>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

#include <array>
#include <string>
#include <string_view>
#include <utility>

const std::string TForm1::kCaption = zm::Fenstertitel();
const char* const TForm1::kAttribution = zm::kAttribution;

namespace {

QString qs(std::string_view t) { return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())); }
std::string str(const QString& s) { return s.toStdString(); }

// A character cell 13 pixels high, as the window was designed with: the
// largest size whose ascent and descent fit in 13 pixels.
QFont fensterSchrift()
{
    QFont f;
    f.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    f.setStyleHint(QFont::SansSerif);
    for (int px = 13; px > 8; --px) {
        f.setPixelSize(px);
        if (QFontMetrics(f).height() <= 13)
            break;
    }
    return f;
}

QFrame* panel(QWidget* parent, const char* name)
{
    auto* p = new QFrame(parent);
    p->setObjectName(QLatin1String(name));
    p->setFrameStyle(QFrame::Panel | QFrame::Raised);
    p->setLineWidth(1);
    return p;
}

// The label names its field for assistive technology, and its mnemonic moves
// the focus there.
void beschrifte(QLabel* label, QWidget* feld)
{
    label->setBuddy(feld);
    feld->setAccessibleName(SprechText(label->text()));
}

QLabel* label(QWidget* parent, const char* name, std::string_view caption, QRect geometrie)
{
    auto* l = new QLabel(qs(caption), parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(geometrie);
    return l;
}

// A box with the given items; none is chosen.
TComboBox* combo(QWidget* parent, const char* name, QRect geometrie, const std::vector<std::string_view>& items = {})
{
    auto* c = new TComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setGeometry(geometrie);
    for (std::string_view t : items)
        c->addItem(qs(t));
    return c;
}

// A drop-down box of the core's input description, showing its start-up text.
TComboBox* combo(QWidget* parent, const zm::Eingabefeld& feld, QRect geometrie)
{
    TComboBox* c = combo(parent, std::string(feld.objektname).c_str(), geometrie, feld.eintraege());
    c->setCurrentIndex(c->findText(qs(zm::Eingaben{}.*feld.text)));
    return c;
}

// A numeric field of the core's input description: its label, start-up text
// and rules, in the order the field's setters expect them.
TZmValueLabEdit* zahlenfeld(QWidget* parent, const zm::Eingabefeld& feld, QRect geometrie, int labelBreite, int abstand)
{
    auto* f = new TZmValueLabEdit(parent);
    f->setObjectName(qs(feld.objektname));
    f->setGeometry(geometrie);
    f->setLabelText(qs(feld.beschriftung));
    f->setLabelWidth(labelBreite);
    f->setLabelHeight(16);
    f->setLabelSpacing(abstand);
    f->setAlignment(Qt::AlignRight);
    // The classic system colour of inactive caption text.
    f->setActiveColor(QColor(212, 208, 200));
    f->setValueDouble(zm::numtext::parseDouble(zm::numtext::PunkteEntfernen(zm::Eingaben{}.*feld.text)));
    f->setRegeln(*feld.regeln);
    return f;
}

QPushButton* knopf(QWidget* parent, const char* name, const char* caption, QRect geometrie, QStyle::StandardPixmap bild)
{
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(geometrie);
    // The style greys the picture of a disabled button.
    b->setIcon(b->style()->standardIcon(bild, nullptr, b));
    b->setAutoDefault(false);
    return b;
}

// A panel of the window's full design width in a window narrower than that
// (a large font scale on a small screen): it scrolls sideways, and a control
// that gets the focus is scrolled into view, so every control stays
// reachable. At design width it is the panel alone, in its place.
class QuerRollend : public QScrollArea {
public:
    QuerRollend(QFrame* panel, int breite, QWidget* parent) : QScrollArea(parent)
    {
        setObjectName(panel->objectName() + QStringLiteral("Rolle"));
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::NoFocus);
        setWidgetResizable(true);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        panel->setMinimumWidth(breite);
        setWidget(panel);
        passeHoeheAn();
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* jetzt) {
            if (!jetzt || !widget()->isAncestorOf(jetzt))
                return;
            // The whole control, not only its focused part (a box's text line)
            // or its text cursor, which is all that ensureWidgetVisible shows.
            while (jetzt->parentWidget() != widget())
                jetzt = jetzt->parentWidget();
            zeige(jetzt->geometry().adjusted(-8, 0, 8, 0));
        });
    }

    QSize minimumSizeHint() const override { return {0, height()}; }
    QSize sizeHint() const override { return {widget()->minimumWidth(), height()}; }

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QScrollArea::resizeEvent(e);
        passeHoeheAn();
    }

private:
    void zeige(const QRect& imPanel)
    {
        QScrollBar* leiste = horizontalScrollBar();
        const int breite = viewport()->width();
        if (imPanel.right() >= leiste->value() + breite)
            leiste->setValue(imPanel.right() + 1 - breite);
        if (imPanel.left() < leiste->value())
            leiste->setValue(imPanel.left());
    }

    // The panel's height, and the scroll bar's below it when it shows.
    void passeHoeheAn()
    {
        const int leiste = width() < widget()->minimumWidth() ? horizontalScrollBar()->sizeHint().height() : 0;
        const int hoehe = widget()->minimumHeight() + leiste;
        if (hoehe != height())
            setFixedHeight(hoehe);
    }
};

} // namespace

TForm1::TForm1(std::unique_ptr<zm::PrinterService> drucker, QWidget* parent)
    : QMainWindow(parent),
      drucker_(drucker ? std::move(drucker) : std::make_unique<zm::PrinterService>()),
      modell_(new zm::TabellenModell(this))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromStdString(kCaption));
    // Resizable, with system menu and minimise but no maximise button.
    setWindowFlags(Qt::Window | Qt::WindowMinimizeButtonHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::WindowTitleHint);
    setFont(fensterSchrift());

    auto* client = new QWidget(this);
    auto* spalte = new QVBoxLayout(client);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    setCentralWidget(client);

    baueOben();
    baueGrid();
    baueUnten();
    spalte->addWidget(new QuerRollend(PnlOben, 688, client));
    spalte->addWidget(PnlGrid, 1);
    spalte->addWidget(new QuerRollend(PnlUnten, 688, client));

    Status = new QStatusBar(this);
    Status->setObjectName(QStringLiteral("Status"));
    Status->setFixedHeight(19);
    setStatusBar(Status);
    zeigeStatus(QString::fromUtf8(kAttribution));
    // A message that has had its time gives the line back to the attribution.
    connect(Status, &QStatusBar::messageChanged, this, [this](const QString& text) {
        if (text.isEmpty())
            Status->showMessage(QString::fromUtf8(kAttribution));
    });

    // Through the top panel, then the bottom panel, then the grid.
    QWidget* reihe[] = {ComboJahr,    ComboBegrenzung, ZmVLEdiProz, ComboRechtskreis, ZmVEdiVon, ZmVEdiBis,
                        BtnBerechnen, BtnDrucken,      BtnClose,    ComboDrucker,     Grid};
    for (std::size_t i = 1; i < std::size(reihe); ++i)
        setTabOrder(reihe[i - 1], reihe[i]);

    // The menu bar: "Datei", "Bearbeiten", "Hilfe".
    baueMenueDatei();
    baueMenueBearbeiten();
    baueMenueHilfe();
    baueKontextmenue();

    passeAnBildschirm();

    FormCreate();
    verbinde();
    aktualisiereAktionen();
    ComboJahr->setFocus();
}

TForm1::~TForm1() = default;

void TForm1::passeAnBildschirm()
{
    // The client area keeps its design size below the menu bar, so every
    // component keeps its place in it; the window grows by the bar.
    const int menueHoehe = menuBar()->isNativeMenuBar() ? 0 : menuBar()->heightForWidth(688);
    QSize groesse(688, 451 + menueHoehe);
    const QScreen* s = screen();
    if (!s)
        return resize(groesse);
    // On a small screen or at a large scale it is smaller, frame and all; the
    // panels then scroll sideways and the grid shows fewer rows.
    const QRect frei = s->availableGeometry();
    const QSize rahmen = frameGeometry().size() - geometry().size();
    groesse = groesse.boundedTo(frei.size() - rahmen).expandedTo(minimumSizeHint());
    resize(groesse);
    const QSize aussen = groesse + rahmen;
    QPoint ecke = frei.center() - QPoint(aussen.width() / 2, aussen.height() / 2);
    ecke.setX(std::max(ecke.x(), frei.left()));
    ecke.setY(std::max(ecke.y(), frei.top()));
    move(ecke);
}

void TForm1::baueOben()
{
    // Labels, items, start-up texts and rules are the core's, as on every front.
    using zm::EingabefeldVon;
    PnlOben = panel(this, "PnlOben");
    PnlOben->setFixedHeight(97);
    LabJahr = label(PnlOben, "LabJahr", EingabefeldVon("jahr").beschriftung, {16, 16, 29, 16});
    ComboJahr = combo(PnlOben, EingabefeldVon("jahr"), {56, 16, 89, 24});
    LabObergrenze = label(PnlOben, "LabObergrenze", EingabefeldVon("begrenzung").beschriftung, {160, 16, 74, 16});
    ComboBegrenzung = combo(PnlOben, EingabefeldVon("begrenzung"), {240, 16, 201, 24});
    // No entry chosen at start, only its text.
    const QString begrenzung = ComboBegrenzung->currentText();
    ComboBegrenzung->setCurrentIndex(-1);
    ComboBegrenzung->setEditText(begrenzung);
    ZmVLEdiProz = zahlenfeld(PnlOben, EingabefeldVon("prozent"), {592, 16, 41, 24}, 137, 5);
    LabRechtskreis = label(PnlOben, "LabRechtskreis", EingabefeldVon("rechtskreis").beschriftung, {452, 56, 74, 16});
    ComboRechtskreis = combo(PnlOben, EingabefeldVon("rechtskreis"), {592, 56, 73, 24});
    ZmVEdiVon = zahlenfeld(PnlOben, EingabefeldVon("von"), {56, 56, 81, 24}, 27, 12);
    ZmVEdiBis = zahlenfeld(PnlOben, EingabefeldVon("bis"), {240, 56, 81, 24}, 22, 56);
    beschrifte(LabJahr, ComboJahr);
    beschrifte(LabObergrenze, ComboBegrenzung);
    beschrifte(LabRechtskreis, ComboRechtskreis);
}

void TForm1::baueGrid()
{
    PnlGrid = panel(this, "PnlGrid");
    auto* innen = new QVBoxLayout(PnlGrid);
    innen->setContentsMargins(1, 1, 1, 1);
    innen->setSpacing(0);
    Grid = new zm::StringGrid(PnlGrid);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setAccessibleName(QStringLiteral("Mindestnettotabelle"));
    Grid->setModel(modell_);
    modell_->setzeLeereZeilen(zm::kLeereZeilen);
    innen->addWidget(Grid);
}

void TForm1::baueUnten()
{
    PnlUnten = panel(this, "PnlUnten");
    PnlUnten->setFixedHeight(55);
    BtnBerechnen = knopf(PnlUnten, "BtnBerechnen", "B&erechnen", {16, 8, 121, 33}, QStyle::SP_DialogApplyButton);
    LabDrucker = label(PnlUnten, "LabDrucker", "Dr&ucker:", {152, 14, 50, 16});
    ComboDrucker = combo(PnlUnten, "ComboDrucker", {208, 12, 217, 24});
    ComboDrucker->setEditText(QStringLiteral("kein Drucker installiert!"));
    BtnDrucken = knopf(PnlUnten, "BtnDrucken", "Druc&ken", {432, 8, 121, 33}, QStyle::SP_FileDialogDetailedView);
    BtnClose = knopf(PnlUnten, "BtnClose", "&Schließen", {560, 8, 121, 33}, QStyle::SP_DialogCloseButton);
    beschrifte(LabDrucker, ComboDrucker);
}

void TForm1::verbinde()
{
    connect(BtnBerechnen, &QPushButton::clicked, this, [this] { zm::Behandle([this] { BtnBerechnenClick(); }); });
    connect(BtnDrucken, &QPushButton::clicked, this, [this] { zm::Behandle([this] { BtnDruckenClick(); }); });
    connect(BtnClose, &QPushButton::clicked, this, [this] { zm::Behandle([this] { BtnCloseClick(); }); });
    connect(ComboDrucker, &TComboBox::Change, this, [this] { zm::Behandle([this] { ComboDruckerChange(); }); });
    connect(Grid, &zm::StringGrid::verlassen, this, [this] { zm::Behandle([this] { GridExit(); }); });
    // A field's error opens the box once the focus has moved on, not in the
    // middle of the focus change.
    for (TZmValueLabEdit* feld : {ZmVLEdiProz, ZmVEdiVon, ZmVEdiBis}) {
        connect(feld, &TZmValueLabEdit::Fehler, this, [](std::exception_ptr e) { zm::MeldeSpaeter(std::move(e)); });
        // The key filter drops a key without a sound; the line says which rule did.
        connect(feld, &TZmValueLabEdit::Abgelehnt, this, &TForm1::Melde);
    }
}

void TForm1::FormCreate()
{
    {
        // Filling the box is no choice of the user.
        const QSignalBlocker still(ComboDrucker);
        const QStringList& namen = drucker_->printerNames();
        if (!namen.isEmpty()) {
            ComboDrucker->addItems(namen);
            // Without a default printer no entry is chosen and the box stays empty.
            ComboDrucker->setCurrentIndex(drucker_->currentIndex());
        }
    }
    zm::AuswahlAufheben(Grid);
    const zm::Eingaben start;
    ZmVEdiVon->setText(qs(start.von));
    ZmVEdiBis->setText(qs(start.bis));
}

void TForm1::BtnBerechnenClick()
{
    const zm::Eingaben eingaben{str(ComboJahr->currentText()),
                                str(ComboBegrenzung->currentText()),
                                str(ComboRechtskreis->currentText()),
                                str(ZmVLEdiProz->text()),
                                str(ZmVEdiVon->text()),
                                str(ZmVEdiBis->text())};
    zm::Ergebnis r = [&] {
        const zm::Sanduhr warten;
        return zm::Berechne(eingaben);
    }();

    // The corrections stay in the fields, also when the run stopped on an error.
    for (auto [feld, text] : {std::pair{ZmVEdiVon, &r.eingaben.von}, std::pair{ZmVEdiBis, &r.eingaben.bis},
                              std::pair{ZmVLEdiProz, &r.eingaben.prozent}}) {
        if (feld->text() != qs(*text))
            feld->setText(qs(*text));
    }
    if (!r.ok())
        std::rethrow_exception(r.fehler); // the grid keeps what it had
    berechnet_ = zm::Ergebnis{r.eingaben, r.korrekturen, {}, {}, r.werte};
    const std::size_t zeilen = r.zeilen.size();
    modell_->setzeZeilen(std::move(r.zeilen), r.eingaben);
    Melde(qs(zm::MeldungBerechnet(zeilen)));
}

void TForm1::BtnDruckenClick()
{
    const zm::Druckvorlage in = DruckEingabe();
    drucke(*drucker_->createPrinter(), in);
}

void TForm1::drucke(QPrinter& printer, const zm::Druckvorlage& in)
{
    const zm::Sanduhr warten;
    try {
        zm::Fortschritt fortschritt(this, QStringLiteral("Drucken"));
        zm::DruckeAuf(
            printer, in, [this](const std::string& s) { zeigeStatus(qs(s)); }, fortschritt.weiter());
    } catch (...) {
        // A print that failed on its way leaves no page count behind.
        zeigeStatus(QString::fromUtf8(kAttribution));
        throw;
    }
}

void TForm1::BtnCloseClick() { close(); }

void TForm1::ComboDruckerChange() { drucker_->setCurrent(ComboDrucker->ItemIndex()); }

void TForm1::GridExit() { zm::AuswahlAufheben(Grid); }

bool TForm1::event(QEvent* e)
{
    // The status line belongs to the attribution and the print's progress; a
    // menu's (empty) status tip would wipe it.
    if (e->type() == QEvent::StatusTip)
        return true;
    return QMainWindow::event(e);
}

void TForm1::Melde(const QString& text)
{
    // The same message once more is news as well: shown and announced anew.
    if (Status->currentMessage() == text)
        Status->clearMessage();
    Status->showMessage(text, kMeldungMs);
}

void TForm1::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // Only a shown window knows its frame: fit it once more, frame and all.
    if (!std::exchange(gezeigt_, true) && frameGeometry().size() != size())
        passeAnBildschirm();
}

void TForm1::zeigeStatus(const QString& text)
{
    Status->showMessage(text);
    // The print runs without returning to the event loop: show each page now.
    Status->repaint();
}
