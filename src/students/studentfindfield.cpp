/*
 * Searches the students of the whole school while the user types and leads to the chosen one.
 * Gaining the focus loads the students into m_search; each edit asks it for matches and rewrites
 * the list below the field; a choice goes to the class controller first and then to the student
 * controller. Row numbers of m_found are indexes into m_shown, and rows that only carry a message
 * lie past its end. The list never takes the focus, so an event filter on the field handles the
 * keys for both.
 */
#include "students/studentfindfield.h"

#include "classes/classlistcontroller.h"
#include "res/maindialogids.h"
#include "session/session.h"
#include "students/studentlistcontroller.h"
#include "students/studentmessages.h"
#include "ui/databaseerrorreport.h"
#include "ui/templatedialog.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <algorithm>

namespace {

// More would only slow each keystroke; a longer list is narrowed by typing on.
constexpr int MostShown = 100;
// Limits the height of the list and sets the page step: Page Down moves 11 rows, one less than a
// full page.
constexpr int VisibleRows = 12;
constexpr qsizetype MeasuredLines = 20;

// Both the listed text and the text that reload measures, so a change of format carries over to
// the width of the list.
QString foundText(const FoundStudent& student)
{
    return student.lastName + QLatin1Char(' ') + student.name + QLatin1Char(' ') + student.patronymic
        + QStringLiteral(", ") + student.birthDate + QStringLiteral(" — ") + student.classLabel
        + QStringLiteral(" դասարան");
}

} // namespace

StudentFindField::StudentFindField(Session& session, TemplateDialog& window, ClassListController& classes,
                                   StudentListController& students)
    : QObject(&window)
    , m_session(session)
    , m_window(window)
    , m_classes(classes)
    , m_students(students)
    , m_field(new QLineEdit(&window))
    , m_found(new QListWidget(&window))
    , m_findAction(new QAction(StudentMessage::findStudent, this))
{
    m_field->setObjectName(QStringLiteral("findStudent"));
    m_field->setPlaceholderText(StudentMessage::findPlaceholder);
    m_field->setAccessibleName(StudentMessage::findStudent);
    m_field->setClearButtonEnabled(true);
    // In the student group's row of buttons, up to the list's right edge.
    const QRect buttons = window.GetDlgItem(IDC_DELETE_STUDENT)->geometry();
    // Both controls must already exist in their final places, since their geometry is read only
    // once, here.
    const QRect list = window.GetDlgItem(IDC_STUDENT_LIST)->geometry();
    const int gap = buttons.height() / 3;
    m_field->setGeometry(buttons.right() + gap, buttons.top(), list.right() - buttons.right() - gap, buttons.height());
    // Reached by Ctrl+F or a click; Tab keeps its round of the window's groups.
    m_field->setFocusPolicy(Qt::ClickFocus);
    m_field->show();

    m_found->setObjectName(QStringLiteral("foundStudents"));
    m_found->setAccessibleName(StudentMessage::foundStudents);
    // The field keeps the focus while the user moves in the list.
    m_found->setFocusPolicy(Qt::NoFocus);
    m_found->setUniformItemSizes(true);
    m_found->hide();

    m_findAction->setShortcut(QKeySequence::Find);
    m_findAction->setShortcutContext(Qt::WindowShortcut);
    // A window shortcut works only for an action that belongs to a widget of that window.
    window.addAction(m_findAction);
    connect(m_findAction, &QAction::triggered, this, [this] {
        m_field->setFocus(Qt::ShortcutFocusReason);
        m_field->selectAll();
    });
    connect(m_field, &QLineEdit::textEdited, this, &StudentFindField::showFound);
    // textEdited is not sent when the program changes the text, as clear() in handleKey does. This
    // connection closes the list in that case too.
    connect(m_field, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.isEmpty())
            hideFoundList();
    });
    connect(m_found, &QListWidget::clicked, this, [this](const QModelIndex& index) { choose(index.row()); });
    m_field->installEventFilter(this);
}

QLineEdit* StudentFindField::field() const
{
    return m_field;
}

QListWidget* StudentFindField::foundList() const
{
    return m_found;
}

QAction* StudentFindField::findAction() const
{
    return m_findAction;
}

bool StudentFindField::ownsKeyTarget(const QObject* target) const
{
    // Events of an item view often arrive at its viewport, so that counts as the list as well.
    return target && (target == m_field || target == m_found || target == m_found->viewport());
}

void StudentFindField::reload()
{
    runHandler(&m_window, [this] {
        m_search.load(m_session.recordset(), m_session.connectionString());
        // Measured here rather than at each keystroke, on the longest lines only: letters differ
        // little in width.
        QStringList lines;
        for (const FoundStudent& student : m_search.students())
            lines << foundText(student);
        const qsizetype measured = std::min<qsizetype>(lines.size(), MeasuredLines);
        // Brings only the longest lines to the front, by number of characters, and leaves the rest
        // unordered. Of 900 students 20 are measured; with fewer than 20, all of them are.
        std::partial_sort(lines.begin(), lines.begin() + measured, lines.end(),
                          [](const QString& a, const QString& b) { return a.size() > b.size(); });
        const QFontMetrics metrics(m_found->font());
        m_textWidth = 0;
        for (qsizetype line = 0; line < measured; ++line)
            m_textWidth = std::max(m_textWidth, metrics.horizontalAdvance(lines.at(line)));
    });
}

