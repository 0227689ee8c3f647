#pragma once
// The grid's content: the column titles and the rows of the last computation,
// numbers kept as money and formatted only when a cell is shown or printed.

#include "table/Tabelle.h"

#include <QAbstractTableModel>

#include <optional>
#include <string>
#include <vector>

namespace zm {

class TabellenModell : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit TabellenModell(QObject* parent = nullptr);

    // Data rows without content, as the grid shows them before any computation.
    void setzeLeereZeilen(int anzahl);
    // The rows of a computation; the previous rows are gone. `eingaben` are the
    // corrected texts they were computed with.
    void setzeZeilen(std::vector<Zeile> zeilen, std::optional<Eingaben> eingaben = std::nullopt);

    const std::vector<Zeile>& zeilen() const { return zeilen_; }
    // The inputs of the rows shown; none before the first computation.
    const std::optional<Eingaben>& berechnetMit() const { return eingaben_; }

    // Grid coordinates as the print reads them: row 0 holds the titles.
    int rowCountMitTitel() const { return rowCount() + 1; }
    std::string zellText(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    std::vector<Zeile> zeilen_;
    std::optional<Eingaben> eingaben_;
    int leereZeilen_ = 0;
};

} // namespace zm
