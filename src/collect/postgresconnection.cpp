/*
 * Runs SQL on a PostgreSQL server through libpq and turns its failures into TargetError.
 * Statements go through one path that sends them directly when they have no values and as cached
 * prepared statements when they do; rows in bulk take a separate COPY path. Both use the one
 * connection, so a COPY has to be drained to its end before the next statement can run. The begin
 * methods open a transaction and take an advisory lock inside it, which the server releases at
 * commit or rollback.
 */
#include "collect/postgresconnection.h"

#include "collect/collectedtables.h"

namespace {

// The first key of every advisory lock the collector takes, so that its locks meet no one else's.
constexpr int kLockSpace = 0x70656C6F;
constexpr int kSchemaLock = -1;
// Bounds one PQputCopyData call, whose length is an int, while the whole text is measured in
// qsizetype.
constexpr qsizetype kCopyChunk = 1024 * 1024;

} // namespace

PostgresConnection::PostgresConnection(const QString& uri)
    : m_connection(PQconnectdb(uri.toUtf8().constData()))
{
    if (!m_connection)
        throw TargetError {QStringLiteral("out of memory")};
    // A failed connection still yields an object, which holds the message that fail() reads; the
    // smart pointer closes it when the constructor throws.
    if (PQstatus(m_connection.get()) != CONNECTION_OK)
        fail();
    if (PQsetClientEncoding(m_connection.get(), "UTF8") != 0)
        fail();
    // "relation already exists, skipping" is no news to the office.
    execute(QStringLiteral("SET client_min_messages = warning"));
}

void PostgresConnection::fail(const PGresult* result) const
{
    // Without a result, as when libpq could not allocate one, the reason is found on the
    // connection. The text is copied into the error before unwinding clears the result.
    const char* message = result ? PQresultErrorMessage(result) : PQerrorMessage(m_connection.get());
    throw TargetError {QString::fromUtf8(message).trimmed()};
}

PostgresConnection::Result PostgresConnection::run(const QString& sql, const QVariantList& parameters)
{
    std::vector<QByteArray> texts;
    // These point into texts, which therefore has to live until the statement has been sent. A
    // null pointer is how libpq is told of an SQL NULL; an empty text stays an empty text.
    std::vector<const char*> values;
    texts.reserve(std::size_t(parameters.size()));
    for (const QVariant& parameter : parameters) {
        texts.push_back(parameter.isNull() ? QByteArray() : parameter.toString().toUtf8());
        values.push_back(parameter.isNull() ? nullptr : texts.back().constData());
    }
    // A statement with values is one of the few that each school repeats: parsed and planned once.
    Result result(values.empty() ? PQexec(m_connection.get(), sql.toUtf8().constData())
                                 : PQexecPrepared(m_connection.get(), prepared(sql).constData(), int(values.size()),
                                                  values.data(), nullptr, nullptr, 0));
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        fail(result.get());
    return result;
}

// The SQL text itself is the cache key, so callers should keep values in parameters: SQL with
// values written into it would leave one more statement on the server for each variant.
QByteArray PostgresConnection::prepared(const QString& sql)
{
    if (const auto kept = m_prepared.constFind(sql); kept != m_prepared.cend())
        return *kept;
    // Entries are not removed, so the count gives a fresh name: pelorin_collect_0 for the first
    // statement, pelorin_collect_1 for the second.
    const QByteArray name = "pelorin_collect_" + QByteArray::number(m_prepared.size());
    const Result result(PQprepare(m_connection.get(), name.constData(), sql.toUtf8().constData(), 0, nullptr));
    if (!result || PQresultStatus(result.get()) != PGRES_COMMAND_OK)
        fail(result.get());
    m_prepared.insert(sql, name);
    return name;
}

void PostgresConnection::execute(const QString& sql, const QVariantList& parameters)
{
    run(sql, parameters);
}

// Values arrive in libpq's text form, so a number comes back as a string such as "42" and the
// caller converts it; NULL becomes an invalid QVariant.
QList<QVariantList> PostgresConnection::query(const QString& sql, const QVariantList& parameters)
{
    const Result result = run(sql, parameters);
    QList<QVariantList> rows;
    for (int row = 0; row < PQntuples(result.get()); ++row) {
        QVariantList values;
        for (int column = 0; column < PQnfields(result.get()); ++column) {
            if (PQgetisnull(result.get(), row, column))
                values.append(QVariant());
            else
                values.append(
                    QString::fromUtf8(PQgetvalue(result.get(), row, column), PQgetlength(result.get(), row, column)));
        }
        rows.append(values);
    }
    return rows;
}

void PostgresConnection::insertRows(const CollectedTable& table, const TableRows& rows)
{
    if (rows.rowCount() == 0)
        return;
    // The table's and columns' names are the collector's own; the values travel as COPY data.
    const QString copy
        = QStringLiteral("COPY %1 (%2) FROM STDIN").arg(table.name, table.columnNames().join(QStringLiteral(", ")));
    Result started(PQexec(m_connection.get(), copy.toUtf8().constData()));
    if (!started || PQresultStatus(started.get()) != PGRES_COPY_IN)
        fail(started.get());
    const QByteArray data = rows.copyText();
    // A chunk may end in the middle of a row, since the server joins the stream again. A text of
    // 2.5 MiB goes out as 1, 1 and 0.5 MiB.
    for (qsizetype sent = 0; sent < data.size(); sent += kCopyChunk) {
        const qsizetype size = qMin(kCopyChunk, data.size() - sent);
        if (PQputCopyData(m_connection.get(), data.constData() + sent, int(size)) != 1)
            fail();
    }
    if (PQputCopyEnd(m_connection.get(), nullptr) != 1)
        fail();
    bool failed = false;
    QString failure;
    // The connection takes no new command until PQgetResult has returned null, so the first
    // failure is remembered and thrown after the loop.
    while (Result finished {PQgetResult(m_connection.get())}) {
        if (PQresultStatus(finished.get()) != PGRES_COMMAND_OK && !failed) {
            failed = true;
            failure = QString::fromUtf8(PQresultErrorMessage(finished.get())).trimmed();
        }
    }
    if (failed)
        throw TargetError {failure};
}

// Collectors that load the same school wait for each other; other schools go on at once.
void PostgresConnection::beginSchool(qint64 schoolId)
{
    // The lock belongs to the transaction, so BEGIN comes first; outside one it would be released
    // as soon as the SELECT ended. The id is cut to 32 bits to fit the key: 4294967297 locks as 1,
    // and two ids that meet this way merely wait for each other.
    execute(QStringLiteral("BEGIN"));
    execute(QStringLiteral("SELECT pg_advisory_xact_lock($1::integer, $2::integer)"),
            {kLockSpace, qlonglong(qint32(schoolId))});
}

void PostgresConnection::beginSchemaChange()
{
    execute(QStringLiteral("BEGIN"));
    execute(QStringLiteral("SELECT pg_advisory_xact_lock($1::integer, $2::integer)"), {kLockSpace, kSchemaLock});
}
