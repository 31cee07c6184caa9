#include "main/schoolfileautosave.h"

#include "db/storedchanges.h"
#include "main/mainmessages.h"
#include "session/session.h"
#include "storage/workfolder.h"
#include "ui/usermessages.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>

SchoolFileAutosave::SchoolFileAutosave(const Session& session, QObject* parent)
    : QObject(parent)
    , m_session(session)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &SchoolFileAutosave::save);
    setStoredChangeListener([this] { noteChange(); });
}

SchoolFileAutosave::~SchoolFileAutosave()
{
    setStoredChangeListener({});
    if (m_running && m_running->thread) {
        m_running->thread->wait();
        QFile::remove(m_running->snapshot);
    }
}

void SchoolFileAutosave::finishRunningSave()
{
    if (!m_running)
        return;
    if (m_running->thread)
        m_running->thread->wait();
    takeResult();
}

void SchoolFileAutosave::forgetPending()
{
    finishRunningSave();
    m_timer.stop();
    m_failureShown = false;
    setPending(false);
}

std::optional<FileIdentity> SchoolFileAutosave::onDisk(const QString& schoolFile) const
{
    if (m_knownFile.isEmpty() || !sameFilePath(schoolFile, m_knownFile))
        return std::nullopt;
    return m_onDisk;
}

void SchoolFileAutosave::schoolFileWritten(const QString& schoolFile, const FileIdentity& identity)
{
    m_knownFile = schoolFile;
    m_onDisk = identity;
    m_changedOnDisk = false;
}

// Work on a school that has no school file yet (a new school before its confirmation) has
// nowhere to go: the confirmation creates the file.
void SchoolFileAutosave::noteChange()
{
    if (m_session.schoolFile.isEmpty())
        return;
    setPending(true);
    if (m_running)
        m_changedWhileSaving = true;
    if (!m_timer.isActive())
        m_timer.start(delayMs);
}

void SchoolFileAutosave::save()
{
    if (!m_pending || m_session.schoolFile.isEmpty() || m_changedOnDisk || m_held)
        return;
    // The recordset is released only while a command replaces or packs the working database
    // itself; that command is still running, under a question it asks.
    if (!m_session.isConnected() || m_running) {
        m_timer.start(delayMs);
        return;
    }
    // The copy is taken between two transactions, so it is a whole state of the database.
    const QString snapshot = snapshotDatabasePath();
    QFile::remove(snapshot);
    if (QFile working(workingDatabasePath()); !working.copy(snapshot)) {
        failed(m_session.schoolFile, {SchoolFileError::WorkFolderUnwritable, working.errorString()});
        return;
    }
    m_running = RunningSave {
        m_session.schoolFile, snapshot, databaseState(snapshot), onDisk(m_session.schoolFile), {}, {}, nullptr};
    m_changedWhileSaving = false;
    RunningSave* const running = &*m_running;
    // The saving thread reads no global: every path it needs is fixed here.
    m_running->thread = QThread::create([running, archive = snapshotArchivePath()] {
        running->result
            = PackDatabase(running->snapshot, archive, running->schoolFile,
                           SaveGuard {running->expected ? &*running->expected : nullptr, &running->written});
    });
    QThread* const thread = m_running->thread;
    // A save that a command has waited for is taken already; this save is then over.
    connect(thread, &QThread::finished, this, [this, thread] {
        if (m_running && m_running->thread == thread)
            takeResult();
    });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

void SchoolFileAutosave::takeResult()
{
    if (!m_running)
        return;
    const RunningSave done = std::move(*m_running);
    m_running.reset();
    QFile::remove(done.snapshot);
    if (done.result.error == SchoolFileError::ChangedOnDisk) {
        m_changedOnDisk = true;
        m_timer.stop();
        showFailure(MainMessage::autosaveFailed(done.schoolFile, done.result));
        return;
    }
    if (!done.result) {
        failed(done.schoolFile, done.result);
        return;
    }
    schoolFileWritten(done.schoolFile, done.written);
    m_failureShown = false;
    // Recovery at the next start knows this state to be in the school file.
    if (QFileInfo(workingDatabaseOrigin()) == QFileInfo(done.schoolFile))
        recordWorkingDatabaseSaved(done.state);
    if (!m_changedWhileSaving)
        setPending(false);
}

void SchoolFileAutosave::failed(const QString& schoolFile, const SchoolFileResult& failure)
{
    m_timer.start(retryMs);
    if (!m_failureShown) {
        m_failureShown = true;
        showFailure(MainMessage::autosaveFailed(schoolFile, failure));
    }
}

void SchoolFileAutosave::setPending(bool pending)
{
    if (m_pending == pending)
        return;
    m_pending = pending;
    Q_EMIT pendingChanged(pending);
}
