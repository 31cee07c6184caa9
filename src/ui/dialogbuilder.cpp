/*
 * Builds a dialog's child widgets from a DialogTemplate, whose measures are in units of the
 * dialog's font. buildControls() removes the controls of an earlier build, sets the font, measures
 * it as DialogBaseUnits, and then creates, places and marks the controls in template order. The
 * marks are the id in the object name and the template text in a property; removeControls() goes
 * by them at the next build. refreshAccessibleNames() works on a dialog already built, finding its
 * controls by id.
 */
#include "ui/dialogbuilder.h"

#include "res/pictures.h"
#include "ui/dropdownlist.h"
#include "ui/fonts.h"
#include "ui/listview.h"
#include "ui/pushbutton.h"
#include "ui/radiobutton.h"
#include "ui/statictext.h"
#include "ui/updown.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace {

// Marks a control as made from a template, which matters for those whose id is NoControlId. Even
// an empty text makes the property valid.
constexpr char TemplateTextProperty[] = "templateText";
// An icon control shows its icon at the system's large icon size, whatever the template says.
constexpr int LargeIconSize = 32;

// number * numerator / denominator, rounded half away from zero.
int mulDiv(int number, int numerator, int denominator)
{
    // The product is taken in 64 bits so that it cannot overflow. Adding half the denominator away
    // from zero does the rounding: 7 * 6 / 4 is (42 + 2) / 4 = 11, and -7 * 6 / 4 is (-42 - 2) / 4
    // = -11. The denominator must be positive.
    const qint64 product = qint64(number) * numerator;
    const qint64 half = denominator / 2;
    return int((product >= 0 ? product + half : product - half) / denominator);
}

PushButton* createButton(const ControlTemplate& control, QWidget* dialog)
{
    auto* const button = new PushButton(control.text, dialog);
    button->setDefault(control.kind == ControlKind::DefaultPushButton);
    return button;
}

QLabel* createLabel(const ControlTemplate& control, QWidget* dialog)
{
    auto* const label = new StaticText(control.text, dialog);
    label->setAlignment((control.styles & CentreText ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    return label;
}

QLabel* createIcon(const ControlTemplate& control, QWidget* dialog, const DialogBaseUnits& units)
{
    auto* const icon = new QLabel(dialog);
    // For an icon the template's text is the resource number in decimal digits.
    icon->setPixmap(resourceIcon(control.text.toInt()).pixmap(LargeIconSize));
    icon->setGeometry(units.toPixelsX(control.x), units.toPixelsY(control.y), LargeIconSize, LargeIconSize);
    return icon;
}

DropDownList* createDropDownList(const ControlTemplate& control, QWidget* dialog, const DialogBaseUnits& units)
{
    auto* const list = new DropDownList(control.styles & Sorted, dialog);
    QRect geometry = units.toPixels(control.x, control.y, control.width, control.height);
    // The template's height is that of the opened list, not of the box. It is handed over before
    // the geometry is cut down to the height the closed box asks for.
    list->setDroppedHeight(geometry.height());
    geometry.setHeight(list->sizeHint().height());
    list->setGeometry(geometry);
    return list;
}

QGroupBox* createGroupBox(const ControlTemplate& control, QWidget* dialog)
{
    auto* const groupBox = new QGroupBox(control.text, dialog);
    // Drawn behind the controls it frames, which stay children of the dialog.
    groupBox->lower();
    return groupBox;
}

QWidget* createControl(const ControlTemplate& control, QWidget* dialog, const DialogBaseUnits& units)
{
    QWidget* widget = nullptr;
    switch (control.kind) {
    case ControlKind::PushButton:
    case ControlKind::DefaultPushButton:
        widget = createButton(control, dialog);
        break;
    case ControlKind::Label:
        widget = createLabel(control, dialog);
        break;
    case ControlKind::GroupBox:
        widget = createGroupBox(control, dialog);
        break;
    case ControlKind::Edit:
        widget = new QLineEdit(control.text, dialog);
        break;
    case ControlKind::ListView:
        widget = new ListView(dialog);
        break;
    case ControlKind::RadioButton:
        widget = new RadioButton(control.text, dialog);
        break;
    case ControlKind::DropDownList:
        // This kind and Icon return early because they set their own geometry; the call after the
        // switch would stretch them to the template's full rectangle.
        return createDropDownList(control, dialog, units);
    case ControlKind::Icon:
        return createIcon(control, dialog, units);
    case ControlKind::UpDown:
        widget = new UpDown(dialog);
        break;
    }
    widget->setGeometry(units.toPixels(control.x, control.y, control.width, control.height));
    return widget;
}

void removeControls(QWidget* dialog)
{
    const auto children = dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* const child : children) {
        // The id also finds controls added at run time through setControlId(); the property finds
        // template controls without an id. Other children stay. Deleting at once, not later, keeps
        // controlById() from finding an old control beside a new one with the same id.
        if (controlId(child) != NoControlId || child->property(TemplateTextProperty).isValid())
            delete child;
    }
}

} // namespace

