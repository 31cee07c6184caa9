#include "ui/statictext.h"

#include <QPainter>
#include <QStyle>

namespace {

// Smaller than this a text is no longer comfortable to read.
constexpr double smallestScale = 0.7;
constexpr double step = 0.25;

} // namespace

StaticText::StaticText(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
}

int StaticText::drawFlags() const
{
    return int(alignment()) | Qt::TextWordWrap;
}

QFont StaticText::fittedFont() const
{
    QFont fitted = font();
    const QRect room = contentsRect();
    const double smallest = fitted.pointSizeF() * smallestScale;
    while (fitted.pointSizeF() - step >= smallest) {
        const QRect needed = QFontMetrics(fitted).boundingRect(room, drawFlags(), text());
        if (needed.width() <= room.width() && needed.height() <= room.height())
            break;
        fitted.setPointSizeF(fitted.pointSizeF() - step);
    }
    return fitted;
}

void StaticText::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(fittedFont());
    style()->drawItemText(&painter, contentsRect(), drawFlags(), palette(), isEnabled(), text(), foregroundRole());
}
