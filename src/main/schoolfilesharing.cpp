/*
 * Settles under which lock a school file is opened, and writes the work out without silently
 * replacing a file that changed on disk. lockForOpening may swap the chosen path for that of a
 * fresh copy when the file is held by somebody else; saveWorkSafely repeats its attempt with
 * another target or without the guard until it succeeds, fails or is given up. Each successful
 * save ends in moveToSchoolFile, which brings the lock, the session's path, m_saveElsewhere and
 * the autosave into line. A running autosave is finished before either save writes.
 */
#include "main/cpelorindlg.h"
#include "main/mainmessages.h"
#include "main/schoolfileautosave.h"
#include "main/sharingmessages.h"
#include "res/resourceids.h"
#include "storage/workfolder.h"
#include "ui/cmyfiledialog.h"
#include "ui/usermessages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const QString schoolFileSuffix = QStringLiteral(".dprc");

// "<name> (պատճեն).dprc" beside the school file, numbered when that name is taken.
QString unusedCopyName(const QString& source)
{
    const QFileInfo file(source);
    // The bracket stays open so that a number can go inside it. Only the last suffix is dropped:
    // "School 5.2.dprc" keeps "School 5.2".
    const QString base = file.completeBaseName() + QStringLiteral(" (պատճեն");
    for (int number = 1;; ++number) {
        const QString name = base + (number == 1 ? QString() : QLatin1Char(' ') + QString::number(number))
            + QLatin1Char(')') + schoolFileSuffix;
        const QString path = file.absoluteDir().filePath(name);
        if (!QFileInfo::exists(path))
            return path;
    }
}

QString withSchoolFileSuffix(const QString& path)
{
    // "A.DPRC" stays as it is, "A" becomes "A.dprc" and "A.txt" becomes "A.txt.dprc".
    return path.endsWith(schoolFileSuffix, Qt::CaseInsensitive) ? path : path + schoolFileSuffix;
}

// The copy is there whole, or not at all.
QString copyFile(const QString& source, const QString& target)
{
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        return input.errorString();
    // QSaveFile writes to a temporary file and puts it in place on commit, so each early return
    // leaves the target untouched. An empty string returned means success.
    QSaveFile output(target);
    if (!output.open(QIODevice::WriteOnly))
        return output.errorString();
    QByteArray block(64 * 1024, Qt::Uninitialized);
    // Zero is the end of the file and a negative count an error; the error must enter the loop, or
    // a broken read would be committed as a complete copy.
    for (qint64 read = 0; (read = input.read(block.data(), block.size())) != 0;) {
        if (read < 0)
            return input.errorString();
        if (output.write(block.constData(), read) != read)
            return output.errorString();
    }
    return output.commit() ? QString() : output.errorString();
}

} // namespace

// On Open with lock still null, m_lock already covers the file. chosen changes only when a copy is
// to be opened instead, which the caller detects by comparing paths.
CPelorinDlg::LockChoice CPelorinDlg::lockForOpening(QString& chosen, std::unique_ptr<SchoolFileLock>& lock,
                                                    QString& unwritableDetail)
{
    // Opening the current file again must not compete with the lock this window holds itself.
    if (m_lock->holds(chosen))
        return LockChoice::Open;
    lock = std::make_unique<SchoolFileLock>();
    SchoolFileLock::Attempt attempt = lock->take(chosen);
    bool openCopy = false;
    switch (attempt.outcome) {
    case SchoolFileLock::Outcome::Taken:
        return LockChoice::Open;
    case SchoolFileLock::Outcome::FolderReadOnly:
    case SchoolFileLock::Outcome::Failed:
        unwritableDetail = attempt.detail;
        // Without a lock the file can still be opened; the caller then holds back autosaves, and
        // the next save asks for another place.
        lock.reset();
        return LockChoice::OpenWithoutLock;
    case SchoolFileLock::Outcome::HeldHere:
        openCopy = askYesNo(SharingMessage::heldHere(chosen, attempt.owner));
        break;
    case SchoolFileLock::Outcome::HeldElsewhere:
        switch (askChoice(SharingMessage::heldElsewhere(chosen, attempt.owner, QDateTime::currentDateTimeUtc()),
                          SharingMessage::heldElsewhereAnswers)) {
        case 0:
            openCopy = true;
            break;
        case 1:
            // The take-over can fail as well; the file is then opened without a lock, as for a
            // folder that is read-only.
            attempt = lock->takeOver(chosen);
            if (attempt.outcome == SchoolFileLock::Outcome::Taken)
                return LockChoice::Open;
            unwritableDetail = attempt.detail;
            lock.reset();
            return LockChoice::OpenWithoutLock;
        default:
            break;
        }
        break;
    }
    lock.reset();
    if (!openCopy)
        return LockChoice::Cancel;
    const QString copy = copyUnderNewName(chosen);
    if (copy.isEmpty())
        return LockChoice::Cancel;
    chosen = copy;
    // The copy needs a lock of its own, so the same steps run again on its path.
    return lockForOpening(chosen, lock, unwritableDetail);
}