DialogBaseUnits DialogBaseUnits::of(const QFont& font)
{
    const QFontMetrics metrics(font);
    const int alphabetWidth
        = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The sum over 52 letters is halved in two steps to round the average: a width of 338 gives
    // 338 / 26 = 13, then (13 + 1) / 2 = 7 for an average of 6.5.
    return {.averageCharWidth = (alphabetWidth / 26 + 1) / 2, .charHeight = metrics.height()};
}

QRect DialogBaseUnits::toPixels(int x, int y, int width, int height) const
{
    return {toPixelsX(x), toPixelsY(y), toPixelsX(width), toPixelsY(height)};
}

int DialogBaseUnits::toPixelsX(int x) const
{
    // Four horizontal units make one average character: with a width of 7, x = 50 becomes 350 / 4
    // = 87.5, rounded to 88.
    return mulDiv(x, averageCharWidth, 4);
}

int DialogBaseUnits::toPixelsY(int y) const
{
    // Eight vertical units make one font height: with a height of 16, y = 14 becomes 28.
    return mulDiv(y, charHeight, 8);
}

QFont templateFont(const DialogTemplate& dialogTemplate)
{
    // The substitutes are installed before the family is looked up, so that the lookup can use
    // them.
    installFontSubstitutes();
    return installedFont(dialogTemplate.fontFamily, dialogTemplate.pointSize);
}

void buildControls(QWidget* dialog, const DialogTemplate& dialogTemplate)
{
    removeControls(dialog);
    dialog->setFont(templateFont(dialogTemplate));
    // Measured only after setFont(); with the earlier font all positions and sizes would be scaled
    // wrongly.
    const DialogBaseUnits units = DialogBaseUnits::of(dialog->font());
    dialog->setFixedSize(units.toPixelsX(dialogTemplate.width), units.toPixelsY(dialogTemplate.height));

    // The last control that Tab can reach. Labels and other controls without Tab focus do not move
    // it, so the chain joins the controls on either side of them.
    QWidget* previousInTabOrder = nullptr;
    for (const ControlTemplate& control : dialogTemplate.controls) {
        QWidget* const widget = createControl(control, dialog, units);
        if (!widget)
            continue;
        setControlId(widget, control.id);
        widget->setProperty(TemplateTextProperty, control.text);
        // Tab passes over controls that are no tab stop; a click still gives them the focus.
        if (!(control.styles & TabStop) && (widget->focusPolicy() & Qt::TabFocus))
            widget->setFocusPolicy(Qt::ClickFocus);
        // Said outright also for visible controls, because a child added to a dialog already on
        // screen stays hidden until it is shown.
        widget->setVisible(!(control.styles & Hidden));
        widget->setEnabled(!(control.styles & Disabled));
        // Hidden and disabled controls join the chain too, and so have their place in it if they
        // are shown or enabled later.
        if (widget->focusPolicy() & Qt::TabFocus) {
            if (previousInTabOrder)
                QWidget::setTabOrder(previousInTabOrder, widget);
            previousInTabOrder = widget;
        }
    }
}

void refreshAccessibleNames(QWidget* dialog, const DialogTemplate& dialogTemplate)
{
    for (const ControlTemplate& control : dialogTemplate.controls) {
        // Several controls may share NoControlId, so a lookup by it could name the wrong one.
        QWidget* const widget = control.id == NoControlId ? nullptr : controlById(dialog, control.id);
        if (!widget)
            continue;
        switch (control.kind) {
        case ControlKind::Edit:
        case ControlKind::DropDownList:
        case ControlKind::ListView:
            // The label's text is copied as it is now, so this function has to run again after a
            // label changes. A control without a label keeps the name it has.
            if (const QWidget* const label
                = control.labelId == NoControlId ? nullptr : controlById(dialog, control.labelId))
                widget->setAccessibleName(controlText(label));
            break;
        case ControlKind::PushButton:
        case ControlKind::DefaultPushButton:
        case ControlKind::RadioButton:
            // Covers texts that were changed on the widget directly, past setControlText().
            widget->setAccessibleName(controlText(widget));
            break;
        case ControlKind::Label:
        case ControlKind::GroupBox:
        case ControlKind::Icon:
        case ControlKind::UpDown:
            break;
        }
    }
}
