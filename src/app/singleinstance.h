#pragma once

#include <QString>

// The single-instance mark: an exclusive lock on a file, held while this object lives and
// released by the operating system when the process ends, also after a crash.
class SingleInstanceMark
{
public:
    SingleInstanceMark() = default;
    ~SingleInstanceMark();
    SingleInstanceMark(const SingleInstanceMark&) = delete;
    SingleInstanceMark& operator=(const SingleInstanceMark&) = delete;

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
