#include "ui/statictext.h"

#include <QPainter>
#include <QStyle>
#include <cmath>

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

bool StaticText::fits(const QFont& font, const QRect& room) const
{
    const QRect needed = QFontMetrics(font).boundingRect(room, drawFlags(), text());
    return needed.width() <= room.width() && needed.height() <= room.height();
}

QFont StaticText::fittedFont() const
{
    const QRect room = contentsRect();
    if (m_fitted && m_fitted->text == text() && m_fitted->room == room.size() && m_fitted->font == font())
        return m_fitted->fitted;

    QFont fitted = font();
    if (!fits(fitted, room)) {
        // Start near the size the width calls for, then step down: every size tried loads a font.
        const double natural = fitted.pointSizeF();
        const double smallest = natural * smallestScale;
        const int neededWidth = QFontMetrics(fitted).horizontalAdvance(text());
        double size = std::floor(natural * room.width() / std::max(neededWidth, 1) / step) * step;
        size = std::clamp(size, smallest, natural - step);
        fitted.setPointSizeF(size);
        while (!fits(fitted, room) && size - step >= smallest) {
            size -= step;
            fitted.setPointSizeF(size);
        }
    }
    m_fitted = Fitted {text(), room.size(), font(), fitted};
    return fitted;
}

void StaticText::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(fittedFont());
    style()->drawItemText(&painter, contentsRect(), drawFlags(), palette(), isEnabled(), text(), foregroundRole());
}
