#pragma once

#include <QList>
#include <QString>

// A dialog resource: controls with their ids, kinds, positions and sizes in dialog units,
// template texts and styles. The builder in ui/ turns it into widgets.
enum class ControlKind {
    PushButton,
    DefaultPushButton,
    Label,
    GroupBox,
    Edit,
    DropDownList,
    ListView,
    RadioButton,
    Icon, // text holds the icon resource id in decimal
    UpDown,
};

enum ControlStyle : unsigned {
    NoStyle = 0,
    Sorted = 1u << 0, // drop-down list keeps its items in text order
    TabStop = 1u << 1,
    CentreText = 1u << 2,
    Hidden = 1u << 3,
    Disabled = 1u << 4,
};

enum DialogStyle : unsigned {
    NoDialogStyle = 0,
    TitleBar = 1u << 0,
    SystemMenu = 1u << 1,
    MinimizeBox = 1u << 2,
    ThinBorder = 1u << 3,
    TaskbarWindow = 1u << 4,
    Centred = 1u << 5, // opens centred over its owner instead of at x, y
};

inline constexpr int NoControlId = -1;

struct ControlTemplate
{
    int id = NoControlId;
    ControlKind kind = ControlKind::Label;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0; // for a drop-down list: the height of its dropped-down list
    QString text;
    unsigned styles = NoStyle;
    int labelId = NoControlId; // the label that names this control, for accessibility
};

struct DialogTemplate
{
    int id = 0;
    QString caption;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    QString fontFamily;
    int pointSize = 0;
    unsigned styles = NoDialogStyle;
    QList<ControlTemplate> controls; // in template order, which is the Tab order
};

// The dialog resource with this id; every id the program uses is known.
const DialogTemplate& dialogTemplate(int id);
