#include "ui/cmesage.h"

#include "res/pictures.h"
#include "res/resourceids.h"
#include "ui/pushbutton.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QWindow>
#include <algorithm>

namespace {

CMesage::TestHook& testHook()
{
    static CMesage::TestHook hook;
    return hook;
}

// A rectangle of left, top, right and bottom, right and bottom one past the last pixel.
QRect sides(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// The widget geometry of such a rectangle: its width is right - left, its height bottom - top.
QRect widgetGeometry(const QRect& rect)
{
    return {rect.left(), rect.top(), rect.right() - rect.left(), rect.bottom() - rect.top()};
}

QSize primaryScreenSize()
{
    const QScreen* const screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize();
}

} // namespace

CMesage::CMesage()
    : TemplateDialog(ResourceId::MessageDialog)
{
}

namespace {

// The message's geometry in pixels, counted from the number of characters.
constexpr int TextLeft = 40; // room for the information icon left of the text
constexpr int CharacterWidth = 8; // the width counted per character
constexpr int OneLineHeight = 30; // bottom of the text without a line feed
constexpr int OneLineTop = 15;
constexpr int TwoLineHeight = 50; // bottom of the text with a line feed, however many there are
constexpr int TwoLineTop = 10;
constexpr int ButtonRowTop = 10; // the buttons span 10 to 30 pixels below the text
constexpr int ButtonRowBottom = 30;
constexpr int OkHalfWidth = 35; // "Լավ" is 70 pixels wide, centred
constexpr int AnswerWidth = 60; // "Այո" and "Ոչ" are 60 pixels wide ...
constexpr int AnswerHalfGap = 5; // ... with 10 pixels between them
constexpr int WindowExtraWidth = 10; // the window is this much wider than the text's right side
constexpr int WindowExtraHeight = 70; // and this much taller than its bottom: buttons and frame
constexpr int CentringWidth = 20; // the window is centred as if it were 20 pixels wider than the text
// The save question's three buttons are 80 pixels wide, 10 apart; a short text's room widens
// until the right button ends 10 pixels before the text's right side.
// A longer answer widens all three alike.
constexpr int SaveAnswerWidth = 80;
constexpr int SaveAnswerGap = 10;
constexpr int AnswerTextPadding = 16;

} // namespace

CMesage::Buttons CMesage::buttons() const
{
    if (m_bSaveQuestion)
        return Buttons::SaveDontSaveCancel;
    return m_bOkOnly ? Buttons::Ok : Buttons::YesNo;
}

CMesage::Layout CMesage::computeLayout(const QString& text, Buttons buttons, QSize screen, QSize textExtent,
                                       int widestAnswer)
{
    const int answerWidth = std::max(SaveAnswerWidth, widestAnswer + AnswerTextPadding);
    const int rowHalfWidth = answerWidth + SaveAnswerGap + answerWidth / 2;
    const int threeAnswersMinimumWidth = 2 * (rowHalfWidth + SaveAnswerGap) + CentringWidth;
    const int n = int(text.size());
    const int lineFeed = int(text.indexOf(QLatin1Char('\n')));
    const int t = lineFeed < 0 ? OneLineTop : TwoLineTop;
    const int countedWidth = lineFeed < 0 ? CharacterWidth * n : CharacterWidth * std::max(lineFeed, n - lineFeed);
    const int countedHeight = lineFeed < 0 ? OneLineHeight : TwoLineHeight;
    // Counting characters leaves too little room for wide letters; no text is ever cut off.
    const int textWidth = textExtent.isValid() ? std::max(countedWidth, TextLeft + textExtent.width()) : countedWidth;
    const int w = buttons == Buttons::SaveDontSaveCancel ? std::max(textWidth, threeAnswersMinimumWidth) : textWidth;
    const int h = textExtent.isValid() ? std::max(countedHeight, t + textExtent.height()) : countedHeight;
    const int c = (w + CentringWidth) / 2;
    const int buttonTop = h + ButtonRowTop;
    const int buttonBottom = h + ButtonRowBottom;

    Layout layout;
    layout.text = sides(TextLeft, t, w, h);
    switch (buttons) {
    case Buttons::Ok:
        layout.ok = sides(c - OkHalfWidth, buttonTop, c + OkHalfWidth, buttonBottom);
        break;
    case Buttons::YesNo:
        layout.yes = sides(c - AnswerHalfGap - AnswerWidth, buttonTop, c - AnswerHalfGap, buttonBottom);
        layout.no = sides(c + AnswerHalfGap, buttonTop, c + AnswerHalfGap + AnswerWidth, buttonBottom);
        break;
    case Buttons::SaveDontSaveCancel: {
        const int left = c - rowHalfWidth;
        const int step = answerWidth + SaveAnswerGap;
        layout.yes = sides(left, buttonTop, left + answerWidth, buttonBottom);
        layout.no = sides(left + step, buttonTop, left + step + answerWidth, buttonBottom);
        layout.cancel = sides(left + 2 * step, buttonTop, left + 2 * step + answerWidth, buttonBottom);
        break;
    }
    }
    layout.window = QSize(w + WindowExtraWidth, h + WindowExtraHeight);
    layout.position = QPoint((screen.width() - w - CentringWidth) / 2, (screen.height() - h - WindowExtraHeight) / 2);
    return layout;
}

void CMesage::setTestHook(TestHook hook)
{
    testHook() = std::move(hook);
}

bool CMesage::OnInitDialog()
{
    TemplateDialog::OnInitDialog();
    m_bDismissed = false;
    setWindowTitle(QStringLiteral("Ուշադրություն"));
    showIcon();
    int widestAnswer = 0;
    for (const QString& answer : m_threeAnswers)
        widestAnswer = std::max(widestAnswer, fontMetrics().horizontalAdvance(answer));
    const Layout layout = computeLayout(m_strText, buttons(), primaryScreenSize(), textExtent(), widestAnswer);

    auto* const text = new QLabel(m_strText, this);
    setControlId(text, TextControlId);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    text->setGeometry(widgetGeometry(layout.text));
    text->show();

    switch (buttons()) {
    case Buttons::Ok:
        createButton(IDOK, QStringLiteral("Լավ"), layout.ok);
        break;
    case Buttons::YesNo:
        createButton(IDOK, QStringLiteral("Այո"), layout.yes);
        createButton(IDCANCEL, QStringLiteral("Ոչ"), layout.no);
        // "Ոչ" is an answer; Esc and the window's closing, which also cancel, are not.
        endOnClick(IDCANCEL);
        break;
    case Buttons::SaveDontSaveCancel:
        createButton(IDOK, m_threeAnswers[0], layout.yes);
        createButton(IDNO, m_threeAnswers[1], layout.no);
        createButton(IDCANCEL, m_threeAnswers[2], layout.cancel);
        endOnClick(IDNO);
        // The third button is an answer of its own, not the same as leaving the question.
        endOnClick(IDCANCEL);
        break;
    }
    fitWindow(layout);
    return true;
}

int CMesage::RunModalLoop()
{
    if (const TestHook& hook = testHook()) {
        const int answer = hook(*this);
        m_bDismissed = answer == Dismissed;
        return m_bDismissed ? IDCANCEL : answer;
    }
    return TemplateDialog::RunModalLoop();
}

void CMesage::showIcon()
{
    // The template's one icon control, the only picture of the dialog.
    for (QLabel* const label : findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (!label->pixmap().isNull()) {
            const QSize size = label->pixmap().size();
            label->setPixmap(
                resourceIcon(m_bWarning ? ResourceId::WarningIcon : ResourceId::InformationIcon).pixmap(size));
        }
    }
}

QSize CMesage::textExtent() const
{
    // Lines as the text control breaks them, at their natural width; a little slack for rounding.
    constexpr int Slack = 2;
    if (m_strText.isEmpty())
        return {};
    const QRect unlimited(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    return fontMetrics().boundingRect(unlimited, Qt::AlignHCenter | Qt::AlignTop, m_strText).size() + QSize(Slack, 0);
}

void CMesage::createButton(int id, const QString& text, const QRect& bounds)
{
    auto* const button = new PushButton(text, this);
    setControlId(button, id);
    button->setFocusPolicy(Qt::ClickFocus);
    button->setDefault(false);
    button->setGeometry(widgetGeometry(bounds));
    button->show();
}

void CMesage::endOnClick(int id)
{
    connect(qobject_cast<QAbstractButton*>(GetDlgItem(id)), &QAbstractButton::clicked, this,
            [this, id] { EndDialog(id); });
}

QMargins CMesage::expectedFrame()
{
    // The owner's frame is known once it shows; a window of our own knows its frame only where
    // the platform tells it before the window is mapped.
    if (const QWidget* const owner = parentWidget(); owner && owner->windowHandle())
        return owner->windowHandle()->frameMargins();
    create();
    return windowHandle() ? windowHandle()->frameMargins() : QMargins();
}

void CMesage::fitWindow(const Layout& layout)
{
    // The window manager draws the frame here: the client area is the outer size less the frame
    // it gives, but never too small for the controls.
    const QMargins frame = expectedFrame();
    QRect controls = widgetGeometry(layout.text);
    for (const QRect& button : {layout.ok, layout.yes, layout.no, layout.cancel}) {
        if (!button.isNull())
            controls |= widgetGeometry(button);
    }
    constexpr int Margin = 5;
    const QSize client = (layout.window - QSize(frame.left() + frame.right(), frame.top() + frame.bottom()))
                             .expandedTo(QSize(controls.right() + 1 + Margin, controls.bottom() + 1 + Margin));
    setFixedSize(client);
    move(layout.position);
}

void CMesage::OnCancel()
{
    m_bDismissed = true;
    TemplateDialog::OnCancel();
}
