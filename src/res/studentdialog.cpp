/*
 * Describes a dialog for a student's three name parts, sex and date of birth. The template is
 * built on the first call and then returned by reference. The input controls come first in the
 * list and the labels after them, so the links from control to label point forward and rest on
 * ids.
 */
#include "res/resourceids.h"
#include "res/studentdialogids.h"
#include "res/templates.h"

const DialogTemplate& studentDialogTemplate()
{
    using enum ControlKind;
    // Sorted compares items as text, so unpadded numbers would come out as 1, 10, 11, 2.
    constexpr unsigned list = Sorted | TabStop;
    // The day, month and year controls share one label, IDC_STUDENT_BIRTH_LABEL. The spin control
    // at x 180 touches the right end of the year edit, which runs from 155 to 181, and has no
    // TabStop of its own. The heights 13 and 22 of the two drop-down lists are those of their
    // opened lists.
    static const DialogTemplate dialog {
        .id = ResourceId::StudentDialog,
        .caption = QString(),
        .width = 217,
        .height = 87,
        .fontFamily = QStringLiteral("Sylfaen"),
        .pointSize = 10,
        .styles = TitleBar | Centred,
        .controls = {
            {IDC_STUDENT_LAST_NAME, Edit, 8, 19, 64, 12, QString(), TabStop, IDC_STUDENT_LAST_NAME_LABEL},
            {IDC_STUDENT_NAME, Edit, 74, 19, 64, 12, QString(), TabStop, IDC_STUDENT_NAME_LABEL},
            {IDC_STUDENT_PATRONYMIC, Edit, 140, 19, 64, 12, QString(), TabStop, IDC_STUDENT_PATRONYMIC_LABEL},
            {IDC_STUDENT_MALE, RadioButton, 40, 44, 43, 9, QStringLiteral("Radio1"), TabStop},
            {IDC_STUDENT_FEMALE, RadioButton, 40, 57, 43, 9, QStringLiteral("Radio2"), TabStop},
            {IDC_STUDENT_DAY, DropDownList, 93, 54, 27, 13, QString(), list, IDC_STUDENT_BIRTH_LABEL},
            {IDC_STUDENT_MONTH, DropDownList, 123, 54, 28, 22, QString(), list, IDC_STUDENT_BIRTH_LABEL},
            {IDC_STUDENT_YEAR, Edit, 155, 54, 26, 12, QString(), TabStop, IDC_STUDENT_BIRTH_LABEL},
            {IDOK, DefaultPushButton, 53, 70, 46, 11, QStringLiteral("OK"), TabStop},
            {IDCANCEL, PushButton, 122, 70, 46, 11, QStringLiteral("Cancel"), TabStop},
            {IDC_STUDENT_LAST_NAME_LABEL, Label, 20, 32, 47, 8, QStringLiteral("Static")},
            {IDC_STUDENT_NAME_LABEL, Label, 90, 32, 41, 8, QStringLiteral("Static")},
            {IDC_STUDENT_PATRONYMIC_LABEL, Label, 153, 32, 45, 8, QStringLiteral("Static")},
            {IDC_STUDENT_SEX_LABEL, Label, 11, 50, 24, 8, QStringLiteral("Static")},
            {IDC_STUDENT_HEADING, Label, 43, 6, 146, 8, QStringLiteral("Static")},
            {IDC_STUDENT_YEAR_SPIN, UpDown, 180, 54, 9, 12, QString()},
            {IDC_STUDENT_BIRTH_LABEL, Label, 94, 43, 93, 8, QStringLiteral("Static")},
        },
    };
    return dialog;
}
