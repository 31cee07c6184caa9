#pragma once

#include <QString>
#include <QVariant>
#include <memory>

// The one kind of database object the program uses: SQL text opened on a connection string,
// a static client-side cursor over the result, and inserts or changes of one row written back
// to the result's base table. Every failure throws DatabaseError.
class Recordset
{
public:
    enum CursorLocation { UseServer = 2, UseClient = 3 };
    enum CursorType { OpenForwardOnly = 0, OpenDynamic = 2, OpenStatic = 3 };
    enum LockType { LockOptimistic = 3 };
    enum Options { CmdText = 1 };

    Recordset();
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    // The cursor is always a static client-side one over all rows of the result; the settings
    // are kept for the callers that set them.
    void SetCursorLocation(int location);
    void SetCursorType(int type);
    int GetCursorLocation() const;
    int GetCursorType() const;

    // Runs sql on the database named by connection ("Data Source=<path>;"). A SELECT keeps its
    // rows with the first one current; any other statement takes effect at once and leaves
    // the recordset closed. A result still open is closed first. The connection stays open
    // until the recordset goes, so destroying it lets the engine go of the database file.
    void Open(const QString& sql, const QString& connection, int cursorType = OpenDynamic,
              int lockType = LockOptimistic, int options = CmdText);
    // The same with a value bound to each "?" of sql, in order: typed text stays out of the SQL text.
    void Open(const QString& sql, const QString& connection, const QVariantList& values);
    bool IsOpen() const;
    // Whether a transaction begun on its connection is still open: the engine ends one itself on
    // some failures.
    bool InTransaction() const;
    void Close(); // drops changes that Update has not written

    // Calls out of place (no result, no current row, an unknown column) throw DatabaseError.
    long RecordCount() const;
    // Moving on, like AddNew, first writes the changes made to the current row.
    void MoveFirst(); // throws on an empty result
    void MoveNext();
    bool IsEOF() const; // true after the last row

    // Values as stored: QVariant() for Null; integers as qlonglong, reals as double, text as
    // QString, booleans as bool. Names compare without regard to letter case.
    QVariant Field(const QString& name) const;
    QVariant Field(int position) const;

    // Sets a value of the current (or added) row, converted to the column's type: "05" into an
    // integer column is 5, a boolean is 1 or 0; text that is no value of that type throws.
    void SetField(const QString& name, const QVariant& value);
    void SetField(int position, const QVariant& value);

    void AddNew();
    // Stores the added or changed row at once, in the one table its changed columns come from,
    // with every value bound; afterwards Field reads what the database stored (new ids too).
    void Update();

private:
    struct Private;
    std::unique_ptr<Private> d;
};
