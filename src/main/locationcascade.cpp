/*
 * Drives the three dependent lists of states, regions and schools. Each choice empties what lies
 * below it, stores the chosen id in the session and fills the next list from the database.
 * Choosing a school loads its details into the edit fields; for a new school the choice is also
 * written to the database. The session's schoolState decides whether lists drop down by themselves
 * and whether the details open for editing.
 */
#include "main/locationcascade.h"

#include "db/conversion.h"
#include "main/schooldetails.h"
#include "main/schoolqueries.h"
#include "res/maindialogids.h"
#include "res/resourceids.h"
#include "session/session.h"
#include "ui/databaseerrorreport.h"
#include "ui/dropdownlist.h"
#include "ui/handlerconnection.h"
#include "ui/listfill.h"
#include "ui/templatedialog.h"

#include <QLineEdit>

LocationCascade::LocationCascade(Session& session, TemplateDialog& window)
    : QObject(&window)
    , m_session(session)
    , m_window(window)
    , m_cbState(window.item<DropDownList>(IDC_STATE_LIST))
    , m_cbRegion(window.item<DropDownList>(IDC_REGION_LIST))
    , m_cbSchool(window.item<DropDownList>(IDC_SCHOOL_LIST))
{
    // The activated signal comes only from the user's choice, not from setCurrentIndex, so code
    // that sets an index has to call the handler itself.
    connectHandler(m_cbState.get(), &QComboBox::activated, this, &LocationCascade::OnStateChanged, &window);
    connectHandler(m_cbRegion.get(), &QComboBox::activated, this, &LocationCascade::OnRegionChanged, &window);
    connectHandler(m_cbSchool.get(), &QComboBox::activated, this, &LocationCascade::OnSchoolChanged, &window);
}

bool LocationCascade::fillStateList()
{
    // The blank entry has the id 0, at which OnStateChanged stops: choosing it leaves the lists
    // below empty. It also moves the states down, so the first one stands at position 1.
    m_cbState->addEntry(QString(), 0);
    return runHandler(&m_window, [this] {
        fillListFromQuery(m_cbState, m_session.connection(), statesSql(), QStringLiteral("StateName"),
                          QStringLiteral("State_ID"));
    });
}

bool LocationCascade::hasChosenSchool() const
{
    return m_cbSchool->currentIndex() >= 0;
}

void LocationCascade::enableLists(bool enable)
{
    m_window.enableControls(kLocationLists, enable);
}

// Clears the choice from the top without running the handlers. The ids in the session keep their
// last values until the next choice.
void LocationCascade::startNewChoice(bool offerStates)
{
    m_cbState->setCurrentIndex(-1);
    m_cbRegion->clear();
    emptySchoolList();
    if (offerStates)
        m_cbState->showPopup();
}

// Takes list positions, not ids. The order is fixed, because each handler fills the list in which
// the next position is set. The state must not be New here, or the lists would drop down and the
// choice would be written to the database again.
void LocationCascade::chooseStored(int state, int region, int school)
{
    m_cbState->setCurrentIndex(state);
    OnStateChanged();
    m_cbRegion->setCurrentIndex(region);
    OnRegionChanged();
    m_cbSchool->setCurrentIndex(school);
    OnSchoolChanged();
}

// A school is chosen only under a chosen state and region: what lies below a changed choice goes.
void LocationCascade::emptySchoolList()
{
    m_cbSchool->clear();
    for (const SchoolDetailField& field : kSchoolDetailFields)
        m_window.item<QLineEdit>(field.id)->clear();
}

void LocationCascade::OnStateChanged()
{
    m_cbRegion->clear();
    emptySchoolList();
    // Reached after the lists below are emptied, so no regions of the former state remain when
    // nothing or the blank entry is chosen.
    const int selected = m_cbState->currentIndex();
    if (selected < 0 || m_cbState->entryData(selected) == 0)
        return;
    m_session.stateId = m_cbState->entryData(selected);

    fillListFromQuery(m_cbRegion, m_session.connection(), regionsOfStateSql(m_session.stateId),
                      QStringLiteral("RegionName"), QStringLiteral("Region_ID"));
    // Only a new school leads the user on to the next list; for a stored one the positions are set
    // by chooseStored.
    if (m_session.schoolState == SchoolState::New)
        m_cbRegion->showPopup();
}

void LocationCascade::OnRegionChanged()
{
    emptySchoolList();
    const int selected = m_cbRegion->currentIndex();
    // Unlike the states, the regions get no blank entry, so only a missing choice has to be
    // caught.
    if (selected < 0)
        return;
    m_session.regionId = m_cbRegion->entryData(selected);
    fillListFromQuery(m_cbSchool, m_session.connection(), schoolsOfRegionSql(m_session.regionId),
                      QStringLiteral("SchoolName"), QStringLiteral("School_ID"));
    if (m_session.schoolState == SchoolState::New)
        m_cbSchool->showPopup();
}

void LocationCascade::OnSchoolChanged()
{
    const int selected = m_cbSchool->currentIndex();
    if (selected < 0)
        return;
    m_session.schoolId = m_cbSchool->entryData(selected);
    // From here on CPelorinDlg::OnConfirm can run, as it needs the school id just stored.
    m_window.GetDlgItem(IDOK)->setEnabled(true);

    Recordset& recordset = m_session.recordset();
    if (m_session.schoolState != SchoolState::New) {
        Q_EMIT storedSchoolChosen();
    } else {
        // A new school's choice is final once made: the lists are locked before it is written.
        enableLists(false);
        recordset.Open(storedChoiceSql(), m_session.connectionString());
        recordset.MoveFirst();
        recordset.SetField(QStringLiteral("ID"), QString::number(m_session.schoolId));
        // Positions are stored here, not ids, for chooseStored to set again. They hold only while
        // the queries return the same order and the blank state stays first: the first real state
        // is stored as 1.
        recordset.SetField(QStringLiteral("StateSel"), QString::number(m_cbState->currentIndex()));
        recordset.SetField(QStringLiteral("RegionSel"), QString::number(m_cbRegion->currentIndex()));
        recordset.SetField(QStringLiteral("SchoolSel"), QString::number(selected));
        recordset.Update();
        // Closed before the details are read, because the same recordset is opened again below.
        recordset.Close();
        // Enabled before the focus is set, since a disabled widget can't take it.
        enableDetailFields(m_window, true);
        m_window.GetDlgItem(kSchoolDetailFields.front().id)->setFocus();
    }

    // Runs for new and stored schools alike, so the fields start with what the database holds for
    // the school.
    recordset.Open(schoolDetailsSql(m_session.schoolId), m_session.connectionString());
    recordset.MoveFirst();
    for (const SchoolDetailField& detail : kSchoolDetailFields)
        m_window.item<QLineEdit>(detail.id)->setText(StoredText(recordset.Field(QLatin1String(detail.column))));
    recordset.Close();
}
