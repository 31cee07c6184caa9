#pragma once

#include "res/dialogtemplate.h"

#include <QFont>
#include <QRect>

class QWidget;

// The dialog font's base units, measured as Windows does: the average width of the 52 Latin
// letters and the font's height, in pixels.
struct DialogBaseUnits
{
    int averageCharWidth = 0;
    int charHeight = 0;

    static DialogBaseUnits of(const QFont& font);
    // x * averageCharWidth / 4, y * charHeight / 8, rounded as MulDiv does.
    QRect toPixels(int x, int y, int width, int height) const;
    int toPixelsX(int x) const;
    int toPixelsY(int y) const;
};

// The font of a dialog template, with the program's substitutes for missing families.
QFont templateFont(const DialogTemplate& dialogTemplate);

// Creates the controls of the template as children of dialog (removing any from an earlier
// build), sets the dialog's font and client size. Every control carries its resource id.
void buildControls(QWidget* dialog, const DialogTemplate& dialogTemplate);

// Each input control's accessible name becomes the current text of the label that names it.
void refreshAccessibleNames(QWidget* dialog, const DialogTemplate& dialogTemplate);

// The control with this resource id among the dialog's children, or nullptr. The id is the
// control's object name ("control" and the number), which nothing else may change.
QWidget* controlById(const QWidget* dialog, int id);
int controlId(const QWidget* control); // NoControlId when it carries none
// Makes a widget created at run time one of the dialog's controls: found by id, and removed
// like the template's controls when the dialog is built again.
void setControlId(QWidget* control, int id);

// The text of a control as the user sees it (button, label, edit, drop-down list, group box).
QString controlText(const QWidget* control);
void setControlText(QWidget* control, const QString& text);
