/*
 * Describes a dialog that picks a class number, a class name and one of eight class types. The
 * template is a function-local static, so it is built on the first call and shared by reference
 * afterwards. The position of an entry in the control list sets its place in the Tab order, and
 * each drop-down list names its label by id.
 */
#include "res/classdialogids.h"
#include "res/resourceids.h"
#include "res/templates.h"

const DialogTemplate& classDialogTemplate()
{
    using enum ControlKind;
    // Centred is absent from the styles, so x and y count here. The radio buttons stand in two
    // columns, at x 5 and 79, with rows 13 units apart from 36 to 75; the last row ends at 85,
    // inside the height of 91.
    static const DialogTemplate dialog {
        .id = ResourceId::ClassDialog,
        .caption = QString(),
        .x = 170,
        .y = 20,
        .width = 154,
        .height = 91,
        .fontFamily = QStringLiteral("Sylfaen"),
        .pointSize = 9,
        .styles = TitleBar,
        .controls = {
            // In the order of the screen, the buttons at the right last; the type buttons row by row.
            {IDC_CLASS_NUMBER_LABEL, Label, 16, 4, 47, 9, QStringLiteral("Static")},
            {IDC_CLASS_NUMBER_LIST, DropDownList, 66, 3, 31, 81, QString(), TabStop, IDC_CLASS_NUMBER_LABEL},
            {IDC_CLASS_NAME_LABEL, Label, 6, 19, 56, 8, QStringLiteral("Static")},
            {IDC_CLASS_NAME_LIST, DropDownList, 66, 19, 31, 56, QString(), Sorted | TabStop, IDC_CLASS_NAME_LABEL},
            {IDC_CLASS_TYPE_NATURAL_SCIENCES, RadioButton, 5, 36, 68, 10, QStringLiteral("Radio2"), TabStop},
            {IDC_CLASS_TYPE_ORDINARY, RadioButton, 79, 36, 68, 10, QStringLiteral("Radio1"), TabStop},
            {IDC_CLASS_TYPE_ECONOMICS, RadioButton, 5, 49, 68, 10, QStringLiteral("Radio5"), TabStop},
            {IDC_CLASS_TYPE_HUMANITIES, RadioButton, 79, 49, 68, 10, QStringLiteral("Radio3"), TabStop},
            {IDC_CLASS_TYPE_MILITARY_SCIENCE, RadioButton, 5, 62, 68, 10, QStringLiteral("Radio7"), TabStop},
            {IDC_CLASS_TYPE_PHYSICS_MATHEMATICS, RadioButton, 79, 62, 68, 10, QStringLiteral("Radio6"), TabStop},
            {IDC_CLASS_TYPE_CRAFTS, RadioButton, 5, 75, 68, 10, QStringLiteral("Radio8"), TabStop},
            {IDC_CLASS_TYPE_GENERAL, RadioButton, 79, 75, 68, 10, QStringLiteral("Radio4"), TabStop},
            {IDOK, DefaultPushButton, 101, 3, 43, 12, QStringLiteral("OK"), TabStop},
            {IDCANCEL, PushButton, 101, 19, 43, 12, QStringLiteral("Cancel"), TabStop},
        },
    };
    return dialog;
}
