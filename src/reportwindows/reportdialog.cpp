/*
 * Lets the user preview, print or save one report of a class or a student. Each command calls
 * report() for fresh data and hands the resulting table to the printer code or to a writer
 * function. The three saving commands share save(), which differs only by extension and writer.
 * The semester box exists only for class results, so code that uses m_semester has to allow for
 * null.
 */
#include "reportwindows/reportdialog.h"

#include "reports/classoverview.h"
#include "reports/csvexport.h"
#include "reports/reportdata.h"
#include "reports/reportfilename.h"
#include "reports/xlsxexport.h"
#include "reportwindows/classoverviewcharts.h"
#include "reportwindows/classoverviewwindow.h"
#include "reportwindows/reportprinter.h"
#include "res/resourceids.h"
#include "ui/cmyfiledialog.h"
#include "ui/handlerconnection.h"
#include "ui/usermessages.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString kindText(ReportKind kind)
{
    switch (kind) {
    case ReportKind::ClassList:
        return QStringLiteral("Դասարանի ցուցակը");
    case ReportKind::ClassResults:
        return QStringLiteral("Դասարանի գնահատականները");
    case ReportKind::StudentResults:
        // Leaves the switch for the return below, so the function returns a text on every path; a
        // newly added kind would get the student's text until it has a case here.
        break;
    }
    return QStringLiteral("Աշակերտի գնահատականները");
}

QString subjectLabel(ReportKind kind)
{
    return kind == ReportKind::StudentResults ? QStringLiteral("Աշակերտ") : QStringLiteral("Դասարան");
}

} // namespace

