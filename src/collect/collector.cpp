/*
 * Turns decoded school files into rows of the target, one transaction per school. The constructor
 * makes the tables and reads the reference rows already held into memory. For each school,
 * collectSchool then compares the file with the one recorded in collected_files as the school's
 * source and ends in one of three ways: unchanged, superseded, or loaded with reference rows first
 * and the school's own rows after. The in-memory rows and digests are a cache of committed data,
 * so they grow only after a commit.
 */
#include "collect/collector.h"

#include "collect/collectedtables.h"
#include "collect/collectmessages.h"
#include "collect/targetconnection.h"

#include <QCryptographicHash>
#include <QDateTime>

namespace {

// Times are stored and compared as text. One zone and a fixed width make text order equal time
// order: "2024-05-01T08:00:00.000Z" sorts before "2024-05-01T08:00:00.250Z".
QString timeText(const QDateTime& time)
{
    return time.toUTC().toString(Qt::ISODateWithMs);
}

// Comparing texts rather than variants lets a number from a file match the same key from the
// target whatever type it comes back as: 7 and "7" both give "7". The row must have at least
// sharedColumns values.
QStringList sharedTexts(const QVariantList& row, int sharedColumns)
{
    QStringList texts;
    for (int column = 0; column < sharedColumns; ++column)
        texts.append(row[column].toString());
    return texts;
}

// A count of 3 gives "$1, $2, $3"; the numbering starts at 1, as the bound values are counted.
QString placeholders(int count)
{
    QStringList list;
    for (int number = 1; number <= count; ++number)
        list.append(QLatin1Char('$') + QString::number(number));
    return list.join(QStringLiteral(", "));
}

// A row whose key the target already holds is left as it is. This matters when a file repeats a
// key: m_known does not change until the commit, so the second row is tried as well and must not
// fail the transaction.
QString insertIgnoringSql(const CollectedTable& table)
{
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT DO NOTHING")
        .arg(table.name, table.columnNames().join(QStringLiteral(", ")), placeholders(int(table.columns.size())));
}

// The school whose rows the target holds now, and where they came from.
struct CurrentSource
{
    QString path;
    QString sha256;
    // In the form timeText writes, so it can be compared with a new file's time without parsing.
    QString modified;
};

// A total order of school files of one school: the newer file, and of two equally old ones the
// greater digest, holds the school, whichever order they come in.
bool isNewer(const CurrentSource& source, const SchoolFileFacts& facts)
{
    // With equal times, a source digest starting "b" beats a file digest starting "a". Equal
    // digests would give false, but collectSchool settles that case before it asks.
    const QString modified = timeText(facts.modified);
    return source.modified > modified || (source.modified == modified && source.sha256 > facts.sha256);
}

// An update, because the insert of reference rows leaves a school already present untouched. The
// order of $1 to $5 must match the values replaceSchoolRows passes.
const QString kOwnSchoolDetailsSql = QStringLiteral(
    "UPDATE schools SET school_address = $1, director_last_name = $2, director_first_name = $3, email = $4, "
    "phone = $5 WHERE school_id = $6");

} // namespace

Collector::Collector(TargetConnection& target)
    : m_target(target)
{
    m_target.beginSchemaChange();
    TransactionGuard transaction(m_target);
    for (const CollectedTable& table : referenceTables())
        m_target.execute(table.createSql());
    for (const CollectedTable& table : schoolTables())
        m_target.execute(table.createSql());
    m_target.execute(collectedFilesTable().createSql());
    // collectSchool looks up the source by school_id alone for each school, without the path that
    // the table's unique key also needs.
    m_target.execute(
        QStringLiteral("CREATE INDEX IF NOT EXISTS collected_files_school ON collected_files (school_id)"));
    transaction.commit();

    // Reads only the shared columns, keyed by the first one. The entries follow the order of
    // referenceTables(), and the same index is used for m_known, m_agreeing and a file's reference
    // tables.
    for (const CollectedTable& table : referenceTables()) {
        KnownRows known;
        const QString select
            = QStringLiteral("SELECT %1 FROM %2")
                  .arg(table.columnNames().mid(0, table.sharedColumns).join(QStringLiteral(", ")), table.name);
        for (const QVariantList& row : m_target.query(select))
            known.byKey.insert(row[0].toString(), sharedTexts(row, table.sharedColumns));
        m_known.push_back(std::move(known));
    }
    m_agreeing.resize(referenceTables().size());
}

