/*
 * Sits in front of the base style and answers a few requests with the program's own pictures:
 * three standard icons and, over Fusion, the group box frame. Other icons and primitives pass
 * through QProxyStyle to the base style.
 */
#include "ui/programstyle.h"

#include "res/pictures.h"
#include "ui/groupboxframe.h"

#include <QGroupBox>
#include <QStyleOption>
#include <qdrawutil.h>

QIcon ProgramStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option, const QWidget* widget) const
{
    switch (standardIcon) {
    case SP_ToolBarHorizontalExtensionButton:
        return toolbarExtensionIcon(Qt::Horizontal);
    case SP_ToolBarVerticalExtensionButton:
        return toolbarExtensionIcon(Qt::Vertical);
    case SP_LineEditClearButton:
        return clearTextIcon();
    default:
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    }
}

void ProgramStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    // The frame is replaced only over Fusion, because its placement follows that style's layout;
    // other base styles draw their own.
    if (element == PE_FrameGroupBox && baseStyle()->name() == QLatin1String("fusion")) {
        drawFusionGroupBoxFrame(option, painter, widget);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

// Placed as the Fusion style places its own.
void ProgramStyle::drawFusionGroupBoxFrame(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    constexpr int topMargin = 3;
    const auto* const groupBox = qobject_cast<const QGroupBox*>(widget);
    // Without a QGroupBox to ask, the frame leaves room for a title.
    const bool titled = !groupBox || groupBox->isCheckable() || !groupBox->title().isEmpty();
    // The frame starts below the title row: with an indicator of 14 and a font height of 16, top
    // is 16 + 3 = 19; without a title it is 3.
    const int top = titled
        ? qMax(baseStyle()->pixelMetric(PM_ExclusiveIndicatorHeight), option->fontMetrics.height()) + topMargin
        : topMargin;
    // The 6-pixel corners keep their size while the edges and centre stretch.
    qDrawBorderPixmap(painter, option->rect.adjusted(0, top, 0, 0), QMargins(6, 6, 6, 6), fusionGroupBoxFrame());
}
