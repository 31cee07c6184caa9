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

    // False when another process holds the mark (or the lock file cannot be used).
    bool acquire(const QString& lockPath);

private:
    int m_fd = -1;
};

// The user's lock file for the mark named "kuku".
QString singleInstanceLockPath();
