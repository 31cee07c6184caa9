#pragma once

#include "gradebook/gradebookdata.h"

#include <QAbstractTableModel>
#include <set>

// The results of a class as a table: one semester (students × subjects) or one student
// (subjects × semesters). Cells hold the results typed since loading; those that differ from
// the stored ones are unstored, and a cell whose last input was refused is marked until it
// takes a value.
class GradebookModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static const QColor unstoredColour;
    static const QColor refusedColour;

    explicit GradebookModel(GradebookData data, QObject* parent = nullptr);

    const GradebookData& data() const { return m_data; }

    void showSemester(int semester);
    void showStudent(int student);
    bool showsStudent() const { return m_studentShown >= 0; }
    int semesterShown() const { return m_semesterShown; }
    int studentShown() const { return m_studentShown; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Takes a result from 0 to 10 or a blank; anything else is refused (false, refused()).
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    bool hasUnstoredCells() const;
    // The (student, subject) rows with an unstored cell, with all six of their results.
    std::vector<SubjectResultsRow> unstoredRows() const;
    // Those rows are stored now: their cells are no longer marked.
    void markStored(const std::vector<SubjectResultsRow>& rows);

Q_SIGNALS:
    void refused(const QString& reason);

private:
    struct Cell
    {
        size_t student;
        size_t subject;
        size_t semester;
    };
    Cell cellAt(const QModelIndex& index) const;
    int& current(const Cell& cell);
    int current(const Cell& cell) const;
    int stored(const Cell& cell) const;
    size_t slot(const Cell& cell) const { return cell.student * m_data.subjects.size() + cell.subject; }

    GradebookData m_data;
    std::vector<SixResults> m_current; // by student, then subject
    std::vector<SixResults> m_stored;
    std::map<std::pair<int, int>, size_t> m_slots; // by (student id, subject id)
    std::set<std::tuple<size_t, size_t, size_t>> m_refused;
    int m_semesterShown = 0;
    int m_studentShown = -1;
};
