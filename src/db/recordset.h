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
    enum CursorLocation { UseClient = 3 };
    enum CursorType { OpenDynamic = 2, OpenStatic = 3 };
    enum LockType { LockOptimistic = 3 };
    enum Options { CmdText = 1 };

    Recordset();
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    void SetCursorLocation(int location);
    void SetCursorType(int type);

    // Runs sql on the database named by connection ("Data Source=<path>;"). A SELECT keeps its
    // rows with the first one current; any other statement takes effect at once and leaves
    // the recordset closed.
    void Open(const QString& sql, const QString& connection, int cursorType = OpenDynamic,
        int lockType = LockOptimistic, int options = CmdText);
    bool IsOpen() const;
    void Close();

    long RecordCount() const;
    void MoveFirst(); // throws on an empty result
    void MoveNext();
    bool IsEOF() const; // true after the last row

    // Values as stored: QVariant() for Null; integers as qlonglong, reals as double, text as
    // QString, booleans as bool. Names compare without regard to letter case.
    QVariant Field(const QString& name) const;
    QVariant Field(int position) const;

    // Writes a value to the current (or added) row; text is converted to the column's type.
    void SetField(const QString& name, const QVariant& value);
    void SetField(int position, const QVariant& value);

    void AddNew();
    void Update(); // stores the added or changed row at once

private:
    struct Private;
    std::unique_ptr<Private> d;
};
