#pragma once

#include <QLabel>
#include <optional>

// A label of a dialog template. A text too long for the label's rectangle is drawn smaller,
// down to a limit, rather than being cut off.
class StaticText : public QLabel
{
    Q_OBJECT

public:
    explicit StaticText(const QString& text, QWidget* parent = nullptr);

    // The scale the text is drawn at in the label's own font: 1, or less where it must.
    double fittedScale() const;
    // The rectangle the text is laid out in, in the coordinates of the scaled painter.
    QRect scaledRoom(double scale) const;
    int drawFlags() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Fitted
    {
        QString text;
        QSize room;
        QFont font;
        double scale;
    };
    mutable std::optional<Fitted> m_fitted;
};
