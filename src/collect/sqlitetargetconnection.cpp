/*
 * Loads collected rows into a SQLite file and answers queries on it, raising TargetError on
 * failure. Statements are compiled once per SQL text and kept until destruction, so each use has
 * to leave its statement reset for the next one. General statements bind their parameters and
 * collect the result rows, with execute merely discarding them; bulk inserts run their own loop
 * that binds straight from the row storage. Both begin methods take the file's write lock at the
 * start of the transaction.
 */
#include "collect/sqlitetargetconnection.h"

#include "collect/collectedtables.h"
#include "db/schemaguard.h"

#include <QFile>

namespace {

// Another collector may hold the file for the length of one school's load.
constexpr int kBusyTimeoutMs = 10 * 60 * 1000;

// Returns a cached statement to its idle state on every way out, a throw included. One left in
// mid-step would keep its read open and could not be bound again.
class StatementReset
{
public:
    explicit StatementReset(sqlite3_stmt* statement)
        : m_statement(statement)
    {
    }
    ~StatementReset()
    {
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
    }
    StatementReset(const StatementReset&) = delete;
    StatementReset& operator=(const StatementReset&) = delete;

private:
    sqlite3_stmt* m_statement;
};

} // namespace

SqliteTargetConnection::SqliteTargetConnection(const QString& path)
{
    sqlite3* raw = nullptr;
    // No mutex: the collector loads on one thread.
    const int status = sqlite3_open_v2(QFile::encodeName(path).constData(), &raw,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // Taken over before the status check, so a connection that came with an error is closed as
    // well. If SQLite could not even allocate one, raw is null and the message is derived from the
    // status code.
    m_db.reset(raw);
    if (status != SQLITE_OK)
        throw TargetError {raw ? QString::fromUtf8(sqlite3_errmsg(raw)) : QString::fromUtf8(sqlite3_errstr(status))};
    if (!guardAgainstItsSchema(raw))
        fail();
    // Set before the first statement, since the switch of journal mode below can itself meet a
    // file that another collector holds.
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    // Each school is its own transaction: with a write-ahead log a commit costs one sync, not
    // several, and a commit cut short by a crash is rolled back whole all the same.
    execute(QStringLiteral("PRAGMA journal_mode = WAL"));
    execute(QStringLiteral("PRAGMA synchronous = NORMAL"));
}

SqliteTargetConnection::~SqliteTargetConnection()
{
    // A connection with open statements cannot be closed properly; this body runs before the
    // members, m_db among them, are destroyed.
    for (sqlite3_stmt* statement : std::as_const(m_statements))
        sqlite3_finalize(statement);
}

void SqliteTargetConnection::fail() const
{
    throw TargetError {QString::fromUtf8(sqlite3_errmsg(m_db.get()))};
}

// A given SQL text maps to one statement, so a caller must be done with it before the same text is
// run again. Nothing is cached when compiling fails.
sqlite3_stmt* SqliteTargetConnection::prepared(const QString& sql)
{
    if (sqlite3_stmt* kept = m_statements.value(sql))
        return kept;
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_db.get(), text.constData(), int(text.size()), &statement, nullptr) != SQLITE_OK)
        fail();
    m_statements.insert(sql, statement);
    return statement;
}

// Indexes start at 1. Integers keep their type, and other values that are not null go in as text.
void SqliteTargetConnection::bind(sqlite3_stmt* statement, int index, const QVariant& value)
{
    int status = SQLITE_OK;
    if (value.isNull()) {
        status = sqlite3_bind_null(statement, index);
    } else if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int) {
        status = sqlite3_bind_int64(statement, index, value.toLongLong());
    } else {
        const QByteArray text = value.toString().toUtf8();
        // The text is a local that ends with this block, so SQLITE_TRANSIENT makes SQLite take its
        // own copy.
        status = sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    if (status != SQLITE_OK)
        fail();
}

void SqliteTargetConnection::execute(const QString& sql, const QVariantList& parameters)
{
    query(sql, parameters);
}

QList<QVariantList> SqliteTargetConnection::query(const QString& sql, const QVariantList& parameters)
{
    sqlite3_stmt* statement = prepared(sql);
    const StatementReset reset(statement);
    for (int index = 0; index < parameters.size(); ++index)
        bind(statement, index + 1, parameters[index]);
    QList<QVariantList> rows;
    int status = SQLITE_ROW;
    while ((status = sqlite3_step(statement)) == SQLITE_ROW) {
        QVariantList row;
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            // Unlike the PostgreSQL target, integers come back as numbers. Types other than NULL
            // and integer, such as a REAL, are returned as text.
            switch (sqlite3_column_type(statement, column)) {
            case SQLITE_NULL:
                row.append(QVariant());
                break;
            case SQLITE_INTEGER:
                row.append(qlonglong(sqlite3_column_int64(statement, column)));
                break;
            default:
                row.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                                             sqlite3_column_bytes(statement, column)));
            }
        }
        rows.append(row);
    }
    if (status != SQLITE_DONE)
        fail();
    return rows;
}

void SqliteTargetConnection::insertRows(const CollectedTable& table, const TableRows& rows)
{
    // Three columns give "$1, $2, $3". SQLite treats these as names and numbers them by first
    // appearance, so $1 has index 1 and the bindings below line up.
    QStringList placeholders;
    for (std::size_t column = 1; column <= table.columns.size(); ++column)
        placeholders.append(QLatin1Char('$') + QString::number(column));
    sqlite3_stmt* statement = prepared(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(table.name, table.columnNames().join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", "))));
    // Every column is bound anew for each row, so the bindings need no clearing in between.
    for (qsizetype row = 0; row < rows.rowCount(); ++row) {
        for (qsizetype column = 0; column < rows.columnCount(); ++column) {
            const int index = int(column + 1);
            int status = SQLITE_OK;
            if (rows.isText(column)) {
                const QByteArrayView text = rows.text(row, column);
                // No copy is made: the bytes lie in rows, which outlives the step that reads them.
                status = sqlite3_bind_text(statement, index, text.data(), int(text.size()), SQLITE_STATIC);
            } else {
                status = sqlite3_bind_int64(statement, index, rows.integer(row, column));
            }
            if (status != SQLITE_OK)
                fail();
        }
        const int stepped = sqlite3_step(statement);
        // Reset before the check, so the statement is ready for the next row and idle if the
        // insert failed; the connection still reports the step's error afterwards.
        sqlite3_reset(statement);
        if (stepped != SQLITE_DONE)
            fail();
    }
    // The text bindings point into rows, which the caller may free after this, while the statement
    // stays in the cache.
    sqlite3_clear_bindings(statement);
}

// The whole file is locked for writing at once, so no two collectors interleave a school.
void SqliteTargetConnection::beginSchool(qint64)
{
    // With a plain BEGIN the write lock would be sought at the first write, in mid-transaction.
    // IMMEDIATE asks for it here, where the busy timeout can wait out another collector.
    execute(QStringLiteral("BEGIN IMMEDIATE"));
}

void SqliteTargetConnection::beginSchemaChange()
{
    execute(QStringLiteral("BEGIN IMMEDIATE"));
}
