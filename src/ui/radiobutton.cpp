/*
 * Paints a radio button in a font fitted to the width the style leaves for its label. Each paint
 * asks fittedFont(), which compares text, room and font with its last result, so no change handler
 * has to clear the cache.
 */
#include "ui/radiobutton.h"

#include "ui/fittedfont.h"

#include <QStyleOptionButton>
#include <QStylePainter>

RadioButton::RadioButton(const QString& text, QWidget* parent)
    : QRadioButton(text, parent)
{
}

int RadioButton::labelRoom() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_RadioButtonContents, &option, this).width();
}

QFont RadioButton::fittedFont() const
{
    const int room = labelRoom();
    if (m_fitted && m_fitted->text == text() && m_fitted->room == room && m_fitted->font == font())
        return m_fitted->fitted;

    // The first test estimates by scaling: 120 pixels at 0.8 give 96, which fits a room of 100.
    // The second measures the candidate font itself, as glyph widths need not scale evenly.
    const int naturalWidth = fontMetrics().horizontalAdvance(text());
    const QFont fitted = shrunkToFit(
        font(), naturalWidth, room, [&](double scale) { return naturalWidth * scale <= room; },
        [&](const QFont& candidate) { return QFontMetrics(candidate).horizontalAdvance(text()) <= room; });
    m_fitted = Fitted {text(), room, font(), fitted};
    return fitted;
}

void RadioButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QFont fitted = fittedFont();
    painter.setFont(fitted);
    // The style gets the metrics of the font the painter uses, so layout and drawing agree.
    option.fontMetrics = QFontMetrics(fitted);
    painter.drawControl(QStyle::CE_RadioButton, option);
}
