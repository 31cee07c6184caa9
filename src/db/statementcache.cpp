#include "db/statementcache.h"

#include <algorithm>

SqliteStatementHandle StatementCache::take(const QByteArray& sql)
{
    const auto found = std::find_if(m_kept.begin(), m_kept.end(), [&](const auto& kept) { return kept.first == sql; });
    if (found == m_kept.end())
        return {};
    SqliteStatementHandle statement = std::move(found->second);
    m_kept.erase(found);
    return statement;
}

void StatementCache::give(QByteArray sql, SqliteStatementHandle statement) noexcept
{
    // A statement left in the middle of its rows would hold its read lock.
    sqlite3_reset(statement.get());
    sqlite3_clear_bindings(statement.get());
    const auto same = std::find_if(m_kept.begin(), m_kept.end(), [&](const auto& kept) { return kept.first == sql; });
    if (same != m_kept.end())
        return;
    try {
        if (m_kept.size() == capacity)
            m_kept.erase(m_kept.begin());
        m_kept.emplace_back(std::move(sql), std::move(statement));
    } catch (...) {
        // Not kept: it is finalized on the way out.
    }
}
