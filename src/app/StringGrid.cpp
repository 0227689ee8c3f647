#include "app/StringGrid.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace zm {

namespace {

// The bottom and right edges as the drawing formula counts them: one past
// the last pixel of the cell.
int unten(const QRect& r) { return r.bottom() + 1; }
int rechts(const QRect& r) { return r.right() + 1; }

void zeichneText(QPainter* painter, const QRect& zelle, const QFont& font, const QString& text, bool titelZeile,
                 const QColor& farbe)
{
    const QFontMetrics fm(font);
    const QPoint p = TextPosition(zelle, fm, text, titelZeile);
    painter->save();
    painter->setClipRect(zelle);
    painter->setFont(font);
    painter->setPen(farbe);
    painter->drawText(p.x(), p.y() + fm.ascent(), text);
    painter->restore();
}

} // namespace

QPoint TextPosition(const QRect& zelle, const QFontMetrics& fm, const QString& text, bool titelZeile)
{
    // div truncates toward zero, like C++'s /.
    const int breite = fm.horizontalAdvance(text);
    const int y = (zelle.top() + unten(zelle)) / 2 - fm.height() / 2;
    const int x = titelZeile ? (zelle.left() + rechts(zelle)) / 2 - breite / 2 : rechts(zelle) - breite - 6;
    return {x, y};
}

void ZellenDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    opt.text.clear();

    const bool fest = index.column() < StringGrid::kFesteSpalten;
    const bool markiert = opt.state & QStyle::State_Selected;
    if (fest) {
        // Fixed cells in the colour of the title row, never selected.
        painter->fillRect(opt.rect, opt.palette.brush(QPalette::Button));
    } else {
        // Background, selection and focus frame as the style draws them.
        const QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
    }
    const QColor farbe = opt.palette.color(fest       ? QPalette::ButtonText
                                           : markiert ? QPalette::HighlightedText
                                                      : QPalette::Text);
    zeichneText(painter, opt.rect, opt.font, text, false, farbe);
}

TitelZeile::TitelZeile(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setDefaultAlignment(Qt::AlignCenter);
    setHighlightSections(false);
    setSectionsClickable(false);
}

void TitelZeile::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (!rect.isValid())
        return;
    QStyleOptionHeader opt;
    initStyleOption(&opt);
    opt.rect = rect;
    opt.section = logicalIndex;
    opt.text.clear();
    style()->drawControl(QStyle::CE_HeaderSection, &opt, painter, this);
    const QString text
        = model() ? model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString() : QString();
    zeichneText(painter, rect, font(), text, true, palette().color(QPalette::ButtonText));
}

StringGrid::StringGrid(QWidget* parent) : QTableView(parent), fest_(new QTableView(this))
{
    auto* delegate = new ZellenDelegate(this);
    for (QTableView* v : {static_cast<QTableView*>(this), fest_}) {
        v->setHorizontalHeader(new TitelZeile(v));
        v->setEditTriggers(NoEditTriggers);
        v->setSelectionMode(ExtendedSelection);
        v->setSelectionBehavior(SelectItems);
        v->setTabKeyNavigation(false); // Tab leaves the grid
        v->setShowGrid(true);
        v->setWordWrap(false);
        v->setItemDelegate(delegate);
        v->verticalHeader()->hide();
        // One height for every row: the views never measure a row.
        v->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        v->verticalHeader()->setMinimumSectionSize(1);
        v->verticalHeader()->setDefaultSectionSize(kZeilenHoehe);
        v->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
        v->horizontalHeader()->setDefaultSectionSize(kSpaltenBreite);
        v->horizontalHeader()->setFixedHeight(kZeilenHoehe);
        v->setVerticalScrollMode(ScrollPerItem);
    }
    setHorizontalScrollMode(ScrollPerPixel);
    // A click on a fixed cell focuses the grid underneath.
    fest_->setFocusPolicy(Qt::NoFocus);
    // The overlay repeats the grid's first two columns, which the grid itself
    // reports with every cell.
    fest_->setAccessibleName(QStringLiteral("Entgelt bis, gerundet bis"));
    // Fixed cells are never selected.
    fest_->setSelectionMode(NoSelection);
    fest_->setFrameShape(QFrame::NoFrame);
    fest_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fest_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fest_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    viewport()->stackUnder(fest_);
    // A click on a value column's title selects the column, as in a
    // spreadsheet, and puts the focus into the grid.
    horizontalHeader()->setSectionsClickable(true);
    connect(horizontalHeader(), &QHeaderView::sectionPressed, this, [this] { setFocus(Qt::MouseFocusReason); });

    connect(fest_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, fest_->verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int index, int, int size) {
        if (index < kFesteSpalten) {
            fest_->setColumnWidth(index, size);
            richteFesteSpaltenAus();
        }
    });
}

