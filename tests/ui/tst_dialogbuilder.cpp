/*
 * Builds a small dialog from a template and checks the resulting widgets against the entries they
 * came from. Most tests start from a fresh BuiltDialog, whose constructor builds the controls and
 * then takes the base units that turn template coordinates into pixels. Controls are reached by id
 * through controlById, and their texts go through controlText and setControlText whatever the
 * widget class. The rest covers rebuilding, tab order and accessible names, along with the unit
 * arithmetic and the object names that ids are read from.
 */
#include "res/resourceids.h"
#include "ui/dialogbuilder.h"
#include "ui/dropdownlist.h"
#include "ui/listview.h"
#include "ui/updown.h"

#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <stdexcept>

namespace {

enum Id {
    Ok = 1,
    HiddenButton = 10,
    CentredLabel = 11,
    NameLabel = 12,
    ClassGroup = 13,
    NameEdit = 14,
    DayList = 15,
    ClassList = 16,
    Boy = 17,
    Girl = 18,
    Spin = 19,
    NoTabStopButton = 20,
};

// Positions and sizes are in dialog units, not pixels. The order of the entries matters: tab order
// follows it, and ClassGroup comes before the list lying inside it. An id after the flags names
// the control that labels the entry, as NameLabel does for NameEdit. Changing an entry affects the
// expected values in several tests.
DialogTemplate smallTemplate()
{
    using enum ControlKind;
    return {
        .id = 900,
        .caption = QStringLiteral("Dialog"),
        .width = 200,
        .height = 120,
        .fontFamily = QStringLiteral("Sylfaen"),
        .pointSize = 10,
        .controls = {
            {Ok, DefaultPushButton, 140, 5, 50, 14, QStringLiteral("OK"), TabStop},
            {HiddenButton, PushButton, 140, 22, 50, 14, QStringLiteral("Hidden"), TabStop | Hidden},
            {CentredLabel, Label, 5, 5, 60, 8, QStringLiteral("Օր"), CentreText},
            {NameLabel, Label, 5, 20, 60, 8, QStringLiteral("Անուն")},
            {ClassGroup, GroupBox, 2, 35, 130, 80, QStringLiteral("Դասարան")},
            {NameEdit, Edit, 70, 19, 60, 12, QStringLiteral("Աննա"), TabStop | Disabled, NameLabel},
            {DayList, DropDownList, 70, 4, 60, 70, QString(), TabStop | Sorted, CentredLabel},
            {ClassList, ListView, 5, 45, 120, 60, QString(), TabStop, ClassGroup},
            {Boy, RadioButton, 140, 45, 50, 10, QStringLiteral("Արական"), TabStop},
            {Girl, RadioButton, 140, 57, 50, 10, QStringLiteral("Իգական"), TabStop},
            {Spin, UpDown, 140, 70, 10, 14, QString()},
            {NoTabStopButton, PushButton, 140, 90, 50, 14, QStringLiteral("Click only")},
            {NoControlId, Icon, 180, 100, 18, 16, QString::number(ResourceId::InformationIcon)},
        },
    };
}

// The dialog of the small template, built.
struct BuiltDialog
{
    BuiltDialog()
    {
        buildControls(&dialog, dialogTemplate);
        // Read only after buildControls, which gives the dialog the template's font; the units
        // depend on that font.
        units = DialogBaseUnits::of(dialog.font());
    }

    const DialogTemplate dialogTemplate = smallTemplate();
    QWidget dialog;
    DialogBaseUnits units;

    // Gives null both for an unknown id and for a control of another class, so a wrong T shows up
    // as a null pointer.
    template<class T> T* control(int id) const { return qobject_cast<T*>(controlById(&dialog, id)); }
};

} // namespace

