#pragma once

#include "ui/allowedchars.h"
#include "ui/templatedialog.h"

#include <QDate>
#include <QPointer>
#include <functional>

class DropDownList;
class QLabel;
class QLineEdit;
class Session;

// The editor of one student: names, sex and date of birth. Adds a student to the session's
// class, or with m_bEdit changes the session's student. It stores the student itself, so that
// entries that cannot be stored stay on screen.
class CStudent : public TemplateDialog
{
    Q_OBJECT

public:
    // owner: the window it opens centred over; without one, the window active when it opens.
    explicit CStudent(Session& session, QWidget* owner = nullptr);

    bool m_bEdit = false;
    // The class as the title names it ("5Ա"); the caller sets it before DoModal.
    QString m_strClass;

    // Today's date for the year guess: the local clock unless a test sets its own.
    using Clock = std::function<QDate()>;
    static void setClock(Clock clock);
    // Today by that clock, for the checks of a birth date elsewhere.
    static QDate today();

    void OnSave();
    void OnMonthChanged();
    void OnYearSpin(int step);
    void FitFebruary();

protected:
    bool OnInitDialog() override;
    // The keys of the year edit first; every other key goes on to the dialog's own filter.
    bool PreTranslateMessage(QObject* target, QKeyEvent* event) override;
    bool HasUnstoredInput() const override;

private:
    void stepYear(int step);
    // Everything the user enters, to tell whether it differs from what the dialog opened with.
    struct Entries
    {
        QString lastName, name, patronymic;
        int day = 0; // 0 while none is chosen
        int month = 0;
        int year = 0;
        int sex = 0; // 0 none, 1 male, 2 female
        bool operator==(const Entries&) const = default;
    };
    Entries currentEntries() const;

    void DoDataExchange();
    // The character set of the name field that has the focus.
    void OnSetFocusLastName();
    void OnSetFocusName();
    void fillDateLists();
    void setRunTimeTexts();
    void connectHandlers();
    void LoadStudent();
    bool PreTranslateYearKey(QKeyEvent* event);
    // A digit typed on the closed day or month list chooses the entry, as in a date field: "1"
    // then "2" is the 12th, "4" the 4th.
    bool PreTranslateDateDigit(QObject* target, QKeyEvent* event);
    void OnYearEdited(const QString& text);
    bool yearComplete();
    bool PreTranslateEnter(QObject* target, QKeyEvent* event);
    void moveFocusAsTab(const QKeyEvent* event);
    void showYear();
    void fitDayList(int days);
    void OnDayChanged();
    void createDateNote();
    void showDateNote();
    bool dateExists() const;
    QString chosenDateText() const;
    bool entriesComplete();
    bool namesAcceptable();
    bool birthDateAcceptable();
    // Asks about what is unusual but may be right: an age far from the grade's, a student
    // who seems to be in the school already. True when the user saves anyway.
    bool unusualEntriesConfirmed();
    QString classesOfSameStudent() const;
    void WriteStudent();
    // The student being changed; -1 while one is added.
    int studentId() const;

    Session& m_session;
    QDate m_today;
    int m_nThisYear = 0;
    int m_nGrade = 0; // of the student's class
    Entries m_opened;
    int m_nYear = 0;
    QPointer<DropDownList> m_cbDay;
    QPointer<DropDownList> m_cbMonth;
    QPointer<QLineEdit> m_editYear;
    QPointer<QLabel> m_dateNote;
    // The list a first digit was typed into, while that digit may still be the tens of a number.
    QPointer<DropDownList> m_typedInto;
    int m_nTypedTens = -1;
    AllowedChars m_allowed;
};
