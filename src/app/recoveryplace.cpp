/*
 * Keeps copies of left-over working databases in one folder, together with a small text list of
 * those still awaiting an answer. The paths are built from g_szWorkDir at each call, so it must be
 * set before any of these functions is used. The list protects its copies from expiry; the others
 * go by age.
 */
#include "app/recoveryplace.h"

#include "storage/workfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace RecoveryPlace {

namespace {

QString unansweredListPath()
{
    return folder() + QStringLiteral("/unanswered");
}

} // namespace

QString folder()
{
    return g_szWorkDir + QStringLiteral("/recovery");
}

KeptCopy keepCopyOfWorkingDatabase(const QDateTime& now)
{
    KeptCopy kept;
    if (!QDir().mkpath(folder())) {
        // Here the path stays empty; when the save below fails, the path is still set.
        kept.result = {SchoolFileError::WorkFolderUnwritable, folder()};
        return kept;
    }
    kept.path = unusedRecoveryFileName(folder(), now);
    kept.result = SaveSchoolFile(kept.path, AfterSave::KeepWorkingDatabase);
    return kept;
}

// One line each: the copy's file name, a tab, the origin.
std::vector<LeftOverWork> unanswered()
{
    std::vector<LeftOverWork> work;
    QFile list(unansweredListPath());
    if (!list.open(QIODevice::ReadOnly))
        return work;
    const QDir dir(folder());
    for (const QByteArray& line : list.readAll().split('\n')) {
        // Skips the empty piece after the last newline and any line without a file name. An empty
        // origin after the tab is valid.
        const qsizetype tab = line.indexOf('\t');
        if (tab <= 0)
            continue;
        const QString copy = dir.filePath(QString::fromUtf8(line.left(tab)));
        // Work whose copy has disappeared is dropped, as there is nothing left to recover.
        if (QFileInfo::exists(copy))
            work.push_back({copy, QString::fromUtf8(line.mid(tab + 1))});
    }
    return work;
}

void setUnanswered(const std::vector<LeftOverWork>& work)
{
    if (work.empty()) {
        QFile::remove(unansweredListPath());
        return;
    }
    // Only the file name is stored, so each copy must lie directly in folder().
    QByteArray text;
    for (const LeftOverWork& item : work)
        text += QFileInfo(item.copy).fileName().toUtf8() + '\t' + item.origin.toUtf8() + '\n';
    // The old list stays in place until commit succeeds, so a failed write does not lose it.
    QSaveFile list(unansweredListPath());
    if (!list.open(QIODevice::WriteOnly) || list.write(text) != text.size() || !list.commit())
        qWarning("cannot write %s: %s", qPrintable(unansweredListPath()), qPrintable(list.errorString()));
}

void removeExpiredCopies(const QDateTime& now)
{
    const std::vector<LeftOverWork> open = unanswered();
    const QDateTime oldest = now.addDays(-keptDays);
    // The pattern passes over the list itself. On 31 March, copies last modified before the same
    // time on 1 March are removed.
    for (const QFileInfo& copy : QDir(folder()).entryInfoList({QStringLiteral("*.dprc")}, QDir::Files)) {
        const bool needed = std::any_of(open.begin(), open.end(),
                                        [&copy](const LeftOverWork& item) { return QFileInfo(item.copy) == copy; });
        if (!needed && copy.lastModified() < oldest)
            QFile::remove(copy.filePath());
    }
}

} // namespace RecoveryPlace

QString unusedRecoveryFileName(const QString& folder, const QDateTime& when)
{
    const QDir dir(folder);
    const QString stem = QStringLiteral("վերականգնված_") + when.toString(QStringLiteral("yyyy-MM-dd_HH-mm"));
    QString name = stem + QStringLiteral(".dprc");
    // A second file within the same minute ends in _2, the next in _3.
    for (int n = 2; QFileInfo::exists(dir.filePath(name)); ++n)
        name = stem + QStringLiteral("_%1.dprc").arg(n);
    return dir.filePath(name);
}
