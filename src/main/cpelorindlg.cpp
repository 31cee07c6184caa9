/*
 * Builds the main window and wires its parts together. OnInitDialog creates the toolbar, lists,
 * controllers and menu in an order where each step finds what it uses, then fills the state list.
 * The controllers share m_session and report back through signals, which the window turns into
 * enabled or disabled buttons. The window title follows the current school file and the autosave's
 * pending state.
 */
#include "main/cpelorindlg.h"

#include "assessment/resultscommand.h"
#include "classes/classlistcontroller.h"
#include "classes/classmessages.h"
#include "gradebook/gradebookcommand.h"
#include "import/importcommand.h"
#include "main/locationcascade.h"
#include "main/mainmenu.h"
#include "main/maintoolbar.h"
#include "main/newschoolyear.h"
#include "main/recentschoolfiles.h"
#include "main/schooldetails.h"
#include "main/schoolfileautosave.h"
#include "main/schoolqueries.h"
#include "reports/reportscommand.h"
#include "res/maindialogids.h"
#include "res/pictures.h"
#include "res/resourceids.h"
#include "students/studentfindfield.h"
#include "students/studentlistcontroller.h"
#include "ui/databaseerrorreport.h"
#include "ui/handlerconnection.h"
#include "ui/listview.h"

#include <QAction>
#include <QFileInfo>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>
#include <array>

namespace {

struct Column
{
    QString header;
    int width;
};

// Columns are added at positions 0, 1, 2 and so on, in the order of the list given, so the order
// of the braces is the order on screen.
void insertColumns(ListView* list, std::initializer_list<Column> columns)
{
    int index = 0;
    for (const Column& column : columns)
        list->insertListColumn(index++, column.header, column.width);
}

} // namespace

CPelorinDlg::CPelorinDlg()
    : TemplateDialog(ResourceId::MainDialog)
    , m_autosave(new SchoolFileAutosave(m_session, this))
    , m_lock(std::make_unique<SchoolFileLock>())
    , m_hIcon(ResourceId::MainIcon)
{
    // The signal's flag drives the mark in the title directly; updateWindowTitle sets it again
    // whenever the title itself changes.
    connect(m_autosave, &SchoolFileAutosave::pendingChanged, this, &QWidget::setWindowModified);
}

// Fills the freshly built window. A false result means that the start-up file wasn't ready or the
// state list couldn't be filled.
bool CPelorinDlg::OnInitDialog()
{
    TemplateDialog::OnInitDialog();
    setWindowIcon(m_hIcon.icon());
    updateWindowTitle();
    setRunTimeTexts();
    // A toolbar from an earlier showing is removed first. It is made before the controllers, as
    // ReportsCommand, the menu and the handlers all take it.
    delete m_toolbar;
    m_toolbar = createMainToolbar(this);
    setUpListViews();
    // Confirming needs a chosen school: LocationCascade::OnSchoolChanged enables this button.
    GetDlgItem(IDOK)->setEnabled(false);
    disableInputControls();
    // The menu takes the list views from the class and student controllers, and connectHandlers
    // connects to their signals, so the controllers have to exist before both.
    createControllers();
    createMenu();
    orderControlsForTab();
    connectHandlers();
    // Sets the first state of the class, student and results commands, with whatever rows are
    // chosen at this point.
    enableRowCommands();
    // The wait comes after the controls are set up but before the first query, because the state
    // list is read from the database. Without a callback there is nothing to wait for.
    if (m_waitForStartupFile && !m_waitForStartupFile()) {
        EndDialog(IDCANCEL);
        return false;
    }
    if (!m_cascade->fillStateList())
        return false;
    // A school file named at the start goes through the same command as the toolbar's Open, once
    // the states it selects from are listed.
    if (m_session.schoolState == SchoolState::FromCommandLine)
        runHandler(this, [this] { OnOpen(); });
    return true;
}

// The open school file first, marked while a change waits to be saved into it.
void CPelorinDlg::updateWindowTitle()
{
    const QString program = QStringLiteral("Varkemo - Աշակերտների մուտքագրման համակարգ");
    // Qt shows the placeholder [*] as an asterisk while the window is modified and hides it
    // otherwise. Without a school file the title has no placeholder and is the program name alone.
    setWindowTitle(m_session.schoolFile.isEmpty()
                       ? program
                       : QFileInfo(m_session.schoolFile).fileName() + QStringLiteral("[*] — ") + program);
    // Set after the title, since Qt looks for the placeholder in the title when the window is
    // marked as modified.
    setWindowModified(m_autosave->isPending());
}

