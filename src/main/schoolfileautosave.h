#pragma once

#include "storage/schoolfile.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <optional>

class QThread;
class Session;

// Keeps the current school file on disk as current as the working database: shortly after a
// stored change, a copy of the working database is packed into the school file on another
// thread by the same safe save as closing, once for a whole burst of changes, while the window
// goes on working. A failed save is said once and tried again until it succeeds.
class SchoolFileAutosave : public QObject
{
    Q_OBJECT

public:
    // From the first change of a burst to its save.
    static constexpr int delayMs = 500;
    // After a failed save, until the next try.
    static constexpr int retryMs = 5000;

    explicit SchoolFileAutosave(const Session& session, QObject* parent = nullptr);
    ~SchoolFileAutosave() override;

    bool isPending() const { return m_pending; }
    // Waits for a save in progress, so that a command may write or replace the school file.
    void finishRunningSave();
    // Another command has just saved or replaced the working database: nothing is pending.
    void forgetPending();

    // The school file as it was last opened or saved: a save finds it so on disk, or leaves it.
    // Absent for another school file than the one given.
    std::optional<FileIdentity> onDisk(const QString& schoolFile) const;
    void schoolFileWritten(const QString& schoolFile, const FileIdentity& identity);
    // Another program or computer replaced the school file: nothing is saved into it until the
    // user has decided, at the next save the window makes.
    bool changedOnDisk() const { return m_changedOnDisk; }
    // While the school file's place takes no writing, changes wait for a save to another place.
    void holdSaves(bool hold) { m_held = hold; }

Q_SIGNALS:
    void pendingChanged(bool pending);

private:
    void noteChange();
    void save();
    void takeResult();
    void failed(const QString& schoolFile, const SchoolFileResult& failure);
    void setPending(bool pending);

    struct RunningSave
    {
        QString schoolFile;
        QString snapshot; // the copy of the working database being packed
        std::optional<quint32> state; // of that copy
        std::optional<FileIdentity> expected; // of the school file it replaces
        SchoolFileResult result; // written by the saving thread
        FileIdentity written; // likewise
        QPointer<QThread> thread;
    };

    const Session& m_session;
    QTimer m_timer;
    std::optional<RunningSave> m_running;
    bool m_pending = false;
    bool m_changedWhileSaving = false;
    bool m_failureShown = false;
    QString m_knownFile;
    FileIdentity m_onDisk;
    bool m_changedOnDisk = false;
    bool m_held = false;
};