class TestDialogBuilder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void templatesById();
    void dialogUnits_data();
    void dialogUnits();
    void dialogFontAndSize();
    void controls_data();
    void controls();
    void buttons();
    void groupBoxLiesBehindTheControls();
    void dropDownListHeights();
    void radioButtonsFormOneGroup();
    void iconAndUpDown();
    void tabOrderFollowsTheTemplate();
    void buildingAgainReplacesTheControls();
    void onlyControlsCarryAnId_data();
    void onlyControlsCarryAnId();
    void controlsAreFoundAmongTheDialogsOwnChildren();
    void controlTexts_data();
    void controlTexts();
    void dropDownListTextSelectsAnItem();
    void accessibleNames();
};

void TestDialogBuilder::templatesById()
{
    QCOMPARE(dialogTemplate(ResourceId::MainDialog).id, ResourceId::MainDialog);
    QCOMPARE(dialogTemplate(ResourceId::MessageDialog).id, ResourceId::MessageDialog);
    // MainIcon is the id of a resource that is not a dialog; asking for its template throws
    // instead of returning an empty one.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, dialogTemplate(ResourceId::MainIcon));
}

void TestDialogBuilder::dialogUnits_data()
{
    QTest::addColumn<int>("averageCharWidth");
    QTest::addColumn<int>("charHeight");
    QTest::addColumn<QRect>("units");
    QTest::addColumn<QRect>("pixels");

    // Horizontal units are quarters of the average character width, vertical ones eighths of the
    // character height: 40 * 8 / 4 = 80 and 12 * 16 / 8 = 24.
    QTest::newRow("exact") << 8 << 16 << QRect(4, 8, 40, 12) << QRect(8, 16, 80, 24);
    // The four values come to 3.5, 8.5, 10.5 and 25.5 before rounding, and each goes up.
    QTest::newRow("halves round up") << 7 << 17 << QRect(2, 4, 6, 12) << QRect(4, 9, 11, 26);
    // Only the y value lies below a half: 3 * 17 / 8 = 6.375 gives 6, while 5 * 7 / 4 = 8.75 gives
    // 9.
    QTest::newRow("below half rounds down") << 7 << 17 << QRect(5, 3, 18, 16) << QRect(9, 6, 32, 34);
    // Here -3.5 becomes -4 and -8.5 becomes -9. Adding a half and cutting off the fraction would
    // give -3 and -8.
    QTest::newRow("negative halves round away from zero") << 7 << 17 << QRect(-2, -4, 0, 0) << QRect(-4, -9, 0, 0);
}

void TestDialogBuilder::dialogUnits()
{
    QFETCH(int, averageCharWidth);
    QFETCH(int, charHeight);
    QFETCH(QRect, units);

    const DialogBaseUnits base {averageCharWidth, charHeight};

    QTEST(base.toPixels(units.x(), units.y(), units.width(), units.height()), "pixels");
}

void TestDialogBuilder::dialogFontAndSize()
{
    const BuiltDialog built;

    // "Sylfaen" is not installed here: its substitutes take its place, the first one first.
    QCOMPARE(built.dialog.font().families(),
             QStringList({QStringLiteral("Noto Sans Armenian"), QStringLiteral("DejaVu Sans")}));
    QCOMPARE(built.dialog.font().pointSize(), 10);
    // QFontInfo tells the font really used, so this needs Noto Sans Armenian to be installed where
    // the test runs.
    QCOMPARE(QFontInfo(built.dialog.font()).family(), QStringLiteral("Noto Sans Armenian"));
    QVERIFY(built.units.averageCharWidth > 0);
    QCOMPARE(built.units.charHeight, QFontMetrics(built.dialog.font()).height());
    QCOMPARE(built.dialog.size(), QSize(built.units.toPixelsX(200), built.units.toPixelsY(120)));
    // Equal limits mean that the dialog cannot be resized.
    QCOMPARE(built.dialog.minimumSize(), built.dialog.maximumSize());
}