LocationCascade* CPelorinDlg::cascade() const
{
    return m_cascade;
}

ClassListController* CPelorinDlg::classes() const
{
    return m_classes;
}

StudentListController* CPelorinDlg::students() const
{
    return m_students;
}

ReportsCommand* CPelorinDlg::reports() const
{
    return m_reports;
}

StudentFindField* CPelorinDlg::findField() const
{
    return m_find;
}

// The controls are built afresh at each showing, and so are the controllers that drive them.
void CPelorinDlg::createControllers()
{
    // The pointers are QPointers: on the first showing they are null and deleting them does
    // nothing, and later they clear themselves. Controllers left alive would go on handling
    // signals beside the new ones.
    delete m_cascade;
    delete m_classes;
    delete m_students;
    delete m_results;
    delete m_gradebook;
    delete m_import;
    delete m_reports;
    delete m_schoolYear;
    delete m_find;
    // The order follows the constructor arguments: the students need the classes, and the commands
    // below need one or both of them. A reference to a controller that isn't created yet would be
    // a dereferenced null pointer.
    m_cascade = new LocationCascade(m_session, *this);
    m_classes = new ClassListController(m_session, *this);
    m_students = new StudentListController(m_session, *this, *m_classes);
    connectKeyboardFilter();
    m_results = new ResultsCommand(m_session, *this, *m_classes, *m_students);
    m_reports = new ReportsCommand(m_session, *this, m_toolbar, *m_classes, *m_students);
    m_gradebook = new GradebookCommand(m_session, *this, *m_classes);
    m_schoolYear = new NewSchoolYearCommand(m_session, *this, *m_classes, *m_students);
    m_import = new ImportCommand(m_session, *this, *m_classes, *m_students);
    m_find = new StudentFindField(m_session, *this, *m_classes, *m_students);
}

void CPelorinDlg::connectHandlers()
{
    connectHandler(toolbarCommand(m_toolbar, ResourceId::CommandNew), &QAction::triggered, this,
                   &CPelorinDlg::OnNewCommand);
    connectHandler(toolbarCommand(m_toolbar, ResourceId::CommandOpen), &QAction::triggered, this, &CPelorinDlg::OnOpen);
    connectHandler(toolbarCommand(m_toolbar, ResourceId::CommandHelp), &QAction::triggered, this, &CPelorinDlg::OnHelp);
    connectHandler(item<QPushButton>(IDOK), &QPushButton::clicked, this, &CPelorinDlg::OnConfirm);
    // Sent for a school chosen in any state but New. A new school gets its class buttons in
    // OnConfirm, after its details are stored.
    connect(m_cascade, &LocationCascade::storedSchoolChosen, this, [this] { enableControls(kClassButtons, true); });
    connect(m_classes, &ClassListController::rowsChanged, this, &CPelorinDlg::enableRowCommands);
    connect(m_students, &StudentListController::rowsChanged, this, &CPelorinDlg::enableRowCommands);
    // Choosing another class refills the student list; the last argument is the message for a
    // failure there.
    connectHandler(m_classes.get(), &ClassListController::chosenClassChanged, m_students.get(),
                   &StudentListController::FillStudents, this, ClassMessage::studentsNotShown);
}

void CPelorinDlg::enableRowCommands()
{
    // A row below 0 means that nothing is chosen. With class row 2 and student row -1, the student
    // controller gets true and false, and the results command is disabled.
    const bool classChosen = m_classes->chosenRow() >= 0;
    const bool studentChosen = m_students->chosenRow() >= 0;
    m_classes->enableRowCommands(classChosen);
    m_students->enableRowCommands(classChosen, studentChosen);
    m_results->enableCommand(studentChosen);
}

void CPelorinDlg::setConfirmText(const QString& text)
{
    setControlText(GetDlgItem(IDOK), text);
}

