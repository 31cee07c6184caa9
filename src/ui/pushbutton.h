#pragma once

#include <QPushButton>

// A dialog's push button. It knows whether the dialog bound a handler to its click, so that
// buttons 1 and 2 fall back to ending the dialog only when nothing else handles them.
class PushButton : public QPushButton
{
    Q_OBJECT

public:
    explicit PushButton(const QString& text, QWidget* parent = nullptr);

    bool hasClickHandler() const;
};
