/*
 * Runs Qt's own file dialog with Armenian captions and reports the one file chosen. The
 * constructor settles what does not depend on m_bOpen: the proxy model, the widths, the file mode
 * and the first selection. DoModal() then calls OnInitDialog(), which reads m_bOpen, so a caller
 * changes that flag after construction and before DoModal(). The path comes from the user or from
 * the test hook, is kept in m_chosen, and is read with GetPathName() afterwards.
 */
#include "ui/cmyfiledialog.h"

#include "res/resourceids.h"
#include "ui/armenianfilecolumns.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QListView>
#include <QSplitter>
#include <QStyle>
#include <QTreeView>
#include <algorithm>

namespace {

CMyFileDialog::TestHook& testHook()
{
    // One hook serves all the dialogs, and being a local static it is constructed on first use,
    // whatever the order of static initialisation elsewhere.
    static CMyFileDialog::TestHook hook;
    return hook;
}

// Reached by Tab, a list of files shows the entry it points at without choosing it, and Enter
// would then open nothing: the entry is chosen as soon as the list has the focus.
class ChooseEntryUnderFocus : public QObject
{
public:
    explicit ChooseEntryUnderFocus(QAbstractItemView* view)
        : QObject(view)
        , m_view(view)
    {
        // Two triggers are needed: the filter sees the focus arrive, and currentChanged covers an
        // entry that becomes current while the list already has the focus.
        view->installEventFilter(this);
        connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
                &ChooseEntryUnderFocus::chooseCurrent);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_view && event->type() == QEvent::FocusIn)
            chooseCurrent();
        // The event is only observed; returning true would keep the view from handling its own
        // focus change.
        return false;
    }

private:
    void chooseCurrent()
    {
        const QModelIndex current = m_view->currentIndex();
        // A selection that exists already is left alone, so moving the focus never replaces what
        // the user chose. Rows makes the choice cover all columns of the tree view.
        if (m_view->hasFocus() && current.isValid() && !m_view->selectionModel()->hasSelection())
            m_view->selectionModel()->select(current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    QAbstractItemView* const m_view;
};

} // namespace

CMyFileDialog::CMyFileDialog(QWidget* parent, const QString& folder, const QString& fileName, const QString& filter)
    : QFileDialog(parent, QString(), folder, filter)
{
    // Must come first: the lookups by object name below need Qt's own widgets, which a native
    // dialog does not have.
    setOption(QFileDialog::DontUseNativeDialog);
    setProxyModel(new ArmenianFileColumns(this));
    // Done after setProxyModel(), because giving a view another model also gives it a new
    // selection model, and ChooseEntryUnderFocus connects to the one it finds at construction.
    for (const char* const name : {"listView", "treeView"}) {
        if (auto* const files = findChild<QAbstractItemView*>(QLatin1String(name)))
            new ChooseEntryUnderFocus(files);
    }
    fitArmenianTexts();
    setFileMode(QFileDialog::ExistingFile);
    selectFile(fileName);
}

// The Armenian names are longer than the English ones the dialog's widths were made for.
void CMyFileDialog::fitArmenianTexts()
{
    if (auto* files = findChild<QTreeView*>(QStringLiteral("treeView"))) {
        // Column 0 keeps its own resize mode; only the columns after it follow their contents.
        for (int column = 1; column < files->header()->count(); ++column)
            files->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    auto* splitter = findChild<QSplitter*>(QStringLiteral("splitter"));
    auto* places = findChild<QListView*>(QStringLiteral("sidebar"));
    if (splitter && places && splitter->count() == 2) {
        // With a text 80 pixels wide and 16 pixel icons the places get 80 + 6 * 16 = 176. A
        // splitter of 600 leaves 424 for the files; one of 300 would leave 124, so the files are
        // given 176 as well.
        const int placesWidth = fontMetrics().horizontalAdvance(QStringLiteral("Համակարգիչ"))
            + 6 * style()->pixelMetric(QStyle::PM_SmallIconSize);
        splitter->setSizes({placesWidth, std::max(placesWidth, splitter->width() - placesWidth)});
    }
}

void CMyFileDialog::setTestHook(TestHook hook)
{
    // Setting an empty hook hands the choice back to the user, since DoModal() tests it before
    // use.
    testHook() = std::move(hook);
}

void CMyFileDialog::OnInitDialog()
{
    setAcceptMode(m_bOpen ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    setWindowTitle(m_bOpen ? QStringLiteral("Բացել") : QStringLiteral("Ստեղծել"));
    setLabelText(QFileDialog::LookIn, QStringLiteral("Դարան"));
    setLabelText(QFileDialog::FileName, QStringLiteral("Ֆայլի  անունը"));
    setLabelText(QFileDialog::FileType, QStringLiteral("Ֆայլի  տիպը"));
    setLabelText(QFileDialog::Reject, QStringLiteral("Փակել"));
    setLabelText(QFileDialog::Accept, m_bOpen ? QStringLiteral("Բացել") : QStringLiteral("Ստեղծել"));
}

int CMyFileDialog::DoModal()
{
    // Repeated on each call, so the captions follow the current m_bOpen, and the hook too sees a
    // dialog that is fully set up.
    OnInitDialog();
    if (testHook()) {
        m_chosen = testHook()(*this);
        return m_chosen.isEmpty() ? IDCANCEL : IDOK;
    }
    // Cancelling here leaves m_chosen untouched, so GetPathName() tells this run's choice only
    // after IDOK.
    if (exec() != QDialog::Accepted || selectedFiles().isEmpty())
        return IDCANCEL;
    m_chosen = selectedFiles().constFirst();
    return IDOK;
}

QString CMyFileDialog::GetPathName() const
{
    return m_chosen;
}
