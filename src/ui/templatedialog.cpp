/*
 * Runs a modal dialog built from a template. DoModal() builds the controls, lets OnInitDialog()
 * bind them, adds standard handlers to OK and Cancel where none exist, and enters the loop;
 * EndDialog() supplies the result. One event filter on the dialog and its descendants sees key
 * presses before the controls do, offers them to PreTranslateMessage(), and remembers the last one
 * passed on so that it is not handled again at a parent. Cancelling, by button, Escape or window
 * close, leads to OnCancel(), which first settles unstored input.
 */
#include "ui/templatedialog.h"

#include "res/resourceids.h"
#include "ui/pushbutton.h"
#include "ui/usermessages.h"

#include <QApplication>
#include <QChildEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScopeGuard>
#include <QScreen>

// The template is held by reference and must outlive the dialog.
TemplateDialog::TemplateDialog(int templateId, QWidget* parent)
    : QDialog(parent)
    , m_template(::dialogTemplate(templateId))
{
    applyWindowStyles();
    watchKeys(this);
}

int TemplateDialog::DoModal()
{
    const bool ownedWhileShowing = parentWidget() == nullptr;
    if (ownedWhileShowing) {
        QWidget* const owner = QApplication::activeWindow();
        // The flags are passed along because setParent() with a parent alone would turn the dialog
        // into an embedded child widget.
        if (owner && owner != this)
            setParent(owner, windowFlags());
    }
    // Runs on every way out, including the early return below. It undoes the temporary ownership,
    // so the former owner does not delete the dialog later and the next DoModal() picks the active
    // window again.
    const auto releaseOwner = qScopeGuard([this, ownedWhileShowing] {
        if (ownedWhileShowing && parentWidget())
            setParent(nullptr, windowFlags());
    });

    // A result left from an earlier run would otherwise end this one before it shows.
    m_resultBeforeRunning.reset();
    buildControls(this, m_template);
    setWindowTitle(m_template.caption);
    placeAtTemplatePosition();
    // The filter also has to reach widgets nested inside the new controls. Installing it again on
    // an object does not double it; Qt moves it to the front.
    watchKeys(this);

    const bool focusFirst = OnInitDialog();
    // These calls follow OnInitDialog() because connectStandardButton() leaves a button alone once
    // a handler is connected. Done earlier, the standard handler would run in addition to the
    // dialog's own.
    connectStandardButton(IDOK, &TemplateDialog::OnOK);
    connectStandardButton(IDCANCEL, &TemplateDialog::OnCancel);
    if (focusFirst)
        focusFirstControl();
    if (m_resultBeforeRunning)
        return *m_resultBeforeRunning;

    m_running = true;
    const auto stopped = qScopeGuard([this] { m_running = false; });
    return RunModalLoop();
}

QWidget* TemplateDialog::GetDlgItem(int id) const
{
    return controlById(this, id);
}

// QDialog calls this when the window is closed. OnCancel() ends the dialog through done() and not
// through reject(), so the two do not call each other endlessly.
void TemplateDialog::reject()
{
    OnCancel();
}

bool TemplateDialog::OnInitDialog()
{
    return true;
}

bool TemplateDialog::PreTranslateMessage(QObject*, QKeyEvent*)
{
    return false;
}

int TemplateDialog::RunModalLoop()
{
    return exec();
}

void TemplateDialog::EndDialog(int result)
{
    // Ended while it initializes: DoModal returns without showing it.
    if (m_running)
        done(result);
    else
        m_resultBeforeRunning = result;
}

void TemplateDialog::OnOK()
{
    EndDialog(IDOK);
}

void TemplateDialog::setControlTexts(std::initializer_list<ControlText> texts)
{
    for (const ControlText& text : texts)
        setControlText(GetDlgItem(text.id), text.text);
    refreshAccessibleNames(this, m_template);
}

bool TemplateDialog::HasUnstoredInput() const
{
    return false;
}

bool TemplateDialog::MayDropUnstoredInput()
{
    if (!HasUnstoredInput())
        return true;
    switch (askSaveBeforeClosing()) {
    case SaveAnswer::Save:
        // The click runs the save handler at once, which may end the dialog with its own result.
        // False is returned either way, so that OnCancel() does not then end it with IDCANCEL.
        if (auto* const save = qobject_cast<QAbstractButton*>(GetDlgItem(IDOK)))
            save->click();
        return false;
    case SaveAnswer::Cancel:
        return false;
    case SaveAnswer::DontSave:
        break;
    }
    return true;
}

void TemplateDialog::OnCancel()
{
    if (MayDropUnstoredInput())
        EndDialog(IDCANCEL);
}

