#pragma once

#include "res/dialogtemplate.h"
#include "ui/dialogbuilder.h"

#include <QDialog>

class QKeyEvent;

// A dialog built from a dialog template. Every DoModal() builds its controls afresh and runs
// OnInitDialog() before the dialog is shown, as a dialog window is created anew each time.
class TemplateDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TemplateDialog(int templateId, QWidget* parent = nullptr);

    // 1 (OK) or 2 (cancel).
    int DoModal();

    const DialogTemplate& dialogTemplate() const { return m_template; }
    QWidget* GetDlgItem(int id) const;
    template<class T> T* item(int id) const { return qobject_cast<T*>(GetDlgItem(id)); }

protected:
    // Binds members to controls and connects handlers; runs after the controls were built.
    virtual bool OnInitDialog();
    // Sees every key press of the dialog and its children first; true drops the key.
    virtual bool PreTranslateMessage(QObject* target, QKeyEvent* event);

    void EndDialog(int result);
    virtual void OnOK();
    virtual void OnCancel();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    const DialogTemplate& m_template;
};
