/*
 * Shows a class's results in an editable table and writes typed cells back to the database. The
 * model exists only after load has read the results; until then storing and closing have nothing
 * to do. The two choosers lead through fillPageChooser and showPage to the page the model
 * presents. Ctrl+S, leaving the window and closing it meet in storeUnstored, while m_speaking and
 * m_closing keep focus changes caused by the window's own dialogs and its closing from setting off
 * another store.
 */
#include "gradebook/gradebookwindow.h"

#include "gradebook/gradebookmessages.h"
#include "gradebook/gradebookmodel.h"
#include "gradebook/gradebookview.h"
#include "ui/databaseerrorreport.h"
#include "ui/usermessages.h"
#include "ui/windowplacement.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

GradebookWindow::GradebookWindow(Session& session, int classId, int grade, const QString& classLabel, QWidget* parent)
    : QDialog(parent)
    , m_session(session)
    , m_classId(classId)
    , m_grade(grade)
    , m_view(new GradebookView(this))
    , m_viewChooser(new QComboBox(this))
    , m_pageChooser(new QComboBox(this))
    , m_status(new QLabel(this))
{
    setObjectName(QStringLiteral("gradebook"));
    setWindowTitle(GradebookMessage::title(classLabel));
    setSizeGripEnabled(true);
    m_viewChooser->setObjectName(QStringLiteral("viewChooser"));
    m_viewChooser->addItems({GradebookMessage::bySemester, GradebookMessage::byStudent});
    m_pageChooser->setObjectName(QStringLiteral("pageChooser"));
    m_pageChooser->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setWordWrap(true);

    auto* const choosers = new QHBoxLayout;
    choosers->addWidget(m_viewChooser);
    choosers->addWidget(m_pageChooser);
    choosers->addStretch();
    auto* const layout = new QVBoxLayout(this);
    layout->addLayout(choosers);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_status);

    auto* const store = new QAction(this);
    store->setShortcut(QKeySequence::Save);
    store->setShortcutContext(Qt::WindowShortcut);
    addAction(store);
    connect(store, &QAction::triggered, this, &GradebookWindow::storeUnstored);
    connect(m_view, &GradebookView::pasteClipped, this, [this] { say(GradebookMessage::pasteTooLarge); });
}

GradebookWindow::~GradebookWindow() = default;

bool GradebookWindow::load()
{
    return runHandler(this, [this] {
        m_model = new GradebookModel(loadGradebook(m_session, m_classId, m_grade), this);
        m_view->setModel(m_model);
        connect(m_model, &GradebookModel::refused, this, &GradebookWindow::say);
        // The choosers are connected only once the model exists, since their slots use it. The
        // page chooser is still empty, so it is filled by a direct call, which also shows the
        // first page.
        connect(m_viewChooser, &QComboBox::currentIndexChanged, this, &GradebookWindow::fillPageChooser);
        connect(m_pageChooser, &QComboBox::currentIndexChanged, this, &GradebookWindow::showPage);
        fillPageChooser();
        m_view->setCurrentIndex(m_model->index(0, 0));
        fitToTable();
    });
}

// As large as the table, so that a class is seen whole where the screen has room for it.
void GradebookWindow::fitToTable()
{
    const QHeaderView* const names = m_view->verticalHeader();
    const QHeaderView* const subjects = m_view->horizontalHeader();
    const int frame = 2 * m_view->frameWidth();
    const int scrollBar = m_view->verticalScrollBar()->sizeHint().width();
    const QSize table(names->sizeHint().width() + subjects->length() + frame + scrollBar,
                      subjects->sizeHint().height() + names->length() + frame + scrollBar);
    // What the choosers, the status line and the margins need: the window's hint less the view's
    // own.
    const QSize around = sizeHint() - m_view->sizeHint();
    const QScreen* const screen = parentWidget() ? parentWidget()->screen() : this->screen();
    // Nine tenths of the free screen: 1920 by 1040 gives 1728 by 936. The minimum size is applied
    // last, so it wins over this limit.
    const QSize room = screen->availableSize() * 9 / 10;
    resize((around + table).boundedTo(room).expandedTo(minimumSizeHint()));
    centreOverOwner(this);
}

