#include "ui/programstyle.h"

#include "res/pictures.h"

QIcon ProgramStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option, const QWidget* widget) const
{
    switch (standardIcon) {
    case SP_ToolBarHorizontalExtensionButton:
        return toolbarExtensionIcon(Qt::Horizontal);
    case SP_ToolBarVerticalExtensionButton:
        return toolbarExtensionIcon(Qt::Vertical);
    default:
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    }
}
