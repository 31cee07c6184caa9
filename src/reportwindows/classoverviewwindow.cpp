/*
 * Shows one class's semester results as two charts and a list of students under a threshold, and
 * saves them as PNG or PDF. The constructor builds and connects the widgets but reads no results;
 * load() must follow it, filling m_overview and then drawing from it. Choosing another semester
 * loads again, while moving the threshold only filters the overview already held. Both ways of
 * saving use that held overview and get their target from chooseFile, where an empty path means
 * the user cancelled.
 */
#include "reportwindows/classoverviewwindow.h"

#include "reports/reportdata.h"
#include "reports/reportfilename.h"
#include "reportwindows/classoverviewcharts.h"
#include "reportwindows/reportprinter.h"
#include "res/resourceids.h"
#include "ui/cmyfiledialog.h"
#include "ui/databaseerrorreport.h"
#include "ui/usermessages.h"
#include "ui/windowplacement.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QChartView* chartView(QWidget* parent, const QString& name)
{
    auto* const view = new QChartView(parent);
    view->setObjectName(name);
    view->setRenderHint(QPainter::Antialiasing);
    // Keeps Tab from stopping at a chart, which has nothing to operate by keyboard.
    view->setFocusPolicy(Qt::NoFocus);
    view->setMinimumSize(360, 300);
    return view;
}

QPushButton* button(const QString& text, QWidget* parent)
{
    auto* const pressed = new QPushButton(text, parent);
    // In a dialog a push button is an auto-default one unless told otherwise, and Enter in the
    // threshold box would then press it.
    pressed->setAutoDefault(false);
    return pressed;
}

const QString overviewTitle = QStringLiteral("Արդյունքները մեկ հայացքով");

// The view owns the chart it shows, but lets go of the one before without deleting it.
void showChart(QChartView& view, std::unique_ptr<QChart> chart)
{
    // Fetched before setChart and deleted only when the function returns, so the view never points
    // at a deleted chart. This also frees the empty chart that a new QChartView starts with.
    const std::unique_ptr<QChart> before(view.chart());
    view.setChart(chart.release());
}

} // namespace

