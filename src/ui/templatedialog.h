#pragma once

#include "res/dialogtemplate.h"
#include "ui/dialogbuilder.h"

#include <QDialog>
#include <QPointer>
#include <initializer_list>
#include <optional>
#include <span>

class QKeyEvent;

// A dialog built from a dialog template. Every DoModal() builds its controls afresh and runs
// OnInitDialog() before the dialog is shown, as a dialog window is created anew each time.
class TemplateDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TemplateDialog(int templateId, QWidget* parent = nullptr);

    // 1 (OK) or 2 (cancel). A dialog made without a parent is owned by the window active at
    // the time of showing, for as long as it shows.
    int DoModal();

    const DialogTemplate& dialogTemplate() const { return m_template; }
    QWidget* GetDlgItem(int id) const;
    template<class T> T* item(int id) const { return qobject_cast<T*>(GetDlgItem(id)); }
    void enableControls(std::span<const int> ids, bool enable) const;
    void enableControls(std::initializer_list<int> ids, bool enable) const;

    // Closing by the window manager or reject() cancels, as the close box does.
    void reject() override;

protected:
    // Binds members to controls and connects handlers; runs after the controls were built.
    // True lets the dialog give the focus to its first control.
    virtual bool OnInitDialog();
    // Sees every key press of the dialog and its children first; true drops the key.
    virtual bool PreTranslateMessage(QObject* target, QKeyEvent* event);
    // Shows the dialog and waits until it ends; returns the result it ended with.
    virtual int RunModalLoop();

    void EndDialog(int result);

    // Sets controls' texts at run time, in this order, and names the controls after them for
    // screen readers.
    struct ControlText
    {
        int id;
        QString text;
    };
    void setControlTexts(std::initializer_list<ControlText> texts);
    virtual void OnOK();
    // What the user typed or chose and the dialog has not stored yet.
    virtual bool HasUnstoredInput() const;
    // Before unstored input would be lost, asks the user. True when it may go: nothing was
    // unstored, or "Չպահպանել". "Պահպանել" presses button 1, so that the dialog's own save and
    // its checks decide whether the dialog ends; "Չեղարկել" keeps everything as it is.
    bool MayDropUnstoredInput();
    // Ends the dialog with 2, once unstored input may be dropped.
    virtual void OnCancel();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void applyWindowStyles();
    void placeAtTemplatePosition();
    void watchKeys(QObject* object);
    bool isOwnKeyTarget(const QObject* watched) const;
    bool isFurtherDeliveryOf(const QObject* watched, const QKeyEvent* event) const;
    void connectStandardButton(int id, void (TemplateDialog::*handler)());
    void focusFirstControl();
    void sendOkCommand();
    static bool isConfirmKey(const QKeyEvent* event);
    // Button 1, as a click on it, or OnOK() where the dialog shows none.
    void confirm();

    const DialogTemplate& m_template;
    bool m_running = false;
    std::optional<int> m_resultBeforeRunning;

    // The key press last passed on to a control, followed while it travels up to the dialog.
    struct KeyInFlight
    {
        quintptr event = 0;
        QPointer<QObject> at;
        int key = 0;
        Qt::KeyboardModifiers modifiers;
        QString text;
    };
    KeyInFlight m_keyInFlight;
};
