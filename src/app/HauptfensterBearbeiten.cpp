// The main window's "Bearbeiten" menu and the grid's context menu, which
// offers the same commands: copying, "Gehe zu Betrag…" and the breakdown.
#include "app/Hauptfenster.h"

#include "app/Anwendung.h"
#include "app/GeheZuDialog.h"
#include "app/NachweisDialog.h"
#include "app/Zwischenablage.h"
#include "table/Meldungen.h"

#include <QApplication>
#include <QMenuBar>
#include <QPointer>

#include <memory>

namespace {

QAction* aktion(QObject* parent, const char* name, const char* text, const QKeySequence& taste = {})
{
    auto* a = new QAction(QString::fromUtf8(text), parent);
    a->setObjectName(QLatin1String(name));
    a->setShortcut(taste);
    return a;
}

bool istWertzelle(const QModelIndex& i, const zm::TabellenModell& modell)
{
    return i.isValid() && i.column() >= zm::StringGrid::kFesteSpalten
           && i.row() < static_cast<int>(modell.zeilen().size());
}

} // namespace

void TForm1::baueMenueBearbeiten()
{
    MenueBearbeiten = menuBar()->addMenu(QStringLiteral("&Bearbeiten"));
    MenueBearbeiten->setObjectName(QStringLiteral("MenueBearbeiten"));
    ActKopieren = aktion(this, "ActKopieren", "&Kopieren", QKeySequence::Copy);
    ActAllesMarkieren = aktion(this, "ActAllesMarkieren", "&Alles markieren", QKeySequence::SelectAll);
    ActGeheZu = aktion(this, "ActGeheZu", "&Gehe zu Betrag…", QKeySequence(Qt::CTRL | Qt::Key_G));
    ActListeEinfuegen = aktion(this, "ActListeEinfuegen", "Liste &einfügen", QKeySequence::Paste);
    MenueBearbeiten->addAction(ActKopieren);
    MenueBearbeiten->addAction(ActListeEinfuegen);
    MenueBearbeiten->addAction(ActAllesMarkieren);
    MenueBearbeiten->addSeparator();
    MenueBearbeiten->addAction(ActGeheZu);

    connect(ActKopieren, &QAction::triggered, this, [this] { zm::Behandle([this] { KopierenClick(); }); });
    connect(ActAllesMarkieren, &QAction::triggered, this, [this] { zm::Behandle([this] { AllesMarkierenClick(); }); });
    connect(ActListeEinfuegen, &QAction::triggered, this, [this] { zm::Behandle([this] { ListeEinfuegenClick(); }); });
    connect(ActGeheZu, &QAction::triggered, this, [this] { zm::Behandle([this] { GeheZuClick(); }); });

    connect(Grid->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { aktualisiereAktionen(); });
    connect(Grid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { aktualisiereAktionen(); });
    connect(modell_, &QAbstractItemModel::modelReset, this, [this] { aktualisiereAktionen(); });
}

void TForm1::baueKontextmenue()
{
    KontextmenueGrid = new QMenu(this);
    KontextmenueGrid->setObjectName(QStringLiteral("KontextmenueGrid"));
    ActNachweis = aktion(this, "ActNachweis", "&Berechnungsnachweis…");
    KontextmenueGrid->addAction(ActKopieren);
    KontextmenueGrid->addAction(ActNachweis);
    connect(ActNachweis, &QAction::triggered, this, [this] { zm::Behandle([this] { NachweisClick(); }); });

    // The fixed columns are a view of their own over the grid.
    QAbstractItemView* ansichten[] = {Grid, Grid->festeSpalten()};
    for (QAbstractItemView* ansicht : ansichten) {
        ansicht->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(ansicht, &QWidget::customContextMenuRequested, this,
                [this, ansicht](const QPoint& pos) { zeigeKontextmenue(ansicht, pos); });
    }
    // Enter or a double-click on a value cell.
    connect(Grid, &QAbstractItemView::activated, this, [this](const QModelIndex& i) {
        if (istWertzelle(i, *modell_))
            zm::Behandle([this] { NachweisClick(); });
    });
}