CReportDialog::CReportDialog(QWidget* parent, const QString& connection, ReportKind kind, int classId, int studentId)
    : QDialog(parent)
    , m_kind(kind)
    , m_connection(connection)
    , m_classId(classId)
    , m_studentId(studentId)
{
    // Runs before the semester box is made, so report() sees a null m_semester and takes semester
    // 0. Only the subject is used here.
    const QString subject = report().subject;
    setWindowTitle(QStringLiteral("Տպել/Արտահանել՝ ") + subject);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Հաշվետվություն"), new QLabel(kindText(kind), this));
    auto* subjectText = new QLabel(subject, this);
    subjectText->setObjectName(QStringLiteral("subject"));
    form->addRow(subjectLabel(kind), subjectText);
    if (kind == ReportKind::ClassResults) {
        m_semester = new QComboBox(this);
        m_semester->setObjectName(QStringLiteral("semester"));
        m_semester->addItems(reportSemesters(m_connection));
        form->addRow(QStringLiteral("Կիսամյակ"), m_semester);
    }
    layout->addLayout(form);

    struct Command
    {
        QString text;
        // A pointer to a member function, so that one loop can make and connect all five buttons.
        void (CReportDialog::*handler)();
    };
    const Command commands[] = {
        {QStringLiteral("Նախադիտում"), &CReportDialog::OnPreview},
        {QStringLiteral("Տպել"), &CReportDialog::OnPrint},
        {QStringLiteral("Պահել PDF"), &CReportDialog::OnSavePdf},
        {QStringLiteral("Պահել XLSX"), &CReportDialog::OnSaveXlsx},
        {QStringLiteral("Պահել CSV"), &CReportDialog::OnSaveCsv},
    };
    auto* buttons = new QHBoxLayout;
    for (const Command& command : commands) {
        auto* button = new QPushButton(command.text, this);
        // Stops Enter from pressing a command that happens to be an auto-default button of the
        // dialog.
        button->setAutoDefault(false);
        connectHandler(button, &QPushButton::clicked, this, command.handler);
        buttons->addWidget(button);
    }
    if (kind == ReportKind::ClassResults) {
        auto* overview = new QPushButton(QStringLiteral("Մեկ հայացքով..."), this);
        overview->setObjectName(QStringLiteral("overview"));
        overview->setAutoDefault(false);
        connectHandler(overview, &QPushButton::clicked, this, &CReportDialog::OnOverview);
        buttons->addWidget(overview);
    }
    auto* close = new QPushButton(QStringLiteral("Փակել"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(close);
    layout->addLayout(buttons);
}

// Builds the table for the dialog's kind with today's date. A list or a student's report is
// returned at once; class results go on below the switch, because they also need the semester and
// the figure pages.
ReportTable CReportDialog::report() const
{
    const QDate today = QDate::currentDate();
    switch (m_kind) {
    case ReportKind::ClassList:
        return classListReport(m_connection, m_classId, today);
    case ReportKind::ClassResults:
        break;
    case ReportKind::StudentResults:
        return studentResultsReport(m_connection, m_studentId, today);
    }
    const int semester = m_semester ? m_semester->currentIndex() : 0;
    ReportTable table = classResultsReport(m_connection, m_classId, semester, today);
    // The low-average list on paper uses the default threshold, whatever is set in the overview
    // window. The overview passed here is a temporary that ends with this statement, while the
    // page functions run later in printReport, so they have to carry their own data.
    table.figurePages = overviewFigurePages(loadClassOverview(m_connection, m_classId, semester), DefaultLowAverage);
    return table;
}

// Opens on the semester chosen here; a change made inside the overview window does not come back
// to this dialog.
void CReportDialog::OnOverview()
{
    ClassOverviewWindow window(m_connection, m_classId, m_semester ? m_semester->currentIndex() : 0, this);
    if (window.load())
        window.exec();
}

QString CReportDialog::proposedFile(const ReportTable& table, const QString& extension) const
{
    QString kind = kindText(m_kind);
    // Adds the semester to the name, so that the files of one class's semesters are proposed under
    // different names.
    if (m_semester)
        kind += QLatin1Char(' ') + m_semester->currentText();
    return reportFileName(QDir::homePath(), table.heading.school, table.subject, kind, extension);
}

// Reads the report once and draws that same table each time the preview asks for its pages, for
// example after a change of paper. The lambda may hold the table by reference because exec()
// returns before the table goes out of scope.
void CReportDialog::OnPreview()
{
    const ReportTable table = report();
    QPrinter printer(QPrinter::HighResolution);
    setUpPage(printer, table);
    QPrintPreviewDialog preview(&printer, this);
    preview.setWindowTitle(table.title);
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [&table](QPrinter* shown) { printReport(table, *shown); });
    preview.exec();
}

void CReportDialog::OnPrint()
{
    const ReportTable table = report();
    QPrinter printer(QPrinter::HighResolution);
    // Comes before the print dialog, so that the dialog opens with the orientation that suits the
    // table. printReport then measures the page as the user left it.
    setUpPage(printer, table);
    QPrintDialog dialog(&printer, this);
    // Cancelling skips printReport altogether; its 0 means that painting could not begin.
    if (dialog.exec() == QDialog::Accepted && printReport(table, printer) == 0)
        showMessage(QStringLiteral("Տպելը չհաջողվեց"));
}

// The report is read before the file dialog opens, since the proposed name needs its school and
// subject. The file therefore holds the data as of that moment. The writer returns an empty string
// on success, otherwise the text shown in brackets after the path.
void CReportDialog::save(const QString& extension,
                         const std::function<QString(const ReportTable&, const QString&)>& write)
{
    const ReportTable table = report();
    const QString proposed = proposedFile(table, extension);
    CMyFileDialog dialog(this, QFileInfo(proposed).absolutePath(), QFileInfo(proposed).fileName(),
                         QStringLiteral("*.") + extension);
    dialog.m_bOpen = false;
    dialog.setFileMode(QFileDialog::AnyFile);
    // Completes a name typed without an extension.
    dialog.setDefaultSuffix(extension);
    if (dialog.DoModal() != IDOK)
        return;
    const QString failure = write(table, dialog.GetPathName());
    if (!failure.isEmpty())
        showMessage(QStringLiteral("Ֆայլը հնարավոր չէ պահել՝ ") + dialog.GetPathName() + QStringLiteral(" (") + failure
                    + QLatin1Char(')'));
}

void CReportDialog::OnSavePdf()
{
    save(QStringLiteral("pdf"), writePdf);
}

void CReportDialog::OnSaveXlsx()
{
    save(QStringLiteral("xlsx"), writeXlsx);
}

void CReportDialog::OnSaveCsv()
{
    save(QStringLiteral("csv"), writeCsv);
}
