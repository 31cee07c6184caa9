/*
 * Reads one school file into memory as typed rows, or records why it was refused. The bytes are
 * hashed, shifted back into an archive, and its first entry is unpacked to the scratch path, where
 * SQLite opens it read-only. Reference tables are read first because the selected school is looked
 * up among them; the remaining tables are then split by school. Failures in any of these steps are
 * thrown as a private type and caught at the single entry point, which returns a content with a
 * refusal and no rows.
 */
#include "collect/schoolfilecontent.h"

#include "collect/collectedtables.h"
#include "collect/collectmessages.h"
#include "db/schemaguard.h"
#include "db/schoolschema.h"
#include "db/sqlitehandles.h"
#include "storage/archivereader.h"
#include "storage/byteshift.h"
#include "storage/schoolfilefailure.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <map>

namespace {

// Carries the reason from any depth of the reading to readSchoolFileContent, which catches it; it
// does not leave this file.
struct Refused
{
    QString reason;
};

// Deletes the scratch file when the scope ends, by return or by throw, so the next file read with
// the same path starts without leftovers.
class ScratchRemover
{
public:
    explicit ScratchRemover(QString path)
        : m_path(std::move(path))
    {
    }
    ~ScratchRemover() { QFile::remove(m_path); }
    ScratchRemover(const ScratchRemover&) = delete;
    ScratchRemover& operator=(const ScratchRemover&) = delete;

private:
    QString m_path;
};

QByteArray archiveBytes(const QByteArray& schoolFile)
{
    // QBuffer wants a non-const array. The copy shares its bytes with schoolFile, as nothing
    // writes to it.
    QByteArray source = schoolFile;
    QBuffer in(&source);
    QByteArray archive;
    archive.reserve(schoolFile.size());
    QBuffer out(&archive);
    in.open(QIODevice::ReadOnly);
    out.open(QIODevice::WriteOnly);
    if (shiftCopy(in, out, ShiftDirection::SchoolFileToArchive) != CopyFailure::None)
        throw Refused {CollectMessage::undecodable};
    return archive;
}

SqliteHandle openReadOnly(const QString& path)
{
    // Immutable: the engine neither locks the file nor looks for a journal beside it.
    const QByteArray uri = "file:" + QUrl::toPercentEncoding(QFileInfo(path).absoluteFilePath(), "/") + "?immutable=1";
    // SQLite can hand back a connection even when opening fails, and it must be closed too, so the
    // handle takes it before the status is looked at.
    sqlite3* raw = nullptr;
    // No mutex: the connection stays on its reader's thread.
    const int status
        = sqlite3_open_v2(uri.constData(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    SqliteHandle connection(raw);
    if (status != SQLITE_OK || !guardAgainstItsSchema(raw))
        throw Refused {CollectMessage::withCause(schoolFileFailurePhrase(SchoolFileError::NotASchoolFile),
                                                 QStringLiteral("not a readable database"))};
    return connection;
}

// Column types in SQLite bind loosely, so the stored type of each value is checked against the one
// the table expects. A NULL becomes 0 in an integer column and empty text in a text column; a
// number in a text column is read as its text.
void appendValue(sqlite3_stmt* statement, int column, const CollectedTable& table, TableRows& rows)
{
    const CollectedColumn& wanted = table.columns[std::size_t(column)];
    const int type = sqlite3_column_type(statement, column);
    if (wanted.type == ColumnType::Integer) {
        // A NULL, which another tool may have stored despite NOT NULL, is read as the program reads it.
        if (type != SQLITE_INTEGER && type != SQLITE_NULL)
            throw Refused {CollectMessage::notWholeNumber(table.name, wanted.name)};
        rows.appendInteger(sqlite3_column_int64(statement, column));
        return;
    }
    if (type == SQLITE_BLOB)
        throw Refused {CollectMessage::notText(table.name, wanted.name)};
    // The text is fetched before its length, since the fetch may convert the value and so change
    // the byte count.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    rows.appendText(QByteArrayView(text, sqlite3_column_bytes(statement, column)));
}

// Every row of the table's source query, appended to the rows that rowsFor gives for the row's
// first column, a whole number in every table.
template<typename RowsFor> void readRows(sqlite3* connection, const CollectedTable& table, RowsFor rowsFor)
{
    sqlite3_stmt* raw = nullptr;
    const QByteArray sql = table.sourceQuery.toUtf8();
    if (sqlite3_prepare_v2(connection, sql.constData(), int(sql.size()), &raw, nullptr) != SQLITE_OK)
        throw Refused {QString::fromUtf8(sqlite3_errmsg(connection))};
    const SqliteStatementHandle statement(raw);
    const int columns = int(table.columns.size());
    int status = SQLITE_ROW;
    while ((status = sqlite3_step(raw)) == SQLITE_ROW) {
        // Stricter than appendValue, which reads NULL as 0: this value decides whose rows these
        // are, and a NULL would file them under a school 0.
        if (sqlite3_column_type(raw, 0) != SQLITE_INTEGER)
            throw Refused {CollectMessage::notWholeNumber(table.name, table.columns.front().name)};
        TableRows& rows = rowsFor(sqlite3_column_int64(raw, 0));
        for (int column = 0; column < columns; ++column)
            appendValue(raw, column, table, rows);
    }
    if (status != SQLITE_DONE)
        throw Refused {QString::fromUtf8(sqlite3_errmsg(connection))};
}

// The school the file was last used for, when the file knows it.
qint64 selectedSchool(sqlite3* connection, const TableRows& schools)
{
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(connection, "SELECT SchoolSel FROM Sel", -1, &raw, nullptr) != SQLITE_OK)
        throw Refused {QString::fromUtf8(sqlite3_errmsg(connection))};
    const SqliteStatementHandle statement(raw);
    // 0 stands for "no school known": an empty table, a value that is no whole number, or an id
    // that is not among the file's schools.
    if (sqlite3_step(raw) != SQLITE_ROW || sqlite3_column_type(raw, 0) != SQLITE_INTEGER)
        return 0;
    const qint64 id = sqlite3_column_int64(raw, 0);
    for (qsizetype row = 0; row < schools.rowCount(); ++row) {
        if (schools.integer(row, 0) == id)
            return id;
    }
    return 0;
}

void readDatabase(const QString& databasePath, SchoolFileContent& content)
{
    const SqliteHandle connection = openReadOnly(databasePath);
    for (const CollectedTable& table : referenceTables()) {
        TableRows rows(table);
        readRows(connection.get(), table, [&rows](qint64) -> TableRows& { return rows; });
        content.reference.push_back(std::move(rows));
    }
    // A map gives the schools in ascending order of id, whatever order the queries return, and its
    // references stay valid while further schools are added.
    std::map<qint64, SchoolRows> schools;
    const auto schoolFor = [&schools](qint64 id) -> SchoolRows& {
        SchoolRows& school = schools[id];
        // An empty table list marks an entry that the lookup has just created. It gets one
        // TableRows per school table, in order, so that tables[index] below matches
        // schoolTables()[index].
        if (school.tables.empty()) {
            school.schoolId = id;
            for (const CollectedTable& table : schoolTables())
                school.tables.emplace_back(table);
        }
        return school;
    };
    // Gives the selected school an entry even if it has no rows in any school table; other schools
    // appear once a row names them.
    if (const qint64 selected = selectedSchool(connection.get(), content.reference[2]); selected != 0)
        schoolFor(selected);
    for (std::size_t index = 0; index < schoolTables().size(); ++index) {
        readRows(connection.get(), schoolTables()[index],
                 [&](qint64 id) -> TableRows& { return schoolFor(id).tables[index]; });
    }
    for (auto& [id, school] : schools)
        content.schools.push_back(std::move(school));
}

} // namespace

qsizetype SchoolRows::rowCount() const
{
    qsizetype count = 0;
    for (const TableRows& table : tables)
        count += table.rowCount();
    return count;
}

SchoolFileContent readSchoolFileContent(const QString& path, const QString& scratchPath)
{
    SchoolFileContent content;
    // Filled in before anything can fail, so a refused file can still be reported with its path,
    // size and time.
    const QFileInfo info(path);
    content.facts.path = info.absoluteFilePath();
    content.facts.size = info.size();
    content.facts.modified = info.lastModified().toUTC();
    try {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw Refused {CollectMessage::withCause(schoolFileFailurePhrase(SchoolFileError::SourceUnreadable),
                                                     file.errorString())};
        // Checked before reading, so an oversized file is not loaded into memory.
        if (file.size() > kLargestEntry)
            throw Refused {CollectMessage::tooLarge};
        const QByteArray bytes = file.readAll();
        if (bytes.size() != file.size())
            throw Refused {CollectMessage::withCause(schoolFileFailurePhrase(SchoolFileError::SourceUnreadable),
                                                     file.errorString())};
        // From here the size is that of the bytes actually hashed, not the one the file system
        // gave earlier.
        content.facts.size = bytes.size();
        content.facts.sha256 = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
        // Created before the extraction, so a file left half unpacked by a failure is removed as
        // well. The database is closed when readDatabase returns or throws, ahead of this removal.
        const ScratchRemover remover(scratchPath);
        const QByteArray archive = archiveBytes(bytes);
        if (const SchoolFileResult extracted
            = extractFirstEntry(QByteArrayView(archive), scratchPath, checkSchoolSchema);
            !extracted)
            throw Refused {CollectMessage::withCause(schoolFileFailurePhrase(extracted.error), extracted.detail)};
        readDatabase(scratchPath, content);
    } catch (const Refused& refused) {
        // Rows read before the failure are dropped, so a content has either a refusal or data. The
        // facts stay, with the hash if the file was read that far.
        content.refusal = refused.reason;
        content.reference.clear();
        content.schools.clear();
    }
    return content;
}