void StudentFindField::showFound()
{
    m_shown = m_search.find(m_field->text());
    m_found->clear();
    if (m_shown.isEmpty()) {
        // No match has two meanings: a blank field closes the list, while real text gets a row
        // saying that nobody was found.
        if (m_field->text().trimmed().isEmpty()) {
            hideFoundList();
            return;
        }
        auto* const none = new QListWidgetItem(StudentMessage::noneFound, m_found);
        none->setFlags(Qt::NoItemFlags);
    } else {
        const qsizetype shown = std::min<qsizetype>(m_shown.size(), MostShown);
        for (qsizetype row = 0; row < shown; ++row)
            m_found->addItem(foundText(m_shown.at(row)));
        if (m_shown.size() > shown) {
            auto* const more = new QListWidgetItem(StudentMessage::moreFound(int(m_shown.size() - shown)), m_found);
            more->setFlags(Qt::NoItemFlags);
        }
        // Must follow the subtraction above. With 130 found, 100 are listed and row 100 tells of
        // the other 30; cutting m_shown to 100 leaves that row without a student, so choose
        // refuses it and moveCurrent stops before it.
        m_shown.resize(shown);
        // The first match is current at once, so Enter can choose it without an arrow key.
        m_found->setCurrentRow(0);
    }
    placeFoundList();
}

void StudentFindField::placeFoundList()
{
    // The list is a child of the window, so its place is worked out in the window's coordinates.
    const QPoint below = m_field->mapTo(&m_window, QPoint(0, m_field->height()));
    const int content = m_textWidth + 4 * m_found->spacing() + m_found->verticalScrollBar()->sizeHint().width()
        + 2 * m_found->frameWidth() + m_found->fontMetrics().averageCharWidth() * 2;
    // At least as wide as the field and never wider than the window. The second bound also keeps
    // the upper limit of the clamp below from falling under 0, which std::clamp needs.
    const int width = std::min(std::max(content, m_field->width()), m_window.width());
    // Lines up the right edges of list and field, then shifts the list into the window. A field at
    // 600 that is 200 wide and a list 350 wide give 600 + 200 - 350 = 450.
    const int x = std::clamp(below.x() + m_field->width() - width, 0, m_window.width() - width);
    const int rows = std::min(m_found->count(), VisibleRows);
    // Row 0 stands for all rows because the items have uniform sizes. The hint is -1 when there is
    // no row, hence the lower bound of 1.
    const int rowHeight = std::max(m_found->sizeHintForRow(0), 1);
    const int height = std::min(rows * rowHeight + 2 * m_found->frameWidth(), m_window.height() - below.y());
    m_found->setGeometry(x, below.y(), width, height);
    // Other controls of the window lie in the same place, so the list has to be lifted above them.
    m_found->raise();
    m_found->show();
}

void StudentFindField::hideFoundList()
{
    m_found->hide();
}

void StudentFindField::choose(int row)
{
    // Refuses the -1 of a list without a current row as well as the rows that only carry a
    // message.
    if (row < 0 || row >= m_shown.size())
        return;
    const FoundStudent student = m_shown.at(row);
    hideFoundList();
    runHandler(&m_window, [&] {
        // The class comes first because showStudent looks for the id among the rows already
        // listed. If the class cannot be shown, the student is not looked for.
        if (m_classes.showClass(student.classId))
            m_students.showStudent(student.studentId);
    });
}

void StudentFindField::moveCurrent(int step)
{
    // With the list closed, the first key only opens it again with the current text; it does not
    // move yet.
    if (!m_found->isVisible()) {
        showFound();
        return;
    }
    if (m_shown.isEmpty())
        return;
    // Stops at both ends instead of wrapping round. With 5 students listed and row 2 current, Page
    // Down asks for row 13 and gets row 4.
    m_found->setCurrentRow(std::clamp(m_found->currentRow() + step, 0, int(m_shown.size()) - 1));
}

// True means that the key is used up; false lets the field and then the window handle it.
bool StudentFindField::handleKey(int key)
{
    switch (key) {
    case Qt::Key_Down:
        moveCurrent(1);
        return true;
    case Qt::Key_Up:
        moveCurrent(-1);
        return true;
    case Qt::Key_PageDown:
        moveCurrent(VisibleRows - 1);
        return true;
    case Qt::Key_PageUp:
        moveCurrent(1 - VisibleRows);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter never leaves the field for the next control, nor presses the window's button.
        if (m_found->isVisible())
            choose(m_found->currentRow());
        return true;
    // Esc works in steps: the first press closes the list, the next empties the field, and one in
    // an empty field is left to the window.
    case Qt::Key_Escape:
        if (m_found->isVisible()) {
            hideFoundList();
            return true;
        }
        if (!m_field->text().isEmpty()) {
            m_field->clear();
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool StudentFindField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_field)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
        // The students are read at every gain of focus, so the search follows changes made since
        // the last one.
        reload();
        break;
    case QEvent::FocusOut:
        hideFoundList();
        break;
    // Accepting this event makes Qt send the key to the field as an ordinary KeyPress instead of
    // starting a shortcut; the case below then acts on it.
    case QEvent::ShortcutOverride: {
        // Esc and Enter belong to the field while it has the focus.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter)
            event->accept();
        break;
    }
    case QEvent::KeyPress: {
        const auto* const key = static_cast<QKeyEvent*>(event);
        // Combinations such as Ctrl+C stay with the line edit. Shift is not in the mask, so
        // Shift+Enter acts like Enter.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        return handleKey(key->key());
    }
    default:
        break;
    }
    return false;
}
