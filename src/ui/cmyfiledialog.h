#pragma once

#include <QFileDialog>
#include <functional>

// The file dialog with Armenian captions, listing school files only.
class CMyFileDialog : public QFileDialog
{
    Q_OBJECT

public:
    CMyFileDialog(QWidget* parent, const QString& folder, const QString& fileName, const QString& filter);

    bool m_bOpen = true; // true: the dialog opens a file

    // 1 with a chosen file, 2 when cancelled.
    int DoModal();
    QString GetPathName() const;

    // Tests choose instead of the user: while set, DoModal() returns at once with the hook's
    // path as the chosen file, or cancels when the path is empty.
    using TestHook = std::function<QString(const CMyFileDialog&)>;
    static void setTestHook(TestHook hook);

private:
    void OnInitDialog();
    void fitArmenianTexts();

    QString m_chosen;
};
