/*
 * Runs the student list of the main window: fills it with the session's class and adds, changes
 * and removes students. The handlers take the choice from the class controller and the list, put
 * the ids into m_session, open the editor or run the deletion, and then read the list again. A
 * refill discards the rows, so a selection is carried over by student id. The signal rowsChanged
 * reports that the choice may be different, and enableRowCommands takes in which commands are to
 * be available.
 */
#include "students/studentlistcontroller.h"

#include "classes/classlistcontroller.h"
#include "db/conversion.h"
#include "db/rowloop.h"
#include "res/maindialogids.h"
#include "res/resourceids.h"
#include "session/session.h"
#include "students/cstudent.h"
#include "students/studentmessages.h"
#include "students/studentqueries.h"
#include "ui/contextcommands.h"
#include "ui/datetext.h"
#include "ui/handlerconnection.h"
#include "ui/listview.h"
#include "ui/rowchoice.h"
#include "ui/templatedialog.h"
#include "ui/usermessages.h"

#include <QAction>
#include <QPushButton>

namespace {

// Far more than any school's class: a list of this many takes a second or two to fill and some
// 150 MB; one of a million students would take over 1.5 GB.
constexpr int MaxListedStudents = 100'000;

// These must match the columns that FillStudents writes, since the texts for labels and questions
// are read back from the list.
constexpr int LastNameColumn = 1;
constexpr int NameColumn = 2;

// Also moves the keyboard focus to the list. For a row outside the list only the scrolling is left
// out.
void selectRow(ListView* list, int row)
{
    list->setFocus();
    // Marked first: the commands that follow the selection look at the mark.
    list->setSelectionMark(row);
    list->setItemState(row, ListView::Selected, ListView::Selected);
    if (row >= 0 && row < list->itemCount())
        list->scrollToItem(list->item(row, 0));
}

// Keeps the class row marked while the student list is used.
void remarkSelectedClass(ListView* classes)
{
    const int mark = classes->selectionMark();
    classes->setItemState(mark, ListView::Selected, ListView::Selected);
    classes->setSelectionMark(mark);
}

} // namespace

// The window is the parent and destroys the controller. The session and the class controller are
// held by reference, so they must outlive it, and the window's controls must exist before this
// runs.
StudentListController::StudentListController(Session& session, TemplateDialog& window,
                                             const ClassListController& classes)
    : QObject(&window)
    , m_session(session)
    , m_window(window)
    , m_classes(classes)
    , m_listStudents(window.item<ListView>(IDC_STUDENT_LIST))
{
    connectHandlers();
}

void StudentListController::connectHandlers()
{
    QWidget* const owner = &m_window;
    connectHandler(m_listStudents.get(), &ListView::itemStateChanged, this,
                   &StudentListController::OnStudentListItemChanged, owner);
    connectHandler(m_listStudents.get(), &ListView::rowDoubleClicked, this, &StudentListController::OnDblClkStudents,
                   owner, StudentMessage::notChanged);
    connectHandler(m_window.item<QPushButton>(IDC_ADD_STUDENT), &QPushButton::clicked, this,
                   &StudentListController::OnAddStudent, owner, StudentMessage::notAdded);
    connectHandler(m_window.item<QPushButton>(IDC_EDIT_STUDENT), &QPushButton::clicked, this,
                   &StudentListController::OnEditStudent, owner, StudentMessage::notChanged);
    connectHandler(m_window.item<QPushButton>(IDC_DELETE_STUDENT), &QPushButton::clicked, this,
                   &StudentListController::OnDeleteStudent, owner, StudentMessage::notRemoved);
    // The same commands where a user looks for them: the list's own menu and keys.
    QAction* const add = addContextCommand(m_listStudents, QStringLiteral("Ավելացնել աշակերտ"), Qt::Key_Insert);
    connectHandler(add, &QAction::triggered, this, &StudentListController::OnAddStudent, owner,
                   StudentMessage::notAdded);
    // Kept apart from the actions for one student, because adding needs only a chosen class.
    m_classActions << add;
    QAction* const edit = addContextCommand(m_listStudents, QStringLiteral("Խմբագրել աշակերտի տվյալները"), Qt::Key_F2);
    connectHandler(edit, &QAction::triggered, this, &StudentListController::OnEditStudent, owner,
                   StudentMessage::notChanged);
    QAction* const remove = addContextCommand(m_listStudents, QStringLiteral("Հեռացնել աշակերտին"), Qt::Key_Delete);
    connectHandler(remove, &QAction::triggered, this, &StudentListController::OnDeleteStudent, owner,
                   StudentMessage::notRemoved);
    m_studentActions << edit << remove;
}

int StudentListController::chosenRow() const
{
    // Without a chosen class no student counts as chosen, even if a row of the list is still
    // selected.
    return m_classes.chosenRow() >= 0 ? chosenListRow(m_listStudents) : -1;
}

int StudentListController::chosenStudentId() const
{
    const int row = chosenRow();
    // The -1 tells callers that no student is chosen.
    return row >= 0 ? m_listStudents->itemData(row) : -1;
}

QString StudentListController::chosenStudentLabel() const
{
    const int row = chosenRow();
    if (row < 0)
        return {};
    return StudentMessage::studentLabel(m_listStudents->itemText(row, NameColumn),
                                        m_listStudents->itemText(row, LastNameColumn), m_classes.chosenClassLabel());
}

