/*
 * Turns the data rows of a sheet into import rows with a status and a reason. One RowChecker reads
 * each row's cells through the fields assigned to the columns and stops at the first check that
 * fails. A row that passes is then looked up by studentKey, first among the school's students and
 * then among the ready rows above it. Nothing is stored here; the caller gets the rows in sheet
 * order.
 */
#include "import/importrows.h"

#include "import/importmessages.h"
#include "students/studentchecks.h"

#include <QRegularExpression>

namespace {

using StudentChecks::NameField;

struct DateParts
{
    int day = 0, month = 0, year = 0;
};

// dd.mm.yyyy (or with slashes), or ISO yyyy-mm-dd with a time after it or not. The numbers are
// taken as written: whether the date exists is checked afterwards, with its reason.
std::optional<DateParts> parseDate(const QString& text)
{
    // The year is captured first here, so the groups are handed over in reverse:
    // "2012-09-01T00:00:00" gives day 1, month 9, year 2012.
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:[T ].*)?$"));
    // The year needs four digits: "1.9.2012" is read, "1.9.12" is not.
    static const QRegularExpression dotted(QStringLiteral("^(\\d{1,2})[./](\\d{1,2})[./](\\d{4})$"));
    if (const QRegularExpressionMatch match = iso.match(text); match.hasMatch())
        return DateParts {match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt()};
    if (const QRegularExpressionMatch match = dotted.match(text); match.hasMatch())
        return DateParts {match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt()};
    return std::nullopt;
}