QString CPelorinDlg::copyUnderNewName(const QString& source)
{
    // A name that is taken leads to a new proposal and another dialog; a failed copy or a
    // cancelled dialog ends the loop with an empty path.
    for (;;) {
        const QString proposed = unusedCopyName(source);
        CMyFileDialog dialog(this, QFileInfo(proposed).absolutePath(), QFileInfo(proposed).fileName(),
                             QStringLiteral("Դպրոցի ֆայլեր (*.dprc)"));
        dialog.m_bOpen = false;
        if (dialog.DoModal() != IDOK)
            return {};
        // The suffix is added before the existence test, so that the name tested is the name
        // written.
        const QString target = withSchoolFileSuffix(dialog.GetPathName());
        // Never over another school file, the one being copied least of all.
        if (QFileInfo::exists(target)) {
            showMessage(SharingMessage::copyNameTaken(target));
            continue;
        }
        if (const QString failure = copyFile(source, target); !failure.isEmpty()) {
            showFailure(SharingMessage::copyNotMade(target, failure));
            return {};
        }
        return target;
    }
}

QString CPelorinDlg::askForAnotherPlace(const QString& schoolFile)
{
    const QFileInfo file(schoolFile);
    // The dialog starts in the file's own folder only if that exists and can be written; otherwise
    // in the folder that holds the working folder.
    const QString folder = file.absoluteDir().exists() && QFileInfo(file.absolutePath()).isWritable()
        ? file.absolutePath()
        : QFileInfo(g_szWorkDir).absolutePath();
    CMyFileDialog dialog(this, folder, file.fileName(), QStringLiteral("Դպրոցի ֆայլեր (*.dprc)"));
    dialog.m_bOpen = false;
    if (dialog.DoModal() != IDOK)
        return {};
    return withSchoolFileSuffix(dialog.GetPathName());
}

// An empty optional means that the user gave up at the question about a changed file, so the
// caller has no failure to report; other failures come back as a result.
std::optional<SchoolFileResult> CPelorinDlg::saveWorkSafely(AfterSave after)
{
    m_autosave->finishRunningSave();
    QString target = m_session.schoolFile;
    // Without another place the work stays where it is, as after a failed save.
    if (m_saveElsewhere) {
        target = askForAnotherPlace(target);
        if (target.isEmpty())
            return SchoolFileResult {SchoolFileError::TargetUnwritable, {}};
    }
    bool overwrite = false;
    for (;;) {
        // Looked up in each round, since the target may have changed. The guard points into
        // expected and written, which must outlive the save call.
        const std::optional<FileIdentity> expected = m_autosave->onDisk(target);
        FileIdentity written;
        const SaveGuard guard {expected && !overwrite ? &*expected : nullptr, &written};
        const SchoolFileResult saved = SaveSchoolFile(target, after, guard);
        if (saved) {
            moveToSchoolFile(target, written);
            return saved;
        }
        // Only a changed file can be resolved by asking; other errors go straight to the caller.
        if (saved.error != SchoolFileError::ChangedOnDisk)
            return saved;
        switch (askChoice(SharingMessage::changedOnDisk(target, QFileInfo::exists(target)),
                          SharingMessage::changedOnDiskAnswers)) {
        case 0:
            target = askForAnotherPlace(target);
            if (target.isEmpty())
                return std::nullopt;
            break;
        case 1:
            overwrite = true;
            break;
        default:
            return std::nullopt;
        }
    }
}

void CPelorinDlg::moveToSchoolFile(const QString& target, const FileIdentity& written)
{
    // The new lock is taken before the old one goes. If it cannot be had, the save still stands
    // and the work goes on without a lock, but the old file must not stay locked.
    if (!sameFilePath(target, m_session.schoolFile)) {
        auto lock = std::make_unique<SchoolFileLock>();
        if (lock->take(target).outcome == SchoolFileLock::Outcome::Taken)
            m_lock = std::move(lock);
        else
            m_lock->release();
        m_session.schoolFile = target;
        schoolFileBecameCurrent();
    }
    m_saveElsewhere = false;
    m_autosave->holdSaves(false);
    m_autosave->schoolFileWritten(target, written);
}

void CPelorinDlg::forgetSchoolFile()
{
    m_lock->release();
    m_saveElsewhere = false;
    m_autosave->holdSaves(false);
    // With the path empty, saveCurrentSchoolFile has nothing to save and returns true;
    // restoreAfterFailedOpen relies on this when it calls OnNew next.
    m_session.schoolFile.clear();
}

void CPelorinDlg::OnSaveAs()
{
    if (m_session.schoolFile.isEmpty()) {
        showMessage(SharingMessage::saveAsNeedsSchoolFile);
        return;
    }
    m_autosave->finishRunningSave();
    const QString target = askForAnotherPlace(m_session.schoolFile);
    if (target.isEmpty())
        return;
    if (!sameFilePath(target, m_session.schoolFile) && QFileInfo::exists(target)
        && !askYesNo(MainMessage::replaceExistingFile(target)))
        return;
    // The session is disconnected while the database is saved, and connected again before the
    // result is looked at, so that a failure leaves the window usable too.
    m_session.disconnect();
    FileIdentity written;
    // No expected identity is passed: replacing another existing file was agreed to just above.
    const SchoolFileResult saved = SaveSchoolFile(target, AfterSave::KeepWorkingDatabase, {nullptr, &written});
    m_session.connect();
    if (!saved) {
        showFailure(MainMessage::schoolFileNotSaved(target, saved));
        return;
    }
    moveToSchoolFile(target, written);
    recordWorkingDatabaseOrigin(target);
    m_autosave->forgetPending();
}