bool TemplateDialog::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
        // Controls added later are watched too.
        watchKeys(static_cast<QChildEvent*>(event)->child());
        break;
    // With the key up, the press can travel no further.
    case QEvent::KeyRelease:
        m_keyInFlight = {};
        break;
    case QEvent::KeyPress: {
        auto* const key = static_cast<QKeyEvent*>(event);
        if (!isOwnKeyTarget(watched))
            break;
        // The same press has reached the parent of the widget that left it unused. Only the
        // position moves up; the checks below have already seen this key.
        if (isFurtherDeliveryOf(watched, key)) {
            m_keyInFlight.at = watched;
            break;
        }
        // Ctrl+Enter confirms from any control, also where Enter moves on to the next one; an
        // open drop-down list keeps its keys.
        if (isConfirmKey(key) && static_cast<QWidget*>(watched)->window() == this) {
            // The record is cleared whenever a key is consumed here, as it will not travel on to a
            // parent.
            m_keyInFlight = {};
            confirm();
            return true;
        }
        if (PreTranslateMessage(watched, key)) {
            m_keyInFlight = {};
            return true;
        }
        m_keyInFlight = {quintptr(key), watched, key->key(), key->modifiers(), key->text()};
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void TemplateDialog::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The Enter key of the numeric keypad carries KeypadModifier even when nothing else is held,
    // so it still counts as plain.
    const bool plain = event->modifiers() == Qt::NoModifier
        || (event->modifiers() == Qt::KeypadModifier && event->key() == Qt::Key_Enter);
    if (enter && plain) {
        sendOkCommand();
        return;
    }
    if (event->matches(QKeySequence::Cancel)) {
        OnCancel();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TemplateDialog::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    // Without a title bar the window manager draws no frame, so the thin border is drawn here.
    if ((m_template.styles & ThinBorder) && !(m_template.styles & TitleBar)) {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::Dark));
        // A one-pixel outline reaches one pixel past the given width and height, so the rectangle
        // is reduced: a dialog 200 wide gets its right edge at column 199.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void TemplateDialog::applyWindowStyles()
{
    const unsigned styles = m_template.styles;
    // CustomizeWindowHint turns off the default title bar buttons, so only those added below are
    // requested.
    Qt::WindowFlags flags = (styles & TaskbarWindow ? Qt::Window : Qt::Dialog) | Qt::CustomizeWindowHint;
    if (styles & TitleBar)
        flags |= Qt::WindowTitleHint;
    if (styles & SystemMenu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (styles & MinimizeBox)
        flags |= Qt::WindowMinimizeButtonHint;
    setWindowFlags(flags);
}

void TemplateDialog::placeAtTemplatePosition()
{
    if (m_template.styles & Centred) {
        // Let the dialog centre itself over its owner when it shows.
        setAttribute(Qt::WA_Moved, false);
        return;
    }
    QPoint origin;
    if (const QWidget* const owner = parentWidget())
        origin = owner->mapToGlobal(QPoint(0, 0));
    else if (const QScreen* const screen = QGuiApplication::primaryScreen())
        origin = screen->availableGeometry().topLeft();
    // Template positions are in dialog units, whose pixel size depends on the dialog's font.
    const DialogBaseUnits units = DialogBaseUnits::of(font());
    move(origin + QPoint(units.toPixelsX(m_template.x), units.toPixelsY(m_template.y)));
}

void TemplateDialog::watchKeys(QObject* object)
{
    object->installEventFilter(this);
    const auto descendants = object->findChildren<QObject*>();
    for (QObject* const descendant : descendants)
        descendant->installEventFilter(this);
}

bool TemplateDialog::isOwnKeyTarget(const QObject* watched) const
{
    const auto* const widget = qobject_cast<const QWidget*>(watched);
    if (!widget)
        return false;
    // The dropped-down list of a control is a window of its own but still part of the dialog;
    // a dialog shown over this one is not, nor is a menu, whose letters and digits choose entries.
    const QWidget* window = widget->window();
    if (qobject_cast<const QMenu*>(window))
        return false;
    // Climbs from popup to owning window, so a list dropped down inside another popup still leads
    // back to this dialog.
    while (window != this && window->windowType() == Qt::Popup && window->parentWidget())
        window = window->parentWidget()->window();
    return window == this;
}

// The address alone does not identify a press, because a later event may reuse it; key, modifiers
// and text are compared as well.
bool TemplateDialog::isFurtherDeliveryOf(const QObject* watched, const QKeyEvent* event) const
{
    // A key that a control leaves unused travels on to its parents; it was seen already.
    return m_keyInFlight.event == quintptr(event) && m_keyInFlight.at && watched == m_keyInFlight.at->parent()
        && m_keyInFlight.key == event->key() && m_keyInFlight.modifiers == event->modifiers()
        && m_keyInFlight.text == event->text();
}

void TemplateDialog::connectStandardButton(int id, void (TemplateDialog::*handler)())
{
    auto* const button = qobject_cast<PushButton*>(GetDlgItem(id));
    if (button && !button->hasClickHandler())
        connect(button, &QAbstractButton::clicked, this, handler);
}

void TemplateDialog::focusFirstControl()
{
    // The focus chain is a ring, so coming back to the dialog means no control qualified.
    // isVisibleTo() is used because the dialog is not shown yet and isVisible() would be false for
    // its controls.
    for (QWidget* widget = nextInFocusChain(); widget != this; widget = widget->nextInFocusChain()) {
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() && widget->isVisibleTo(this)
            && widget->window() == this) {
            widget->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

bool TemplateDialog::isConfirmKey(const QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad flag is masked out, so both Enter keys work with Ctrl; Ctrl+Shift+Enter does not
    // match.
    return enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

void TemplateDialog::confirm()
{
    auto* const okButton = qobject_cast<QAbstractButton*>(GetDlgItem(IDOK));
    // A hidden button does not count, and OnOK() then runs directly. A click also runs whatever
    // handler the dialog connected itself.
    if (okButton && !okButton->isHidden())
        okButton->click(); // does nothing while the button is disabled
    else
        OnOK();
}

void TemplateDialog::sendOkCommand()
{
    // A push button with the focus takes the Enter key itself, as the default button would.
    if (auto* const focused = qobject_cast<QPushButton*>(focusWidget()); focused && isAncestorOf(focused)) {
        focused->click();
        return;
    }
    confirm();
}

void TemplateDialog::enableControls(std::span<const int> ids, bool enable) const
{
    // Every id must name an existing control, since the pointer is used without a check.
    for (const int id : ids)
        GetDlgItem(id)->setEnabled(enable);
}

void TemplateDialog::enableControls(std::initializer_list<int> ids, bool enable) const
{
    enableControls(std::span(ids.begin(), ids.size()), enable);
}
