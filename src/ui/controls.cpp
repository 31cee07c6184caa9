#include "ui/dialogbuilder.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace {

// The id is kept in the object name, which the lookup compares without searching the
// properties of every child's class.
const QString& controlNamePrefix()
{
    static const QString prefix = QStringLiteral("control");
    return prefix;
}

QString controlName(int id)
{
    return controlNamePrefix() + QString::number(id);
}

} // namespace

QWidget* controlById(const QWidget* dialog, int id)
{
    // Controls are the dialog's own children; the insides of list views need not be searched.
    return dialog->findChild<QWidget*>(controlName(id), Qt::FindDirectChildrenOnly);
}

int controlId(const QWidget* control)
{
    const QString name = control->objectName();
    if (!name.startsWith(controlNamePrefix()))
        return NoControlId;
    bool isNumber = false;
    const int id = QStringView(name).sliced(controlNamePrefix().size()).toInt(&isNumber);
    return isNumber ? id : NoControlId;
}

void setControlId(QWidget* control, int id)
{
    control->setObjectName(controlName(id));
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
