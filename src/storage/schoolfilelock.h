#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// Who has a school file open, as the lock beside it names them.
struct LockOwner
{
    QString user;
    QString host;
    qint64 pid = 0;
    QDateTime since; // UTC; invalid when the lock does not say

    // This user's program, now.
    static LockOwner thisProcess();
};

// The lock beside a school file while it is open, in the way office suites keep theirs: the
// hidden file ".~pelorin.<name of the school file>#" in the school file's folder, naming the
// user, the computer, the process and the time it was taken. It is created only when it does
// not exist (O_EXCL), so two programs never both take it, and removed when the school file is
// closed. A lock left by a process of this computer that is gone is taken over at once; one
// of another computer can only be judged by the user.
class SchoolFileLock
{
public:
    SchoolFileLock() = default;
    ~SchoolFileLock() { release(); }
    SchoolFileLock(const SchoolFileLock&) = delete;
    SchoolFileLock& operator=(const SchoolFileLock&) = delete;

    static QString lockPathFor(const QString& schoolFile);

    enum class Outcome {
        Taken,
        HeldHere, // by a running process of this computer
        HeldElsewhere, // by another computer, or by a lock that names none
        FolderReadOnly, // no lock can be written beside the school file
        Failed,
    };
    struct Attempt
    {
        Outcome outcome = Outcome::Failed;
        LockOwner owner; // who holds it, when held
        QString detail; // the system's words, when it failed
    };

    // Takes the lock of schoolFile for me; a lock held before is released once it is taken.
    Attempt take(const QString& schoolFile, const LockOwner& me = LockOwner::thisProcess());
    // Replaces another's lock with mine, at the user's word.
    Attempt takeOver(const QString& schoolFile, const LockOwner& me = LockOwner::thisProcess());
    // Removes the lock while it is still the one written here.
    void release();

    bool holds(const QString& schoolFile) const;
    QString schoolFile() const { return m_schoolFile; }

    // What a lock file says; absent when it cannot be read.
    static std::optional<LockOwner> readOwner(const QString& lockPath);

private:
    void hold(const QString& schoolFile, const QString& lockPath, const QByteArray& content);

    QString m_schoolFile;
    QString m_lockPath;
    QByteArray m_content;
};
