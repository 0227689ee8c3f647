#include "app/Zugang.h"

#include "app/ComboBox.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace zm {

namespace {

// A drop-down box named by its accessible name (its label's text), its value
// the text it shows; the press opens its list.
class ZugangComboBox : public QAccessibleWidget {
public:
    explicit ZugangComboBox(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return box()->currentText();
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override { return {showMenuAction()}; }
    void doAction(const QString& name) override
    {
        if (name == showMenuAction())
            box()->showPopup();
    }

private:
    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* fabrik(const QString& klasse, QObject* objekt)
{
    if (klasse == QLatin1String("TComboBox"))
        if (auto* box = qobject_cast<TComboBox*>(objekt))
            return new ZugangComboBox(box);
    return nullptr;
}

} // namespace

void InstalliereZugang()
{
    static bool installiert = false;
    if (!installiert)
        QAccessible::installFactory(fabrik);
    installiert = true;
}

} // namespace zm
