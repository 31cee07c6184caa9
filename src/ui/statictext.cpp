#include "ui/statictext.h"

#include "ui/fittedfont.h"

#include <QPainter>
#include <QStyle>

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

    const QFontMetrics natural(font());
    // Drawn at a smaller scale, the text lays out as the natural font does in a room as much larger.
    const auto seemsToFit = [&](double scale) {
        const QSize needed
            = natural.boundingRect(QRect(room.topLeft(), room.size() / scale), drawFlags(), text()).size() * scale;
        return needed.width() <= room.width() && needed.height() <= room.height();
    };
    const QFont fitted = shrunkToFit(font(), natural.horizontalAdvance(text()), room.width(), seemsToFit,
                                     [&](const QFont& candidate) { return fits(candidate, room); });
    m_fitted = Fitted {text(), room.size(), font(), fitted};
    return fitted;
}

void StaticText::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(fittedFont());
    style()->drawItemText(&painter, contentsRect(), drawFlags(), palette(), isEnabled(), text(), foregroundRole());
}
