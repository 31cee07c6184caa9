#pragma once

#include <QProxyStyle>

// The desktop's style, with our own drawn picture for the toolbar's extension button. The
// style's own picture is a PNG file, and reading it makes Qt load every image-format plugin
// while the first window is built.
class ProgramStyle : public QProxyStyle
{
public:
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};
