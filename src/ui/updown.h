#pragma once

#include <QWidget>

class QToolButton;

// An up-down control without a buddy: two arrows that report the step they are about to take.
// Its range runs from 100 down to 0, so the up arrow reports -1 and the down arrow +1; the
// position stops at the ends of the range while every click is still reported.
class UpDown : public QWidget
{
    Q_OBJECT

public:
    explicit UpDown(QWidget* parent = nullptr);

    int position() const { return m_position; }
    QToolButton* upArrow() const { return m_up; }
    QToolButton* downArrow() const { return m_down; }

Q_SIGNALS:
    void stepRequested(int step);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void step(int delta);

    int m_position = 0;
    QToolButton* m_up;
    QToolButton* m_down;
};
