#pragma once

class QWidget;

// Centres a dialog about to show over the window that owns it, frames included, so that it opens at
// the same place every time. The window manager tells a window's frame only once the window has
// shown; until then the owner's frame stands for the dialog's. Without a shown owner the dialog
// keeps its own placing.
void centreOverOwner(QWidget* dialog);
