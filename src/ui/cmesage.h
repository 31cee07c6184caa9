#pragma once

#include "ui/templatedialog.h"

#include <QRect>
#include <QSize>

#include <functional>

// The program's own message dialog: one text under the title "Ուշադրություն", with one button
// "Լավ" or a question with "Այո" and "Ոչ". Size and place follow the number of characters.
class CMesage : public TemplateDialog
{
    Q_OBJECT

public:
    CMesage();

    QString m_strText;
    bool m_bOkOnly = true;

    struct Layout
    {
        QRect text; // left, top, right, bottom as in the geometry rules
        QRect ok, yes, no;
        QSize window;
        QPoint position;
    };
    static Layout computeLayout(const QString& text, bool okOnly, QSize screen);

    // Tests answer instead of the user: while set, DoModal() lays the dialog out and returns
    // the hook's answer without showing it.
    using TestHook = std::function<int(const CMesage&)>;
    static void setTestHook(TestHook hook);

protected:
    bool OnInitDialog() override;
};