ClassOverviewWindow::ClassOverviewWindow(const QString& connection, int classId, int semester, QWidget* parent)
    : QDialog(parent)
    , m_connection(connection)
    , m_classId(classId)
    , m_semester(new QComboBox(this))
    , m_threshold(new QDoubleSpinBox(this))
    , m_lowHeading(new QLabel(this))
    , m_low(new QListWidget(this))
    , m_picture(new QWidget(this))
{
    setObjectName(QStringLiteral("classOverview"));
    setSizeGripEnabled(true);
    m_semester->setObjectName(QStringLiteral("semester"));
    m_semester->addItems(reportSemesters(m_connection));
    // The signals are connected further down, so neither filling the box nor this choice starts a
    // load.
    m_semester->setCurrentIndex(semester);
    m_threshold->setObjectName(QStringLiteral("threshold"));
    m_threshold->setLocale(QLocale(QLocale::Armenian, QLocale::Armenia));
    m_threshold->setRange(0, HighestResult);
    m_threshold->setDecimals(1);
    m_threshold->setSingleStep(0.5);
    m_threshold->setValue(DefaultLowAverage);
    m_low->setObjectName(QStringLiteral("lowAverages"));
    m_low->setAccessibleName(QStringLiteral("Ցածր միջինով աշակերտներ"));

    auto* const semesterLabel = new QLabel(QStringLiteral("&Կիսամյակ"), this);
    semesterLabel->setBuddy(m_semester);
    auto* const thresholdLabel = new QLabel(QStringLiteral("Ցածր &միջինը՝ մինչև"), this);
    thresholdLabel->setBuddy(m_threshold);
    QPushButton* const savePng = button(QStringLiteral("Պահել նկարը (PNG)..."), this);
    QPushButton* const savePdf = button(QStringLiteral("Պահել PDF..."), this);
    QPushButton* const close = button(QStringLiteral("Փակել"), this);
    auto* const controls = new QHBoxLayout;
    controls->addWidget(semesterLabel);
    controls->addWidget(m_semester);
    controls->addSpacing(12);
    controls->addWidget(thresholdLabel);
    controls->addWidget(m_threshold);
    controls->addStretch();
    controls->addWidget(savePng);
    controls->addWidget(savePdf);
    controls->addWidget(close);

    m_averages = chartView(m_picture, QStringLiteral("averages"));
    m_histogram = chartView(m_picture, QStringLiteral("histogram"));
    auto* const charts = new QHBoxLayout;
    charts->addWidget(m_averages, 3);
    charts->addWidget(m_histogram, 2);
    auto* const pictureLayout = new QVBoxLayout(m_picture);
    pictureLayout->setContentsMargins(0, 0, 0, 0);
    // The charts take the spare height; the list below them is capped at about seven lines of
    // text.
    pictureLayout->addLayout(charts, 1);
    m_lowHeading->setBuddy(m_low);
    pictureLayout->addWidget(m_lowHeading);
    m_low->setMaximumHeight(m_low->fontMetrics().height() * 7);
    pictureLayout->addWidget(m_low);

    // A grade with many subjects makes the averages taller than the window: it scrolls.
    auto* const scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    // This makes the scroll area's viewport the parent of m_picture, which showCharts relies on
    // when it measures the space around the picture.
    scroll->setWidget(m_picture);
    auto* const layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(scroll, 1);
    setTabOrder(m_semester, m_threshold);
    setTabOrder(m_threshold, m_low);
    setTabOrder(m_low, savePng);
    setTabOrder(savePng, savePdf);
    setTabOrder(savePdf, close);

    // The result is dropped because load() has already reported a failure; the window then stays
    // open.
    connect(m_semester, &QComboBox::currentIndexChanged, this, [this] { load(); });
    // The signal's value is ignored: showLowAverages reads the box itself, so that load() can call
    // it too.
    connect(m_threshold, &QDoubleSpinBox::valueChanged, this, &ClassOverviewWindow::showLowAverages);
    connect(savePng, &QPushButton::clicked, this, &ClassOverviewWindow::OnSavePng);
    connect(savePdf, &QPushButton::clicked, this, [this] { runHandler(this, [this] { OnSavePdf(); }); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    resize(1000, 680);
}

// The overview is replaced first, because the title, the charts and the list are all filled from
// it. The position in the semester box is passed on as the semester, so the order of the box's
// items matters.
bool ClassOverviewWindow::load()
{
    return runHandler(this, [this] {
        m_overview = loadClassOverview(m_connection, m_classId, m_semester->currentIndex());
        setWindowTitle(overviewTitle + QStringLiteral(" — ") + m_overview.classLabel);
        showCharts();
        showLowAverages();
    });
}

void ClassOverviewWindow::showCharts()
{
    const QFont font = this->font();
    // Replaces the general minimum from chartView with one that fits this class's subjects, so the
    // scroll area scrolls instead of squeezing names. The histogram keeps the general minimum.
    m_averages->setMinimumSize(int(averagesChartWidth(m_overview, font)), int(averagesChartHeight(m_overview, font)));
    // As large as the charts need, where the screen has room.
    const QSize around = size() - m_picture->parentWidget()->size();
    const QSize room = screen()->availableSize() * 9 / 10;
    // Grows the window but does not shrink it, except to the limit of nine tenths of the screen,
    // which is applied last. For example, with 1920 by 1080 available the limit is 1728 by 972, so
    // a window of 1000 by 680 that needs 1200 by 1100 becomes 1200 by 972.
    resize((m_picture->minimumSizeHint() + around).expandedTo(size()).boundedTo(room));
    showChart(*m_averages, subjectAveragesChart(m_overview, font));
    showChart(*m_histogram, resultsHistogramChart(m_overview, font));
}

// Filters the held overview without reading the database. The count in the heading comes from the
// same list as the rows, so the two agree.
void ClassOverviewWindow::showLowAverages()
{
    const std::vector<StudentAverage> low = studentsBelow(m_overview, m_threshold->value());
    m_lowHeading->setText(lowAveragesHeading(m_threshold->value(), int(low.size())));
    m_low->clear();
    for (const StudentAverage& student : low)
        m_low->addItem(student.fullName + QStringLiteral(" — ") + averageText(student.average));
}

QComboBox* ClassOverviewWindow::semesterChooser() const
{
    return m_semester;
}

QDoubleSpinBox* ClassOverviewWindow::thresholdBox() const
{
    return m_threshold;
}

QListWidget* ClassOverviewWindow::lowAverages() const
{
    return m_low;
}

QChartView* ClassOverviewWindow::averagesView() const
{
    return m_averages;
}

QChartView* ClassOverviewWindow::histogramView() const
{
    return m_histogram;
}

// Renders the whole widget, including what is scrolled out of view, but not the controls above it.
QPixmap ClassOverviewWindow::picture() const
{
    return m_picture->grab();
}

// Proposes a name in the home folder made from the school, the class, the title and the semester.
// The class and semester come from m_overview, so the name follows what was last loaded. Returns
// an empty string when the dialog is cancelled.
QString ClassOverviewWindow::chooseFile(const QString& extension)
{
    const ReportHeading heading = reportHeading(m_connection, QDate::currentDate());
    const QString proposed = reportFileName(QDir::homePath(), heading.school, m_overview.classLabel,
                                            overviewTitle + QLatin1Char(' ') + m_overview.semester, extension);
    CMyFileDialog dialog(this, QFileInfo(proposed).absolutePath(), QFileInfo(proposed).fileName(),
                         QStringLiteral("*.") + extension);
    dialog.m_bOpen = false;
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(extension);
    return dialog.DoModal() == IDOK ? dialog.GetPathName() : QString();
}

void ClassOverviewWindow::OnSavePng()
{
    const QString path = chooseFile(QStringLiteral("png"));
    // The empty path is tested first, so cancelling neither draws the picture nor shows a message.
    if (!path.isEmpty() && !picture().save(path, "PNG"))
        showMessage(QStringLiteral("Ֆայլը հնարավոր չէ պահել՝ ") + path);
}

void ClassOverviewWindow::OnSavePdf()
{
    const QString path = chooseFile(QStringLiteral("pdf"));
    if (path.isEmpty())
        return;
    // The table gets no columns, so printReport makes no table pages and prints the figures alone
    // under the heading.
    ReportTable page;
    page.title = overviewTitle + QStringLiteral(", ") + m_overview.semester;
    page.subject = m_overview.classLabel;
    page.heading = reportHeading(m_connection, QDate::currentDate());
    // Uses the threshold now in the box, so the PDF lists the same students as the window.
    page.figurePages = overviewFigurePages(m_overview, m_threshold->value());
    const QString failure = writePdf(page, path);
    if (!failure.isEmpty())
        showMessage(QStringLiteral("Ֆայլը հնարավոր չէ պահել՝ ") + path + QStringLiteral(" (") + failure
                    + QLatin1Char(')'));
}
