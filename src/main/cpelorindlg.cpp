#include "main/cpelorindlg.h"

#include "app/appglobals.h"
#include "db/sharedrecordset.h"
#include "main/listfill.h"
#include "main/maintoolbar.h"
#include "res/pictures.h"
#include "res/resourceids.h"
#include "storage/workfolder.h"
#include "ui/databaseerrorreport.h"
#include "ui/dropdownlist.h"
#include "ui/handlerconnection.h"
#include "ui/listview.h"

#include <QAction>
#include <QPushButton>
#include <QToolBar>

namespace {

struct RunTimeText
{
    int id;
    QString text;
};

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
    , m_hIcon(resourceIcon(ResourceId::MainIcon))
{
    if (CreateRecordset() >= 0)
        ApplyCursorSettings();
}

void CPelorinDlg::DoDataExchange()
{
    m_cbRegion = item<DropDownList>(1007);
    m_cbSchool = item<DropDownList>(1008);
    m_listStudents = item<ListView>(1020);
    m_listClasses = item<ListView>(1085);
    m_cbState = item<DropDownList>(1006);
}

bool CPelorinDlg::OnInitDialog()
{
    TemplateDialog::OnInitDialog();
    DoDataExchange();
    setWindowIcon(m_hIcon);
    g_nListRow = 0;
    setWindowTitle(QStringLiteral("Varkemo - Աշակերտների մուտքագրման համակարգ"));
    setRunTimeTexts();
    createToolbar();
    setUpListViews();
    GetDlgItem(1021)->hide();
    GetDlgItem(IDOK)->setEnabled(false);
    disableInputControls();
    connectHandlers();
    g_szConnection = connectionStringFor(workingDatabasePath());
    if (!fillStateList())
        return false;
    if (m_nSchoolState == -1)
        runHandler(this, [this] { OnOpen(); });
    return true;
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
    connectHandler(m_listClasses.get(), &ListView::itemStateChanged, this, &CPelorinDlg::OnClassListItemChanged);
    connectHandler(m_listClasses.get(), &ListView::focusLost, this, &CPelorinDlg::OnClassListKillFocus);
    connectHandler(m_listClasses.get(), &ListView::focusGained, this, &CPelorinDlg::OnClassListSetFocus);
    connectHandler(m_listStudents.get(), &ListView::rowClicked, this, &CPelorinDlg::OnClickStudents);
    connectHandler(m_listStudents.get(), &ListView::keyPressed, this, &CPelorinDlg::OnKeyDownStudents);
    connectHandler(m_listStudents.get(), &ListView::focusLost, this, &CPelorinDlg::OnKillFocusStudents);
    connectKeyboardFilter();
    connectAssessment();
}

void CPelorinDlg::enableControls(std::initializer_list<int> ids, bool enable)
{
    for (const int id : ids)
        GetDlgItem(id)->setEnabled(enable);
}

void CPelorinDlg::setRunTimeTexts()
{
    const RunTimeText texts[] = {
        {1000, QStringLiteral("Մարզ")},
        {1001, QStringLiteral("Տարածաշրջանը")},
        {1002, QStringLiteral("Դպրոցը")},
        {1004, QStringLiteral("Դպրոցի էլ.հասցեն (e-mail)")},
        {IDOK, QStringLiteral("Հաստատել")},
        {1003, QStringLiteral("Տնօրենի   ազգանունը")},
        {1013, QStringLiteral("Տնօրենի   անունը")},
        {1005, QStringLiteral("Հեռախոսահամար")},
        {1014, QStringLiteral("Ստեղծել")},
        {1015, QStringLiteral("Հեռացնել")},
        {1017, QStringLiteral("Ավելացնել  աշակերտ")},
        {1018, QStringLiteral("Խմբագրել աշակերտի տվյալները")},
        {1019, QStringLiteral("Հեռացնել  աշակերտին")},
        {1016, QStringLiteral("Փոփոխել")},
    };
    for (const RunTimeText& text : texts)
        setControlText(GetDlgItem(text.id), text.text);
    refreshAccessibleNames(this, dialogTemplate());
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

// The lists, the detail fields and the class and student buttons wait for New or Open;
// 1013 is a label and stays enabled.
void CPelorinDlg::disableInputControls()
{
    for (int id = 1006; id <= 1019; ++id) {
        if (id != 1013)
            GetDlgItem(id)->setEnabled(false);
    }
}

bool CPelorinDlg::fillStateList()
{
    m_cbState->addEntry(QString(), 0);
    return runHandler(this, [this] {
        fillListFromQuery(m_cbState, QStringLiteral("SELECT * FROM States WHERE STATE_ID<>202 Order by StateName"),
                          QStringLiteral("StateName"), QStringLiteral("State_ID"));
    });
}
