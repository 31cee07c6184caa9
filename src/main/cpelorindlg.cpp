#include "main/cpelorindlg.h"

#include "app/appglobals.h"
#include "db/sharedrecordset.h"
#include "main/listfill.h"
#include "main/maintoolbar.h"
#include "main/schooldetails.h"
#include "main/schoolfileautosave.h"
#include "main/schoolqueries.h"
#include "res/maindialogids.h"
#include "res/pictures.h"
#include "res/resourceids.h"
#include "storage/workfolder.h"
#include "ui/databaseerrorreport.h"
#include "ui/dropdownlist.h"
#include "ui/handlerconnection.h"
#include "ui/listview.h"

#include <QAction>
#include <QFileInfo>
#include <QPushButton>
#include <QToolBar>

namespace {

struct Column
{
    QString header;
    int width;
};

void insertColumns(ListView* list, std::initializer_list<Column> columns)
{
    int index = 0;
    for (const Column& column : columns)
        list->insertListColumn(index++, column.header, column.width);
}

} // namespace

CPelorinDlg::CPelorinDlg()
    : TemplateDialog(ResourceId::MainDialog)
    , m_autosave(new SchoolFileAutosave(this))
    , m_hIcon(resourceIcon(ResourceId::MainIcon))
{
    connect(m_autosave, &SchoolFileAutosave::pendingChanged, this, &QWidget::setWindowModified);
    if (CreateRecordset() >= 0)
        ApplyCursorSettings();
}

void CPelorinDlg::DoDataExchange()
{
    m_cbRegion = item<DropDownList>(IDC_REGION_LIST);
    m_cbSchool = item<DropDownList>(IDC_SCHOOL_LIST);
    m_listStudents = item<ListView>(IDC_STUDENT_LIST);
    m_listClasses = item<ListView>(IDC_CLASS_LIST);
    m_cbState = item<DropDownList>(IDC_STATE_LIST);
}

bool CPelorinDlg::OnInitDialog()
{
    TemplateDialog::OnInitDialog();
    DoDataExchange();
    setWindowIcon(m_hIcon);
    g_nListRow = 0;
    updateWindowTitle();
    setRunTimeTexts();
    createToolbar();
    setUpListViews();
    GetDlgItem(IDC_ASSESSMENT)->hide();
    GetDlgItem(IDOK)->setEnabled(false);
    disableInputControls();
    orderDetailFieldsForTab();
    connectHandlers();
    enableRowCommands();
    g_szConnection = connectionStringFor(workingDatabasePath());
    if (m_waitForStartupFile && !m_waitForStartupFile()) {
        EndDialog(IDCANCEL);
        return false;
    }
    if (!fillStateList())
        return false;
    if (m_nSchoolState == -1)
        runHandler(this, [this] { OnOpen(); });
    return true;
}

// The open school file first, marked while a change waits to be saved into it.
void CPelorinDlg::updateWindowTitle()
{
    const QString program = QStringLiteral("Varkemo - Աշակերտների մուտքագրման համակարգ");
    setWindowTitle(
        g_szSchoolFile.isEmpty() ? program : QFileInfo(g_szSchoolFile).fileName() + QStringLiteral("[*] — ") + program);
    setWindowModified(m_autosave->isPending());
}

void CPelorinDlg::connectHandlers()
{
    connectHandler(toolbarCommand(m_toolbar, ResourceId::CommandNew), &QAction::triggered, this, &CPelorinDlg::OnNew);
    connectHandler(toolbarCommand(m_toolbar, ResourceId::CommandOpen), &QAction::triggered, this, &CPelorinDlg::OnOpen);
    connectHandler(toolbarCommand(m_toolbar, ResourceId::CommandHelp), &QAction::triggered, this, &CPelorinDlg::OnHelp);
    connectHandler(m_cbState.get(), &QComboBox::activated, this, &CPelorinDlg::OnStateChanged);
    connectHandler(m_cbRegion.get(), &QComboBox::activated, this, &CPelorinDlg::OnRegionChanged);
    connectHandler(m_cbSchool.get(), &QComboBox::activated, this, &CPelorinDlg::OnSchoolChanged);
    connectHandler(item<QPushButton>(IDOK), &QPushButton::clicked, this, &CPelorinDlg::OnConfirm);
    connectClassCommands();
    connectStudentCommands();
    connectKeyboardFilter();
    connectAssessment();
    connectReports();
}

void CPelorinDlg::enableControls(std::span<const int> ids, bool enable)
{
    for (const int id : ids)
        GetDlgItem(id)->setEnabled(enable);
}

void CPelorinDlg::enableControls(std::initializer_list<int> ids, bool enable)
{
    enableControls(std::span(ids.begin(), ids.size()), enable);
}

void CPelorinDlg::enableDetailFields(bool enable)
{
    for (const SchoolDetailField& field : kSchoolDetailFields)
        GetDlgItem(field.id)->setEnabled(enable);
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

void CPelorinDlg::createToolbar()
{
    delete m_toolbar;
    m_toolbar = createMainToolbar(this);
}

void CPelorinDlg::setUpListViews()
{
    m_listClasses->setGridLines(true);
    insertColumns(m_listClasses,
                  {{QStringLiteral("Դաս."), 45}, {QStringLiteral("Անուն"), 52}, {QStringLiteral("Տիպը"), 120}});
    m_listClasses->setAccessibleName(QStringLiteral("Դասարան"));

    m_listStudents->setGridLines(true);
    insertColumns(m_listStudents,
                  {{QStringLiteral("№"), 48},
                   {QStringLiteral("Ազգանուն"), 140},
                   {QStringLiteral("Անուն"), 130},
                   {QStringLiteral("Հայրանուն"), 130},
                   {QStringLiteral("Սեռ"), 50},
                   {QStringLiteral("Օր/Ամիս/Տարի"), 110}});
    m_listStudents->setAccessibleName(QStringLiteral("Աշակերտներ"));
}

// The lists, the detail fields and the class and student buttons wait for New or Open.
void CPelorinDlg::disableInputControls()
{
    enableControls(kLocationLists, false);
    enableDetailFields(false);
    enableControls(kClassButtons, false);
    enableControls(kStudentButtons, false);
}

// The detail fields and the confirmation follow each other in screen order; the rest keeps the template's order.
void CPelorinDlg::orderDetailFieldsForTab()
{
    QWidget* previous = nullptr;
    for (const SchoolDetailField& field : kSchoolDetailFields) {
        QWidget* const current = GetDlgItem(field.id);
        if (previous)
            setTabOrder(previous, current);
        previous = current;
    }
    setTabOrder(previous, GetDlgItem(IDOK));
}

bool CPelorinDlg::fillStateList()
{
    m_cbState->addEntry(QString(), 0);
    return runHandler(this, [this] {
        fillListFromQuery(m_cbState, statesSql(), QStringLiteral("StateName"), QStringLiteral("State_ID"));
    });
}
