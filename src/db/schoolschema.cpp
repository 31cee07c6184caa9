#include "db/schoolschema.h"

#include "db/schemaguard.h"
#include "db/sqlitehandles.h"
#include "db/templateschemadescription.h"

#include <QFileInfo>
#include <QList>
#include <QUrl>

namespace {

using Connection = SqliteHandle;
using Statement = SqliteStatementHandle;

// Why a database cannot be described; its text is the reason the file is refused.
struct Unreadable
{
    QString reason;
};

// A row of sqlite_schema. For a table, the table field repeats its own name; sql is null for
// indexes the engine creates itself for key and UNIQUE constraints.
struct SchemaObject
{
    QString type;
    QString name;
    QString table;
    QString sql;
};

struct Column
{
    QString name;
    QString declaration; // type and constraints as the engine reports them
};

// Call it straight after the failure: another call on the connection may replace the engine's
// message.
[[noreturn]] void throwUnreadable(sqlite3* connection)
{
    throw Unreadable {
        QStringLiteral("not a readable database (%1)").arg(QString::fromUtf8(sqlite3_errmsg(connection)))};
}

QString textOf(sqlite3_stmt* statement, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
}

// Every row of the query as texts; the parameter, when given, is bound as ?1.
QList<QStringList> rowsOf(sqlite3* connection, const char* sql, const QString& parameter = {})
{
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(connection, sql, -1, &raw, nullptr) != SQLITE_OK)
        throwUnreadable(connection);
    const Statement statement(raw);
    const QByteArray bound = parameter.toUtf8();
    // Tests for null, not empty, so that an empty name is still bound while the default argument
    // binds nothing to a query without parameters.
    if (!parameter.isNull()
        && sqlite3_bind_text(raw, 1, bound.constData(), int(bound.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        throwUnreadable(connection);
    QList<QStringList> rows;
    int status = SQLITE_ROW;
    while ((status = sqlite3_step(raw)) == SQLITE_ROW) {
        QStringList row;
        // Null becomes a null QString, by which columnsOf recognises a column without a default.
        for (int column = 0; column < sqlite3_column_count(raw); ++column)
            row.append(sqlite3_column_type(raw, column) == SQLITE_NULL ? QString() : textOf(raw, column));
        rows.append(row);
    }
    // The loop also ends on an error, and rows cut short by one must not pass for the whole
    // result.
    if (status != SQLITE_DONE)
        throwUnreadable(connection);
    return rows;
}

QList<SchemaObject> objectsOf(sqlite3* connection)
{
    QList<SchemaObject> objects;
    for (const QStringList& row : rowsOf(connection, "SELECT type, name, tbl_name, sql FROM sqlite_schema"))
        objects.append({row[0], row[1], row[2], row[3]});
    return objects;
}

// Folds a column's properties into one text for comparison: type integer, not null, default 0
// gives "INTEGER NOT NULL DEFAULT 0". The template's declarations have to follow the same form and
// order.
QList<Column> columnsOf(sqlite3* connection, const QString& table)
{
    QList<Column> columns;
    // Unlike table_info, table_xinfo also lists hidden and generated columns, so an extra one of
    // these is noticed too.
    const char* query = "SELECT name, type, \"notnull\", dflt_value, pk, hidden FROM pragma_table_xinfo(?1)";
    for (const QStringList& row : rowsOf(connection, query, table)) {
        QString declaration = row[1].toUpper();
        if (row[2] != QLatin1String("0"))
            declaration += QStringLiteral(" NOT NULL");
        if (!row[3].isNull())
            declaration += QStringLiteral(" DEFAULT ") + row[3];
        if (row[4] != QLatin1String("0"))
            declaration += QStringLiteral(" PRIMARY KEY");
        if (row[5] != QLatin1String("0"))
            declaration += QStringLiteral(" (hidden or generated)");
        columns.append({row[0], declaration});
    }
    return columns;
}

bool sameName(const QString& first, const QString& second)
{
    return first.compare(second, Qt::CaseInsensitive) == 0;
}

// The catalogue gives virtual tables the type "table" as well, so only the SQL tells them apart.
bool isVirtualTable(const SchemaObject& object)
{
    return object.sql.simplified().startsWith(QLatin1String("CREATE VIRTUAL"), Qt::CaseInsensitive);
}

// The pointer leads into objects and holds only while that list lives unchanged; null means no
// such name.
const SchemaObject* find(const QList<SchemaObject>& objects, const QString& name)
{
    for (const SchemaObject& object : objects) {
        if (sameName(object.name, name))
            return &object;
    }
    return nullptr;
}

// The first difference of the objects themselves, columns aside.
QString objectDifference(const QList<SchemaObject>& expected, const QList<SchemaObject>& actual)
{
    if (actual.isEmpty())
        return QStringLiteral("the database holds no tables");
    for (const SchemaObject& object : actual) {
        const SchemaObject* wanted = find(expected, object.name);
        if (!wanted)
            return QStringLiteral("unexpected %1 \"%2\"").arg(object.type, object.name);
        if (wanted->type != object.type)
            return QStringLiteral("\"%1\" is a %2, not a %3").arg(object.name, object.type, wanted->type);
        if (object.type == QLatin1String("table") && isVirtualTable(object))
            return QStringLiteral("\"%1\" is a virtual table").arg(object.name);
        if (!sameName(wanted->table, object.table))
            return QStringLiteral("%1 \"%2\" belongs to \"%3\", not to \"%4\"")
                .arg(object.type, object.name, object.table, wanted->table);
        // Indexes get no column comparison, so their SQL is compared, with runs of whitespace
        // collapsed. An automatic index has none, which equals an empty template text.
        if (object.type == QLatin1String("index")
            && object.sql.simplified().compare(wanted->sql.simplified(), Qt::CaseInsensitive) != 0)
            return QStringLiteral("index \"%1\" is defined differently").arg(object.name);
    }
    // The loop above sees only what the file holds; this one finds what it lacks.
    for (const SchemaObject& object : expected) {
        if (!find(actual, object.name))
            return QStringLiteral("the %1 \"%2\" is missing").arg(object.type, object.name);
    }
    return {};
}

QString columnDifference(const QString& table, const QList<Column>& expected, const QList<Column>& actual)
{
    // Columns are matched by position: expected A, B against actual A, X, B reports column 1 as X,
    // expected B. The sizes matter only once the shared part agrees.
    for (qsizetype i = 0; i < qMin(expected.size(), actual.size()); ++i) {
        if (!sameName(expected[i].name, actual[i].name))
            return QStringLiteral("table \"%1\": column %2 is \"%3\", expected \"%4\"")
                .arg(table)
                .arg(i)
                .arg(actual[i].name, expected[i].name);
        if (expected[i].declaration.compare(actual[i].declaration, Qt::CaseInsensitive) != 0)
            return QStringLiteral("table \"%1\": column \"%2\" is %3, expected %4")
                .arg(table, actual[i].name, actual[i].declaration, expected[i].declaration);
    }
    if (actual.size() > expected.size())
        return QStringLiteral("table \"%1\": unexpected column \"%2\"").arg(table, actual[expected.size()].name);
    if (actual.size() < expected.size())
        return QStringLiteral("table \"%1\": column \"%2\" is missing").arg(table, expected[actual.size()].name);
    return {};
}

// The lists run in parallel, columns[i] belonging to objects[i], so both must grow together.
struct Schema
{
    QList<SchemaObject> objects;
    QList<QList<Column>> columns; // per object; empty for all but tables
};

Connection guardedConnection(const QByteArray& uri, int flags)
{
    sqlite3* raw = nullptr;
    const int status = sqlite3_open_v2(uri.constData(), &raw, flags | SQLITE_OPEN_URI, nullptr);
    // SQLite can hand back a connection even when opening fails, so raw is wrapped before status
    // is tested. Should raw be null, the message comes from the status code instead.
    Connection connection(raw);
    if (status != SQLITE_OK || !guardAgainstItsSchema(raw))
        throw Unreadable {
            QStringLiteral("not a readable database (%1)")
                .arg(raw ? QString::fromUtf8(sqlite3_errmsg(raw)) : QString::fromUtf8(sqlite3_errstr(status)))};
    return connection;
}

Schema templateSchema()
{
    Schema schema;
    for (const StoredSchemaObject& object : templateSchemaDescription()) {
        schema.objects.append({QString::fromUtf8(object.type), QString::fromUtf8(object.name),
                               QString::fromUtf8(object.table), QString::fromUtf8(object.sql)});
        QList<Column> columns;
        for (const StoredColumn& column : object.columns)
            columns.append({QString::fromUtf8(column.name), QString::fromUtf8(column.declaration)});
        schema.columns.append(columns);
    }
    return schema;
}

QString schemaDifference(const QString& path)
{
    static const Schema expected = templateSchema();
    // Immutable: the engine neither locks the file nor looks for a journal beside it.
    const QByteArray uri = "file:" + QUrl::toPercentEncoding(QFileInfo(path).absoluteFilePath(), "/") + "?immutable=1";
    // The path in uri is percent-encoded apart from its slashes, as a ? or # in a file name would
    // end it early: a#b becomes a%23b.
    const Connection connection = guardedConnection(uri, SQLITE_OPEN_READONLY);
    const QList<SchemaObject> objects = objectsOf(connection.get());
    if (QString difference = objectDifference(expected.objects, objects); !difference.isEmpty())
        return difference;
    // By now each template table is known to exist in the file with the right type, so a column
    // difference is a real one and not a missing table.
    for (qsizetype i = 0; i < expected.objects.size(); ++i) {
        const SchemaObject& table = expected.objects[i];
        if (table.type != QLatin1String("table"))
            continue;
        const QString difference
            = columnDifference(table.name, expected.columns[i], columnsOf(connection.get(), table.name));
        if (!difference.isEmpty())
            return difference;
    }
    return {};
}

} // namespace

// An empty text means agreement, so a reason carried by Unreadable must never be empty.
QString checkSchoolSchema(const QString& path)
{
    try {
        return schemaDifference(path);
    } catch (const Unreadable& unreadable) {
        return unreadable.reason;
    }
}