std::vector<FileReport> Collector::collect(const SchoolFileContent& content)
{
    std::vector<FileReport> reports;
    QString refusal = content.refusal;
    if (refusal.isEmpty() && content.schools.empty())
        refusal = CollectMessage::noSchool;
    // A refusal is recorded under school 0, so rows this path supplied for a real school earlier,
    // and their record, stay in place.
    if (!refusal.isEmpty()) {
        const FileReport report {content.facts, 0, outcome::refused, refusal};
        m_target.beginSchool(0);
        TransactionGuard transaction(m_target);
        if (!alreadyRecorded(report))
            recordFile(report);
        transaction.commit();
        reports.push_back(report);
        return reports;
    }
    // Schools commit one by one: if the third fails, the first two stay loaded, though the
    // exception means no reports are returned.
    for (const SchoolRows& school : content.schools)
        reports.push_back(collectSchool(content, school));
    return reports;
}

FileReport Collector::collectSchool(const SchoolFileContent& content, const SchoolRows& school)
{
    FileReport report {content.facts, school.schoolId, {}, {}};
    m_target.beginSchool(school.schoolId);
    TransactionGuard transaction(m_target);
    // At most one row matches, since loading a school from one path marks its other source rows
    // superseded. That is why only the first row is read below.
    const QList<QVariantList> sources
        = m_target.query(QStringLiteral("SELECT path, sha256, modified_at FROM collected_files WHERE school_id = $1 "
                                        "AND outcome IN ($2, $3)"),
                         {school.schoolId, outcome::collected, outcome::replaced});
    std::optional<CurrentSource> current;
    if (!sources.isEmpty())
        current = CurrentSource {sources[0][0].toString(), sources[0][1].toString(), sources[0][2].toString()};

    // The digest is tested before the time, so a file that was merely saved again with the same
    // bytes counts as unchanged even though it is newer.
    if (current && current->sha256 == content.facts.sha256) {
        report.outcome = outcome::unchanged;
        // The file the school came from keeps its row as it is; a copy elsewhere gets one of its own.
        if (current->path == content.facts.path) {
            transaction.commit();
            return report;
        }
    } else if (current && isNewer(*current, content.facts)) {
        report.outcome = outcome::superseded;
        report.reason = CollectMessage::superseded(current->path);
    } else {
        // Additions are gathered apart from m_known. If they went in directly and the transaction
        // rolled back, later files would take those rows as present and never insert them.
        ReferenceAdditions additions {std::vector<KnownRows>(m_known.size()), std::vector<QByteArray>(m_known.size())};
        // Must come before replaceSchoolRows, whose update of the school's details needs the
        // school's row to exist. Differences do not stop the load; they only become the report's
        // reason.
        const QStringList differences = addReferenceRows(content, additions);
        replaceSchoolRows(content, school);
        report.outcome = current ? outcome::replaced : outcome::collected;
        if (!differences.isEmpty())
            report.reason = CollectMessage::referenceRowsDiffer(differences);
        // The file's own path is left out because recordFile rewrites that row next. The reason is
        // the text an older file gets when it arrives second, so alreadyRecorded will match it on
        // a later run.
        m_target.execute(QStringLiteral("UPDATE collected_files SET outcome = $1, reason = $2 WHERE school_id = $3 "
                                        "AND outcome IN ($4, $5) AND path <> $6"),
                         {outcome::superseded, CollectMessage::superseded(content.facts.path), school.schoolId,
                          outcome::collected, outcome::replaced, content.facts.path});
        recordFile(report);
        transaction.commit();
        // Safe to remember only now that the rows are committed. A digest is empty when the table
        // disagreed or was skipped as already checked, and neither needs adding.
        for (std::size_t table = 0; table < m_known.size(); ++table) {
            m_known[table].byKey.insert(additions.rows[table].byKey);
            if (!additions.agreeingTables[table].isEmpty())
                m_agreeing[table].insert(additions.agreeingTables[table]);
        }
        return report;
    }
    // Reached by superseded files and by copies of the current file at another path. Skipping an
    // identical record keeps its first collected_at.
    if (!alreadyRecorded(report))
        recordFile(report);
    transaction.commit();
    return report;
}

