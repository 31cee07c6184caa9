/*
 * Lists the versions of one school file with their class and student counts and passes the
 * selected one to a callback that does the restoring. fillList builds m_summaries and the rows in
 * the same order, so a row's index is also the index of its summary; enableRestore and onRestore
 * depend on that. The dialog stays open after a restore.
 */
#include "main/versionsdialog.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

VersionsDialog::VersionsDialog(QString schoolFile, Restore restore, QWidget* parent)
    : QDialog(parent)
    , m_schoolFile(std::move(schoolFile))
    , m_restoreVersion(std::move(restore))
{
    setWindowTitle(QStringLiteral("Նախորդ տարբերակները"));
    auto* const layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Դպրոցի ֆայլը՝ ") + QFileInfo(m_schoolFile).fileName(), this));

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("versionList"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels(
        {QStringLiteral("Ամսաթիվ և ժամ"), QStringLiteral("Դասարաններ"), QStringLiteral("Աշակերտներ")});
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_list->setMinimumWidth(420);
    layout->addWidget(m_list);

    auto* const buttons = new QDialogButtonBox(this);
    // An ActionRole button does not close the dialog; the RejectRole button below does, through
    // rejected.
    m_restore = buttons->addButton(QStringLiteral("Վերականգնել"), QDialogButtonBox::ActionRole);
    m_restore->setObjectName(QStringLiteral("restoreVersion"));
    buttons->addButton(QStringLiteral("Փակել"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);

    connect(m_restore, &QPushButton::clicked, this, &VersionsDialog::onRestore);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QTreeWidget::currentItemChanged, this, &VersionsDialog::enableRestore);
    fillList();
}

QString VersionsDialog::timeText(const QDateTime& time)
{
    // Seconds are shown so that versions saved within the same minute can be told apart.
    return time.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

void VersionsDialog::fillList()
{
    m_summaries.clear();
    m_list->clear();
    // All summaries are gathered before the first row is added, because adding or selecting rows
    // can trigger enableRestore, which looks into them.
    for (const SchoolFileVersions::Version& version : SchoolFileVersions::list(m_schoolFile))
        m_summaries.push_back(summarizeVersion(version));
    for (const VersionSummary& summary : m_summaries) {
        auto* const row = new QTreeWidgetItem(m_list);
        row->setText(0, timeText(summary.version.time));
        if (summary.readable()) {
            row->setText(1, QString::number(*summary.classes));
            row->setText(2, QString::number(*summary.students));
        } else {
            // An unreadable version keeps its row, which holds the indexes in step, but it cannot
            // be restored.
            row->setText(1, QStringLiteral("չի կարդացվում"));
        }
    }
    if (m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(0));
    // With no versions there may be no change of current item to trigger this, and the button
    // would stay enabled.
    enableRestore();
}

void VersionsDialog::enableRestore()
{
    // Without a current item the index is -1, which must be ruled out before it is used on the
    // vector.
    const int row = m_list->indexOfTopLevelItem(m_list->currentItem());
    m_restore->setEnabled(row >= 0 && m_summaries[std::size_t(row)].readable());
}

void VersionsDialog::onRestore()
{
    const int row = m_list->indexOfTopLevelItem(m_list->currentItem());
    if (row < 0 || !m_summaries[std::size_t(row)].readable())
        return;
    // The callback returns false when the restore was declined or failed; the list and its
    // selection then stay as they are.
    if (m_restoreVersion(m_summaries[std::size_t(row)].version))
        fillList();
}
