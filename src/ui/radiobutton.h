#pragma once

#include <QRadioButton>
#include <optional>

// A radio button of a dialog template. A label too long for the button's place is drawn in a
// smaller font, down to a limit, rather than being cut off.
class RadioButton : public QRadioButton
{
    Q_OBJECT

public:
    explicit RadioButton(const QString& text, QWidget* parent = nullptr);

    // The font the label is drawn in: the button's own font, or a smaller one where it must.
    QFont fittedFont() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int labelRoom() const;

    struct Fitted
    {
        QString text;
        int room;
        QFont font;
        QFont fitted;
    };
    mutable std::optional<Fitted> m_fitted;
};