void TForm1::aktualisiereAktionen()
{
    const bool tabelle = !modell_->zeilen().empty();
    ActKopieren->setEnabled(tabelle && Grid->selectionModel()->hasSelection());
    ActPdf->setEnabled(tabelle);
    ActCsv->setEnabled(tabelle);
    ActAllesMarkieren->setEnabled(tabelle);
    ActGeheZu->setEnabled(tabelle);
    ActNachweis->setEnabled(istWertzelle(Grid->currentIndex(), *modell_));
}

void TForm1::zeigeKontextmenue(QAbstractItemView* ansicht, const QPoint& pos)
{
    // A right click has made the cell under the mouse current already.
    aktualisiereAktionen();
    KontextmenueGrid->popup(ansicht->viewport()->mapToGlobal(pos));
}

void TForm1::KopierenClick()
{
    if (const std::size_t zellen = zm::Kopiere(*modell_, Grid->selectionModel()->selection()))
        Melde(QString::fromStdString(zm::MeldungKopiert(zellen)));
}

void TForm1::AllesMarkierenClick()
{
    if (modell_->zeilen().empty())
        return;
    Grid->setFocus(Qt::ShortcutFocusReason);
    if (!Grid->currentIndex().isValid())
        Grid->selectionModel()->setCurrentIndex(modell_->index(0, zm::StringGrid::kFesteSpalten),
                                                QItemSelectionModel::NoUpdate);
    Grid->selectAll();
}

void TForm1::GeheZuClick()
{
    if (modell_->zeilen().empty())
        return;
    auto* dialog = new TGeheZuDialog(modell_->zeilen(), geheZuBetrag_, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // A new computation while the dialog is open cannot happen: it is modal.
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        geheZuBetrag_ = dialog->ZmVEdiBetrag->text();
        geheZuZeile(dialog->Zeile());
    });
    dialog->open();
}

void TForm1::geheZuZeile(int zeile)
{
    // The whole row; the current cell keeps its column among the values.
    const int spalte = std::max(Grid->currentIndex().column(), int{zm::StringGrid::kFesteSpalten});
    const QModelIndex ziel = modell_->index(zeile, spalte);
    fokusAufGrid();
    Grid->selectionModel()->setCurrentIndex(ziel, QItemSelectionModel::NoUpdate);
    Grid->selectionModel()->select(ziel, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    static_cast<QAbstractItemView*>(Grid)->scrollTo(ziel, QAbstractItemView::PositionAtCenter);
}

void TForm1::fokusAufGrid()
{
    if (isActiveWindow()) {
        Grid->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Right after a dialog the window is not active yet. Focus set now would
    // pass by the control that had it, and a field would never be left (its
    // limits and format not applied): take the focus once the window has
    // given it back to that control.
    auto verbindung = std::make_shared<QMetaObject::Connection>();
    *verbindung = connect(qApp, &QApplication::focusChanged, this, [this, verbindung](QWidget*, QWidget* jetzt) {
        if (!jetzt || jetzt->window() != this)
            return;
        disconnect(*verbindung);
        QMetaObject::invokeMethod(
            this, [this] { Grid->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
    });
}

void TForm1::NachweisClick()
{
    const QModelIndex zelle = Grid->currentIndex();
    if (!berechnet_ || !istWertzelle(zelle, *modell_))
        return;
    // The computation of this one row: the same inputs, the range narrowed to
    // its bracket, so the breakdown checks its result against the cell.
    const zm::Zeile& zeile = modell_->zeilen()[static_cast<std::size_t>(zelle.row())];
    zm::Ergebnis ergebnis = *berechnet_;
    ergebnis.werte.VonR = ergebnis.werte.BisR = zeile[1];
    ergebnis.zeilen = {zeile};
    zm::Nachweis nachweis
        = zm::Erklaere(ergebnis, zeile[1], zm::KlasseDerSpalte(static_cast<std::size_t>(zelle.column())));

    auto* dialog = new TNachweisDialog(std::move(nachweis), *drucker_, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}
