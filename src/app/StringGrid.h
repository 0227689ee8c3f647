#pragma once
// The result grid: a table view over TabellenModell whose first two columns
// stay in place while the others scroll (a second view laid over the first,
// sharing model and selection), with the titles as its fixed top row.

#include <QStyledItemDelegate>
#include <QTableView>

namespace zm {

// Draws a value right-aligned 6 pixels from the cell's right edge and
// vertically centred.
class ZellenDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class StringGrid : public QTableView {
    Q_OBJECT

public:
    static constexpr int kFesteSpalten = 2;
    static constexpr int kSpaltenBreite = 80;
    static constexpr int kZeilenHoehe = 24;

    explicit StringGrid(QWidget* parent = nullptr);
    void setModel(QAbstractItemModel* model) override;

    QTableView* festeSpalten() const { return fest_; }

signals:
    void verlassen(); // the grid lost the focus

protected:
    void resizeEvent(QResizeEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

private:
    void richteFesteSpaltenAus();

    QTableView* fest_;
    ZellenDelegate delegate_;
};

// No cell shows as selected.
void AuswahlAufheben(QTableView* grid);

} // namespace zm