void CPelorinDlg::setRunTimeTexts()
{
    setControlTexts({
        {IDC_STATE_LABEL, QStringLiteral("Մարզ")},
        {IDC_REGION_LABEL, QStringLiteral("Տարածաշրջանը")},
        {IDC_SCHOOL_LABEL, QStringLiteral("Դպրոցը")},
        {IDC_EMAIL_LABEL, QStringLiteral("Դպրոցի էլ.հասցեն (e-mail)")},
        {IDOK, QStringLiteral("Հաստատել")},
        {IDC_DIRECTOR_LAST_NAME_LABEL, QStringLiteral("Տնօրենի   ազգանունը")},
        {IDC_DIRECTOR_FIRST_NAME_LABEL, QStringLiteral("Տնօրենի   անունը")},
        {IDC_PHONE_LABEL, QStringLiteral("Հեռախոսահամար")},
        {IDC_ADD_CLASS, QStringLiteral("Ստեղծել")},
        {IDC_DELETE_CLASS, QStringLiteral("Հեռացնել")},
        {IDC_ADD_STUDENT, QStringLiteral("Ավելացնել  աշակերտ")},
        {IDC_EDIT_STUDENT, QStringLiteral("Խմբագրել աշակերտի տվյալները")},
        {IDC_DELETE_STUDENT, QStringLiteral("Հեռացնել  աշակերտին")},
        {IDC_EDIT_CLASS, QStringLiteral("Փոփոխել")},
    });
}

void CPelorinDlg::setUpListViews()
{
    auto* const classes = item<ListView>(IDC_CLASS_LIST);
    classes->setGridLines(true);
    insertColumns(classes,
                  {{QStringLiteral("Դաս."), 45}, {QStringLiteral("Անուն"), 52}, {QStringLiteral("Տիպը"), 120}});
    classes->setAccessibleName(QStringLiteral("Դասարան"));

    auto* const students = item<ListView>(IDC_STUDENT_LIST);
    students->setGridLines(true);
    insertColumns(students,
                  {{QStringLiteral("№"), 48},
                   {QStringLiteral("Ազգանուն"), 140},
                   {QStringLiteral("Անուն"), 130},
                   {QStringLiteral("Հայրանուն"), 130},
                   {QStringLiteral("Սեռ"), 50},
                   {QStringLiteral("Օր/Ամիս/Տարի"), 110}});
    students->setAccessibleName(QStringLiteral("Աշակերտներ"));
}

// The lists, the detail fields and the class and student buttons wait for New or Open.
void CPelorinDlg::disableInputControls()
{
    // Runs before createControllers, so it works on the controls by their ids and not through the
    // controllers.
    enableControls(kLocationLists, false);
    enableDetailFields(*this, false);
    enableControls(kClassButtons, false);
    enableControls(kStudentButtons, false);
}

// Tab follows the screen: the school's group from top to bottom, then the class group and the
// student group. The toolbar's buttons take no focus: the menu and the keys give their commands.
void CPelorinDlg::orderControlsForTab()
{
    // The array deduces its element type from the entries, which must all have one type; hence the
    // cast of IDOK.
    static constexpr std::array order {
        IDC_STATE_LIST,          IDC_REGION_LIST,  IDC_SCHOOL_LIST,    IDC_DIRECTOR_LAST_NAME,
        IDC_DIRECTOR_FIRST_NAME, IDC_EMAIL,        IDC_PHONE,          int(IDOK),
        IDC_CLASS_LIST,          IDC_ADD_CLASS,    IDC_EDIT_CLASS,     IDC_DELETE_CLASS,
        IDC_ADD_STUDENT,         IDC_EDIT_STUDENT, IDC_DELETE_STUDENT, IDC_STUDENT_LIST,
    };
    // Links each control to the one before it: the first pass joins the state list to the region
    // list, and 16 entries make 15 links. A control added to the window needs its place in the
    // array to be part of this chain.
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(GetDlgItem(order[i - 1]), GetDlgItem(order[i]));
    const auto toolButtons = m_toolbar->findChildren<QWidget*>();
    for (QWidget* const button : toolButtons)
        button->setFocusPolicy(Qt::NoFocus);
}

void CPelorinDlg::createMenu()
{
    delete m_menu;
    MainMenuHandlers handlers;
    // The inner lambda holds path by reference, so runHandler has to call it before it returns.
    handlers.openRecent = [this](const QString& path) { runHandler(this, [&] { OnOpenRecent(path); }); };
    handlers.saveAs = [this] { runHandler(this, [this] { OnSaveAs(); }); };
    handlers.versions = [this] { runHandler(this, [this] { OnVersions(); }); };
    // Exit closes the window like its frame button does, so closeEvent has its say here too.
    handlers.exit = [this] { close(); };
    m_menu = createMainMenu(this, m_toolbar, m_classes->list(), m_students->list(), std::move(handlers));
}

void CPelorinDlg::schoolFileBecameCurrent()
{
    // Expects m_session.schoolFile to hold the new path already; both the recent list and the
    // title read it from there.
    RecentSchoolFiles::remember(m_session.schoolFile);
    updateWindowTitle();
}
