#include "ui/cmyfiledialog.h"

#include "res/resourceids.h"
#include "ui/armenianfilecolumns.h"

#include <QHeaderView>
#include <QListView>
#include <QSplitter>
#include <QStyle>
#include <QTreeView>
#include <algorithm>

namespace {

CMyFileDialog::TestHook& testHook()
{
    static CMyFileDialog::TestHook hook;
    return hook;
}

} // namespace

CMyFileDialog::CMyFileDialog(QWidget* parent, const QString& folder, const QString& fileName, const QString& filter)
    : QFileDialog(parent, QString(), folder, filter)
{
    setOption(QFileDialog::DontUseNativeDialog);
    setProxyModel(new ArmenianFileColumns(this));
    fitArmenianTexts();
    setFileMode(QFileDialog::ExistingFile);
    selectFile(fileName);
}

// The Armenian names are longer than the English ones the dialog's widths were made for.
void CMyFileDialog::fitArmenianTexts()
{
    if (auto* files = findChild<QTreeView*>(QStringLiteral("treeView"))) {
        for (int column = 1; column < files->header()->count(); ++column)
            files->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    auto* splitter = findChild<QSplitter*>(QStringLiteral("splitter"));
    auto* places = findChild<QListView*>(QStringLiteral("sidebar"));
    if (splitter && places && splitter->count() == 2) {
        const int placesWidth = fontMetrics().horizontalAdvance(QStringLiteral("Համակարգիչ"))
            + 6 * style()->pixelMetric(QStyle::PM_SmallIconSize);
        splitter->setSizes({placesWidth, std::max(placesWidth, splitter->width() - placesWidth)});
    }
}

void CMyFileDialog::setTestHook(TestHook hook)
{
    testHook() = std::move(hook);
}

void CMyFileDialog::OnInitDialog()
{
    setAcceptMode(m_bOpen ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    setWindowTitle(m_bOpen ? QStringLiteral("Բացել") : QStringLiteral("Ստեղծել"));
    setLabelText(QFileDialog::LookIn, QStringLiteral("Դարան"));
    setLabelText(QFileDialog::FileName, QStringLiteral("Ֆայլի  անունը"));
    setLabelText(QFileDialog::FileType, QStringLiteral("Ֆայլի  տիպը"));
    setLabelText(QFileDialog::Reject, QStringLiteral("Փակել"));
    setLabelText(QFileDialog::Accept, m_bOpen ? QStringLiteral("Բացել") : QStringLiteral("Ստեղծել"));
}

int CMyFileDialog::DoModal()
{
    OnInitDialog();
    if (testHook()) {
        m_chosen = testHook()(*this);
        return m_chosen.isEmpty() ? IDCANCEL : IDOK;
    }
    if (exec() != QDialog::Accepted || selectedFiles().isEmpty())
        return IDCANCEL;
    m_chosen = selectedFiles().constFirst();
    return IDOK;
}

QString CMyFileDialog::GetPathName() const
{
    return m_chosen;
}
