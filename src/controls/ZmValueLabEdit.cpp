#include "controls/ZmValueLabEdit.h"

#include "errors/errors.h"
#include "numtext/Feldregeln.h"
#include "numtext/numtext.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QSignalBlocker>

#include <algorithm>
#include <exception>
#include <string>
#include <string_view>

namespace {

QString toQ(const std::string& s) { return QString::fromStdString(s); }

bool isControl(QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; }

} // namespace

TZmValueLabEdit::TZmValueLabEdit(QWidget* parent) : QLineEdit(parent)
{
    label_ = new QLabel(parent);
    label_->setBuddy(this);
    label_->installEventFilter(this);
    if (!parent)
        label_->hide(); // without a parent it would be a window of its own

    // A number field needs no input method; without one every character comes
    // as a key event and meets the filter.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    activeColor_ = palette().color(QPalette::Active, QPalette::Base);
    QLineEdit::setAlignment(alignment_ | Qt::AlignVCenter);
    setText(QStringLiteral("0,00"));
    placeLabel();
}

TZmValueLabEdit::~TZmValueLabEdit() { delete label_.data(); }

void TZmValueLabEdit::setAlignment(Qt::Alignment a)
{
    Qt::Alignment h = Qt::AlignLeft;
    if (a & Qt::AlignHCenter)
        h = Qt::AlignHCenter;
    else if (a & Qt::AlignRight)
        h = Qt::AlignRight;
    if (h == alignment_)
        return;
    alignment_ = h;
    QLineEdit::setAlignment(h | Qt::AlignVCenter);
}

void TZmValueLabEdit::setValueDouble(double v)
{
    valueDouble_ = v;
    setText(toQ(zm::numtext::generalForm(v)));
}

void TZmValueLabEdit::setMinValue(double v)
{
    minValue_ = v < maxValue_ ? v : maxValue_ - 1;
    if (valueDouble_ < minValue_)
        setValueDouble(minValue_);
}

void TZmValueLabEdit::setMaxValue(double v)
{
    maxValue_ = v > minValue_ ? v : minValue_ + 1;
    if (valueDouble_ > maxValue_)
        setValueDouble(maxValue_);
}

void TZmValueLabEdit::setKommastellen(int k)
{
    if (k < 0 || k > 3) {
        kommastellen_ = 2;
        throw zm::ValueLabEdit(k);
    }
    kommastellen_ = static_cast<std::int16_t>(k);
}

