/*
 * Holds the whole result of a query in memory, lets callers step through it, and writes changed
 * rows back. Open translates the SQL, binds the values and copies the rows; from then on fields
 * are read from that copy. SetField and AddNew only collect changes, which Update, MoveFirst,
 * MoveNext or another AddNew writes to the database, while Close and a new Open drop them. The
 * connection outlives Close, so that queries on the same path share it.
 */
#include "db/recordset.h"

#include "db/columnkind.h"
#include "db/connectionstring.h"
#include "db/databaseerror.h"
#include "db/jetdialect.h"
#include "db/resultcolumn.h"
#include "db/rowwriter.h"
#include "db/sqliteconnection.h"
#include "db/storedchanges.h"

#include <algorithm>
#include <optional>

namespace {

[[noreturn]] void throwClosed()
{
    throw DatabaseError(QStringLiteral("Operation is not allowed when the object is closed."));
}

[[noreturn]] void throwNoCurrentRecord()
{
    throw NoCurrentRecordError();
}

[[noreturn]] void throwNoSuchItem()
{
    throw DatabaseError(QStringLiteral("Item cannot be found in the collection corresponding to the requested "
                                       "name or ordinal."));
}

} // namespace

// The state behind Recordset. pending belongs to the row at current, so whatever moves current has
// to write or drop pending first; otherwise the changes would land on another row.
struct Recordset::Private
{
    // Values set on the current row and not yet written; isNew for a row started by AddNew.
    struct PendingRow
    {
        bool isNew = false;
        ChangedValues changes;
    };

    // Location and type are only stored and handed back; results are read whole whatever they say.
    int cursorLocation = UseServer;
    int cursorType = OpenForwardOnly;
    std::unique_ptr<SqliteConnection> connection;
    bool isOpen = false;
    ResultColumns columns;
    std::vector<RowValues> rows;
    // Index of the row in use; equal to rows.size() after the last row and for an empty result.
    std::size_t current = 0;
    std::optional<PendingRow> pending;

    void connect(const QString& connectionString)
    {
        const QString path = databasePathFromConnection(connectionString);
        if (path.isEmpty())
            throw DatabaseError(QStringLiteral("The connection string names no database (Data Source)."));
        // Keeping the connection for the same path lets a transaction begun by one Open continue
        // in the next.
        if (connection && connection->path() == path)
            return;
        // The old connection is given up before the new one is opened, so when that fails there is
        // none.
        connection.reset();
        connection = std::make_unique<SqliteConnection>(path);
    }

    void readResult(Statement& statement)
    {
        // The columns are read after the first step: a kept statement whose tables changed since
        // is prepared again there, with the columns the tables have now.
        bool more = statement.step();
        for (int column = 0; column < statement.columnCount(); ++column) {
            const ColumnSource source = statement.columnSource(column);
            columns.push_back({statement.columnName(column), source, columnKindFor(source.declaredType)});
        }
        // The first step was taken above, so its row is copied before the next step. An empty
        // result leaves the columns known and the rows empty.
        for (; more; more = statement.step()) {
            RowValues row;
            row.reserve(columns.size());
            for (int column = 0; column < int(columns.size()); ++column)
                row.push_back(statement.value(column));
            rows.push_back(std::move(row));
        }
    }

    void clearResult()
    {
        // Only the result and the unwritten changes go; the connection stays.
        isOpen = false;
        columns.clear();
        rows.clear();
        current = 0;
        pending.reset();
    }

    void requireOpen() const
    {
        if (!isOpen)
            throwClosed();
    }

    void requireCurrentRow() const
    {
        requireOpen();
        if (current >= rows.size())
            throwNoCurrentRecord();
    }

