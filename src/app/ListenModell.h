#pragma once
// The list view's content: the list's own columns and its results, each line
// titled by its number in the file. A bad line and a corrected one are marked
// by a sign in their title, a colour and their note (ListenHinweis) as tool
// tip and accessible description.

#include "anwendung/Liste.h"

#include <QAbstractTableModel>

namespace zm {

class ListenModell : public QAbstractTableModel {
    Q_OBJECT

public:
    // Before the sign in a line's title and the message in its "Fehler" cell.
    static constexpr char16_t kZeichenFehler = u'\u26A0';     // ⚠
    static constexpr char16_t kZeichenKorrigiert = u'\u270E'; // ✎

    ListenModell(ListenAnsicht liste, QObject* parent = nullptr);

    const ListenAnsicht& liste() const { return liste_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QVariant markierung(const ListenZeile& zeile, int role) const;

    ListenAnsicht liste_;
    int fehlerSpalte_;
};

} // namespace zm
