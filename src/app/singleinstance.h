#pragma once

#include <QString>
#include <utility>

// The single-instance mark: an exclusive lock on a file, held while this object lives and
// released by the operating system when the process ends, also after a crash.
class SingleInstanceMark
{
public:
    SingleInstanceMark() = default;
    ~SingleInstanceMark();
    SingleInstanceMark(const SingleInstanceMark&) = delete;
    SingleInstanceMark& operator=(const SingleInstanceMark&) = delete;
    // A mark taken early is handed on: the lock goes with it.
    SingleInstanceMark(SingleInstanceMark&& other) noexcept
        : m_fd(std::exchange(other.m_fd, -1))
        , m_failure(std::move(other.m_failure))
    {
    }
    SingleInstanceMark& operator=(SingleInstanceMark&& other) noexcept
    {
        std::swap(m_fd, other.m_fd);
        std::swap(m_failure, other.m_failure);
        return *this;
    }

    enum class Outcome { Acquired, HeldByAnother, Failed };
    Outcome acquire(const QString& lockPath);

    // The system's reason when acquire() failed.
    QString failure() const { return m_failure; }

private:
    int m_fd = -1;
    QString m_failure;
};

// The lock file of the mark named "kuku", inside the user's working folder.
QString singleInstanceLockPath(const QString& workFolder);
