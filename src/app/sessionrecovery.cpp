/*
 * Turns a working database left with unsaved work into a listed copy, then asks about each listed
 * copy in turn. The order protects the work: it is copied, the copy is listed, and only then is
 * the working database removed. Recovering unpacks a copy into the working database and saves it
 * as a school file, so that place must be free by then. Work that is postponed or can't be
 * recovered goes back on the list for the next start.
 */
#include "app/sessionrecovery.h"

#include "app/recoveryplace.h"
#include "app/startupmessages.h"
#include "app/workfolderchoice.h"
#include "db/schoolschema.h"
#include "storage/schoolfile.h"
#include "storage/schoolfilefailure.h"
#include "storage/workfolder.h"
#include "ui/usermessages.h"

#include <QFile>
#include <QFileInfo>
#include <optional>

using RecoveryPlace::LeftOverWork;

namespace {

// The template is where a new school starts; its work belongs to no school file yet.
QString knownOrigin()
{
    const QString origin = workingDatabaseOrigin();
    // An empty origin later sends the work to a new file, so the template is never overwritten by
    // it.
    if (origin.isEmpty() || QFileInfo(origin) == QFileInfo(g_szTemplateFile))
        return {};
    return origin;
}

enum class RecoveryAnswer { Recover, Later, Discard };

RecoveryAnswer askAbout(const LeftOverWork& work)
{
    // The cases follow the order of the answers given here. Whatever is neither 0 nor 2 counts as
    // Later, which keeps the work listed.
    switch (askChoice(StartupMessage::recoverWork(work.origin),
                      {StartupMessage::recoverAnswer, StartupMessage::laterAnswer, StartupMessage::discardAnswer})) {
    case 0:
        return RecoveryAnswer::Recover;
    case 2:
        // Discarding is never one press away.
        return askYesNo(StartupMessage::confirmDiscard(work.copy)) ? RecoveryAnswer::Discard : RecoveryAnswer::Later;
    default:
        return RecoveryAnswer::Later;
    }
}

// A school file that changed after the work was left holds newer work: it is not replaced.
bool mayReplace(const QString& origin, const QString& copy)
{
    // Equal times still allow replacing, and a school file that no longer exists can simply be
    // written again.
    const QFileInfo schoolFile(origin);
    return !schoolFile.exists() || schoolFile.lastModified() <= QFileInfo(copy).lastModified();
}

// The school file the work went into, or nothing when it could not be saved anywhere.
std::optional<QString> recover(const LeftOverWork& work, const QDateTime& now)
{
    // The schema check runs before any school file is written, so an unusable copy replaces
    // nothing.
    if (const SchoolFileResult opened = OpenSchoolFile(work.copy, checkSchoolSchema); !opened) {
        showFailure(StartupMessage::copyUnreadable(work.copy, schoolFileFailureText(opened)));
        return std::nullopt;
    }
    QString notes;
    if (!work.origin.isEmpty()) {
        if (!mayReplace(work.origin, work.copy)) {
            notes = StartupMessage::schoolFileNewer(work.origin);
        } else if (const SchoolFileResult saved = SaveSchoolFile(work.origin); saved) {
            showMessage(StartupMessage::workRecovered(work.origin));
            return work.origin;
        } else {
            notes = StartupMessage::schoolFileNotWritten(work.origin, saved.detail);
        }
    }
    // Reached when there is no origin, when the origin is newer, or when writing it failed. The
    // notes carry the reason into the one message shown at the end.
    const QString elsewhere = unusedRecoveryFileName(workFolderParent(), now);
    if (const SchoolFileResult saved = SaveSchoolFile(elsewhere); !saved) {
        // The copy still holds the work, and the empty result makes the caller keep it listed.
        removeWorkingDatabase();
        showFailure(notes + StartupMessage::workKeptForLater(work.copy, saved.detail));
        return std::nullopt;
    }
    showMessage(notes + StartupMessage::workRecovered(elsewhere));
    return elsewhere;
}

} // namespace

bool leftOverWorkNeedsUser()
{
    // When this is false, recoverInterruptedSession has no question to ask, which lets start-up
    // run it before any window can exist.
    return workingDatabaseHasUnsavedWork() || !RecoveryPlace::unanswered().empty();
}

RecoveryOutcome recoverInterruptedSession(const QDateTime& now)
{
    RecoveryOutcome outcome;
    if (workingDatabaseHasUnsavedWork()) {
        const QString origin = knownOrigin();
        const RecoveryPlace::KeptCopy kept = RecoveryPlace::keepCopyOfWorkingDatabase(now);
        // Returns before anything is removed, so the working database remains as the only holder
        // of the work.
        if (!kept.result) {
            showFailure(StartupMessage::workNotRecovered(workingDatabasePath(), schoolFileFailureText(kept.result)));
            outcome.goOn = false;
            return outcome;
        }
        // Adds to the earlier open questions instead of replacing them. Listing the copy now means
        // that an end during the questions does not lose track of it.
        std::vector<LeftOverWork> open = RecoveryPlace::unanswered();
        open.push_back({kept.path, origin});
        RecoveryPlace::setUnanswered(open);
    }
    removeWorkingDatabase();
    // A save on another thread that the end of the session cut short.
    QFile::remove(snapshotDatabasePath());
    QFile::remove(snapshotArchivePath());
    // Must follow the listing above, since listed copies are spared.
    RecoveryPlace::removeExpiredCopies(now);

    std::vector<LeftOverWork> stillOpen;
    for (const LeftOverWork& work : RecoveryPlace::unanswered()) {
        switch (askAbout(work)) {
        case RecoveryAnswer::Recover:
            // If several works are recovered, the last one's school file is the one to be opened.
            if (const std::optional<QString> recovered = recover(work, now))
                outcome.recoveredSchoolFile = *recovered;
            else
                stillOpen.push_back(work);
            break;
        case RecoveryAnswer::Later:
            stillOpen.push_back(work);
            break;
        case RecoveryAnswer::Discard:
            // Discarding only takes the work off the list; its copy stays until it expires.
            break;
        }
    }
    // Written once, after the last question, so an interrupted round asks them all again.
    RecoveryPlace::setUnanswered(stillOpen);
    return outcome;
}
