/*
 * Serves a class's results as an editable table over two flat vectors, one with the current values
 * and one with the stored ones. A cell's row and column are first mapped to student, subject and
 * semester, so the semester view and the student view edit the same data. Accepted input changes
 * the current vector alone; comparing the two gives the cells to colour and the rows to save.
 * After saving, markStored must be called to bring the stored vector up to date.
 */
#include "gradebook/gradebookmodel.h"

#include "assessment/resultscale.h"
#include "gradebook/gradebookmessages.h"

#include <QColor>

const QColor GradebookModel::unstoredColour(255, 243, 160);
const QColor GradebookModel::refusedColour(244, 150, 150);

GradebookModel::GradebookModel(GradebookData data, QObject* parent)
    : QAbstractTableModel(parent)
    , m_data(std::move(data))
{
    m_current.reserve(m_data.students.size() * m_data.subjects.size());
    for (const GradebookStudent& student : m_data.students) {
        for (const GradebookSubject& subject : m_data.subjects) {
            // The size before the push is the index about to be filled, the same one slot()
            // computes: with 3 subjects, student 1 and subject 2 get 1 * 3 + 2 = 5.
            m_slots[{student.id, subject.id}] = m_current.size();
            const auto found = m_data.results.find({student.id, subject.id});
            // A pair without a stored row starts as six zeros in both vectors, so it is not
            // written until someone grades it.
            m_current.push_back(found == m_data.results.end() ? SixResults {} : found->second);
        }
    }
    m_stored = m_current;
}

void GradebookModel::showSemester(int semester)
{
    // The two views differ in shape and headers, so the whole model is reset instead of single
    // cells being reported.
    beginResetModel();
    m_semesterShown = semester;
    // A student position of 0 or more selects the student view, so -1 brings the class view back.
    m_studentShown = -1;
    endResetModel();
}

void GradebookModel::showStudent(int student)
{
    beginResetModel();
    // This is a position in the student list, not a student id. The semester is left alone.
    m_studentShown = student;
    endResetModel();
}

int GradebookModel::rowCount(const QModelIndex& parent) const
{
    // Qt asks for the children of a cell this way; a flat table has none.
    if (parent.isValid())
        return 0;
    return int(showsStudent() ? m_data.subjects.size() : m_data.students.size());
}

int GradebookModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    // A row of results has SemesterCount places, so further semester names get no column; a column
    // for them would read past the array.
    return showsStudent() ? int(std::min<qsizetype>(m_data.semesters.size(), SemesterCount))
                          : int(m_data.subjects.size());
}

GradebookModel::Cell GradebookModel::cellAt(const QModelIndex& index) const
{
    // Row 2, column 4 means subject 2 in semester 4 here, but student 2 in subject 4 in the
    // semester view.
    if (showsStudent())
        return {size_t(m_studentShown), size_t(index.row()), size_t(index.column())};
    return {size_t(index.row()), size_t(index.column()), size_t(m_semesterShown)};
}

int& GradebookModel::current(const Cell& cell)
{
    return m_current[slot(cell)][cell.semester];
}

int GradebookModel::current(const Cell& cell) const
{
    return m_current[slot(cell)][cell.semester];
}

int GradebookModel::stored(const Cell& cell) const
{
    return m_stored[slot(cell)][cell.semester];
}

QVariant GradebookModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const Cell cell = cellAt(index);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        const int value = current(cell);
        return value == 0 ? QString() : QString::number(value);
    }
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::BackgroundRole:
        // Tested first, so a refused cell keeps that colour even when it also holds an unstored
        // value. The key names student, subject and semester, so the mark follows the cell from
        // one view to the other.
        if (m_refused.count({cell.student, cell.subject, cell.semester}))
            return refusedColour;
        if (current(cell) != stored(cell))
            return unstoredColour;
        return {};
    default:
        return {};
    }
}

QVariant GradebookModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || section < 0)
        return {};
    if (orientation == Qt::Horizontal) {
        if (showsStudent())
            return m_data.semesters.value(section);
        return m_data.subjects.at(size_t(section)).name;
    }
    if (showsStudent())
        return m_data.subjects.at(size_t(section)).name;
    // Students are numbered from 1. The outer QString makes a finished string of the concatenation
    // before it becomes a QVariant.
    return QString(QString::number(section + 1) + QStringLiteral(". ") + m_data.students.at(size_t(section)).fullName);
}

Qt::ItemFlags GradebookModel::flags(const QModelIndex& index) const
{
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

bool GradebookModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const Cell cell = cellAt(index);
    const std::tuple key {cell.student, cell.subject, cell.semester};
    const QString typed = value.toString().trimmed();
    if (!typed.isEmpty() && !isResultOnScale(typed)) {
        // Only the mark is set: the cell keeps its former value, and the refused text is passed on
        // in the message alone.
        m_refused.insert(key);
        Q_EMIT dataChanged(index, index, {Qt::BackgroundRole});
        Q_EMIT refused(GradebookMessage::refused(typed));
        return false;
    }
    m_refused.erase(key);
    // A blank and a typed 0 are the same value, and both are shown as blank.
    current(cell) = typed.isEmpty() ? 0 : typed.toInt();
    Q_EMIT dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole, Qt::BackgroundRole});
    return true;
}

bool GradebookModel::hasUnstoredCells() const
{
    // This covers all students and semesters, not just those on view. Refused input does not
    // count, as it never reached the current values.
    return m_current != m_stored;
}

std::vector<SubjectResultsRow> GradebookModel::unstoredRows() const
{
    std::vector<SubjectResultsRow> rows;
    const size_t subjects = m_data.subjects.size();
    for (size_t k = 0; k < m_current.size(); ++k) {
        // Undoes the slot formula: with 4 subjects, slot 9 is student 9 / 4 = 2 and subject 9 % 4
        // = 1. Without subjects the vector is empty, so the division by zero is not reached.
        if (m_current[k] != m_stored[k])
            rows.push_back({m_data.students[k / subjects].id, m_data.subjects[k % subjects].id, m_current[k]});
    }
    return rows;
}

void GradebookModel::markStored(const std::vector<SubjectResultsRow>& rows)
{
    // The results come from the rows passed in, not from the current vector, so a cell edited
    // since they were collected still counts as unstored. A pair that was not loaded makes at()
    // throw.
    for (const SubjectResultsRow& row : rows)
        m_stored[m_slots.at({row.studentId, row.subjectId})] = row.results;
    // An empty table has no corner cells to name in the signal.
    if (rowCount() > 0 && columnCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole});
}
