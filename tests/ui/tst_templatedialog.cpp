/*
 * Runs TemplateDialog modally and checks its keyboard handling, initial focus, ending and
 * rebuilding of controls. DoModal blocks, so a test first hands whenModal a callback that acts on
 * the shown dialog: it sends keys or ends the dialog and copies what it sees into locals, and the
 * checks follow once DoModal has returned. ProbeDialog is the subject: its public switches shape
 * how it initializes and what its key hook does, and the hook leaves a record of what passed
 * through it. Two data tables vary the state of button 1, the focus and the keys sent.
 */
#include "res/resourceids.h"
#include "support/modal.h"
#include "support/unexpecteddialogs.h"
#include "ui/cmesage.h"
#include "ui/pushbutton.h"
#include "ui/templatedialog.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace {

// Absent creates no button 1, while Hidden creates one that is not visible. The rows below expect
// the same of both: Enter ends the dialog with 1 and no handler runs.
enum class OkButton { Absent, Enabled, Disabled, Hidden };

constexpr int EditId = 100;

// A dialog on the message dialog's template with an edit and the buttons 1 and 2 made at run time.
// Its keyboard hook records every key press and drops the letter "x".
class ProbeDialog : public TemplateDialog
{
    Q_OBJECT

public:
    ProbeDialog()
        : TemplateDialog(ResourceId::MessageDialog)
    {
    }

    using TemplateDialog::EndDialog;

    struct SeenKey
    {
        QObject* target;
        int key;
    };
    // Filled before the hook decides, so dropped keys are in it too.
    QList<SeenKey> seenKeys;
    // okButton, ownOkHandler, endWhileInitializing and focusByPlatform take effect in
    // OnInitDialog, so they must be set before DoModal.
    OkButton okButton = OkButton::Enabled;
    bool ownOkHandler = false;
    int ownOkHandlerRuns = 0;
    bool endWhileInitializing = false;
    bool focusByPlatform = true;
    // The hook moves the focus on at Enter, as the keyboard filter of the data-entry windows does.
    bool enterMovesOn = false;
    QPointer<QLineEdit> edit;

protected:
    bool OnInitDialog() override
    {
        TemplateDialog::OnInitDialog();
        // Creation order is Qt's default tab order, so focusNextChild in the hook goes from the
        // edit to button 1 and then to button 2, skipping button 1 if it is disabled or hidden.
        edit = addControl(new QLineEdit(this), EditId, QRect(5, 5, 100, 24));
        if (okButton != OkButton::Absent) {
            auto* const ok = addControl(new PushButton(QStringLiteral("Լավ"), this), IDOK, QRect(5, 40, 60, 24));
            ok->setEnabled(okButton != OkButton::Disabled);
            ok->setVisible(okButton != OkButton::Hidden);
            // This handler only counts, so a click on button 1 is then expected to leave the
            // dialog open, and the rows that click it add Esc to finish.
            if (ownOkHandler)
                connect(ok, &QPushButton::clicked, this, [this] { ++ownOkHandlerRuns; });
        }
        addControl(new PushButton(QStringLiteral("Փակել"), this), IDCANCEL, QRect(70, 40, 60, 24));
        if (endWhileInitializing)
            EndDialog(IDCANCEL);
        // Returning false tells the base class that the focus has already been placed, here on
        // button 2; true leaves the choice to it.
        if (!focusByPlatform)
            GetDlgItem(IDCANCEL)->setFocus();
        return focusByPlatform;
    }

    // Returns true to swallow the key. Comparing the typed text and not the key code means that
    // only a lower-case x is dropped; an upper-case X passes.
    bool PreTranslateMessage(QObject* target, QKeyEvent* event) override
    {
        seenKeys += {target, event->key()};
        // Modifiers are not looked at, so a Ctrl+Enter that got this far would move the focus as
        // well. The Ctrl+Return rows with enterMovesOn expect it to confirm instead, so the base
        // class has to deal with it before the hook's answer counts.
        if (enterMovesOn && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
            focusNextChild();
            return true;
        }
        return event->text() == QStringLiteral("x");
    }

private:
    template<class T> T* addControl(T* control, int id, const QRect& geometry)
    {
        setControlId(control, id);
        control->setGeometry(geometry);
        return control;
    }
};

QWidget* keyTarget(QDialog* dialog)
{
    // QTest delivers a key to the widget it is given, whatever has the focus, so the focused
    // control must be picked by hand; the dialog stands in when there is none.
    return dialog->focusWidget() ? dialog->focusWidget() : dialog;
}

} // namespace

Q_DECLARE_METATYPE(OkButton)

class TestTemplateDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { failOnUnattendedModals(); }
    void keyHookSeesEachKeyOnceAndDropsKeys();
    void keyHookWatchesControlsCreatedLater();
    void keyHookLeavesDialogsShownOverIt();
    void enterAndEscape_data();
    void enterAndEscape();
    void ctrlEnterConfirms_data();
    void ctrlEnterConfirms();
    void closeRequestCancels();
    void endingWhileInitializingReturnsAtOnce();
    void initialFocus_data();
    void initialFocus();
    void everyShowingBuildsTheControlsAfresh();
    void titleBarFollowsTheTemplate();
};

void TestTemplateDialog::keyHookSeesEachKeyOnceAndDropsKeys()
{
    ProbeDialog dialog;
    QString typed;
    QList<QObject*> targets;
    whenModal<ProbeDialog>([&](ProbeDialog* shown) {
        QTest::keyClicks(shown->edit, QStringLiteral("axb"));
        typed = shown->edit->text();
        // A button leaves a letter unused, so it travels on to the dialog: still one sighting.
        QTest::keyClick(shown->GetDlgItem(IDCANCEL), Qt::Key_A);
        // Copied before Esc is sent, so the closing key cannot add a fifth entry.
        for (const ProbeDialog::SeenKey& seen : shown->seenKeys)
            targets += seen.target;
        QTest::keyClick(keyTarget(shown), Qt::Key_Escape);
    });

    QCOMPARE(dialog.DoModal(), IDCANCEL);
    QCOMPARE(typed, QStringLiteral("ab"));
    // Three entries for a, x and b, the dropped x included, and one for the letter on button 2.
    QCOMPARE(targets, QList<QObject*>({dialog.edit, dialog.edit, dialog.edit, dialog.GetDlgItem(IDCANCEL)}));
}

void TestTemplateDialog::keyHookWatchesControlsCreatedLater()
{
    ProbeDialog dialog;
    QString typed;
    whenModal<ProbeDialog>([&](ProbeDialog* shown) {
        // Made after OnInitDialog and one level down in a child widget, so the hook must reach
        // controls that neither existed at the start nor belong directly to the dialog. Of x, y, x
        // only y gets through.
        auto* const panel = new QWidget(shown);
        auto* const later = new QLineEdit(panel);
        QTest::keyClicks(later, QStringLiteral("xyx"));
        typed = later->text();
        shown->EndDialog(IDOK);
    });

    QCOMPARE(dialog.DoModal(), IDOK);
    QCOMPARE(typed, QStringLiteral("y"));
}

void TestTemplateDialog::keyHookLeavesDialogsShownOverIt()
{
    ProbeDialog dialog;
    int answer = 0;
    const QWidget* messageOwner = nullptr;
    whenModal<ProbeDialog>([&](ProbeDialog* shown) {
        QVERIFY(QTest::qWaitForWindowActive(shown));
        shown->seenKeys.clear();
        // Registered before the inner DoModal, which blocks until this callback answers the
        // message with Return.
        whenModal<CMesage>([&](CMesage* message) {
            messageOwner = message->parentWidget();
            QTest::keyClick(message, Qt::Key_X);
            QTest::keyClick(message, Qt::Key_Return);
        });
        // No owner is passed; the message is expected to take the open dialog as its parent by
        // itself.
        CMesage message;
        message.m_strText = QStringLiteral("Հաղորդագրություն");
        answer = message.DoModal();
        shown->EndDialog(IDOK);
    });

    QCOMPARE(dialog.DoModal(), IDOK);
    QCOMPARE(answer, IDOK);
    QCOMPARE(messageOwner, &dialog);
    QCOMPARE(dialog.seenKeys.size(), 0);
}

void TestTemplateDialog::enterAndEscape_data()
{
    QTest::addColumn<OkButton>("okButton");
    QTest::addColumn<bool>("ownOkHandler");
    QTest::addColumn<bool>("focusOnButton2");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("ownOkHandlerRuns");

    const QList<int> enter {Qt::Key_Return};
    // For rows where Enter must leave the dialog open: Esc then ends it, and the result 2 shows
    // that Enter had not already ended it with 1.
    const QList<int> enterThenEscape {Qt::Key_Return, Qt::Key_Escape};
    QTest::newRow("Enter clicks button 1, which ends with 1") << OkButton::Enabled << false << false << enter << 1 << 0;
    QTest::newRow("Enter runs the dialog's own handler of button 1")
        << OkButton::Enabled << true << false << enterThenEscape << 2 << 1;
    QTest::newRow("Enter does nothing while button 1 is disabled")
        << OkButton::Disabled << false << false << enterThenEscape << 2 << 0;
    QTest::newRow("Enter ends with 1 without a button 1") << OkButton::Absent << false << false << enter << 1 << 0;
    QTest::newRow("Enter ends with 1 when button 1 is hidden") << OkButton::Hidden << true << false << enter << 1 << 0;
    QTest::newRow("Enter presses the button that has the focus")
        << OkButton::Enabled << false << true << enter << 2 << 0;
    QTest::newRow("Esc ends with 2") << OkButton::Enabled << true << false << QList<int>({Qt::Key_Escape}) << 2 << 0;
}

