#pragma once
// TZmValueLabEdit: the one-line input field for money amounts and percentages,
// with its caption label on the left. It lets only the characters of a number
// through, limits the decimals typed, shows ActiveColor while it has the focus,
// and on leaving puts the value within MinValue..MaxValue and formats it in
// German ("2.000,00").
//
// Errors: writing an invalid Kommastellen raises zm::ValueLabEdit. A text that
// is no number when the field is left (letters pasted in, a lone ",") raises
// zm::ConversionError inside the focus change; since nothing may leave a Qt
// event handler, the field emits it with the signal Fehler once the focus has
// gone, and whoever holds the field shows it.

#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QString>

#include "numtext/Feldregeln.h"

#include <cstdint>
#include <exception>

// What a screen reader says for a caption: its text without the mnemonic's
// "&" and the closing colon ("&Von:" is "Von").
QString SprechText(QString caption);

// The message of an error that a field reported (what() of its exception).
QString FehlerText(std::exception_ptr fehler);

class TZmValueLabEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(Qt::Alignment Alignment READ Alignment WRITE setAlignment)
    Q_PROPERTY(double ValueDouble READ ValueDouble WRITE setValueDouble)
    Q_PROPERTY(double MinValue READ MinValue WRITE setMinValue)
    Q_PROPERTY(double MaxValue READ MaxValue WRITE setMaxValue)
    Q_PROPERTY(int Kommastellen READ Kommastellen WRITE setKommastellen)
    Q_PROPERTY(bool DezimalTrz READ DezimalTrz WRITE setDezimalTrz)
    Q_PROPERTY(QColor ActiveColor READ ActiveColor WRITE setActiveColor)
    Q_PROPERTY(bool AutoSelect READ AutoSelect WRITE setAutoSelect)

public:
    // The label is created beside the field in the same parent and follows the
    // field when it moves, is shown, hidden, enabled or given another parent.
    explicit TZmValueLabEdit(QWidget* parent = nullptr);
    ~TZmValueLabEdit() override;

    // Left, right or centred text (the vertical part is always centred).
    Qt::Alignment Alignment() const { return alignment_; }
    void setAlignment(Qt::Alignment a);

    // Stored as given, no limit check; the text becomes its general form ("70").
    double ValueDouble() const { return valueDouble_; }
    void setValueDouble(double v);

    // MinValue < MaxValue always holds; a writer that would break it sets its
    // limit one away from the other. Both pull ValueDouble inside.
    double MinValue() const { return minValue_; }
    void setMinValue(double v);
    double MaxValue() const { return maxValue_; }
    void setMaxValue(double v);

    // 0 to 3; anything else sets 2 and raises zm::ValueLabEdit.
    int Kommastellen() const { return kommastellen_; }
    void setKommastellen(int k);

    // All four rules at once: limits, decimals and grouping (the core's
    // kFeldVon and its neighbours).
    void setRegeln(const zm::Feldregeln& r);

    // Group thousands with "." when the field formats its text.
    bool DezimalTrz() const { return dezimalTrz_; }
    void setDezimalTrz(bool on) { dezimalTrz_ = on; }

    // Background while the field has the focus.
    QColor ActiveColor() const { return activeColor_; }
    void setActiveColor(const QColor& c) { activeColor_ = c; }

    // Select the whole text when the field is entered by keyboard or program.
    bool AutoSelect() const { return autoSelect_; }
    void setAutoSelect(bool on) { autoSelect_ = on; }

    // The caption label: its text and size are set here, its place follows the field.
    // Its text, a mnemonic included, also names the field for assistive technology.
    QLabel* EditLabel() const { return label_; }
    void setLabelText(const QString& text);
    int LabelSpacing() const { return labelSpacing_; }
    void setLabelSpacing(int spacing);
    // The label is at least this wide and widens to its text when the font needs more.
    void setLabelWidth(int width);
    void setLabelHeight(int height);

    // Shows or hides the label with the field.
    void setVisible(bool visible) override;

    // What leaving the field does to its text: the value within MinValue..
    // MaxValue, formatted with Kommastellen decimals. An empty text and a field
    // without decimals stay as they are. A text that is no number raises
    // zm::ConversionError and changes nothing.
    void Uebernehmen();

    // Background when the field last received the focus.
    QColor AlteFarbe() const { return alteFarbe_; }
    // Text at the last key press, before the key's character went in.
    QString AlterText() const { return alterText_; }

signals:
    // Leaving the field found a text that is no number (zm::ConversionError);
    // the text stays as it was.
    void Fehler(std::exception_ptr fehler);
    // A typed character did not go in, or a decimal too many was taken back;
    // `regel` says why, naming the field ("Aufstockung in Prozent: nur ganze
    // Zahlen"). The text stays as the key filter left it.
    void Abgelehnt(const QString& regel);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    zm::Feldregeln regeln() const;
    void typeOverSelection();
    bool takes(QChar c) const;
    void setBackground(const QColor& c);
    void placeLabel();
    void followParent();

    QPointer<QLabel> label_;
    int labelSpacing_ = 5;
    int labelWidth_ = 0;
    int labelHeight_ = 16;

    Qt::Alignment alignment_ = Qt::AlignRight;
    double valueDouble_ = 0;
    double minValue_ = 0;
    double maxValue_ = 1000000;
    std::int16_t kommastellen_ = 2;
    bool dezimalTrz_ = true;
    QColor activeColor_;
    bool autoSelect_ = true;

    QColor alteFarbe_;
    QString alterText_;
    bool entered_ = false; // between a focus received and the next focus lost
};
