#include "main/schoolfileautosave.h"

#include "app/appglobals.h"
#include "db/sharedrecordset.h"
#include "db/storedchanges.h"
#include "main/mainmessages.h"
#include "storage/schoolfile.h"
#include "ui/usermessages.h"

SchoolFileAutosave::SchoolFileAutosave(QObject* parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &SchoolFileAutosave::save);
    setStoredChangeListener([this] { noteChange(); });
}

SchoolFileAutosave::~SchoolFileAutosave()
{
    setStoredChangeListener({});
}

void SchoolFileAutosave::forgetPending()
{
    m_timer.stop();
    m_failureShown = false;
    setPending(false);
}

// Work on a school that has no school file yet (a new school before its confirmation) has
// nowhere to go: the confirmation creates the file.
void SchoolFileAutosave::noteChange()
{
    if (g_szSchoolFile.isEmpty())
        return;
    setPending(true);
    if (!m_timer.isActive())
        m_timer.start(delayMs);
}

void SchoolFileAutosave::save()
{
    if (!m_pending || g_szSchoolFile.isEmpty())
        return;
    // The recordset is released only while a command replaces or packs the working database
    // itself; that command is still running, under a question it asks.
    if (!g_pRecordset) {
        m_timer.start(delayMs);
        return;
    }
    const SchoolFileResult saved = SaveSchoolFile(g_szSchoolFile, AfterSave::KeepWorkingDatabase);
    if (saved) {
        m_failureShown = false;
        setPending(false);
        return;
    }
    m_timer.start(retryMs);
    if (!m_failureShown) {
        m_failureShown = true;
        showFailure(MainMessage::schoolFileNotSaved(g_szSchoolFile, saved));
    }
}

void SchoolFileAutosave::setPending(bool pending)
{
    if (m_pending == pending)
        return;
    m_pending = pending;
    Q_EMIT pendingChanged(pending);
}