QString FehlerText(std::exception_ptr fehler)
{
    try {
        if (fehler)
            std::rethrow_exception(fehler);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {}
    return {};
}

QString SprechText(QString caption)
{
    caption.remove(QLatin1Char('&'));
    if (caption.endsWith(QLatin1Char(':')))
        caption.chop(1);
    return caption;
}

void TZmValueLabEdit::setLabelText(const QString& text)
{
    label_->setText(text);
    setAccessibleName(SprechText(text));
    placeLabel();
}

void TZmValueLabEdit::setLabelSpacing(int spacing)
{
    labelSpacing_ = spacing;
    placeLabel();
}

void TZmValueLabEdit::setLabelWidth(int width)
{
    labelWidth_ = width;
    placeLabel();
}

void TZmValueLabEdit::setLabelHeight(int height)
{
    labelHeight_ = height;
    placeLabel();
}

void TZmValueLabEdit::keyPressEvent(QKeyEvent* e)
{
    if (isReadOnly()) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    const Qt::KeyboardModifiers command = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool altGr = command == (Qt::ControlModifier | Qt::AltModifier);
    const QString typed = e->text();
    const bool printable = !typed.isEmpty() && std::none_of(typed.begin(), typed.end(), isControl);
    const bool backspace = e->key() == Qt::Key_Backspace && !command;

    if (!backspace && !(printable && (!command || altGr))) {
        alterText_ = text();
        if (printable) {
            // A command key with a character (Alt+5): its shortcut still works,
            // its character does not go in unfiltered.
            QKeyEvent bare(e->type(), e->key(), e->modifiers(), QString(), e->isAutoRepeat(),
                           static_cast<quint16>(e->count()));
            QLineEdit::keyPressEvent(&bare);
            e->setAccepted(bare.isAccepted());
        } else {
            // Navigation, Delete, Enter and the copy, cut, paste and undo keys work
            // as in any edit box; pasting inserts unfiltered.
            QLineEdit::keyPressEvent(e);
        }
        return;
    }

    const QString chars = backspace ? QString(QChar('\b')) : typed;
    for (const QChar c : chars) {
        // Without grouping a typed dot goes in as it is; leaving the field
        // removes it again.
        if (c == u'.' && !dezimalTrz_) {
            alterText_ = text();
            QKeyEvent one(e->type(), e->key(), e->modifiers(), QString(c), e->isAutoRepeat());
            QLineEdit::keyPressEvent(&one);
            continue;
        }
        const bool hadSelection = hasSelectedText();
        if (hadSelection)
            typeOverSelection();
        bool keep = takes(c);
        alterText_ = text();
        if (!keep) {
            const std::string regel
                = zm::Abgelehnt(regeln(), accessibleName().toStdString(), alterText_.toStdString(), c.unicode());
            if (!regel.empty())
                emit Abgelehnt(toQ(regel));
        }
        // Backspace has done its work on the selection; it takes no further character.
        if (c == u'\b' && hadSelection)
            keep = false;
        if (!keep)
            continue;
        if (backspace) {
            QLineEdit::keyPressEvent(e);
        } else {
            QKeyEvent one(e->type(), e->key(), e->modifiers(), QString(c), e->isAutoRepeat());
            QLineEdit::keyPressEvent(&one);
        }
    }
    e->accept();
}

void TZmValueLabEdit::typeOverSelection()
{
    const QString t = text();
    const int start = selectionStart();
    const int length = selectionLength();
    if (length >= t.size()) {
        setText(QString());
        return;
    }
    const zm::OhneAuswahl rest
        = zm::UeberschreibeAuswahl(t.left(start).toStdString(), t.mid(start + length).toStdString());
    const QString before = toQ(rest.vor);
    setText(before + toQ(rest.nach));
    setCursorPosition(static_cast<int>(before.size()));
}

void TZmValueLabEdit::setRegeln(const zm::Feldregeln& r)
{
    setMinValue(r.MinValue);
    setMaxValue(r.MaxValue);
    setKommastellen(r.Kommastellen);
    setDezimalTrz(r.DezimalTrz);
}

zm::Feldregeln TZmValueLabEdit::regeln() const { return {minValue_, maxValue_, kommastellen_, dezimalTrz_}; }

bool TZmValueLabEdit::takes(QChar c) const { return zm::NimmtZeichen(regeln(), text().toStdString(), c.unicode()); }

void TZmValueLabEdit::keyReleaseEvent(QKeyEvent* e)
{
    QLineEdit::keyReleaseEvent(e);
    if (isReadOnly())
        return;
    const QString t = text();
    if (zm::ZuVieleNachkommastellen(regeln(), t.toStdString()) && t != alterText_) {
        setText(alterText_);
        emit Abgelehnt(toQ(zm::NachkommastellenAbgelehnt(regeln(), accessibleName().toStdString())));
    }
}

void TZmValueLabEdit::setBackground(const QColor& c)
{
    QPalette p = palette();
    p.setColor(QPalette::Active, QPalette::Base, c);
    p.setColor(QPalette::Inactive, QPalette::Base, c);
    setPalette(p);
}

void TZmValueLabEdit::focusInEvent(QFocusEvent* e)
{
    // Coming back from another window or a context menu is no new entering.
    if (!entered_) {
        entered_ = true;
        alteFarbe_ = palette().color(QPalette::Active, QPalette::Base);
        setBackground(activeColor_);
        // A key release may arrive from the key that moved the focus here.
        alterText_ = text();
        // A click puts the caret where the user clicked.
        if (autoSelect_ && e->reason() != Qt::MouseFocusReason)
            selectAll();
    }
    const bool hadSelection = hasSelectedText();
    const int caret = cursorPosition();
    QLineEdit::focusInEvent(e);
    if (!autoSelect_ && !hadSelection && hasSelectedText()) {
        deselect();
        setCursorPosition(caret);
    }
}

void TZmValueLabEdit::focusOutEvent(QFocusEvent* e)
{
    const Qt::FocusReason reason = e->reason();
    if (!entered_ || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) {
        QLineEdit::focusOutEvent(e);
        return;
    }
    entered_ = false;
    setBackground(alteFarbe_);
    if (kommastellen_ > 0 && !text().isEmpty()) {
        try {
            Uebernehmen();
        } catch (const std::exception&) {
            // No editingFinished for a text that is no number; caret and
            // selection are put away all the same.
            {
                const QSignalBlocker quiet(this);
                QLineEdit::focusOutEvent(e);
            }
            emit Fehler(std::current_exception());
            return;
        }
    }
    QLineEdit::focusOutEvent(e);
}

void TZmValueLabEdit::Uebernehmen()
{
    if (kommastellen_ <= 0 || text().isEmpty())
        return;
    if (const auto neu = zm::BeimVerlassen(regeln(), text().toStdString())) {
        valueDouble_ = neu->wert;
        setText(toQ(neu->text));
    }
}

void TZmValueLabEdit::moveEvent(QMoveEvent* e)
{
    QLineEdit::moveEvent(e);
    placeLabel();
}

void TZmValueLabEdit::resizeEvent(QResizeEvent* e)
{
    QLineEdit::resizeEvent(e);
    placeLabel();
}

void TZmValueLabEdit::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::EnabledChange && label_)
        label_->setEnabled(isEnabled());
    if (e->type() == QEvent::ReadOnlyChange)
        setAttribute(Qt::WA_InputMethodEnabled, false);
    QLineEdit::changeEvent(e);
}

bool TZmValueLabEdit::event(QEvent* e)
{
    if (e->type() == QEvent::ParentChange)
        followParent();
    return QLineEdit::event(e);
}

bool TZmValueLabEdit::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == label_ && e->type() == QEvent::FontChange)
        placeLabel();
    return QLineEdit::eventFilter(watched, e);
}

void TZmValueLabEdit::setVisible(bool visible)
{
    QLineEdit::setVisible(visible);
    if (label_ && label_->parentWidget())
        label_->setVisible(visible);
}

void TZmValueLabEdit::placeLabel()
{
    if (!label_)
        return;
    const int w = std::max(labelWidth_, label_->sizeHint().width());
    label_->setGeometry(x() - w - labelSpacing_, y() + (height() - labelHeight_) / 2, w, labelHeight_);
}

void TZmValueLabEdit::followParent()
{
    if (!label_)
        return;
    QWidget* p = parentWidget();
    if (label_->parentWidget() != p)
        label_->setParent(p);
    label_->setVisible(p && !isHidden());
    placeLabel();
}
