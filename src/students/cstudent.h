#pragma once

#include "ui/allowedchars.h"
#include "ui/templatedialog.h"

#include <QDate>
#include <QPointer>
#include <functional>

class DropDownList;
class QLineEdit;

// The editor of one student: names, sex and date of birth. Adds a student to the class in
// g_strClassId, or with m_bEdit changes the student in g_strStudentId.
class CStudent : public TemplateDialog
{
    Q_OBJECT

public:
    CStudent();

    bool m_bEdit = false;

    // Today's date for the year guess: the local clock unless a test sets its own.
    using Clock = std::function<QDate()>;
    static void setClock(Clock clock);

    void OnSave();
    void OnMonthChanged();
    void OnYearSpin(int step);
    void FitFebruary();

protected:
    bool OnInitDialog() override;
    // The keys of the year edit first; every other key goes on to the dialog's own filter.
    bool PreTranslateMessage(QObject* target, QKeyEvent* event) override;

private:
    void DoDataExchange();
    // The character set of the name field that has the focus.
    void OnSetFocusLastName();
    void OnSetFocusName();
    void fillDateLists();
    void setRunTimeTexts();
    void connectHandlers();
    void LoadStudent();
    bool PreTranslateYearKey(QKeyEvent* event);
    bool PreTranslateEnter(QObject* target, QKeyEvent* event);
    void moveFocusAsTab(const QKeyEvent* event);
    void showYear();
    void fitDayList(int days);
    bool entriesComplete();
    void WriteStudent();

    int m_nThisYear = 0;
    int m_nYear = 0;
    QPointer<DropDownList> m_cbDay;
    QPointer<DropDownList> m_cbMonth;
    QPointer<QLineEdit> m_editYear;
    AllowedChars m_allowed;
};
