#pragma once

#include "ui/templatedialog.h"

#include <QRect>
#include <QSize>
#include <array>
#include <functional>

// The program's own message dialog: one text under the title "Ուշադրություն", with one button
// "Լավ", a question with "Այո" and "Ոչ", or the question whether to save what was typed, with
// "Պահպանել", "Չպահպանել" and "Չեղարկել". Size and place follow the number of characters.
class CMesage : public TemplateDialog
{
    Q_OBJECT

public:
    CMesage();

    QString m_strText;
    bool m_bOkOnly = true;
    // A warning (of data about to be lost) shows the warning sign instead of the information sign.
    bool m_bWarning = false;
    // Asks to save: DoModal() returns 1 for "Պահպանել", IDNO for "Չպահպանել" and 2 for
    // "Չեղարկել", Esc or closing it. Takes precedence over m_bOkOnly.
    bool m_bSaveQuestion = false;
    // The three answers of that question, in order; other three-way questions set their own.
    std::array<QString, 3> m_threeAnswers {QStringLiteral("Պահպանել"), QStringLiteral("Չպահպանել"),
                                           QStringLiteral("Չեղարկել")};

    enum class Buttons { Ok, YesNo, SaveDontSaveCancel };
    Buttons buttons() const;

    // True when the question ended without an answer: by Esc or by closing the window (in the
    // save question also by "Չեղարկել", which means the same).
    bool wasDismissed() const { return m_bDismissed; }

    struct Layout
    {
        // Each rectangle holds left, top, right and bottom, where right() and bottom() lie
        // one past the control's last pixel (a widget of that rectangle is right - left wide).
        QRect text;
        QRect ok, yes, no, cancel; // yes and no are "Պահպանել" and "Չպահպանել" in the save question
        QSize window; // outer size, frame included
        QPoint position; // outer top-left corner on the screen
    };
    // The layout from the number of characters. textExtent is the size the text takes in the
    // dialog's font: where counting gives the text control less room, it grows to hold it, and
    // the buttons and the window follow. widestAnswer: the width of the longest of three answers'
    // texts, which their buttons make room for.
    static Layout computeLayout(const QString& text, Buttons buttons, QSize screen, QSize textExtent = QSize(),
                                int widestAnswer = 0);

    // Tests answer instead of the user: while set, DoModal() lays the dialog out and returns
    // the hook's answer without showing it.
    // The hook answers Dismissed to stand for Esc.
    using TestHook = std::function<int(const CMesage&)>;
    static void setTestHook(TestHook hook);
    static constexpr int Dismissed = -1;

    static constexpr int TextControlId = 1070;

protected:
    bool OnInitDialog() override;
    int RunModalLoop() override;
    void OnCancel() override;

private:
    void showIcon();
    QSize textExtent() const;
    void createButton(int id, const QString& text, const QRect& bounds);
    // A button that ends the dialog with its own id, as an answer rather than a dismissal.
    void endOnClick(int id);
    QMargins expectedFrame();
    void fitWindow(const Layout& layout);

    bool m_bDismissed = false;
};
