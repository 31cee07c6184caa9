/*
 * Builds and runs the INSERT or UPDATE that stores one result row in its base table. Both entry
 * points settle the single table involved, pick one result column for each of its columns and
 * merge the changes into one value per table column. A RETURNING clause lists the picked columns,
 * and the refresh reads them back in that same order. An update also locates its row by the values
 * held before the change, so row must not be altered beforehand.
 */
#include "db/rowwriter.h"

#include "db/databaseerror.h"
#include "db/sqliteconnection.h"

#include <QStringList>
#include <algorithm>
#include <optional>

namespace {

// Doubles embedded quotes, so that any name stays one identifier: a"b becomes "a""b".
QString quotedName(QString name)
{
    return u'"' + name.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

struct BaseTable
{
    QString database;
    QString table;

    bool holds(const ResultColumn& column) const
    {
        return column.isUpdatable() && column.source.database == database && column.source.table == table;
    }
    QString qualifiedName() const { return quotedName(database) + u'.' + quotedName(table); }
};

// The one table that the changed columns (or, without changes, the whole result) come from;
// a column is changed only when it is updatable.
BaseTable baseTableOf(const ResultColumns& columns, const ChangedValues& changes)
{
    std::optional<BaseTable> base;
    const auto consider = [&](const ResultColumn& column) {
        const BaseTable candidate {column.source.database, column.source.table};
        if (base && (base->database != candidate.database || base->table != candidate.table))
            throw DatabaseError(QStringLiteral("Cannot update: the changes span more than one table."));
        base = candidate;
    };
    // Without changes, columns that come from no table, such as expressions, are passed over; with
    // changes, each changed column has to agree on the table.
    if (changes.empty()) {
        for (const ResultColumn& column : columns)
            if (column.isUpdatable())
                consider(column);
    } else {
        for (const auto& change : changes)
            consider(columns.at(change.first));
    }
    if (!base)
        throw DatabaseError(QStringLiteral("Cannot update: the result has no column of a table."));
    return *base;
}

// The first result column of each of the table's columns, in result order.
std::vector<int> distinctColumnsOf(const BaseTable& base, const ResultColumns& columns)
{
    // For SELECT Id, Name, Id this gives 0 and 1: the second Id is skipped, so the SQL names each
    // table column once.
    std::vector<int> distinct;
    QStringList origins;
    for (int index = 0; index < int(columns.size()); ++index) {
        const ResultColumn& column = columns[index];
        if (base.holds(column) && !origins.contains(column.source.origin)) {
            origins.append(column.source.origin);
            distinct.push_back(index);
        }
    }
    return distinct;
}

// The changed values by the table's column they go to; a later change of the same column wins.
std::vector<std::pair<QString, QVariant>> assignmentsOf(const ResultColumns& columns, const ChangedValues& changes)
{
    std::vector<std::pair<QString, QVariant>> assignments;
    // The map is ordered by result position, so "later" means further right: with values at 0 and
    // 2 for the same table column, the one at 2 is kept.
    for (const auto& [index, value] : changes) {
        const QString& origin = columns.at(index).source.origin;
        const auto same = std::find_if(assignments.begin(), assignments.end(),
                                       [&](const auto& assignment) { return assignment.first == origin; });
        if (same != assignments.end())
            same->second = value;
        else
            assignments.emplace_back(origin, value);
    }
    return assignments;
}

// Entry n of the clause is column distinct[n], the order in which writeAndRefresh reads the values
// back.
QString returningClause(const ResultColumns& columns, const std::vector<int>& distinct)
{
    QStringList names;
    for (const int index : distinct)
        names.append(quotedName(columns[index].source.origin));
    return u" RETURNING " + names.join(u", ");
}

// Runs the write and puts what the database stored into the row's columns of the table.
void writeAndRefresh(Statement& statement, const BaseTable& base, const ResultColumns& columns,
                     const std::vector<int>& distinct, RowValues& row)
{
    // RETURNING gives a row for each row written, so none here means that the update's condition
    // matched nothing: the record is gone or its values have changed.
    if (!statement.step())
        throw DatabaseError(
            QStringLiteral("Row cannot be located for updating. Some values may have been changed since it was "
                           "last read."));
    // Filled as a copy, so that row keeps its old values if a call below throws.
    RowValues refreshed = row;
    for (int returned = 0; returned < int(distinct.size()); ++returned) {
        const QString& origin = columns[distinct[returned]].source.origin;
        const QVariant value = statement.value(returned);
        // Refreshes each result column showing this table column: for SELECT Id, Name, Id the
        // returned Id goes to positions 0 and 2.
        for (int index = 0; index < int(columns.size()); ++index)
            if (base.holds(columns[index]) && columns[index].source.origin == origin)
                refreshed[index] = value;
    }
    statement.run();
    row = std::move(refreshed);
}

QStringList primaryKeyOf(const SqliteConnection& connection, const BaseTable& base)
{
    Statement statement
        = connection.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?1, ?2) WHERE pk > 0 ORDER BY pk"));
    statement.bind(1, base.table);
    statement.bind(2, base.database);
    QStringList key;
    while (statement.step())
        key.append(statement.value(0).toString());
    return key;
}

// The condition that finds the row by its original values, with the columns it binds.
std::pair<QString, std::vector<int>> rowLocator(const SqliteConnection& connection, const BaseTable& base,
                                                const ResultColumns& columns, const std::vector<int>& distinct,
                                                int firstParameter)
{
    const QStringList key = primaryKeyOf(connection, base);
    std::vector<int> keyColumns;
    for (const QString& keyColumn : key)
        for (const int index : distinct)
            if (columns[index].source.origin == keyColumn)
                keyColumns.push_back(index);
    // The key serves only when the result holds all of it. With key A, B and a result showing only
    // A, the sizes are 1 and 2, so all columns in distinct are compared instead: A alone could
    // match several rows.
    const bool byKey = !key.isEmpty() && keyColumns.size() == std::size_t(key.size());
    const std::vector<int>& located = byKey ? keyColumns : distinct;
    QStringList conditions;
    // IS matches Null with Null, where = would never find the row. Numbering goes on from
    // firstParameter, in the order of located, which the caller must follow when binding.
    for (std::size_t i = 0; i < located.size(); ++i)
        conditions.append(
            QStringLiteral("%1 IS ?%2")
                .arg(quotedName(columns[located[i]].source.origin), QString::number(firstParameter + int(i))));
    const QString condition = conditions.join(u" AND ");
    if (byKey)
        return {condition, located};
    // Rows alike in every value read: change one of them only.
    return {QStringLiteral("rowid IN (SELECT rowid FROM %1 WHERE %2 LIMIT 1)").arg(base.qualifiedName(), condition),
            located};
}

} // namespace