void TestDialogBuilder::controls_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("className");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("enabled");

    // The ids are cast because Qt Test requires the exact type of the column, and an Id is not an
    // int to it.
    QTest::newRow("default button") << int(Ok) << QByteArray("PushButton") << "OK" << false << true;
    QTest::newRow("hidden button") << int(HiddenButton) << QByteArray("PushButton") << "Hidden" << true << true;
    QTest::newRow("label") << int(NameLabel) << QByteArray("StaticText") << "Անուն" << false << true;
    QTest::newRow("group box") << int(ClassGroup) << QByteArray("QGroupBox") << "Դասարան" << false << true;
    QTest::newRow("disabled edit") << int(NameEdit) << QByteArray("QLineEdit") << "Աննա" << false << false;
    QTest::newRow("drop-down list") << int(DayList) << QByteArray("DropDownList") << "" << false << true;
    QTest::newRow("list view") << int(ClassList) << QByteArray("ListView") << "" << false << true;
    QTest::newRow("radio button") << int(Boy) << QByteArray("RadioButton") << "Արական" << false << true;
}

void TestDialogBuilder::controls()
{
    QFETCH(int, id);
    QFETCH(QByteArray, className);
    QFETCH(bool, hidden);

    const BuiltDialog built;
    QWidget* const control = controlById(&built.dialog, id);

    QVERIFY(control);
    QCOMPARE(control->parentWidget(), &built.dialog);
    QCOMPARE(QByteArray(control->metaObject()->className()), className);
    QCOMPARE(controlId(control), id);
    QTEST(controlText(control), "text");
    // The dialog is never shown, so isVisible() would be false for every control; isHidden() tells
    // whether the control itself was hidden.
    QCOMPARE(control->isHidden(), hidden);
    QTEST(control->isEnabled(), "enabled");
    // Rows must use ids from the small template, because the entry found is dereferenced below.
    const auto found = std::find_if(built.dialogTemplate.controls.begin(), built.dialogTemplate.controls.end(),
                                    [id](const ControlTemplate& entry) { return entry.id == id; });
    const QRect expected = built.units.toPixels(found->x, found->y, found->width, found->height);
    QCOMPARE(control->pos(), expected.topLeft());
    // The height is left out on purpose: for a drop-down list the template gives the height with
    // the list open, which dropDownListHeights checks.
    QCOMPARE(control->width(), expected.width());
}

