#pragma once

#include "collect/schoolfilecontent.h"

#include <QStringList>
#include <QTemporaryDir>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// Reads school files on worker threads, a few ahead of the one that loads them; each file is
// handed out once, in the order its reading ends. With copyText, the workers also make each
// school's COPY text.
class ReaderPool
{
public:
    ReaderPool(QStringList files, int jobs, bool copyText);
    ~ReaderPool();
    ReaderPool(const ReaderPool&) = delete;
    ReaderPool& operator=(const ReaderPool&) = delete;

    // The next file read; nothing once every file was handed out.
    std::optional<SchoolFileContent> next();

private:
    void work(const QString& scratchPath);

    const QStringList m_files;
    const std::size_t m_capacity;
    const bool m_copyText;
    QTemporaryDir m_scratch;
    std::atomic<qsizetype> m_nextFile = 0;
    qsizetype m_handedOut = 0;
    bool m_stopping = false;
    std::mutex m_mutex;
    std::condition_variable m_readable;
    std::condition_variable m_roomFree;
    std::deque<SchoolFileContent> m_ready;
    std::vector<std::jthread> m_workers; // last, so the threads end before the rest goes
};
