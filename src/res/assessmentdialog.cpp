/*
 * Describes a dialog with a subject drop-down list, six label-and-edit rows and two buttons. The
 * template is built on the first call and kept, and later calls return a reference to the same
 * object.
 */
#include "res/assessmentdialogids.h"
#include "res/resourceids.h"
#include "res/templates.h"

const DialogTemplate& assessmentDialogTemplate()
{
    using enum ControlKind;
    // The lambda lets the rows be appended in loops while the finished template stays const.
    static const DialogTemplate dialog = [] {
        DialogTemplate made {
            .id = ResourceId::AssessmentDialog,
            .caption = QString(),
            .width = 191,
            .height = 128,
            .fontFamily = QStringLiteral("Sylfaen"),
            .pointSize = 10,
            .styles = TitleBar | Centred,
            .controls = {
                {IDC_SUBJECT_LABEL, Label, 11, 6, 43, 8, QStringLiteral("Static")},
                {IDC_SUBJECT_LIST, DropDownList, 57, 5, 126, 30, QString(), TabStop, IDC_SUBJECT_LABEL},
            },
        };
        for (int k = 0; k < 6; ++k)
            made.controls.append({IDC_SEMESTER_LABELS[k], Label, 35, 22 + 15 * k, 97, 8, QStringLiteral("Static")});
        // Row k sits 15 units below row k - 1: for k = 5 the edit starts at 95 and ends at 107,
        // clear of the buttons at 114.
        for (int k = 0; k < 6; ++k)
            made.controls.append(
                {IDC_RESULTS[k], Edit, 135, 20 + 15 * k, 18, 12, QString(), TabStop, IDC_SEMESTER_LABELS[k]});
        made.controls.append({IDOK, DefaultPushButton, 43, 114, 50, 12, QStringLiteral("OK"), TabStop});
        made.controls.append({IDCANCEL, PushButton, 102, 114, 50, 12, QStringLiteral("Cancel"), TabStop});
        return made;
    }();
    return dialog;
}