// A whole number as a spreadsheet may store it: "5" or "5.0".
std::optional<int> parseNumber(const QString& text)
{
    // At most four digits are taken, so toInt cannot overflow. "2012.0" gives 2012, while "5.5"
    // and "-5" give nothing.
    static const QRegularExpression number(QStringLiteral("^(\\d{1,4})(?:\\.0+)?$"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? std::optional<int>(match.captured(1).toInt()) : std::nullopt;
}

// Holds references to the columns and the context, so both must outlive the checker.
class RowChecker
{
public:
    RowChecker(const QList<ImportField>& columns, const ImportContext& context)
        : m_columns(columns)
        , m_context(context)
    {
    }

    // The reason the row is refused, or empty with student filled.
    QString check(const QStringList& cells, ImportedStudent& student) const
    {
        // Ties each name's column to its check and its target, so that the three names share one
        // loop. The target is written before the check, which means a refused row can leave the
        // student partly filled.
        const struct
        {
            ImportField column;
            NameField field;
            QString* target;
        } names[] = {
            {ImportField::LastName, NameField::LastName, &student.lastName},
            {ImportField::Name, NameField::Name, &student.name},
            {ImportField::Patronymic, NameField::Patronymic, &student.patronymic},
        };
        for (const auto& name : names) {
            *name.target = cell(cells, name.column);
            if (const StudentChecks::Finding finding = StudentChecks::checkName(name.field, *name.target);
                !finding.ok())
                return finding.reason;
        }
        // The text is checked before it is converted, because the comparison below turns every
        // result other than Male into false.
        const QString sex = cell(cells, ImportField::Sex);
        if (const StudentChecks::Finding finding = StudentChecks::checkSex(sex); !finding.ok())
            return finding.reason;
        student.male = StudentChecks::sexFromText(sex) == StudentChecks::Sex::Male;
        // readDate fills the day, month and year that checkBirthDate needs. A text such as
        // "31.02.2012" passes the first, and it is left to the second to judge whether the day
        // exists.
        if (const QString reason = readDate(cells, student); !reason.isEmpty())
            return reason;
        if (const StudentChecks::Finding finding
            = StudentChecks::checkBirthDate(student.day, student.month, student.year, m_context.today);
            !finding.ok())
            return finding.reason;
        // The class has to be known before the birth year is checked, as that check compares the
        // year with the grade.
        if (const QString reason = readClass(cells, student); !reason.isEmpty())
            return reason;
        if (const StudentChecks::Finding finding
            = StudentChecks::checkBirthYear(student.year, student.schoolClass.grade, m_context.today.year());
            !finding.ok())
            return finding.reason;
        return {};
    }

private:
    QString cell(const QStringList& cells, ImportField field) const
    {
        // If two columns have the same field, the first one counts. A field without a column and a
        // row shorter than the column's position both read as empty text, so the callers treat
        // them like an empty cell.
        const qsizetype column = m_columns.indexOf(field);
        return column < 0 ? QString() : cells.value(column).trimmed();
    }

    QString readDate(const QStringList& cells, ImportedStudent& student) const
    {
        // A whole-date column takes precedence: once there is one, the columns for day, month and
        // year are not looked at, even if its cell is empty.
        if (m_columns.contains(ImportField::BirthDate)) {
            const QString text = cell(cells, ImportField::BirthDate);
            if (text.isEmpty())
                return ImportMessage::emptyDate;
            const std::optional<DateParts> date = parseDate(text);
            if (!date)
                return ImportMessage::unreadableDate(text);
            student.day = date->day;
            student.month = date->month;
            student.year = date->year;
            return {};
        }
        // Without a whole-date column all three parts are required. The first empty or unreadable
        // one ends the reading, and an unreadable one is named by its label in the reason.
        for (const auto& [field, target] :
             {std::pair {ImportField::BirthDay, &student.day}, std::pair {ImportField::BirthMonth, &student.month},
              std::pair {ImportField::BirthYear, &student.year}}) {
            const QString text = cell(cells, field);
            if (text.isEmpty())
                return ImportMessage::emptyDate;
            const std::optional<int> number = parseNumber(text);
            if (!number)
                return ImportMessage::unreadableDatePart(importFieldLabel(field), text);
            *target = *number;
        }
        return {};
    }

    QString readClass(const QStringList& cells, ImportedStudent& student) const
    {
        // The chosen class fills in only where the row names none. A cell with an unknown class
        // refuses the row even when a class was chosen, so a misspelt class does not land in the
        // chosen one.
        if (!m_columns.contains(ImportField::Class) || cell(cells, ImportField::Class).isEmpty()) {
            if (!m_context.chosenClass)
                return ImportMessage::emptyClass;
            student.schoolClass = *m_context.chosenClass;
            return {};
        }
        const QString text = cell(cells, ImportField::Class);
        const std::optional<SchoolClass> found = classOfText(text, m_context.classes);
        if (!found)
            return ImportMessage::unknownClass(text);
        student.schoolClass = *found;
        return {};
    }

    const QList<ImportField>& m_columns;
    const ImportContext& m_context;
};

} // namespace

std::optional<SchoolClass> classOfText(const QString& text, const QList<SchoolClass>& classes)
{
    // The separator is optional and the digits are taken greedily: "10Բ" and "10 - Բ" both give
    // grade 10 and name "Բ". A lone "5" does not match, as at least one character must follow the
    // grade.
    static const QRegularExpression spelled(QStringLiteral("^(\\d{1,2})\\s*[-\\s]?\\s*(\\S+)$"));
    const QRegularExpressionMatch match = spelled.match(text.simplified());
    if (!match.hasMatch())
        return std::nullopt;
    const int grade = match.captured(1).toInt();
    // Both sides are compared in upper case, so "5-ա" finds the class "5Ա".
    const QString name = match.captured(2).toUpper();
    for (const SchoolClass& schoolClass : classes) {
        if (schoolClass.grade == grade && schoolClass.name.toUpper() == name)
            return schoolClass;
    }
    return std::nullopt;
}

QString studentKey(const QString& lastName, const QString& name, const QString& patronymic, int day, int month,
                   int year)
{
    // The separator character keeps neighbouring parts apart: without it, day 1 with month 12 and
    // day 11 with month 2 would both read "112". The parts are joined exactly as given, so a
    // difference in letter case makes another key.
    return QStringList {lastName, name, patronymic, QString::number(day), QString::number(month), QString::number(year)}
        .join(QChar(0x1F));
}

QList<ImportRow> checkImportRows(const Sheet& sheet, const QList<ImportField>& columns, const ImportContext& context)
{
    const RowChecker checker(columns, context);
    QList<ImportRow> rows;
    // Maps a student's key to the sheet's number of the ready row that holds it, for the reason
    // given to a later repeat.
    QHash<QString, qint64> rowOfStudent;
    // Starts at 1 to pass over the headers; a sheet with no rows or only headers gives an empty
    // list.
    for (qsizetype index = 1; index < sheet.rows.size(); ++index) {
        const SheetRow& sheetRow = sheet.rows[index];
        // A row starts as Refused, so a failed check or a repeat only has to set the reason.
        ImportRow row {sheetRow.number, sheetRow.cells, RowStatus::Refused, {}, {}};
        row.reason = checker.check(sheetRow.cells, row.student);
        if (row.reason.isEmpty()) {
            const ImportedStudent& student = row.student;
            const QString key = studentKey(student.lastName, student.name, student.patronymic, student.day,
                                           student.month, student.year);
            // The school is asked first: two rows of a student already there are both reported as
            // InSchool, not the second as a repeat.
            if (const auto inSchool = context.studentsInSchool.constFind(key);
                inSchool != context.studentsInSchool.cend()) {
                row.status = RowStatus::InSchool;
                row.reason = ImportMessage::inSchool(inSchool.value());
            } else if (const auto earlier = rowOfStudent.constFind(key); earlier != rowOfStudent.cend()) {
                row.reason = ImportMessage::repeatsRow(earlier.value());
            } else {
                // Only ready rows are remembered. If a student's first row is refused for its
                // class and a later one is right, the later row is still ready.
                row.status = RowStatus::Ready;
                rowOfStudent.insert(key, row.number);
            }
        }
        rows.append(std::move(row));
    }
    return rows;
}