    int columnIndex(const QString& name) const
    {
        requireOpen();
        // Where a join yields two columns of one name, the first is found; the other can be
        // reached by its position.
        const auto found = std::find_if(columns.begin(), columns.end(), [&](const ResultColumn& column) {
            return column.name.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (found == columns.end())
            throwNoSuchItem();
        return int(found - columns.begin());
    }

    int checkedIndex(int position) const
    {
        requireOpen();
        if (position < 0 || position >= int(columns.size()))
            throwNoSuchItem();
        return position;
    }

    QVariant field(int column) const
    {
        requireCurrentRow();
        // Unwritten changes hide the row's own value. They are kept in stored form, so they are
        // presented like stored values: a Boolean column set to true holds 1 and reads as true
        // again.
        if (pending) {
            const auto changed = pending->changes.find(column);
            if (changed != pending->changes.end())
                return presentedValue(changed->second, columns[column].kind);
        }
        return presentedValue(rows[current][column], columns[column].kind);
    }

    void setField(int column, const QVariant& value)
    {
        requireCurrentRow();
        const ResultColumn& target = columns[column];
        if (!target.isUpdatable())
            throw DatabaseError(QStringLiteral("Field %1 cannot be updated.").arg(target.name));
        // Converted before pending is touched: a value that does not fit throws and leaves the
        // earlier changes as they were.
        const QVariant stored = storedValue(value, target.kind, target.name);
        if (!pending)
            pending = PendingRow {};
        pending->changes[column] = stored;
    }

    void writePending()
    {
        if (!pending)
            return;
        RowValues& row = rows[current];
        if (pending->isNew)
            insertRow(*connection, columns, pending->changes, row);
        else
            updateRow(*connection, columns, pending->changes, row);
        // Reached only when the write succeeded. After a failed one the changes stay pending, so
        // the caller can correct a field and call Update again, or drop them with Close.
        pending.reset();
        reportStoredChange();
    }
};

Recordset::Recordset()
    : d(std::make_unique<Private>())
{
}

Recordset::~Recordset() = default;

void Recordset::SetCursorLocation(int location)
{
    d->cursorLocation = location;
}

void Recordset::SetCursorType(int type)
{
    d->cursorType = type;
}

int Recordset::GetCursorLocation() const
{
    return d->cursorLocation;
}

int Recordset::GetCursorType() const
{
    return d->cursorType;
}

// The two unnamed numbers have no effect. No values are passed on, so a statement with parameters
// is refused by the other Open.
void Recordset::Open(const QString& sql, const QString& connection, int, int, int options)
{
    if (options != CmdText)
        throw DatabaseError(QStringLiteral("Only SQL text can be opened."));
    Open(sql, connection, QVariantList());
}

void Recordset::Open(const QString& sql, const QString& connection, const QVariantList& values)
{
    // A result left open by a failed command must not block the next query.
    d->clearResult();
    d->connect(connection);
    Statement statement = d->connection->prepare(translateJetDialect(sql));
    // An unbound parameter would quietly compare with Null.
    if (statement.parameterCount() != values.size())
        throw DatabaseError(QStringLiteral("The statement has %1 parameters, %2 values were given.")
                                .arg(statement.parameterCount())
                                .arg(values.size()));
    // SQLite numbers parameters from 1, the list from 0.
    for (int index = 0; index < values.size(); ++index)
        statement.bind(index + 1, values[index]);
    // A statement without result columns, such as an INSERT, runs at once and leaves the recordset
    // closed: IsOpen is false and reading a field throws.
    if (statement.columnCount() == 0) {
        statement.run();
        reportStoredChange();
        return;
    }
    // A step that fails midway would leave columns and some rows behind. They are cleared, and
    // isOpen is set only after the last row is read.
    try {
        d->readResult(statement);
    } catch (...) {
        d->clearResult();
        throw;
    }
    d->isOpen = true;
}

bool Recordset::IsOpen() const
{
    return d->isOpen;
}

bool Recordset::InTransaction() const
{
    return d->connection && d->connection->inTransaction();
}

void Recordset::Close()
{
    d->clearResult();
}

long Recordset::RecordCount() const
{
    d->requireOpen();
    return long(d->rows.size());
}

void Recordset::MoveFirst()
{
    d->requireOpen();
    // Written while current still points at the changed row; if the write throws, the position
    // does not move.
    d->writePending();
    if (d->rows.empty())
        throwNoCurrentRecord();
    d->current = 0;
}

void Recordset::MoveNext()
{
    // On the last of three rows current goes from 2 to 3 and IsEOF turns true; one more MoveNext
    // throws.
    d->requireCurrentRow();
    d->writePending();
    ++d->current;
}

bool Recordset::IsEOF() const
{
    d->requireOpen();
    return d->current >= d->rows.size();
}

QVariant Recordset::Field(const QString& name) const
{
    return d->field(d->columnIndex(name));
}

QVariant Recordset::Field(int position) const
{
    return d->field(d->checkedIndex(position));
}

void Recordset::SetField(const QString& name, const QVariant& value)
{
    d->setField(d->columnIndex(name), value);
}

void Recordset::SetField(int position, const QVariant& value)
{
    d->setField(d->checkedIndex(position), value);
}

void Recordset::AddNew()
{
    // An open result is enough, so a row can also be added to an empty one.
    d->requireOpen();
    if (d->pending)
        d->writePending();
    // The new row goes to the end with one invalid value per column, which reads as Null until
    // set. RecordCount includes it from here on, before it is written.
    d->rows.emplace_back(d->columns.size());
    d->current = d->rows.size() - 1;
    // Set even though nothing has changed yet, so that Update inserts a row on which no field was
    // set.
    d->pending = Private::PendingRow {true, {}};
}

void Recordset::Update()
{
    // Throws past the last row; on a row without changes nothing is written.
    d->requireCurrentRow();
    d->writePending();
}
