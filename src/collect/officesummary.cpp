/*
 * Builds the office's five sheets from SQL over the collected tables and writes them to an xlsx
 * file. The query texts are assembled once from shared fragments; officeSummary runs them and
 * pairs each result with headings and a number of leading text columns. writeSummaryWorkbook
 * relies on that pairing alone, so a query's column order, its headings and its text count must
 * change together.
 */
#include "collect/officesummary.h"

#include "collect/collectedtables.h"
#include "collect/targetconnection.h"
#include "xlsx/partialworkbook.h"

namespace {

// The schools whose rows the target holds: $1 and $2 are the outcomes of a loaded file.
const QString kSentSchools = QStringLiteral("SELECT school_id FROM collected_files WHERE outcome IN ($1, $2)");

// Fixes the aliases s, r and st that the other fragments use. The joins are inner, so a school
// without a known region or state appears in no sheet built on it.
const QString kLocation = QStringLiteral("FROM schools s JOIN regions r ON r.region_id = s.region_id "
                                         "JOIN states st ON st.state_id = r.state_id ");

// Builds a subquery that counts for one outer row; scope ties xs to that row and condition, if
// given, starts with " AND". Counting apart matters: joining 2 classes and 50 students to a school
// directly would give 100 rows, and both counts would be wrong.
QString countIn(const QString& table, const QString& condition, const QString& scope)
{
    return QStringLiteral("(SELECT count(*) FROM %1 x JOIN schools xs ON xs.school_id = x.school_id WHERE %2%3)")
        .arg(table, scope, condition);
}

// Only schools with loaded rows are listed. Girls are male = 0 and boys any other value, so a
// student with a NULL there is in the total but in neither of the two.
const QString kSchoolsSql
    = QStringLiteral("SELECT st.state_name, r.region_name, s.school_name, s.school_id, %1, %2, %3, %4 ")
          .arg(countIn(QStringLiteral("classes"), {}, QStringLiteral("xs.school_id = s.school_id")),
               countIn(QStringLiteral("students"), {}, QStringLiteral("xs.school_id = s.school_id")),
               countIn(QStringLiteral("students"), QStringLiteral(" AND x.male = 0"),
                       QStringLiteral("xs.school_id = s.school_id")),
               countIn(QStringLiteral("students"), QStringLiteral(" AND x.male <> 0"),
                       QStringLiteral("xs.school_id = s.school_id")))
    + kLocation + QStringLiteral("WHERE s.school_id IN (") + kSentSchools
    + QStringLiteral(") ORDER BY st.state_name, r.region_name, s.school_name, s.school_id");

// The outer query has one row per school, so count(*) is the schools known in the region and the
// sum those that have sent a file: 10 known and 7 loaded give 10 and 7. Grouping by region_id
// keeps regions of the same name apart.
const QString kRegionsSql
    = QStringLiteral("SELECT st.state_name, r.region_name, count(*), "
                     "sum(CASE WHEN s.school_id IN (%1) THEN 1 ELSE 0 END), %2, %3, %4, %5 ")
          .arg(kSentSchools, countIn(QStringLiteral("classes"), {}, QStringLiteral("xs.region_id = r.region_id")),
               countIn(QStringLiteral("students"), {}, QStringLiteral("xs.region_id = r.region_id")),
               countIn(QStringLiteral("students"), QStringLiteral(" AND x.male = 0"),
                       QStringLiteral("xs.region_id = r.region_id")),
               countIn(QStringLiteral("students"), QStringLiteral(" AND x.male <> 0"),
                       QStringLiteral("xs.region_id = r.region_id")))
    + kLocation
    + QStringLiteral("GROUP BY st.state_name, r.region_name, r.region_id ORDER BY st.state_name, "
                     "r.region_name, r.region_id");

// Every result given (a 0 is none) with its semester's number.
QString marksSql()
{
    // Turns the six result columns into rows: result1 = 8 and result2 = 0 become semester 1 with
    // mark 8 and semester 2 with mark 0, which averagesSql filters out. UNION ALL is needed
    // because UNION would merge equal marks of different students and distort the averages.
    QStringList semesters;
    for (int semester = 1; semester <= 6; ++semester)
        semesters.append(QStringLiteral("SELECT school_id, subject_id, %1 AS semester, result%1 AS mark FROM results")
                             .arg(semester));
    return QStringLiteral("(") + semesters.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") m");
}

QString averagesSql(bool perSchool)
{
    const QString school = perSchool ? QStringLiteral("s.school_name, ") : QString();
    // The id joins the name in the grouping so that two schools with one name do not share an
    // average.
    const QString schoolGroup = perSchool ? QStringLiteral("s.school_name, s.school_id, ") : QString();
    // Marks 7, 8 and 8 average 7.6667, which becomes 766.67, then 767, then 7.67. The left join
    // keeps marks of a semester that has no name, shown as an empty text, and m.semester in the
    // grouping keeps such semesters separate. The filter on the mark drops NULL as well as 0.
    return QStringLiteral("SELECT st.state_name, r.region_name, %1sub.subject_name, COALESCE(sem.semester_name, ''), "
                          "round(avg(m.mark) * 100) / 100.0, count(*) FROM %2 JOIN schools s ON s.school_id = "
                          "m.school_id JOIN regions r ON r.region_id = s.region_id JOIN states st ON st.state_id = "
                          "r.state_id JOIN subjects sub ON sub.subject_id = m.subject_id LEFT JOIN semesters sem ON "
                          "sem.semester_number = m.semester WHERE m.mark > 0 GROUP BY st.state_name, r.region_name, "
                          "r.region_id, %3sub.subject_name, sub.subject_id, sem.semester_name, m.semester ORDER BY "
                          "st.state_name, r.region_name, r.region_id, %3sub.subject_id, m.semester")
        .arg(school, marksSql(), schoolGroup);
}

