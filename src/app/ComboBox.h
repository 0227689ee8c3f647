#pragma once
// A drop-down box with editable text. Its chosen entry is the one picked from
// the list; text typed into the box chooses none until an entry is picked, or
// the box is left with a text equal to an entry (same characters, same case).

#include <QComboBox>

class TComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit TComboBox(QWidget* parent = nullptr);

    // Index of the chosen entry; −1 when none is chosen or text was typed since.
    int ItemIndex() const { return getippt_ ? -1 : currentIndex(); }
    // −1 chooses no entry and keeps the text.
    void setItemIndex(int index);

signals:
    // The user picked an entry or changed the text.
    void Change();

private:
    bool getippt_ = false;
};
