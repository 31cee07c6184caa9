/*
 * Runs a file chooser with Armenian labels, for opening a file or for creating one. The
 * constructor fixes the settings that both uses share, and DoModal adds those that depend on
 * m_bOpen. DoModal then takes the path from the test hook if one is set, else from the user, and
 * keeps it in m_chosen for GetPathName.
 */
#include "main/cmyfiledialog.h"

#include "res/resourceids.h"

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
    setFileMode(QFileDialog::ExistingFile);
    selectFile(fileName);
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
    // m_bOpen is read here and not in the constructor, so the mode can still be chosen until
    // DoModal runs.
    OnInitDialog();
    if (testHook()) {
        // An empty path from the hook counts as a cancel and clears m_chosen; a cancelled dialog
        // below leaves the former path in place.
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
