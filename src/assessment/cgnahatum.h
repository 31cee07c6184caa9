#pragma once

#include "db/semesterresults.h"
#include "ui/templatedialog.h"

#include <QPointer>
#include <array>

class DropDownList;
class QLineEdit;
class Session;

// One student's results in one subject for six semesters, stored as one row of
// StudentsSubjects. The student and the grade are the session's.
class CGnahatum : public TemplateDialog
{
    Q_OBJECT

public:
    // owner: the window it opens centred over; without one, the window active when it opens.
    explicit CGnahatum(Session& session, QWidget* owner = nullptr);

    // The student as the title names it ("Անի Սարգսյան (5Ա)"); the caller sets it before DoModal.
    QString m_strStudent;

    void OnSubjectChanged();
    void OnSave();

protected:
    // Ends the dialog before it shows when the grade has no subjects or there are no semesters.
    bool OnInitDialog() override;
    bool PreTranslateMessage(QObject* target, QKeyEvent* event) override;
    // The results differ from those the subject was loaded with.
    bool HasUnstoredInput() const override;

private:
    std::array<QString, SemesterCount> shownResults() const;

    void DoDataExchange();
    bool fillSubjects();
    bool labelSemesters();
    int selectedSubjectId() const;
    void showTitle();
    // The first edit whose result is no whole number from 0 to 10, or -1.
    int firstResultOffScale() const;
    // The session's student as the results rows name it.
    QString storedStudentId() const;

    Session& m_session;

    QPointer<DropDownList> m_cbSubject;
    std::array<QPointer<QLineEdit>, SemesterCount> m_editResults;
    std::array<QString, SemesterCount> m_loadedResults;
    int m_nLoadedSubject = -1; // the subject position the results were loaded for
};
