#include "app/ComboBox.h"

#include <QCompleter>
#include <QLineEdit>

TComboBox::TComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    // Typed text never becomes an entry.
    setInsertPolicy(QComboBox::NoInsert);
    // Texts are compared exactly: "west" is no "West", neither when completing
    // nor when the box, on being left, takes a typed text equal to an entry as
    // that entry.
    completer()->setCaseSensitivity(Qt::CaseSensitive);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
        getippt_ = true;
        emit Change();
    });
    // Left with the text of the entry it had: that entry again. (A text equal
    // to another entry has already chosen it.)
    connect(lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (getippt_ && currentIndex() >= 0 && itemText(currentIndex()) == currentText()) {
            getippt_ = false;
            emit Change();
        }
    });
    connect(this, &QComboBox::currentIndexChanged, this, [this] { getippt_ = false; });
    connect(this, &QComboBox::activated, this, [this] {
        getippt_ = false;
        emit Change();
    });
}

void TComboBox::setItemIndex(int index)
{
    if (index >= 0) {
        setCurrentIndex(index);
        getippt_ = false;
        return;
    }
    const QString text = currentText();
    setCurrentIndex(-1);
    setEditText(text);
}
