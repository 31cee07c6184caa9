#pragma once

#include <QLabel>
#include <optional>

// A label of a dialog template. A text too long for the label's rectangle is drawn in a
// smaller font, down to a limit, rather than being cut off.
class StaticText : public QLabel
{
    Q_OBJECT

public:
    explicit StaticText(const QString& text, QWidget* parent = nullptr);

    // The font the text is drawn in: the label's own font, or a smaller one where it must.
    QFont fittedFont() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int drawFlags() const;
    bool fits(const QFont& font, const QRect& room) const;

    struct Fitted
    {
        QString text;
        QSize room;
        QFont font;
        QFont fitted;
    };
    mutable std::optional<Fitted> m_fitted;
};
