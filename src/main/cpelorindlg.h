#pragma once

#include "res/pictures.h"
#include "session/session.h"
#include "storage/fileidentity.h"
#include "storage/schoolfile.h"
#include "storage/schoolfilelock.h"
#include "ui/allowedchars.h"
#include "ui/templatedialog.h"

#include <QDateTime>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class ClassListController;
class LocationCascade;
class NewSchoolYearCommand;
class QMenuBar;
class QToolBar;
class GradebookCommand;
class ImportCommand;
class ReportsCommand;
class ResultsCommand;
class SchoolFileAutosave;
class StudentFindField;
class StudentListController;

// The main window: choosing a school, its details, its classes and students. The lists and
// their commands are driven by controllers of their own areas; the window holds the session
// they share, its layout, the school's details and the school file commands.
class CPelorinDlg : public TemplateDialog
{
    Q_OBJECT

public:
    CPelorinDlg();

    Session& session() { return m_session; }

    // Set by the application while the start-up school file is unpacked on another thread:
    // waits for it before the first list is filled. False ends the window before it shows.
    std::function<bool()> m_waitForStartupFile;
    // The start-up school file as it was when it was unpacked; unknown where the window is shown
    // without the application, and then taken when the window opens the file.
    std::optional<FileIdentity> m_startupFileIdentity;

    // The controllers exist once the window is shown.
    LocationCascade* cascade() const;
    ClassListController* classes() const;
    StudentListController* students() const;
    ReportsCommand* reports() const;
    StudentFindField* findField() const;

    // Toolbar commands.
    void OnNew();
    void OnOpen();
    void OnHelp();
    // New as the user gives it (toolbar, menu, Ctrl+N): asks before a school leaves the screen.
    void OnNewCommand();
    // Opens a school file of the recent list without the file dialog.
    void OnOpenRecent(const QString& path);
    // Lists the versions of the open school file and restores one.
    void OnVersions();
    // Saves the work into a school file of another name or place, which becomes the open one.
    void OnSaveAs();

    void OnConfirm();
    void OnClose();

    // The keyboard input filter's set follows the detail field that last had the focus.
    void OnSetFocusDirector();
    void OnSetFocusEmail();
    void OnSetFocusPhone();

protected:
    bool OnInitDialog() override;
    bool PreTranslateMessage(QObject* target, QKeyEvent* event) override;
    void OnCancel() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createControllers();
    void connectHandlers();
    void connectKeyboardFilter();
    void setRunTimeTexts();
    void setUpListViews();
    void disableInputControls();
    void setConfirmText(const QString& text);
    void orderControlsForTab();
    void createMenu();
    void openChosenSchoolFile(const QString& chosen);
    void showOpenedSchoolFile(const QString& chosen, const QString& previous, bool alreadyUnpacked);
    // The school file just became current: the title and the recent list follow.
    void schoolFileBecameCurrent();
    bool hasUnconfirmedDetails();
    void startNewChoiceAfterOpen();
    bool saveCurrentSchoolFile();
    void restoreAfterFailedOpen(const QString& previous, bool workingDatabaseReplaced);
    bool restoreVersion(const QString& path, const QDateTime& time);

    // The lock beside the chosen school file, before it is opened. Absent when the user cancels;
    // chosen becomes the copy when the user opens a copy instead.
    enum class LockChoice { Open, OpenWithoutLock, Cancel };
    LockChoice lockForOpening(QString& chosen, std::unique_ptr<SchoolFileLock>& lock, QString& unwritableDetail);
    QString copyUnderNewName(const QString& source);
    // A school file name from the user for the work; empty when the user cancels.
    QString askForAnotherPlace(const QString& schoolFile);
    // Saves the working database into the current school file, or where the user says when it
    // cannot go there: absent when the user cancelled, else the outcome.
    std::optional<SchoolFileResult> saveWorkSafely(AfterSave after);
    // target became the school file of the work.
    void moveToSchoolFile(const QString& target, const FileIdentity& written);
    void forgetSchoolFile();
    void updateWindowTitle();
    // Enables the commands that need a class or a student only while one is chosen.
    void enableRowCommands();

    Session m_session;
    SchoolFileAutosave* const m_autosave;
    std::unique_ptr<SchoolFileLock> m_lock;
    // The school file's folder takes no writing: saving asks for another place.
    bool m_saveElsewhere = false;
    // Before any detail field had the focus: Armenian letters, so that the lists can be
    // searched by the first letter of a state, region or school.
    AllowedChars m_allowed = AllowedSets::DirectorName;
    IconInDrawing m_hIcon;
    QPointer<QToolBar> m_toolbar;
    QPointer<QMenuBar> m_menu;
    QPointer<LocationCascade> m_cascade;
    QPointer<ClassListController> m_classes;
    QPointer<StudentListController> m_students;
    QPointer<StudentFindField> m_find;
    QPointer<ResultsCommand> m_results;
    QPointer<GradebookCommand> m_gradebook;
    QPointer<ImportCommand> m_import;
    QPointer<ReportsCommand> m_reports;
    QPointer<NewSchoolYearCommand> m_schoolYear;
};
