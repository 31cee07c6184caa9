#include "main/newschoolyear.h"

#include "classes/classlistcontroller.h"
#include "classes/schoolyearqueries.h"
#include "db/conversion.h"
#include "db/rowloop.h"
#include "db/transaction.h"
#include "main/schoolyearcopy.h"
#include "main/schoolyearmessages.h"
#include "res/maindialogids.h"
#include "session/session.h"
#include "storage/schoolfile.h"
#include "storage/workfolder.h"
#include "students/studentlistcontroller.h"
#include "ui/contextcommands.h"
#include "ui/handlerconnection.h"
#include "ui/templatedialog.h"
#include "ui/usermessages.h"

#include <QAction>
#include <QDate>
#include <QFile>
#include <QPushButton>

namespace {

QStringList readLeavingClasses(Session& session)
{
    QStringList leaving;
    forEachRow(session.recordset(), classesOfGradeSql(LastGrade), session.connectionString(),
               [&](const Recordset& recordset) {
                   leaving << SchoolYearMessage::leavingClass(
                       StoredText(recordset.Field(QStringLiteral("ClassLabel"))),
                       TextToInt(StoredText(recordset.Field(QStringLiteral("StudentCount")))));
               });
    return leaving;
}

// One transaction: the file is either wholly in the new year or as it was.
void moveToNewYear(Session& session)
{
    Recordset& recordset = session.recordset();
    const QString& connection = session.connectionString();
    inTransaction(recordset, connection, [&] {
        recordset.Open(removeClassesOfGradeSql(LastGrade), connection);
        // From the top down: each grade moves into the place that the grade above has left.
        for (int grade = LastGrade - 1; grade >= FirstGrade; --grade)
            recordset.Open(moveGradeUpSql(grade), connection);
    });
}

} // namespace

NewSchoolYearCommand::NewSchoolYearCommand(Session& session, TemplateDialog& window, ClassListController& classes,
                                           StudentListController& students)
    : QObject(&window)
    , m_session(session)
    , m_classes(classes)
    , m_students(students)
{
    QAction* const command = addContextCommand(classes.list(), commandText, QKeySequence());
    enableWithButton(command, window.item<QPushButton>(IDC_ADD_CLASS));
    connectHandler(command, &QAction::triggered, this, &NewSchoolYearCommand::OnNewSchoolYear, &window,
                   SchoolYearMessage::notStarted);
}

// Nothing is written before the user agrees; last year's copy is made before this year changes.
void NewSchoolYearCommand::OnNewSchoolYear()
{
    if (!m_session.hasOpenSchool())
        return;
    if (m_session.schoolFile.isEmpty()) {
        showMessage(SchoolYearMessage::noSchoolFile);
        return;
    }
    const QString years = endingSchoolYear(QDate::currentDate().year());
    if (!askWarningYesNo(SchoolYearMessage::confirm(years, readLeavingClasses(m_session))))
        return;
    const QString copy = schoolYearCopyPath(m_session.schoolFile, years);
    if (const SchoolFileResult saved = PackDatabase(workingDatabasePath(), temporaryArchivePath(), copy); !saved) {
        showFailure(SchoolYearMessage::copyNotSaved(copy, saved));
        return;
    }
    try {
        moveToNewYear(m_session);
    } catch (...) {
        // The year did not change: a copy of it would only stand in the way of the next try.
        QFile::remove(copy);
        throw;
    }
    m_classes.FillClassList();
    m_students.FillStudents();
    showMessage(SchoolYearMessage::started(copy));
}
