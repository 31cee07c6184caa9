#pragma once

#include "classes/classqueries.h"
#include "ui/templatedialog.h"

#include <QPointer>

class DropDownList;

// The class editor: number, type and name of a class. It hands its result back through
// g_strClassNumber, g_strClassType and g_strClassNameId and writes nothing to the database.
class CClasses : public TemplateDialog
{
    Q_OBJECT

public:
    // True to add a class, false to change one. To change one, the caller sets m_nClassId and
    // puts the class's stored number, type and name id into g_strClassNumber, g_strClassType
    // and g_strClassNameId before DoModal.
    explicit CClasses(bool bAdd);

    int m_nClassId = NoClassId;

    void OnClassNumberChanged();
    void OnType1();
    void OnType2();
    void OnType3();
    void OnType4();
    void OnType5();
    void OnType6();
    void OnType7();
    void OnType8();
    // Rebuilds the names on offer from the database; false when it could not be read.
    bool FillClassNames();
    void OnAccept();

protected:
    bool OnInitDialog() override;
    bool HasUnstoredInput() const override;

private:
    // The class as the editor shows it: number, type and the chosen name's id (-1 for none).
    struct Choice
    {
        int number = 0;
        int type = 0;
        int nameId = -1;
        bool operator==(const Choice&) const = default;
    };
    Choice currentChoice() const;

    void DoDataExchange();
    void setRunTimeTexts();
    void connectHandlers();
    void checkTypeButton(int code);
    void chooseType(int code);

    bool m_bAdd;
    // The type chosen for the classes 10 to 12; the classes below keep type 1.
    int m_nUpperType = 1;
    Choice m_opened;
    QPointer<DropDownList> m_cbClassNumber;
    QPointer<DropDownList> m_cbClassName;
};
