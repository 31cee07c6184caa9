#pragma once

#include "db/sqlitehandles.h"

#include <QByteArray>
#include <utility>
#include <vector>

// Prepared statements kept for their next use: preparing costs more than running a short write,
// and a grid stores hundreds of them at once. A statement is in the cache only while no one uses it.
class StatementCache
{
public:
    // The statement kept for this text, taken out of the cache; null when there is none.
    SqliteStatementHandle take(const QByteArray& sql);
    // Keeps a statement that is done with, reset and without its values; the oldest goes when full.
    void give(QByteArray sql, SqliteStatementHandle statement) noexcept;

private:
    static constexpr std::size_t capacity = 16;
    std::vector<std::pair<QByteArray, SqliteStatementHandle>> m_kept;
};
