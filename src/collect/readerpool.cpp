/*
 * Spreads the reading of files over worker threads and passes the contents to one consumer through
 * a bounded queue. Each worker claims the next index, reads that file without holding the lock,
 * then waits for room before queueing the result. Taking a result frees room and wakes a worker. A
 * file yields exactly one entry, readable or refused, and the consumer's count of handed-out files
 * relies on that to know when to end.
 */
#include "collect/readerpool.h"

#include "collect/collectmessages.h"

ReaderPool::ReaderPool(QStringList files, int jobs, bool copyText)
    : m_files(std::move(files))
    , m_capacity(std::size_t(2 * qMax(1, jobs)))
    , m_copyText(copyText)
{
    // No more threads than files, and at least one: 4 jobs for 3 files start 3 workers, while the
    // queue still holds up to 8 contents.
    const int workers = int(qMin(qsizetype(qMax(1, jobs)), qMax(qsizetype(1), m_files.size())));
    for (int worker = 0; worker < workers; ++worker) {
        // One scratch path per worker, reused from file to file, so no two threads unpack into the
        // same place.
        const QString scratchPath = m_scratch.filePath(QStringLiteral("school-%1.db").arg(worker));
        m_workers.emplace_back([this, scratchPath] { work(scratchPath); });
    }
}

ReaderPool::~ReaderPool()
{
    {
        // Set under the mutex, so a worker cannot test the flag, miss the change and then sleep
        // through the wake-up. The lock is released before the join below, as the workers need it
        // to leave.
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_roomFree.notify_all();
    m_workers.clear();
}

void ReaderPool::work(const QString& scratchPath)
{
    for (;;) {
        const qsizetype index = m_nextFile++;
        if (index >= m_files.size())
            return;
        // Without a scratch folder the file is still reported, as refused; skipping it would leave
        // next() waiting for an entry that does not come.
        SchoolFileContent content = m_scratch.isValid()
            ? readSchoolFileContent(m_files[index], scratchPath)
            : SchoolFileContent {{m_files[index], 0, {}, {}}, CollectMessage::noTemporaryFolder, {}, {}};
        // Done before taking the lock, so the costly formatting runs in parallel.
        if (m_copyText) {
            for (SchoolRows& school : content.schools) {
                for (TableRows& table : school.tables)
                    table.prepareCopyText();
            }
        }
        std::unique_lock lock(m_mutex);
        m_roomFree.wait(lock, [this] { return m_stopping || m_ready.size() < m_capacity; });
        if (m_stopping)
            return;
        m_ready.push_back(std::move(content));
        lock.unlock();
        m_readable.notify_one();
    }
}

std::optional<SchoolFileContent> ReaderPool::next()
{
    std::unique_lock lock(m_mutex);
    if (m_handedOut == m_files.size())
        return std::nullopt;
    m_readable.wait(lock, [this] { return !m_ready.empty(); });
    SchoolFileContent content = std::move(m_ready.front());
    m_ready.pop_front();
    ++m_handedOut;
    lock.unlock();
    m_roomFree.notify_one();
    return content;
}