void insertRow(const SqliteConnection& connection, const ResultColumns& columns, const ChangedValues& changes,
               RowValues& row)
{
    const BaseTable base = baseTableOf(columns, changes);
    const std::vector<int> distinct = distinctColumnsOf(base, columns);
    const auto assignments = assignmentsOf(columns, changes);
    QString sql = u"INSERT INTO " + base.qualifiedName();
    // SQLite accepts no empty column list, so a row without set values needs this form, which
    // gives every column its default.
    if (assignments.empty()) {
        sql += u" DEFAULT VALUES";
    } else {
        QStringList names;
        QStringList parameters;
        for (std::size_t i = 0; i < assignments.size(); ++i) {
            names.append(quotedName(assignments[i].first));
            parameters.append(QStringLiteral("?%1").arg(i + 1));
        }
        sql += u" (" + names.join(u", ") + u") VALUES (" + parameters.join(u", ") + u')';
    }
    Statement statement = connection.prepare(sql + returningClause(columns, distinct));
    for (std::size_t i = 0; i < assignments.size(); ++i)
        statement.bind(int(i + 1), assignments[i].second);
    writeAndRefresh(statement, base, columns, distinct, row);
}

void updateRow(const SqliteConnection& connection, const ResultColumns& columns, const ChangedValues& changes,
               RowValues& row)
{
    if (changes.empty())
        return;
    const BaseTable base = baseTableOf(columns, changes);
    const std::vector<int> distinct = distinctColumnsOf(base, columns);
    const auto assignments = assignmentsOf(columns, changes);
    QStringList setList;
    for (std::size_t i = 0; i < assignments.size(); ++i)
        setList.append(QStringLiteral("%1 = ?%2").arg(quotedName(assignments[i].first), QString::number(i + 1)));
    // SET takes the first parameters and the condition those after them: with two assignments and
    // a key of one column, SET uses ?1 and ?2, the condition ?3.
    const auto [condition, locatedColumns]
        = rowLocator(connection, base, columns, distinct, int(assignments.size()) + 1);
    Statement statement = connection.prepare(u"UPDATE " + base.qualifiedName() + u" SET " + setList.join(u", ")
                                             + u" WHERE " + condition + returningClause(columns, distinct));
    for (std::size_t i = 0; i < assignments.size(); ++i)
        statement.bind(int(i + 1), assignments[i].second);
    // These are the values last read, also for changed columns, whose new values are only in
    // changes; binding the new ones would miss the stored row.
    for (std::size_t i = 0; i < locatedColumns.size(); ++i)
        statement.bind(int(assignments.size() + i + 1), row[locatedColumns[i]]);
    writeAndRefresh(statement, base, columns, distinct, row);
}