void GradebookWindow::fillPageChooser()
{
    // Clearing and refilling change the current index; blocked, they don't call showPage half-way,
    // and the page is shown once by the direct call at the end.
    const QSignalBlocker quiet(m_pageChooser);
    m_pageChooser->clear();
    const GradebookData& data = m_model->data();
    if (m_viewChooser->currentIndex() == 0) {
        for (qsizetype k = 0; k < std::min<qsizetype>(data.semesters.size(), SemesterCount); ++k)
            m_pageChooser->addItem(data.semesters[k]);
    } else {
        for (const GradebookStudent& student : data.students)
            m_pageChooser->addItem(student.fullName);
    }
    m_pageChooser->setCurrentIndex(0);
    showPage(0);
}

void GradebookWindow::showPage(int page)
{
    // A combo box without a current item reports -1.
    if (page < 0)
        return;
    // Taken before the page changes, so that the cursor can stay at the same row and column. From
    // row 20, a page of 8 rows has no such cell, and the first cell is taken.
    const QModelIndex current = m_view->currentIndex();
    if (m_viewChooser->currentIndex() == 0)
        m_model->showSemester(page);
    else
        m_model->showStudent(page);
    m_view->resizeColumnsToContents();
    const QModelIndex keep = m_model->index(std::max(current.row(), 0), std::max(current.column(), 0));
    m_view->setCurrentIndex(keep.isValid() ? keep : m_model->index(0, 0));
}

GradebookView* GradebookWindow::view() const
{
    return m_view;
}

GradebookModel* GradebookWindow::model() const
{
    return m_model;
}

QComboBox* GradebookWindow::viewChooser() const
{
    return m_viewChooser;
}

QComboBox* GradebookWindow::pageChooser() const
{
    return m_pageChooser;
}

QString GradebookWindow::statusText() const
{
    return m_status->text();
}

void GradebookWindow::say(const QString& text)
{
    m_status->setText(text);
}

bool GradebookWindow::storeUnstored()
{
    if (!m_model)
        return true;
    // An edit still open belongs to what is stored.
    m_view->commitOpenEdit();
    if (!m_model->hasUnstoredCells())
        return true;
    const std::vector<SubjectResultsRow> rows = m_model->unstoredRows();
    // An error report takes the focus, and without the flag changeEvent would start a second store
    // while the first is still being reported.
    const QScopedValueRollback speaking(m_speaking, true);
    const bool stored = runHandler(
        this, [&] { storeGradebookRows(m_session, rows); }, GradebookMessage::notStored);
    if (stored) {
        // Done only after a successful write and with the very rows written; after a failure the
        // cells stay unstored and the next attempt takes them again.
        m_model->markStored(rows);
        say(GradebookMessage::stored(int(rows.size())));
    }
    return stored;
}

bool GradebookWindow::mayClose()
{
    // The open edit is committed first, as its text may be the only thing unstored.
    if (m_model)
        m_view->commitOpenEdit();
    if (!m_model || !m_model->hasUnstoredCells())
        return true;
    SaveAnswer answer = SaveAnswer::Cancel;
    {
        const QScopedValueRollback speaking(m_speaking, true);
        answer = askSaveBeforeClosing();
    }
    switch (answer) {
    case SaveAnswer::Save:
        // A failed store gives false, which keeps the window open with the typed results.
        return storeUnstored();
    case SaveAnswer::DontSave:
        return true;
    case SaveAnswer::Cancel:
        return false;
    }
    return false;
}

void GradebookWindow::reject()
{
    if (!mayClose())
        return;
    // Set before the base call, because hiding the window deactivates it and changeEvent would
    // then store what the user chose not to save.
    m_closing = true;
    QDialog::reject();
}

void GradebookWindow::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // ActivationChange also comes when the window gains the focus, hence the test of
    // isActiveWindow.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && !m_speaking && !m_closing && isVisible())
        storeUnstored();
}