void TestTemplateDialog::enterAndEscape()
{
    QFETCH(QList<int>, keys);

    ProbeDialog dialog;
    QFETCH(OkButton, okButton);
    dialog.okButton = okButton;
    QFETCH(bool, ownOkHandler);
    QFETCH(bool, focusOnButton2);
    dialog.ownOkHandler = ownOkHandler;
    bool endedByKeys = false;
    whenModal<ProbeDialog>([&](ProbeDialog* shown) {
        if (focusOnButton2)
            shown->GetDlgItem(IDCANCEL)->setFocus();
        for (const int key : keys) {
            if (!shown->isVisible())
                break;
            QTest::keyClick(keyTarget(shown), Qt::Key(key));
        }
        // Taken inside the callback, because after DoModal the dialog is hidden however it ended.
        endedByKeys = !shown->isVisible();
    });

    QTEST(dialog.DoModal(), "result");
    QVERIFY(endedByKeys);
    QTEST(dialog.ownOkHandlerRuns, "ownOkHandlerRuns");
}

void TestTemplateDialog::ctrlEnterConfirms_data()
{
    QTest::addColumn<OkButton>("okButton");
    QTest::addColumn<bool>("ownOkHandler");
    QTest::addColumn<bool>("enterMovesOn");
    QTest::addColumn<bool>("focusOnButton2");
    QTest::addColumn<QList<QKeyCombination>>("keys");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("ownOkHandlerRuns");

    const QKeyCombination ctrlReturn(Qt::ControlModifier, Qt::Key_Return);
    const QKeyCombination ctrlKeypadEnter(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Enter);
    const QKeyCombination escape(Qt::Key_Escape);
    const QKeyCombination enter(Qt::Key_Return);
    QTest::newRow("Ctrl+Return ends with 1")
        << OkButton::Enabled << false << false << false << QList {ctrlReturn} << 1 << 0;
    QTest::newRow("Ctrl+Enter of the keypad ends with 1")
        << OkButton::Enabled << false << false << false << QList {ctrlKeypadEnter} << 1 << 0;
    QTest::newRow("Ctrl+Return where Enter moves on ends with 1")
        << OkButton::Enabled << false << true << false << QList {ctrlReturn} << 1 << 0;
    // The first two keys must only move the focus; the third must then confirm through button 1
    // wherever the focus has got to.
    QTest::newRow("Enter still moves on, then Ctrl+Return ends with 1")
        << OkButton::Enabled << false << true << false << QList {enter, enter, ctrlReturn} << 1 << 0;
    QTest::newRow("Ctrl+Return presses button 1, not the focused button 2")
        << OkButton::Enabled << false << false << true << QList {ctrlReturn} << 1 << 0;
    QTest::newRow("Ctrl+Return runs the dialog's own handler of button 1")
        << OkButton::Enabled << true << true << false << QList {ctrlReturn, escape} << 2 << 1;
    QTest::newRow("Ctrl+Return does nothing while button 1 is disabled")
        << OkButton::Disabled << false << true << false << QList {ctrlReturn, escape} << 2 << 0;
    QTest::newRow("Ctrl+Return ends with 1 when button 1 is hidden")
        << OkButton::Hidden << true << true << false << QList {ctrlReturn} << 1 << 0;
}

void TestTemplateDialog::ctrlEnterConfirms()
{
    QFETCH(QList<QKeyCombination>, keys);

    ProbeDialog dialog;
    QFETCH(OkButton, okButton);
    dialog.okButton = okButton;
    QFETCH(bool, ownOkHandler);
    dialog.ownOkHandler = ownOkHandler;
    QFETCH(bool, enterMovesOn);
    dialog.enterMovesOn = enterMovesOn;
    QFETCH(bool, focusOnButton2);
    bool endedByKeys = false;
    QList<QWidget*> focusAfterKeys;
    whenModal<ProbeDialog>([&](ProbeDialog* shown) {
        if (focusOnButton2)
            shown->GetDlgItem(IDCANCEL)->setFocus();
        for (const QKeyCombination key : keys) {
            if (!shown->isVisible())
                break;
            QTest::keyClick(keyTarget(shown), key.key(), key.keyboardModifiers());
            focusAfterKeys << shown->focusWidget();
        }
        endedByKeys = !shown->isVisible();
    });

    QTEST(dialog.DoModal(), "result");
    QVERIFY(endedByKeys);
    QTEST(dialog.ownOkHandlerRuns, "ownOkHandlerRuns");
    // Plain Enter went on from the edit to the next control and did not end the dialog.
    if (keys.first() == QKeyCombination(Qt::Key_Return)) {
        // Three keys give three entries; had the first Enter ended the dialog, the loop would have
        // stopped with one.
        QCOMPARE(focusAfterKeys.size(), 3);
        QVERIFY(focusAfterKeys.at(0) != dialog.edit);
        QVERIFY(focusAfterKeys.at(1) != focusAfterKeys.at(0));
    }
}

