#include "app/StringGrid.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>

namespace zm {

void ZellenDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    opt.text.clear();
    // Background and selection as the style draws them, then the text.
    opt.widget->style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);

    const QRect r = option.rect;
    const QFontMetrics fm(opt.font);
    const int x = r.right() + 1 - fm.horizontalAdvance(text) - 6;
    const int y = (r.top() + r.bottom() + 1) / 2 - fm.height() / 2;
    painter->save();
    painter->setClipRect(r);
    painter->setPen(opt.palette.color(option.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                              : QPalette::Text));
    painter->drawText(QRect(x, y, fm.horizontalAdvance(text) + 1, fm.height()), Qt::AlignLeft | Qt::AlignTop, text);
    painter->restore();
}

StringGrid::StringGrid(QWidget* parent) : QTableView(parent), fest_(new QTableView(this))
{
    for (QTableView* v : {static_cast<QTableView*>(this), fest_}) {
        v->setEditTriggers(NoEditTriggers);
        v->setSelectionMode(ExtendedSelection);
        v->setSelectionBehavior(SelectItems);
        v->setShowGrid(true);
        v->setItemDelegate(&delegate_);
        v->verticalHeader()->hide();
        v->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        v->verticalHeader()->setDefaultSectionSize(kZeilenHoehe);
        v->horizontalHeader()->setDefaultSectionSize(kSpaltenBreite);
        v->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
        v->horizontalHeader()->setFixedHeight(kZeilenHoehe);
        v->horizontalHeader()->setHighlightSections(false);
        v->horizontalHeader()->setSectionsClickable(false);
        v->setVerticalScrollMode(ScrollPerItem);
    }
    setHorizontalScrollMode(ScrollPerPixel);
    fest_->setFocusProxy(this);
    fest_->setFocusPolicy(Qt::NoFocus);
    fest_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fest_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fest_->setStyleSheet("QTableView { border: none; }");
    fest_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    viewport()->stackUnder(fest_);

    connect(fest_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, fest_->verticalScrollBar(),
            &QAbstractSlider::setValue);
}

void StringGrid::setModel(QAbstractItemModel* model)
{
    QTableView::setModel(model);
    fest_->setModel(model);
    fest_->setSelectionModel(selectionModel());
    for (int c = kFesteSpalten; c < model->columnCount(); ++c)
        fest_->setColumnHidden(c, true);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int index, int, int size) {
        if (index < kFesteSpalten) {
            fest_->setColumnWidth(index, size);
            richteFesteSpaltenAus();
        }
    });
    richteFesteSpaltenAus();
    fest_->show();
}

void StringGrid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    richteFesteSpaltenAus();
}

void StringGrid::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    // A popup (context menu) or window switch is no leaving of the grid.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        emit verlassen();
}

QModelIndex StringGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = QTableView::moveCursor(cursorAction, modifiers);
    // Keep the cursor visible beside the fixed columns.
    int festBreite = 0;
    for (int c = 0; c < kFesteSpalten; ++c)
        festBreite += columnWidth(c);
    if (cursorAction == MoveLeft && current.column() >= kFesteSpalten
        && visualRect(current).topLeft().x() < festBreite) {
        const int neu = horizontalScrollBar()->value() + visualRect(current).topLeft().x() - festBreite;
        horizontalScrollBar()->setValue(neu);
    }
    return current;
}

void StringGrid::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (index.column() >= kFesteSpalten)
        QTableView::scrollTo(index, hint);
}

void StringGrid::richteFesteSpaltenAus()
{
    int breite = 0;
    for (int c = 0; c < kFesteSpalten && model() && c < model()->columnCount(); ++c)
        breite += columnWidth(c);
    fest_->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(), breite,
                       viewport()->height() + horizontalHeader()->height());
}

void AuswahlAufheben(QTableView* grid)
{
    if (auto* sel = grid->selectionModel()) {
        sel->clearSelection();
        sel->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
    }
}

} // namespace zm
