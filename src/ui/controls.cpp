#include "ui/dialogbuilder.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVariant>
#include <QWidget>

namespace {
constexpr char ResourceIdProperty[] = "resourceId";
} // namespace

QWidget* controlById(const QWidget* dialog, int id)
{
    // Controls are the dialog's own children; the insides of list views need not be searched.
    const auto children = dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* const child : children) {
        const QVariant childId = child->property(ResourceIdProperty);
        if (childId.isValid() && childId.toInt() == id)
            return child;
    }
    return nullptr;
}

int controlId(const QWidget* control)
{
    const QVariant id = control->property(ResourceIdProperty);
    return id.isValid() ? id.toInt() : NoControlId;
}

void setControlId(QWidget* control, int id)
{
    control->setProperty(ResourceIdProperty, id);
}

QString controlText(const QWidget* control)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (const auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    if (const auto* groupBox = qobject_cast<const QGroupBox*>(control))
        return groupBox->title();
    if (const auto* list = qobject_cast<const QComboBox*>(control))
        return list->currentText();
    return {};
}

void setControlText(QWidget* control, const QString& text)
{
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(text);
        // A screen reader names the button by what it shows now.
        button->setAccessibleName(text);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(text);
    } else if (auto* groupBox = qobject_cast<QGroupBox*>(control)) {
        groupBox->setTitle(text);
    } else if (auto* list = qobject_cast<QComboBox*>(control)) {
        // A drop-down list only selects an item of that text; an unknown text changes nothing.
        const int index = list->findText(text, Qt::MatchFixedString);
        if (index >= 0)
            list->setCurrentIndex(index);
    }
}
