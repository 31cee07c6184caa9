#pragma once

#include <QIcon>
#include <QPixmap>
#include <future>

// The program's own pictures, drawn in code: icon 128 (window), icons 137 (information
// bubble) and 140 (warning triangle), 32 x 32, and the toolbar bitmaps 131 (New), 133 (Open),
// 139 (Help), 16 x 16.
QIcon resourceIcon(int id);
QPixmap resourceBitmap(int id);

// The button at the end of a toolbar that holds the buttons which did not fit.
QIcon toolbarExtensionIcon(Qt::Orientation orientation);

// The button in a text field that empties it.
QIcon clearTextIcon();

// A resource icon drawn on another thread, while the window thread builds the window that
// shows it.
class IconInDrawing
{
public:
    explicit IconInDrawing(int id);

    // The icon, once it is drawn: the first call waits for the drawing.
    QIcon icon();

private:
    std::future<QList<QImage>> m_images;
    QIcon m_icon;
};
