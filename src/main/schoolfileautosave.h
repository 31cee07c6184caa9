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
        SchoolFileResult result; // written by the saving thread
        QPointer<QThread> thread;
    };

    const Session& m_session;
    QTimer m_timer;
    std::optional<RunningSave> m_running;
    bool m_pending = false;
    bool m_changedWhileSaving = false;
    bool m_failureShown = false;
};
