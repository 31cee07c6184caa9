#pragma once

#include <QObject>
#include <QPointer>

class DropDownList;
class Session;
class TemplateDialog;

// The state, region and school lists of the main window, each filled from the choice above it,
// and the school's details shown under the chosen school.
class LocationCascade : public QObject
{
    Q_OBJECT

public:
    LocationCascade(Session& session, TemplateDialog& window);

    // The states, after an empty entry; false when they could not be read (the user was told).
    bool fillStateList();
    bool hasChosenSchool() const;
    void enableLists(bool enable);

    // Nothing chosen; with offerStates the state list opens for the user's choice.
    void startNewChoice(bool offerStates);
    // The positions stored in a school file, chosen in turn as the user would.
    void chooseStored(int state, int region, int school);

    void OnStateChanged();
    void OnRegionChanged();
    void OnSchoolChanged();

Q_SIGNALS:
    // A school of an opened school file is chosen: its classes can be changed.
    void storedSchoolChosen();

private:
    void emptySchoolList();

    Session& m_session;
    TemplateDialog& m_window;
    QPointer<DropDownList> m_cbState;
    QPointer<DropDownList> m_cbRegion;
    QPointer<DropDownList> m_cbSchool;
};