void StudentListController::enableRowCommands(bool classChosen, bool studentChosen)
{
    // Button and action of a command are switched together; a disabled action also stops answering
    // to its key.
    m_window.enableControls({IDC_ADD_STUDENT}, classChosen);
    m_window.enableControls({IDC_EDIT_STUDENT, IDC_DELETE_STUDENT}, studentChosen);
    enableActions(m_classActions, classChosen);
    enableActions(m_studentActions, studentChosen);
}

void StudentListController::FillStudents()
{
    m_listStudents->deleteAllItems();
    // Sent right after the rows are gone and before the early return below, so that listeners
    // learn of the emptied list in every case.
    Q_EMIT rowsChanged();
    qint64 count = 0;
    // The database counts first, so a class that is too large is refused before any of its
    // students is fetched.
    forEachRow(m_session.recordset(), studentCountOfClassSql(m_session.classId), m_session.connectionString(),
               [&count](const Recordset& recordset) { count = StoredText(recordset.Field(0)).toLongLong(); });
    // Exactly 100,000 students are still listed. With one more the user gets a message and the
    // list stays empty.
    if (count > MaxListedStudents) {
        showMessage(StudentMessage::tooManyToList(count, MaxListedStudents));
        return;
    }
    int row = 0;
    // The callbacks use row and this object by reference, so they have to run before the method
    // returns. The variable row lives outside them because it counts on from one record to the
    // next.
    m_listStudents->fillRows([&] {
        forEachRow(m_session.recordset(), studentsOfClassSql(m_session.classId), m_session.connectionString(),
                   [&](const Recordset& recordset) {
                       const auto text = [&recordset](const char* column) {
                           return StoredText(recordset.Field(QLatin1String(column)));
                       };
                       // Rows count from 0 but the first column shows numbers from 1, so row 0
                       // reads "1".
                       m_listStudents->insertItem(row, QString::number(row + 1));
                       // This id is what chosenStudentId, showStudent, the editor and the deletion
                       // work with; the visible number is only a position.
                       m_listStudents->setItemData(row, TextToInt(text("Student_ID")));
                       m_listStudents->setItemText(row, 1, text("LastName"));
                       m_listStudents->setItemText(row, 2, text("Name"));
                       m_listStudents->setItemText(row, 3, text("ThirdName"));
                       m_listStudents->setItemText(
                           row, 5, dateText(TextToInt(text("Day")), TextToInt(text("Month")), TextToInt(text("Year"))));
                       const bool male = StoredBool(recordset.Field(QStringLiteral("Sex")));
                       m_listStudents->setItemText(row, 4, male ? QStringLiteral("ար") : QStringLiteral("իգ"));
                       ++row;
                   });
    });
}

// Only searches the rows already listed, so the student's class must have been filled in first.
// The list takes the keyboard focus.
void StudentListController::showStudent(int studentId)
{
    const int row = m_listStudents->rowWithData(studentId);
    selectRow(m_listStudents, row);
    m_listStudents->setItemState(row, ListView::Focused, ListView::Focused);
}

// The commands follow the highlighted rows: the student's, and the class's kept marked.
void StudentListController::OnStudentListItemChanged()
{
    remarkSelectedClass(m_classes.list());
    Q_EMIT rowsChanged();
}

void StudentListController::OnAddStudent()
{
    if (m_classes.chosenRow() < 0)
        return;
    CStudent editor(m_session, &m_window);
    // The editor adds to the session's class and FillStudents lists it, so both values must be set
    // before the loop starts.
    m_session.classId = m_classes.chosenClassId();
    m_session.classNumber = m_classes.chosenClassNumber();
    editor.m_strClass = m_classes.chosenClassLabel();
    int result = IDCANCEL;
    // Each OK opens the editor again for the next student; any other result ends the loop. The
    // list is read again after every round, the last one included.
    do {
        result = editor.DoModal();
        FillStudents();
        m_classes.list()->setFocus();
    } while (result == IDOK);
}

void StudentListController::OnEditStudent()
{
    CStudent editor(m_session, &m_window);
    editor.m_bEdit = true;
    const int row = chosenRow();
    if (row < 0)
        return;
    const int studentId = m_listStudents->itemData(row);
    // With m_bEdit set, the editor changes the session's student, so the id has to be there before
    // DoModal. The local copy outlives the refill and finds the row again afterwards.
    m_session.studentId = studentId;
    editor.m_strClass = m_classes.chosenClassLabel();
    editor.DoModal();
    FillStudents();
    // The changed student may sort elsewhere: select that student, not whoever took the row.
    selectRow(m_listStudents, m_listStudents->rowWithData(studentId));
}

void StudentListController::OnDblClkStudents()
{
    // The double click passes no row on; the chosen row decides, and without one nothing happens.
    OnEditStudent();
}

void StudentListController::OnDeleteStudent()
{
    const int row = chosenRow();
    if (row < 0)
        return;
    // The question names the student and the class, so the user can see which row is meant before
    // agreeing.
    const QString question
        = StudentMessage::removeStudent(m_listStudents->itemText(row, NameColumn),
                                        m_listStudents->itemText(row, LastNameColumn), m_classes.chosenClassLabel());
    if (!askWarningYesNo(question)) {
        // After a refusal the same row is selected and focused again, and nothing has been read
        // anew.
        selectRow(m_listStudents, row);
        return;
    }
    // The id must be read before the refill discards the row. The deletion uses the session's
    // recordset, which FillStudents then uses for its own queries.
    m_session.recordset().Open(deleteStudentSql(m_listStudents->itemData(row)), m_session.connectionString());
    FillStudents();
    // The removed student's row is gone and no other is selected in its place; the focus goes to
    // the class list.
    m_classes.list()->setFocus();
}
