/*
 * Describes a small dialog whose template holds just an icon, with the icon's resource id passed
 * as decimal text, here "137", because that is how an Icon control names its picture.
 */
#include "res/resourceids.h"
#include "res/templates.h"

const DialogTemplate& messageDialogTemplate()
{
    static const DialogTemplate messageDialog {
        .id = ResourceId::MessageDialog,
        .caption = QStringLiteral("Dialog"),
        .width = 206,
        .height = 46,
        .fontFamily = QStringLiteral("Sylfaen"),
        .pointSize = 9,
        .styles = TitleBar,
        .controls = {
            {.id = NoControlId, .kind = ControlKind::Icon, .x = 5, .y = 4, .width = 18, .height = 16,
                .text = QString::number(ResourceId::InformationIcon)},
        },
    };
    return messageDialog;
}
