/*
 * Describes the main window: drop-down lists and edits for a school at the left, a class list with
 * its buttons at the right, and a student list with its buttons below. The template is built on
 * the first call and then shared by reference. Controls are tied to their labels by id, not by
 * position in the list.
 */
#include "res/resourceids.h"
#include "res/templates.h"

const DialogTemplate& mainDialogTemplate()
{
    using enum ControlKind;
    // The ids are written as plain numbers that must agree with the names in maindialogids.h; 1 is
    // IDOK. The list order is the Tab order and differs from the screen: 1007 at y 41 comes before
    // 1006 at y 27. A label may also follow the control that names it, as 1004 follows 1011, so
    // labels can't all be found in one forward pass. Two group boxes have NoControlId and can't be
    // looked up by id.
    static const DialogTemplate dialog {
        .id = ResourceId::MainDialog,
        .caption = QString(),
        .width = 414,
        .height = 264,
        .fontFamily = QStringLiteral("Sylfaen"),
        .pointSize = 10,
        .styles = TitleBar | SystemMenu | MinimizeBox | TaskbarWindow | Centred,
        .controls = {
            {1, DefaultPushButton, 181, 115, 55, 12, QStringLiteral("OK"), TabStop},
            {1001, Label, 13, 42, 65, 8, QStringLiteral("Static")},
            {1002, Label, 13, 56, 65, 8, QStringLiteral("Static")},
            {1007, DropDownList, 91, 41, 145, 49, QString(), TabStop, 1001},
            {1008, DropDownList, 91, 55, 145, 63, QString(), TabStop, 1002},
            {1020, ListView, 12, 156, 388, 103, QString(), TabStop},
            {1085, ListView, 249, 26, 154, 87, QString(), TabStop},
            {1014, PushButton, 248, 115, 49, 12, QStringLiteral("Button1"), TabStop},
            {1019, PushButton, 230, 141, 90, 12, QStringLiteral("Button2"), TabStop},
            {1015, PushButton, 354, 115, 49, 12, QStringLiteral("Button3"), TabStop},
            {1021, PushButton, 277, 0, 21, 12, QStringLiteral("Button1"), TabStop},
            {1017, PushButton, 12, 141, 90, 12, QStringLiteral("Button2"), TabStop},
            {1018, PushButton, 104, 141, 123, 12, QStringLiteral("Button2"), TabStop},
            {1011, Edit, 91, 101, 145, 12, QString(), TabStop, 1004},
            {1004, Label, 13, 102, 72, 8, QStringLiteral("Static")},
            {1012, Edit, 91, 115, 79, 12, QString(), TabStop, 1005},
            {1003, Label, 13, 74, 77, 8, QStringLiteral("Static")},
            {1005, Label, 13, 116, 76, 8, QStringLiteral("Static")},
            {1009, Edit, 91, 73, 92, 12, QString(), TabStop, 1003},
            {1006, DropDownList, 91, 27, 145, 30, QString(), TabStop, 1000},
            {1000, Label, 13, 28, 49, 8, QStringLiteral("Static")},
            {1064, GroupBox, 5, 15, 237, 115, QStringLiteral("Ուսումնական հաստատության տվյալները")},
            {1013, Label, 13, 88, 76, 8, QStringLiteral("Static")},
            {1010, Edit, 91, 87, 92, 12, QString(), TabStop, 1013},
            {NoControlId, GroupBox, 245, 15, 165, 116, QStringLiteral("Դասարան")},
            {NoControlId, GroupBox, 4, 131, 406, 131, QStringLiteral("Աշակերտներ")},
            {1016, PushButton, 301, 115, 49, 12, QStringLiteral("Button1"), TabStop},
        },
    };
    return dialog;
}
