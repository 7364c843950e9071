/*
 * Gives assistive tools a tree of the band: a window whose children are the headline and the
 * clock, read as static text. A factory registered with Qt builds these interfaces when an object
 * is first queried, and Qt then keeps them per object. Actions go the other way, from the tool
 * through the interface to the band window. The factory has to be installed before the band's
 * objects are queried again, or the toolkit's own interfaces would come back.
 */
#include "platform/qt/BandAccessibility.h"

#include "platform/qt/BandWindow.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <array>

namespace zorvel {
namespace {

// The order here is the child order tools see: index 0 is the headline, 1 the clock. Count, lookup
// and index search all go through this list, so they stay in agreement.
std::array<QWidget*, 2> Texts(const BandWindow& band) {
    return {band.Headline(), band.Clock()};
}

// A label of the band, read as its whole text: the headline's, whatever part of it is drawn.
class BandText : public QAccessibleWidget {
public:
    BandText(QLabel* label, BandWindow* band)
        : QAccessibleWidget(label, QAccessible::StaticText), band_(band) {}

    QString text(QAccessible::Text which) const override {
        if (which != QAccessible::Name) return QAccessibleWidget::text(which);
        // The accessible name wins over the drawn text; a label without one is read as drawn.
        const auto name = widget()->accessibleName();
        return name.isEmpty() ? static_cast<const QLabel*>(widget())->text() : name;
    }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(band_); }
    QStringList actionNames() const override {
        return IsHeadline() ? QStringList{pressAction()} : QStringList{};
    }
    void doAction(const QString& action) override {
        if (IsHeadline() && action == pressAction()) band_->ActivateHeadline();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    bool IsHeadline() const { return widget() == band_->Headline(); }

    BandWindow* band_;
};

class BandFrame : public QAccessibleWidget {
public:
    explicit BandFrame(BandWindow* band) : QAccessibleWidget(band, QAccessible::Window), band_(band) {}

    int childCount() const override { return static_cast<int>(Texts(*band_).size()); }
    QAccessibleInterface* child(int index) const override {
        const auto texts = Texts(*band_);
        // An index outside the list, such as -1 or 2, gives no child.
        if (index < 0 || index >= static_cast<int>(texts.size())) return nullptr;
        return QAccessible::queryAccessibleInterface(texts[static_cast<std::size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto texts = Texts(*band_);
        for (std::size_t index = 0; index < texts.size(); ++index)
            if (child && child->object() == texts[index]) return static_cast<int>(index);
        return -1;
    }
    QStringList actionNames() const override { return {showMenuAction()}; }
    void doAction(const QString& action) override {
        if (action == showMenuAction()) band_->OpenMenu();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    BandWindow* band_;
};

// Null for an object that is no widget, or whose top-level window is not, or not yet, a
// BandWindow: the cast fails until that class's constructor has begun.
BandWindow* BandOf(QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    return widget ? dynamic_cast<BandWindow*>(widget->window()) : nullptr;
}

// Null declines the object, which leaves it to Qt's other factories and its default.
QAccessibleInterface* BandInterface(const QString&, QObject* object) {
    auto* band = BandOf(object);
    if (!band) return nullptr;
    if (object == band) return new BandFrame(band);
    for (auto* text : Texts(*band))
        if (object == text) return new BandText(static_cast<QLabel*>(text), band);
    return nullptr;
}

// An interface made before the band was whole is the toolkit's own: it goes, so that the next
// query asks the factory again.
void Retake(QObject* object) {
    auto* made = QAccessible::queryAccessibleInterface(object);
    if (made && !dynamic_cast<BandFrame*>(made) && !dynamic_cast<BandText*>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace

void MakeBandAccessible(BandWindow& band) {
    // The static's initialiser runs on the first call only, so later bands share the one factory.
    static const bool installed = (QAccessible::installFactory(&BandInterface), true);
    (void)installed;
    Retake(&band);
    for (auto* text : Texts(band))
        Retake(text);
}

} // namespace zorvel
