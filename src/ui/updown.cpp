/*
 * Splits the widget between two arrow buttons and turns each click, auto-repeated ones included,
 * into a call of step(), which emits stepRequested and then moves m_position.
 */
#include "ui/updown.h"

#include <QToolButton>
#include <algorithm>

namespace {

// The default range, from 100 at the bottom to 0 at the top.
constexpr int bottomOfRange = 100;
constexpr int topOfRange = 0;

QToolButton* createArrow(Qt::ArrowType arrow, QWidget* parent)
{
    auto* const button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

UpDown::UpDown(QWidget* parent)
    : QWidget(parent)
    , m_up(createArrow(Qt::UpArrow, this))
    , m_down(createArrow(Qt::DownArrow, this))
{
    setFocusPolicy(Qt::NoFocus);
    connect(m_up, &QToolButton::clicked, this, [this] { step(-1); });
    connect(m_down, &QToolButton::clicked, this, [this] { step(+1); });
}

void UpDown::resizeEvent(QResizeEvent*)
{
    // An odd pixel goes to the lower arrow: a height of 25 gives 12 and 13.
    const int upperHalf = height() / 2;
    m_up->setGeometry(0, 0, width(), upperHalf);
    m_down->setGeometry(0, upperHalf, width(), height() - upperHalf);
}

void UpDown::step(int delta)
{
    // Slots connected directly run before the move, so position() still gives them the old value.
    Q_EMIT stepRequested(delta);
    m_position = std::clamp(m_position + delta, topOfRange, bottomOfRange);
}
