/*
 * Runs a query and passes its rows one by one to a callback, while a guard object closes the
 * recordset on each way out after a successful open.
 */
#include "db/rowloop.h"

namespace {

class ClosedAtExit
{
public:
    explicit ClosedAtExit(Recordset& recordset)
        : m_recordset(recordset)
    {
    }
    ~ClosedAtExit() { m_recordset.Close(); }
    ClosedAtExit(const ClosedAtExit&) = delete;
    ClosedAtExit& operator=(const ClosedAtExit&) = delete;

private:
    Recordset& m_recordset;
};

} // namespace

qsizetype forEachRow(Recordset& recordset, const QString& sql, const QString& connection,
                     const std::function<void(const Recordset&)>& read, const QVariantList& values)
{
    if (values.isEmpty())
        recordset.Open(sql, connection);
    else
        recordset.Open(sql, connection, values);
    const ClosedAtExit closed(recordset);
    // An empty result returns early, since MoveFirst would throw on it; the guard still closes the
    // recordset.
    const qsizetype count = recordset.RecordCount();
    if (count == 0)
        return 0;
    recordset.MoveFirst();
    for (; !recordset.IsEOF(); recordset.MoveNext())
        read(recordset);
    return count;
}
