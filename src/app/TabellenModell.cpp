#include "app/TabellenModell.h"

#include "numtext/numtext.h"

namespace zm {

TabellenModell::TabellenModell(QObject* parent) : QAbstractTableModel(parent) {}

void TabellenModell::setzeLeereZeilen(int anzahl)
{
    beginResetModel();
    zeilen_.clear();
    eingaben_.reset();
    leereZeilen_ = anzahl;
    endResetModel();
}

void TabellenModell::setzeZeilen(std::vector<Zeile> zeilen, std::optional<Eingaben> eingaben)
{
    beginResetModel();
    zeilen_ = std::move(zeilen);
    eingaben_ = std::move(eingaben);
    leereZeilen_ = 0;
    endResetModel();
}

std::string TabellenModell::zellText(int row, int column) const
{
    if (column < 0 || column >= static_cast<int>(kSpalten))
        return {};
    if (row == 0)
        return std::string(kSpaltenTitel[column]);
    const int i = row - 1;
    if (i < 0 || i >= static_cast<int>(zeilen_.size()))
        return {};
    return numtext::formatMoney(zeilen_[i][column]);
}

int TabellenModell::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(zeilen_.size()) + leereZeilen_;
}

int TabellenModell::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(kSpalten);
}

QVariant TabellenModell::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    return QString::fromStdString(zellText(index.row() + 1, index.column()));
}

QVariant TabellenModell::headerData(int section, Qt::Orientation orientation, int role) const
{
    // A row is titled by its bracket ("Entgelt bis"), for assistive technology
    // that reads a cell with its headers; the grid shows no row titles.
    if (orientation == Qt::Vertical && role == Qt::DisplayRole && section >= 0 && section < rowCount())
        return data(index(section, 0), Qt::DisplayRole);
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= static_cast<int>(kSpalten))
        return QAbstractTableModel::headerData(section, orientation, role);
    return QString::fromUtf8(kSpaltenTitel[section].data(), kSpaltenTitel[section].size());
}

Qt::ItemFlags TabellenModell::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace zm
