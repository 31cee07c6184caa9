#pragma once

#include "main/versionsummary.h"

#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <functional>
#include <vector>

// "Նախորդ տարբերակները": the versions of the open school file, newest first, with the date and
// time of each and the classes and students it holds. "Վերականգնել" hands the chosen one to
// restore; the list is read again afterwards, since the restore keeps a version of its own.
class VersionsDialog : public QDialog
{
    Q_OBJECT

public:
    using Restore = std::function<bool(const SchoolFileVersions::Version&)>;
    VersionsDialog(QString schoolFile, Restore restore, QWidget* parent = nullptr);

    QTreeWidget* list() const { return m_list; }
    QPushButton* restoreButton() const { return m_restore; }
    const std::vector<VersionSummary>& summaries() const { return m_summaries; }

    static QString timeText(const QDateTime& time);

private:
    void fillList();
    void onRestore();
    void enableRestore();

    QString m_schoolFile;
    Restore m_restoreVersion;
    std::vector<VersionSummary> m_summaries;
    QPointer<QTreeWidget> m_list;
    QPointer<QPushButton> m_restore;
};