void StringGrid::setModel(QAbstractItemModel* model)
{
    QTableView::setModel(model);
    fest_->setModel(model);
    fest_->setSelectionModel(selectionModel());
    // The overlay shows the fixed columns only.
    for (int c = kFesteSpalten; model && c < model->columnCount(); ++c)
        fest_->setColumnHidden(c, true);
    richteFesteSpaltenAus();
    fest_->show();
}

int StringGrid::RowCount() const { return model() ? model()->rowCount() + 1 : 1; }

QString StringGrid::Cells(int column, int row) const
{
    if (!model())
        return {};
    if (row == 0)
        return model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    return model()->index(row - 1, column).data(Qt::DisplayRole).toString();
}

QWidget* StringGrid::CellWidget(int column, int row) const
{
    const QTableView* v = column < kFesteSpalten ? fest_ : this;
    return row == 0 ? static_cast<QWidget*>(v->horizontalHeader()) : v->viewport();
}

QRect StringGrid::CellRect(int column, int row) const
{
    const QTableView* v = column < kFesteSpalten ? fest_ : this;
    if (row == 0) {
        const QHeaderView* h = v->horizontalHeader();
        return QRect(h->sectionViewportPosition(column), 0, h->sectionSize(column), h->height());
    }
    return model() ? v->visualRect(model()->index(row - 1, column)) : QRect();
}

void StringGrid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    richteFesteSpaltenAus();
}

void StringGrid::focusInEvent(QFocusEvent* event)
{
    // Leaving took the current cell with the selection. Coming back by
    // keyboard finds it again, in view, or the first row in view; a click
    // chooses its own cell.
    if (model() && !currentIndex().isValid() && event->reason() != Qt::MouseFocusReason && model()->rowCount() > 0
        && model()->columnCount() > kFesteSpalten) {
        QModelIndex ziel = verlassenBei_;
        if (!ziel.isValid()) {
            const int zeile = rowAt(0);
            const int spalte = columnAt(festeBreite());
            ziel = model()->index(std::max(zeile, 0), std::max(spalte, int{kFesteSpalten}));
        }
        selectionModel()->setCurrentIndex(ziel, QItemSelectionModel::ClearAndSelect);
        scrollTo(ziel);
    }
    verlassenBei_ = QPersistentModelIndex();
    QTableView::focusInEvent(event);
}

void StringGrid::focusOutEvent(QFocusEvent* event)
{
    if (const QModelIndex i = currentIndex(); i.isValid())
        verlassenBei_ = i;
    QTableView::focusOutEvent(event);
    // A popup (context menu), the menu bar reached by Alt or a window switch is
    // no leaving of the grid: "Kopieren" from the menu needs the selection.
    const Qt::FocusReason grund = event->reason();
    if (grund != Qt::PopupFocusReason && grund != Qt::MenuBarFocusReason && grund != Qt::ActiveWindowFocusReason)
        emit verlassen();
}

QModelIndex StringGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    QModelIndex current = QTableView::moveCursor(cursorAction, modifiers);
    // The cursor never enters the fixed columns.
    if (current.isValid() && current.column() < kFesteSpalten && model() && model()->columnCount() > kFesteSpalten)
        current = current.siblingAtColumn(kFesteSpalten);
    // Keep the cursor visible beside the fixed columns.
    const int fest = festeBreite();
    if (current.isValid() && visualRect(current).left() < fest)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + visualRect(current).left() - fest);
    return current;
}

void StringGrid::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!index.isValid() || index.column() >= kFesteSpalten) {
        QTableView::scrollTo(index, hint);
        return;
    }
    // A fixed cell scrolls the rows only: keep the columns where they are.
    const int spalte = columnAt(festeBreite());
    QTableView::scrollTo(index.siblingAtColumn(spalte >= 0 ? spalte : kFesteSpalten), hint);
}

int StringGrid::festeBreite() const
{
    int breite = 0;
    for (int c = 0; c < kFesteSpalten && model() && c < model()->columnCount(); ++c)
        breite += columnWidth(c);
    return breite;
}

void StringGrid::richteFesteSpaltenAus()
{
    // From the top of the title row to the bottom of the rows, left-aligned
    // with the first column.
    const QRect rows = viewport()->geometry();
    const int oben = horizontalHeader()->isHidden() ? rows.top() : horizontalHeader()->geometry().top();
    fest_->setGeometry(rows.left(), oben, festeBreite(), rows.bottom() + 1 - oben);
}

void AuswahlAufheben(QTableView* grid)
{
    if (auto* sel = grid->selectionModel()) {
        sel->clearSelection();
        sel->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
    }
}

} // namespace zm
