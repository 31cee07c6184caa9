#pragma once

#include "classes/cclasses.h"
#include "res/classdialogids.h"
#include "res/maindialogids.h"
#include "support/listhelpers.h"
#include "support/mainwindowfixture.h"
#include "ui/listview.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

// Helpers shared by the class editor's and the class commands' tests.
namespace ClassEditorKit {

inline constexpr int School = 37;

// Classes of the school as (number, name id, type id), inserted in this order.
inline void insertClasses(std::initializer_list<std::array<int, 3>> classes, int school = School)
{
    for (const auto& [number, nameId, typeId] : classes) {
        MainWindowFixture::execute(QStringLiteral("INSERT INTO Classes (School_ID, SubClass_ID, ClassName_ID, "
                                                  "ClassType_ID) VALUES (%1, %2, %3, %4)")
                                       .arg(school)
                                       .arg(number)
                                       .arg(nameId)
                                       .arg(typeId));
    }
}

inline DropDownList* numberList(const CClasses* editor)
{
    return editor->item<DropDownList>(IDC_CLASS_NUMBER_LIST);
}

inline DropDownList* nameList(const CClasses* editor)
{
    return editor->item<DropDownList>(IDC_CLASS_NAME_LIST);
}

// The item data of the names on offer, in the order shown.
inline QList<int> offeredNameIds(const CClasses* editor)
{
    QList<int> ids;
    for (int index = 0; index < nameList(editor)->count(); ++index)
        ids << nameList(editor)->entryData(index);
    return ids;
}

// The user picks a class number (1 to 12).
inline void chooseNumber(CClasses* editor, int number)
{
    MainWindowFixture::choose(numberList(editor), number - 1);
}

// Each row of the main window's class list as "number name type".
inline QStringList listedClasses(const CPelorinDlg* window)
{
    return listRows(classList(window), u' ');
}

// The type buttons with their codes, as the user sees them on the dialog.
inline const std::pair<int, int> typeButtonCodes[] = {
    {IDC_CLASS_TYPE_ORDINARY, 1},         {IDC_CLASS_TYPE_NATURAL_SCIENCES, 2}, {IDC_CLASS_TYPE_HUMANITIES, 3},
    {IDC_CLASS_TYPE_GENERAL, 4},          {IDC_CLASS_TYPE_ECONOMICS, 5},        {IDC_CLASS_TYPE_PHYSICS_MATHEMATICS, 6},
    {IDC_CLASS_TYPE_MILITARY_SCIENCE, 7}, {IDC_CLASS_TYPE_CRAFTS, 8},
};

inline void clickType(CClasses* editor, int code)
{
    for (const auto& [id, buttonCode] : typeButtonCodes) {
        if (buttonCode == code)
            QTest::mouseClick(editor->item<QRadioButton>(id), Qt::LeftButton);
    }
}

// The code of the checked type button, 0 when none is checked.
inline int checkedType(const CClasses* editor)
{
    for (const auto& [id, code] : typeButtonCodes) {
        if (editor->item<QRadioButton>(id)->isChecked())
            return code;
    }
    return 0;
}

inline void chooseName(CClasses* editor, int nameId)
{
    DropDownList* const list = nameList(editor);
    MainWindowFixture::choose(list, list->findData(nameId));
}

inline void clickButton(CClasses* editor, int id)
{
    QTest::mouseClick(editor->item<QPushButton>(id), Qt::LeftButton);
}

// Acts on the class editor if one is shown while the watch lives, then ends it with 2 if the
// action left it open. Unlike whenModal it leaves nothing waiting when no editor comes.
class EditorWatch
{
public:
    explicit EditorWatch(std::function<void(CClasses*)> action)
        : m_action(std::move(action))
    {
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
            auto* const editor = qobject_cast<CClasses*>(QApplication::activeModalWidget());
            if (!editor)
                return;
            m_timer.stop();
            m_seen = true;
            actOnModal(editor, m_action);
        });
        m_timer.start(10);
    }

    bool seen() const { return m_seen; }

private:
    std::function<void(CClasses*)> m_action;
    QTimer m_timer;
    bool m_seen = false;
};

} // namespace ClassEditorKit