void TestDialogBuilder::buttons()
{
    const BuiltDialog built;
    const auto* const ok = built.control<QPushButton>(Ok);
    const auto* const plain = built.control<QPushButton>(HiddenButton);

    QVERIFY(ok->isDefault());
    QVERIFY(!ok->autoDefault());
    QVERIFY(!plain->isDefault());
    QVERIFY(!plain->autoDefault());

    const auto* const centred = built.control<QLabel>(CentredLabel);
    const auto* const left = built.control<QLabel>(NameLabel);
    // The mask drops the vertical flags, which alignment() returns together with the horizontal
    // ones.
    QCOMPARE(centred->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QCOMPARE(left->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    QCOMPARE(left->textFormat(), Qt::PlainText);
}

void TestDialogBuilder::groupBoxLiesBehindTheControls()
{
    const BuiltDialog built;
    const QWidget* const group = built.control<QGroupBox>(ClassGroup);
    const ListView* const list = built.control<ListView>(ClassList);

    QCOMPARE(list->parentWidget(), &built.dialog);
    const QObjectList stacking = built.dialog.children(); // from the bottom up
    QVERIFY(stacking.indexOf(group) < stacking.indexOf(list));
    const QWidget* const hit = built.dialog.childAt(list->geometry().center());
    // A point in the list may hit a widget inside it, such as its viewport, so a descendant counts
    // as well.
    QVERIFY(hit == list || list->isAncestorOf(hit));
}

void TestDialogBuilder::dropDownListHeights()
{
    const BuiltDialog built;
    auto* const list = built.control<DropDownList>(DayList);

    QVERIFY(list->isSorted());
    // The 70 units of the template are the height with the list open; closed, the control takes
    // the height of its size hint.
    QCOMPARE(list->droppedHeight(), built.units.toPixelsY(70));
    QCOMPARE(list->height(), list->sizeHint().height());
    QVERIFY(list->height() < list->droppedHeight());
    QVERIFY(!list->isEditable());
}

void TestDialogBuilder::radioButtonsFormOneGroup()
{
    const BuiltDialog built;
    auto* const boy = built.control<QRadioButton>(Boy);
    auto* const girl = built.control<QRadioButton>(Girl);

    // Both buttons are children of the dialog, and Qt unchecks the other exclusive radio buttons
    // of the same parent.
    boy->setChecked(true);
    girl->setChecked(true);

    QVERIFY(!boy->isChecked());
    QVERIFY(girl->isChecked());
}

void TestDialogBuilder::iconAndUpDown()
{
    const BuiltDialog built;
    // The icon is the one entry in the small template with NoControlId, so that id leads to it.
    const auto* const icon = built.control<QLabel>(NoControlId);

    QVERIFY(icon);
    // The template asks for 18 by 16 units, yet the icon stays at 32 by 32 pixels; only its
    // position is converted.
    QCOMPARE(icon->pixmap().size(), QSize(32, 32));
    QCOMPARE(icon->geometry(), QRect(built.units.toPixelsX(180), built.units.toPixelsY(100), 32, 32));
    const auto* const spin = built.control<UpDown>(Spin);
    QVERIFY(spin);
    QCOMPARE(spin->geometry(), built.units.toPixels(140, 70, 10, 14));
    QCOMPARE(spin->focusPolicy(), Qt::NoFocus);
}

void TestDialogBuilder::tabOrderFollowsTheTemplate()
{
    const BuiltDialog built;
    QList<int> order;
    // The focus chain is a ring through all widgets of the window, including those inside
    // controls, so the walk ends on returning to the dialog. A widget without an id that takes Tab
    // focus would add NoControlId to the list.
    for (QWidget* widget = built.dialog.nextInFocusChain(); widget != &built.dialog;
         widget = widget->nextInFocusChain()) {
        if (widget->focusPolicy() & Qt::TabFocus)
            order += controlId(widget);
    }

    // HiddenButton and NameEdit are listed although one is hidden and the other disabled, since
    // the focus policy does not depend on either state.
    QCOMPARE(order, QList<int>({Ok, HiddenButton, NameEdit, DayList, ClassList, Boy, Girl}));
    QCOMPARE(built.control<QPushButton>(NoTabStopButton)->focusPolicy(), Qt::ClickFocus);
}

void TestDialogBuilder::buildingAgainReplacesTheControls()
{
    BuiltDialog built;
    const QPointer<QWidget> first = controlById(&built.dialog, NameEdit);
    auto* const ownChild = new QWidget(&built.dialog);
    // Counted with ownChild included, so the same count after rebuilding means that the old
    // controls are gone and the foreign child is kept.
    const int childCount = int(built.dialog.children().size());

    buildControls(&built.dialog, built.dialogTemplate);
    // Widgets given to deleteLater() live until their DeferredDelete event is handled. No event
    // loop runs in this function, so the events are delivered by hand before checking the pointer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QVERIFY(first.isNull());
    QVERIFY(controlById(&built.dialog, NameEdit));
    QCOMPARE(ownChild->parentWidget(), &built.dialog);
    QCOMPARE(built.dialog.children().size(), childCount);
}

// An id is read from an object name made of "control" and a number. Other names, even ones
// starting with the prefix, must give NoControlId, so that ordinary child widgets are not taken
// for controls.
void TestDialogBuilder::onlyControlsCarryAnId_data()
{
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<int>("id");

    QTest::newRow("no name") << QString() << NoControlId;
    QTest::newRow("a name of its own") << QStringLiteral("reports") << NoControlId;
    QTest::newRow("the prefix alone") << QStringLiteral("control") << NoControlId;
    QTest::newRow("the prefix and a word") << QStringLiteral("controlList") << NoControlId;
    QTest::newRow("a control") << QStringLiteral("control1017") << 1017;
    QTest::newRow("a control without an id") << QStringLiteral("control-1") << NoControlId;
}

void TestDialogBuilder::onlyControlsCarryAnId()
{
    QFETCH(QString, objectName);
    QWidget widget;
    widget.setObjectName(objectName);
    QTEST(controlId(&widget), "id");
}

void TestDialogBuilder::controlsAreFoundAmongTheDialogsOwnChildren()
{
    BuiltDialog built;
    QWidget* const edit = controlById(&built.dialog, NameEdit);
    QVERIFY(edit);
    // A grandchild of the dialog: although it has an id, the search must not find it, as only
    // direct children count.
    auto* const inner = new QWidget(edit);
    setControlId(inner, 4242);
    auto* const own = new QWidget(&built.dialog);
    setControlId(own, 4243);

    QCOMPARE(controlId(own), 4243);
    QCOMPARE(controlById(&built.dialog, 4243), own);
    QCOMPARE(controlById(&built.dialog, 4242), nullptr);
    QCOMPARE(controlById(&built.dialog, NameEdit), edit);
}

void TestDialogBuilder::controlTexts_data()
{
    QTest::addColumn<int>("id");

    QTest::newRow("button") << int(Ok);
    QTest::newRow("label") << int(NameLabel);
    QTest::newRow("edit") << int(NameEdit);
    QTest::newRow("group box") << int(ClassGroup);
    QTest::newRow("radio button") << int(Girl);
}

void TestDialogBuilder::controlTexts()
{
    QFETCH(int, id);
    const BuiltDialog built;
    QWidget* const control = controlById(&built.dialog, id);
    // The run of spaces and the tag must come back unchanged, neither collapsed nor read as
    // markup.
    const QString text = QStringLiteral("Տնօրենի   ազգանունը <b>");

    setControlText(control, text);

    QCOMPARE(controlText(control), text);
}

void TestDialogBuilder::dropDownListTextSelectsAnItem()
{
    const BuiltDialog built;
    auto* const list = built.control<DropDownList>(DayList);
    list->addEntry(QStringLiteral("Երկուշաբթի"), 1);
    list->addEntry(QStringLiteral("Երեքշաբթի"), 2);
    list->setCurrentIndex(0);

    // Setting the text selects the matching entry regardless of case, and the entry keeps its own
    // spelling.
    setControlText(list, QStringLiteral("երեքշաբթի"));
    QCOMPARE(controlText(list), QStringLiteral("Երեքշաբթի"));

    // No entry has this text, so the selection stays as it was.
    setControlText(list, QStringLiteral("Կիրակի"));
    QCOMPARE(controlText(list), QStringLiteral("Երեքշաբթի"));
}

void TestDialogBuilder::accessibleNames()
{
    BuiltDialog built;
    setControlText(controlById(&built.dialog, NameLabel), QStringLiteral("Ազգանուն"));
    setControlText(controlById(&built.dialog, Ok), QStringLiteral("Պահպանել"));

    // A control with a labelling id takes the current text of that label or group box, so NameEdit
    // gets the changed text and not the template's. The OK button names no label and is called by
    // its own text.
    refreshAccessibleNames(&built.dialog, built.dialogTemplate);

    QCOMPARE(controlById(&built.dialog, NameEdit)->accessibleName(), QStringLiteral("Ազգանուն"));
    QCOMPARE(controlById(&built.dialog, DayList)->accessibleName(), QStringLiteral("Օր"));
    QCOMPARE(controlById(&built.dialog, ClassList)->accessibleName(), QStringLiteral("Դասարան"));
    QCOMPARE(controlById(&built.dialog, Ok)->accessibleName(), QStringLiteral("Պահպանել"));

    setControlText(controlById(&built.dialog, NameLabel), QStringLiteral("Անուն"));
    // Shows that a name set by an earlier refresh is replaced when the label changes again.
    refreshAccessibleNames(&built.dialog, built.dialogTemplate);
    QCOMPARE(controlById(&built.dialog, NameEdit)->accessibleName(), QStringLiteral("Անուն"));
}

// Creates the QApplication that widgets need before running the tests. The moc output is included
// afterwards because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(TestDialogBuilder)
#include "tst_dialogbuilder.moc"
