#pragma once
// The result grid: a table view over TabellenModell whose first two columns
// stay in place while the others scroll (a second view laid over the first,
// sharing model and selection), with the titles as its fixed top row.

#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableView>

class QFontMetrics;

namespace zm {

// Where a cell's text starts (its top-left corner): vertically centred; in
// the title row centred, in every other row ending 6 pixels left of the
// cell's right edge. `zelle` is the cell's rectangle.
QPoint TextPosition(const QRect& zelle, const QFontMetrics& fm, const QString& text, bool titelZeile);

// Draws a data cell: the background of its state (fixed, selected or
// normal), then its text at TextPosition, clipped to the cell.
class ZellenDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// The title row: section frames as the style draws them, titles centred.
class TitelZeile : public QHeaderView {
public:
    explicit TitelZeile(QWidget* parent = nullptr);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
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

    // Grid coordinates: row 0 is the title row, data rows count from 1.
    int RowCount() const;
    QString Cells(int column, int row) const;
    // The widget that shows a cell (a header for row 0, the overlay's viewport
    // for the fixed columns) and the cell's rectangle in its coordinates.
    QWidget* CellWidget(int column, int row) const;
    QRect CellRect(int column, int row) const;

signals:
    void verlassen(); // the grid lost the focus

protected:
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

private:
    int festeBreite() const;
    void richteFesteSpaltenAus();

    QTableView* fest_;
    // The current cell when the grid was left, which leaving clears.
    QPersistentModelIndex verlassenBei_;
};

// No cell shows as selected.
void AuswahlAufheben(QTableView* grid);

} // namespace zm
