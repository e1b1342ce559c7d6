/*
 * Marks a widget with a dynamic property and installs, once per process, an accessibility factory
 * that gives each marked widget a QAccessibleWidget with the Graphic role.
 */
#include "app/controls/AccessibleGraphic.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace {

constexpr char kGraphicProperty[] = "risonanzaAccessibleGraphic";

QAccessibleInterface* GraphicFactory(const QString&, QObject* object) {
    // Null leaves unmarked objects to Qt's other factories.
    if (!object || !object->isWidgetType() || !object->property(kGraphicProperty).toBool())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
}

} // namespace

void MakeAccessibleGraphic(QWidget* area, const QString& name) {
    // The function-local static calls installFactory on the first call only.
    static const bool installed = (QAccessible::installFactory(GraphicFactory), true);
    Q_UNUSED(installed);
    area->setProperty(kGraphicProperty, true);
    area->setAccessibleName(name);
}

void DescribeGraphic(QWidget* area, const QString& description) {
    // QWidget tells the screen readers of the change (DescriptionChanged).
    if (area->accessibleDescription() != description)
        area->setAccessibleDescription(description);
}
