#pragma once

#include "classes/classqueries.h"
#include "ui/templatedialog.h"

#include <QPointer>
#include <optional>

class DropDownList;
class Session;

// A class as the editor shows it: number, type and the chosen name's id (-1 for none).
struct ClassFields
{
    int classNumber = 1;
    int classType = 1;
    int classNameId = -1;
    bool operator==(const ClassFields&) const = default;
};

// The class editor: number, type and name of a class of the session's school. It writes nothing
// to the database: the caller stores its result.
class CClasses : public TemplateDialog
{
    Q_OBJECT

public:
    // Without stored fields the editor adds a class; with them it changes the class classId.
    // owner: the window it opens over; without one, the window active when it opens.
    explicit CClasses(Session& session, std::optional<ClassFields> stored = {}, int classId = NoClassId,
                      QWidget* owner = nullptr);

    // What the user accepted; absent until then.
    const std::optional<ClassFields>& result() const { return m_result; }
    // The class as the editor shows it now.
    int chosenNumber() const;
    ClassFields shownFields() const;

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
    void DoDataExchange();
    void setRunTimeTexts();
    void connectHandlers();
    void checkTypeButton(int code);
    void chooseType(int code);

    Session& m_session;
    const std::optional<ClassFields> m_stored;
    const int m_nClassId;
    // The type chosen for the classes 10 to 12; the classes below keep type 1.
    int m_nUpperType = 1;
    ClassFields m_opened;
    std::optional<ClassFields> m_result;
    QPointer<DropDownList> m_cbClassNumber;
    QPointer<DropDownList> m_cbClassName;
};
