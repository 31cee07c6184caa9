/*
 * Answers student searches from memory. Loading runs one query over the students and keeps, beside
 * each record, a case-folded text of its names and birth date; finding folds the query the same
 * way, splits it into words and keeps the records that contain them all. Results follow the order
 * of the query's rows, so nothing is sorted here, and changes in the database show only after
 * another load.
 */
#include "students/studentsearch.h"

#include "db/conversion.h"
#include "db/rowloop.h"
#include "students/studentqueries.h"
#include "ui/datetext.h"

#include <QDate>
#include <QRegularExpression>
#include <algorithm>

namespace {

// A full date typed without its leading zeros is written as the list writes it.
QString searchWord(const QString& word)
{
    // The anchors let only a complete date through. A part such as "5.03" stays as typed and still
    // matches inside "05.03.2010".
    static const QRegularExpression date(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})$"));
    const QRegularExpressionMatch match = date.match(word);
    if (!match.hasMatch())
        return word;
    return dateText(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
}

} // namespace

void StudentSearch::load(Recordset& recordset, const QString& connection)
{
    // Filled apart from m_entries, so a database error during reading leaves the previous students
    // searchable.
    std::vector<Entry> entries;
    forEachRow(recordset, schoolStudentsSql(), connection, [&entries](const Recordset& row) {
        // By position: the statement names its columns in this order.
        const auto text = [&row](SchoolStudentsColumn column) { return StoredText(row.Field(int(column))); };
        const auto number = [&row](SchoolStudentsColumn column) { return row.Field(int(column)).toInt(); };
        using enum SchoolStudentsColumn;
        Entry entry;
        FoundStudent& student = entry.student;
        student.studentId = number(StudentId);
        student.classId = number(ClassId);
        student.lastName = text(LastName);
        student.name = text(Name);
        student.patronymic = text(Patronymic);
        student.birthDate = dateText(number(Day), number(Month), number(Year));
        student.classLabel = text(ClassNumber) + text(ClassName);
        const QChar line = QLatin1Char('\n');
        const QString lines
            = student.lastName + line + student.name + line + student.patronymic + line + student.birthDate;
        // The line feeds keep the fields apart: a query word contains no white space, so it cannot
        // match the end of one name joined to the start of the next.
        entry.folded = lines.toCaseFolded();
        entries.push_back(std::move(entry));
    });
    m_entries = std::move(entries);
}

QList<FoundStudent> StudentSearch::students() const
{
    QList<FoundStudent> all;
    all.reserve(qsizetype(m_entries.size()));
    for (const Entry& entry : m_entries)
        all.append(entry.student);
    return all;
}

QList<FoundStudent> StudentSearch::find(const QString& query) const
{
    QStringList words = query.simplified().toCaseFolded().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    std::transform(words.begin(), words.end(), words.begin(), searchWord);
    // A blank query finds nobody; without the early return, all_of over no words would be true for
    // every student.
    QList<FoundStudent> found;
    if (words.isEmpty())
        return found;
    for (const Entry& entry : m_entries) {
        const bool matches = std::all_of(words.cbegin(), words.cend(),
                                         [&entry](const QString& word) { return entry.folded.contains(word); });
        if (matches)
            found.append(entry.student);
    }
    return found;
}
