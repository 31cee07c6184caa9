#include "ui/cmesage.h"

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

// left, top, right, bottom as the geometry rules give them.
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

CMesage::Layout CMesage::computeLayout(const QString& text, bool okOnly, QSize screen, QSize textExtent)
{
    constexpr int TextLeft = 40;
    const int n = int(text.size());
    const int lineFeed = int(text.indexOf(QLatin1Char('\n')));
    const int t = lineFeed < 0 ? 15 : 10;
    const int countedWidth = lineFeed < 0 ? 8 * n : 8 * std::max(lineFeed, n - lineFeed);
    const int countedHeight = lineFeed < 0 ? 30 : 50;
    // Counting characters leaves too little room for wide letters; no text is ever cut off.
    const int w = textExtent.isValid() ? std::max(countedWidth, TextLeft + textExtent.width()) : countedWidth;
    const int h = textExtent.isValid() ? std::max(countedHeight, t + textExtent.height()) : countedHeight;
    const int c = (w + 20) / 2;

    Layout layout;
    layout.text = sides(TextLeft, t, w, h);
    if (okOnly) {
        layout.ok = sides(c - 35, h + 10, c + 35, h + 30);
    } else {
        layout.yes = sides(c - 65, h + 10, c - 5, h + 30);
        layout.no = sides(c + 5, h + 10, c + 65, h + 30);
    }
    layout.window = QSize(w + 10, h + 70);
    layout.position = QPoint((screen.width() - w - 20) / 2, (screen.height() - h - 70) / 2);
    return layout;
}

void CMesage::setTestHook(TestHook hook)
{
    testHook() = std::move(hook);
}

bool CMesage::OnInitDialog()
{
    TemplateDialog::OnInitDialog();
    setWindowTitle(QStringLiteral("Ուշադրություն"));
    const Layout layout = computeLayout(m_strText, m_bOkOnly, primaryScreenSize(), textExtent());

    auto* const text = new QLabel(m_strText, this);
    setControlId(text, TextControlId);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    text->setGeometry(widgetGeometry(layout.text));
    text->show();

    if (m_bOkOnly) {
        createButton(IDOK, QStringLiteral("Լավ"), layout.ok);
    } else {
        createButton(IDOK, QStringLiteral("Այո"), layout.yes);
        createButton(IDCANCEL, QStringLiteral("Ոչ"), layout.no);
    }
    fitWindow(layout);
    return true;
}

int CMesage::RunModalLoop()
{
    if (const TestHook& hook = testHook())
        return hook(*this);
    return TemplateDialog::RunModalLoop();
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
    for (const QRect& button : {layout.ok, layout.yes, layout.no}) {
        if (!button.isNull())
            controls |= widgetGeometry(button);
    }
    constexpr int Margin = 5;
    const QSize client = (layout.window - QSize(frame.left() + frame.right(), frame.top() + frame.bottom()))
                             .expandedTo(QSize(controls.right() + 1 + Margin, controls.bottom() + 1 + Margin));
    setFixedSize(client);
    move(layout.position);
}