// Lists schools known from the reference rows alone, the complement of the schools sheet. It takes
// the same two outcomes as parameters.
const QString kNotSentSql = QStringLiteral("SELECT st.state_name, r.region_name, s.school_name, s.school_id ")
    + kLocation + QStringLiteral("WHERE s.school_id NOT IN (") + kSentSchools
    + QStringLiteral(") ORDER BY st.state_name, r.region_name, s.school_name, s.school_id");

} // namespace

QList<SummarySheet> officeSummary(TargetConnection& target)
{
    // Bound to $1 and $2 of kSentSchools. The averages queries do not contain that fragment, so
    // they are run without parameters.
    const QVariantList loaded {outcome::collected, outcome::replaced};
    const QString state = QStringLiteral("Մարզ/քաղաք");
    const QString region = QStringLiteral("Տարածք");
    const QString school = QStringLiteral("Դպրոց");
    const QString id = QStringLiteral("Դպրոցի կոդ");
    const QStringList counts {QStringLiteral("Դասարաններ"), QStringLiteral("Աշակերտներ"), QStringLiteral("Աղջիկներ"),
                              QStringLiteral("Տղաներ")};
    const QStringList average {QStringLiteral("Առարկա"), QStringLiteral("Կիսամյակ"), QStringLiteral("Միջին"),
                               QStringLiteral("Գնահատականներ")};
    // The number after the headings is how many leading columns are text. The schools sheet has 3,
    // so the school's id in the fourth column is written as a number; the averages by school have
    // 5, up to the semester's name.
    return {
        {QStringLiteral("Տարածքներ"),
         QStringList {state, region, QStringLiteral("Դպրոցներ"), QStringLiteral("Ուղարկել են")} + counts, 2,
         target.query(kRegionsSql, loaded)},
        {QStringLiteral("Դպրոցներ"), QStringList {state, region, school, id} + counts, 3,
         target.query(kSchoolsSql, loaded)},
        {QStringLiteral("Միջինները՝ տարածքներ"), QStringList {state, region} + average, 4,
         target.query(averagesSql(false))},
        {QStringLiteral("Միջինները՝ դպրոցներ"), QStringList {state, region, school} + average, 5,
         target.query(averagesSql(true))},
        {QStringLiteral("Չեն ուղարկել"), {state, region, school, id}, 3, target.query(kNotSentSql, loaded)},
    };
}

// Returns an empty text on success and the failure's text otherwise. The early returns leave
// before finish() is called.
QString writeSummaryWorkbook(const QList<SummarySheet>& sheets, const QString& path)
{
    PartialWorkbook workbook(path);
    if (const QString failure = workbook.failure(); !failure.isEmpty())
        return failure;
    const XlsxLibrary& lxw = workbook.lxw();
    lxw_format* bold = lxw.workbook_add_format(workbook.get());
    lxw.format_set_bold(bold);
    lxw.format_set_bottom(bold, LXW_BORDER_THIN);
    for (const SummarySheet& summary : sheets) {
        lxw_worksheet* sheet = lxw.workbook_add_worksheet(workbook.get(), summary.name.toUtf8().constData());
        if (!sheet)
            return QStringLiteral("the worksheet cannot be created");
        // Keeps the heading row in view while the rows scroll.
        lxw.worksheet_freeze_panes(sheet, 1, 0);
        for (int column = 0; column < summary.columns.size(); ++column) {
            // Text columns get twice the width of number columns, 24 characters against 12.
            lxw.worksheet_set_column(sheet, lxw_col_t(column), lxw_col_t(column),
                                     column < summary.textColumns ? 24 : 12, nullptr);
            lxw.worksheet_write_string(sheet, 0, lxw_col_t(column), summary.columns[column].toUtf8().constData(), bold);
        }
        // Data starts at sheet row 1, below the headings in row 0.
        for (int row = 0; row < summary.rows.size(); ++row) {
            const QVariantList& cells = summary.rows[row];
            for (int column = 0; column < cells.size(); ++column) {
                // Skipped so that the cell stays empty; a NULL number would otherwise be written
                // as 0.
                if (cells[column].isNull())
                    continue;
                // The column's position decides, not the value's type, so a count that arrives as
                // the text "25" still becomes a number the office can add up.
                if (column < summary.textColumns)
                    lxw.worksheet_write_string(sheet, lxw_row_t(row + 1), lxw_col_t(column),
                                               cells[column].toString().toUtf8().constData(), nullptr);
                else
                    lxw.worksheet_write_number(sheet, lxw_row_t(row + 1), lxw_col_t(column), cells[column].toDouble(),
                                               nullptr);
            }
        }
    }
    return workbook.finish();
}
