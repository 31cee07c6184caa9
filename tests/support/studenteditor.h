#pragma once

#include "res/studentdialogids.h"
#include "students/cstudent.h"
#include "support/mainwindowfixture.h"
#include "support/typing.h"
#include "ui/dropdownlist.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <deque>
#include <functional>
#include <memory>

// Typing as the user does, one key per character; Armenian letters need their own key events.
inline void typeKeys(QWidget* field, const QString& text)
{
    field->setFocus();
    typeText(field, text);
}

// Fills in the student editor: the three names typed, day and month (1 for January) chosen,
// and the sex clicked. A day or month of 0 stays unchosen; sex '-' stays unchecked.
struct StudentEntry
{
    QString lastName, name, patronymic;
    int day = 0;
    int month = 0;
    QChar sex = QLatin1Char('-'); // 'm', 'f' or '-'

    void enterInto(CStudent* editor) const
    {
        const QString names[] = {lastName, name, patronymic};
        const int ids[] = {IDC_STUDENT_LAST_NAME, IDC_STUDENT_NAME, IDC_STUDENT_PATRONYMIC};
        for (int i = 0; i < 3; ++i) {
            editor->item<QLineEdit>(ids[i])->clear();
            typeKeys(editor->GetDlgItem(ids[i]), names[i]);
        }
        if (month > 0)
            MainWindowFixture::choose(editor->item<DropDownList>(IDC_STUDENT_MONTH), month - 1);
        if (day > 0)
            MainWindowFixture::choose(editor->item<DropDownList>(IDC_STUDENT_DAY), day - 1);
        if (sex != QLatin1Char('-')) {
            QTest::mouseClick(
                editor->item<QRadioButton>(sex == QLatin1Char('m') ? IDC_STUDENT_MALE : IDC_STUDENT_FEMALE),
                Qt::LeftButton);
        }
    }
};
Q_DECLARE_METATYPE(StudentEntry)

// A stored student as one text: last name|name|patronymic|day|month|year|sex|class|school.
inline QStringList storedStudents(const QString& where = QStringLiteral("1"))
{
    return MainWindowFixture::column(
        QStringLiteral("SELECT LastName || '|' || Name || '|' || ThirdName || '|' || Day || '|' || Month || '|' || "
                       "Year || '|' || Sex || '|' || Class_ID || '|' || School_ID FROM Students WHERE ")
        + where + QStringLiteral(" ORDER BY Student_ID"));
}

// Acts on the next student editors shown, one step each, in order.
using EditorSteps = std::deque<std::function<void(CStudent*)>>;
inline void answerEditors(std::shared_ptr<EditorSteps> steps)
{
    whenModal<CStudent>([steps](CStudent* editor) {
        const auto step = std::move(steps->front());
        steps->pop_front();
        if (!steps->empty())
            answerEditors(steps);
        step(editor);
    });
}
inline void answerEditors(EditorSteps steps)
{
    answerEditors(std::make_shared<EditorSteps>(std::move(steps)));
}

inline void clickEditorButton(CStudent* editor, int id)
{
    QTest::mouseClick(editor->item<QPushButton>(id), Qt::LeftButton);
}