void TestTemplateDialog::closeRequestCancels()
{
    ProbeDialog dialog;
    bool ended = false;
    whenModal<ProbeDialog>([&](ProbeDialog* shown) {
        shown->close();
        ended = !shown->isVisible();
    });

    QCOMPARE(dialog.DoModal(), IDCANCEL);
    QVERIFY(ended);
}

void TestTemplateDialog::endingWhileInitializingReturnsAtOnce()
{
    ProbeDialog dialog;
    dialog.endWhileInitializing = true;
    bool shown = false;
    // Keeps the test from hanging if DoModal does not return at once: after half a second it notes
    // whether the dialog is showing and ends it with -1, so the checks fail. Otherwise the local
    // dialog, which is the timer's context object, is destroyed first and the timer never fires.
    QTimer::singleShot(500, &dialog, [&] {
        shown = dialog.isVisible();
        dialog.done(-1);
    });

    QCOMPARE(dialog.DoModal(), IDCANCEL);
    QVERIFY(!shown);
    QVERIFY(!dialog.isVisible());
}

void TestTemplateDialog::initialFocus_data()
{
    QTest::addColumn<bool>("focusByPlatform");
    QTest::addColumn<int>("focusedId");

    QTest::newRow("the first control") << true << EditId;
    QTest::newRow("where the dialog put it") << false << int(IDCANCEL);
}

void TestTemplateDialog::initialFocus()
{
    ProbeDialog dialog;
    QFETCH(bool, focusByPlatform);
    dialog.focusByPlatform = focusByPlatform;
    // Also the answer when nothing has the focus; no row expects it.
    int focusedId = NoControlId;
    whenModal<ProbeDialog>([&](ProbeDialog* shown) {
        QVERIFY(QTest::qWaitForWindowActive(shown));
        focusedId = shown->focusWidget() ? controlId(shown->focusWidget()) : NoControlId;
        shown->EndDialog(IDOK);
    });

    dialog.DoModal();

    QTEST(focusedId, "focusedId");
}

void TestTemplateDialog::everyShowingBuildsTheControlsAfresh()
{
    ProbeDialog dialog;
    // Lets DoModal return with nobody answering it, yet only after OnInitDialog has built the
    // controls.
    dialog.endWhileInitializing = true;
    dialog.DoModal();
    const QPointer<QLineEdit> firstEdit = dialog.edit;
    const QPointer<QWidget> firstIcon = dialog.GetDlgItem(NoControlId);
    // The controls stay alive after DoModal returns, so the edit can still be filled; the text
    // would reappear if the next showing reused it.
    firstEdit->setText(QStringLiteral("մնացած"));

    dialog.DoModal();

    QVERIFY(firstEdit.isNull());
    QVERIFY(firstIcon.isNull());
    QVERIFY(dialog.edit->text().isEmpty());
    QCOMPARE(dialog.findChildren<QLineEdit*>().size(), 1);
}

void TestTemplateDialog::titleBarFollowsTheTemplate()
{
    // Constructing is enough: the window flags are checked without showing either dialog.
    const TemplateDialog withSystemMenu(ResourceId::MainDialog);
    const TemplateDialog withoutSystemMenu(ResourceId::MessageDialog);

    QVERIFY(withSystemMenu.windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(withSystemMenu.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(withoutSystemMenu.windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(withoutSystemMenu.windowFlags() & Qt::WindowMinimizeButtonHint));
    for (const TemplateDialog* const dialog : {&withSystemMenu, &withoutSystemMenu}) {
        QVERIFY(dialog->windowFlags() & Qt::WindowTitleHint);
        QVERIFY(!(dialog->windowFlags() & Qt::WindowContextHelpButtonHint));
    }
}

QTEST_MAIN(TestTemplateDialog)
#include "tst_templatedialog.moc"
