#pragma once

#include <QProxyStyle>

// The desktop's style, with our own drawn pictures for the toolbar's extension button and the
// clear button of a text field and, in the Fusion style, for the frame of a group box. The
// style's own pictures are PNG files or icons looked up in the icon theme; reading one makes Qt
// load every image-format plugin while the first window is built.
class ProgramStyle : public QProxyStyle
{
public:
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

private:
    void drawFusionGroupBoxFrame(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
};
