#pragma once

#include "ui/allowedchars.h"
#include "ui/templatedialog.h"

#include <QIcon>
#include <QList>
#include <QPointer>
#include <functional>
#include <span>

class DropDownList;
class ListView;
class QAction;
class QToolBar;
class SchoolFileAutosave;
enum class ReportKind;

// The main window: choosing a school, its details, its classes and students.
class CPelorinDlg : public TemplateDialog
{
    Q_OBJECT

public:
    CPelorinDlg();

    // 0 while a new school is chosen, -1 while the command line's school file is opened,
    // 1 after Open, then one more at each confirmation.
    int m_nSchoolState = 0;

    // Set by the application while the start-up school file is unpacked on another thread:
    // waits for it before the first list is filled. False ends the window before it shows.
    std::function<bool()> m_waitForStartupFile;

    // Toolbar commands.
    void OnNew();
    void OnOpen();
    void OnHelp();

    // The state, region and school cascade.
    void OnStateChanged();
    void OnRegionChanged();
    void OnSchoolChanged();

    void OnConfirm();
    void OnClose();

    // The class list.
    void FillClassList();
    void OnClassListItemChanged(int row, int newState);
    void OnClassListKillFocus();
    void OnClassListSetFocus();

    // The class commands.
    void OnAddClass();
    void OnEditClass();
    void OnDeleteClass();

    // The student list.
    void FillStudents();
    void OnStudentListItemChanged();
    void OnDblClkStudents();

    // The student commands.
    void OnAddStudent();
    void OnEditStudent();
    void OnDeleteStudent();

    // The keyboard input filter's set follows the detail field that last had the focus.
    void OnSetFocusDirector();
    void OnSetFocusEmail();
    void OnSetFocusPhone();

    void OnAssessment();

    // Print and export of the current class or student.
    void OnPrintClassList();
    void OnPrintClassResults();
    void OnPrintStudentResults();

protected:
    bool OnInitDialog() override;
    bool PreTranslateMessage(QObject* target, QKeyEvent* event) override;
    void OnCancel() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void DoDataExchange();
    void connectHandlers();
    void connectKeyboardFilter();
    void connectAssessment();
    void connectClassCommands();
    void connectStudentCommands();
    void connectReports();
    void openReport(ReportKind kind);
    void setRunTimeTexts();
    void createToolbar();
    void setUpListViews();
    void disableInputControls();
    bool fillStateList();
    void enableControls(std::span<const int> ids, bool enable);
    void enableControls(std::initializer_list<int> ids, bool enable);
    void enableDetailFields(bool enable);
    void setConfirmText(const QString& text);
    void emptySchoolList();
    void orderDetailFieldsForTab();
    bool hasUnconfirmedDetails();
    void startNewChoiceAfterOpen();
    bool saveCurrentSchoolFile();
    void restoreAfterFailedOpen(const QString& previous, bool workingDatabaseReplaced);
    void updateWindowTitle();
    // A school is chosen whose classes the commands may change.
    bool hasOpenSchool() const;
    // The class and the student that the commands act on: the highlighted row, -1 when none.
    int chosenClassRow() const;
    int chosenStudentRow() const;
    // Enables the commands that need a class or a student only while one is chosen.
    void enableRowCommands();

    SchoolFileAutosave* const m_autosave;
    QPointer<ListView> m_listStudents;
    // Before any detail field had the focus: Armenian letters, so that the lists can be
    // searched by the first letter of a state, region or school.
    AllowedChars m_allowed = AllowedSets::DirectorName;
    QIcon m_hIcon;
    QPointer<QToolBar> m_toolbar;
    QPointer<ListView> m_listClasses;
    QPointer<DropDownList> m_cbRegion;
    QPointer<DropDownList> m_cbSchool;
    QPointer<DropDownList> m_cbState;
    QList<QPointer<QAction>> m_classActions; // need a chosen class
    QList<QPointer<QAction>> m_studentActions; // need a chosen student
};
