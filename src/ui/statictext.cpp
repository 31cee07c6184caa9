/*
 * Draws wrapped plain text at the scale that fits the label's rectangle. Measuring and painting
 * share scaledRoom() and drawFlags(), so the text wraps in the same rectangle in both. The scale
 * is cached until text, size or font changes.
 */
#include "ui/statictext.h"

#include "ui/fittedfont.h"

#include <QPainter>
#include <QStyle>
#include <cmath>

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

// Dividing by the scale makes up for the painter's scaling: a room of 100 by 20 at 0.5 is laid out
// as 200 by 40 and drawn as 100 by 20. Rounding down keeps the width and height from exceeding the
// real room.
QRect StaticText::scaledRoom(double scale) const
{
    const QRect room = contentsRect();
    return QRect(int(std::floor(room.x() / scale)), int(std::floor(room.y() / scale)),
                 int(std::floor(room.width() / scale)), int(std::floor(room.height() / scale)));
}

double StaticText::fittedScale() const
{
    const QRect room = contentsRect();
    if (m_fitted && m_fitted->text == text() && m_fitted->room == room.size() && m_fitted->font == font())
        return m_fitted->scale;

    const QFontMetrics natural(font());
    // A smaller scale widens the layout room, so the text may wrap into fewer lines; each scale is
    // therefore measured anew.
    const auto fitsAtScale = [&](double scale) {
        const QRect scaled = scaledRoom(scale);
        const QSize needed = natural.boundingRect(scaled, drawFlags(), text()).size();
        return needed.width() <= scaled.width() && needed.height() <= scaled.height();
    };
    // The leading :: is needed because the member of the same name hides the free function.
    const double scale = ::fittedScale(natural.horizontalAdvance(text()), room.width(), fitsAtScale);
    m_fitted = Fitted {text(), room.size(), font(), scale};
    return scale;
}

void StaticText::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const double scale = fittedScale();
    painter.scale(scale, scale);
    style()->drawItemText(&painter, scaledRoom(scale), drawFlags(), palette(), isEnabled(), text(), foregroundRole());
}
