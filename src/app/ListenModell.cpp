#include "app/ListenModell.h"

#include "anwendung/ListenText.h"

#include <QBrush>
#include <QColor>

namespace zm {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Pale backgrounds under black text (contrast above 14:1), told apart by hue
// and by the sign in the line's title, not by colour alone.
const QColor kGrundFehler(0xF8, 0xD7, 0xDA);
const QColor kGrundKorrigiert(0xFF, 0xF0, 0xC2);

} // namespace

ListenModell::ListenModell(ListenAnsicht liste, QObject* parent)
    : QAbstractTableModel(parent), liste_(std::move(liste)), fehlerSpalte_(static_cast<int>(liste_.titel.size()) - 1)
{}

int ListenModell::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(liste_.zeilen.size());
}

int ListenModell::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(liste_.titel.size());
}

QVariant ListenModell::markierung(const ListenZeile& zeile, int role) const
{
    const bool fehler = !zeile.fehler.empty();
    if (!fehler && zeile.korrektur.empty())
        return {};
    switch (role) {
    case Qt::BackgroundRole: return QBrush(fehler ? kGrundFehler : kGrundKorrigiert);
    case Qt::ForegroundRole: return QBrush(Qt::black);
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole: return qs(ListenHinweis(zeile));
    default: return {};
    }
}

QVariant ListenModell::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const auto zeile = static_cast<std::size_t>(index.row());
    const ListenZeile& z = liste_.zeilen[zeile];
    switch (role) {
    case Qt::DisplayRole: {
        const QString text = qs(ListenZelle(liste_, zeile, static_cast<std::size_t>(index.column())));
        if (index.column() == fehlerSpalte_ && !text.isEmpty())
            return QString(QChar(kZeichenFehler)) + QLatin1Char(' ') + text;
        return text;
    }
    case Qt::TextAlignmentRole:
        // The amounts of the result stand right-aligned, as in the table.
        if (index.column() >= fehlerSpalte_ - 4 && index.column() < fehlerSpalte_)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    default: return markierung(z, role);
    }
}

QVariant ListenModell::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (role == Qt::DisplayRole && section >= 0 && section < columnCount())
            return qs(liste_.titel[static_cast<std::size_t>(section)]);
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (section < 0 || section >= rowCount())
        return {};
    const ListenZeile& z = liste_.zeilen[static_cast<std::size_t>(section)];
    if (role == Qt::DisplayRole) {
        // The line's number in the file, as the messages name it.
        const QString nummer = QString::number(z.zeile);
        if (!z.fehler.empty())
            return QString(QChar(kZeichenFehler)) + QLatin1Char(' ') + nummer;
        if (!z.korrektur.empty())
            return QString(QChar(kZeichenKorrigiert)) + QLatin1Char(' ') + nummer;
        return nummer;
    }
    if (role == Qt::TextAlignmentRole)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    return markierung(z, role);
}

Qt::ItemFlags ListenModell::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace zm