QStringList Collector::addReferenceRows(const SchoolFileContent& content, ReferenceAdditions& additions)
{
    QStringList differences;
    for (std::size_t index = 0; index < referenceTables().size(); ++index) {
        const CollectedTable& table = referenceTables()[index];
        const TableRows& rows = content.reference[index];
        // Covers the shared columns alone, so files that differ just in schools' own details still
        // share a digest and skip the row-by-row check.
        const QByteArray digest
            = QCryptographicHash::hash(rows.leadingColumnBytes(table.sharedColumns), QCryptographicHash::Sha256);
        if (m_agreeing[index].contains(digest))
            continue;
        QStringList differingKeys;
        for (qsizetype row = 0; row < rows.rowCount(); ++row) {
            const QVariantList values = rows.row(row);
            const QStringList shared = sharedTexts(values, table.sharedColumns);
            const auto known = m_known[index].byKey.constFind(shared[0]);
            if (known == m_known[index].byKey.cend()) {
                m_target.execute(insertIgnoringSql(table), values);
                additions.rows[index].byKey.insert(shared[0], shared);
            } else if (*known != shared) {
                // The row collected first stays; the key is only reported.
                differingKeys.append(shared[0]);
            }
        }
        // A table that merely added rows agrees too, as they will be known after the commit. A
        // disagreeing one yields its name and keys, such as "regions 12 15", and is checked again
        // in the next file so that its differences are reported there as well.
        if (differingKeys.isEmpty())
            additions.agreeingTables[index] = digest;
        else
            differences.append(table.name + QLatin1Char(' ') + differingKeys.join(QLatin1Char(' ')));
    }
    return differences;
}

void Collector::replaceSchoolRows(const SchoolFileContent& content, const SchoolRows& school)
{
    // Deletes run backwards through the tables and inserts forwards, so a table that refers to an
    // earlier one is emptied before it and filled after it.
    for (auto table = schoolTables().rbegin(); table != schoolTables().rend(); ++table)
        m_target.execute(QStringLiteral("DELETE FROM %1 WHERE school_id = $1").arg(table->name), {school.schoolId});
    for (std::size_t index = 0; index < schoolTables().size(); ++index)
        m_target.insertRows(schoolTables()[index], school.tables[index]);
    // The school's own details are the school's to change.
    const TableRows& schools = content.reference[2];
    // The file may list other schools too; their details are not this school's to change, so those
    // rows are passed over.
    for (qsizetype row = 0; row < schools.rowCount(); ++row) {
        if (schools.integer(row, 0) != school.schoolId)
            continue;
        const QVariantList values = schools.row(row);
        // Positions 3 to 7 are the address, the director's last and first names, the email and the
        // phone. Moving columns in the schools table means changing these indexes.
        m_target.execute(kOwnSchoolDetailsSql,
                         {values[3], values[4], values[5], values[6], values[7], school.schoolId});
    }
}

// The reason counts as well as the digest and outcome, so a file superseded by a different path is
// recorded anew. A changed modification time alone is not noticed here.
bool Collector::alreadyRecorded(const FileReport& report)
{
    const QList<QVariantList> rows = m_target.query(
        QStringLiteral("SELECT sha256, outcome, reason FROM collected_files WHERE path = $1 AND school_id = $2"),
        {report.facts.path, report.schoolId});
    return !rows.isEmpty() && rows[0][0].toString() == report.facts.sha256 && rows[0][1].toString() == report.outcome
        && rows[0][2].toString() == report.reason;
}

// Path and school together are the key: a file with three schools has three rows, and collecting
// it again overwrites them instead of adding more.
void Collector::recordFile(const FileReport& report)
{
    m_target.execute(
        QStringLiteral("INSERT INTO collected_files (path, school_id, size, sha256, modified_at, collected_at, "
                       "outcome, reason) VALUES ($1, $2, $3, $4, $5, $6, $7, $8) ON CONFLICT (path, school_id) DO "
                       "UPDATE SET size = excluded.size, sha256 = excluded.sha256, modified_at = excluded.modified_at, "
                       "collected_at = excluded.collected_at, outcome = excluded.outcome, reason = excluded.reason"),
        {report.facts.path, report.schoolId, report.facts.size, report.facts.sha256, timeText(report.facts.modified),
         timeText(QDateTime::currentDateTimeUtc()), report.outcome, report.reason});
}
