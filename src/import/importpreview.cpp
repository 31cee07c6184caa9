/*
 * Shows a spreadsheet's rows with the outcome of checking each, and lets the user change the
 * encoding, the sheet and the meaning of the columns before accepting. The work runs down a chain:
 * readFile loads the file and fills the choosers, showSheet guesses the columns from the first
 * row, checkRows checks the rows against m_columns and the context, and fillTable draws them. A
 * choice enters the chain at its own step, so a new encoding starts over from the file, while a
 * new column meaning only checks and draws again.
 */
#include "import/importpreview.h"

#include "import/importmessages.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int rowNumberColumn = 0;
constexpr int statusColumn = 1;
constexpr int firstSheetColumn = 2;

QColor statusColour(RowStatus status)
{
    switch (status) {
    case RowStatus::Ready:
        return QColor(0xDF, 0xF2, 0xDF);
    case RowStatus::InSchool:
        return QColor(0xFF, 0xF3, 0xC4);
    case RowStatus::Refused:
        // Refused shares the colour that a value outside the enum would get.
        break;
    }
    return QColor(0xF8, 0xD7, 0xD7);
}

QTableWidgetItem* readOnlyItem(const QString& text)
{
    auto* const item = new QTableWidgetItem(text);
    // Leaving out ItemIsEditable is what makes the cell read-only. The table owns the item once it
    // is set.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

ImportPreview::ImportPreview(const QString& path, ImportContext context, QWidget* parent)
    : QDialog(parent)
    , m_path(path)
    , m_context(std::move(context))
{
    setWindowTitle(ImportMessage::previewTitle);
    auto* const layout = new QVBoxLayout(this);
    auto* const choices = new QHBoxLayout;
    m_sheet = new QComboBox(this);
    m_encoding = new QComboBox(this);
    // The encoding is kept as item data, so that readFile finds an entry by its value and not by
    // its position.
    for (const TextEncoding encoding : {TextEncoding::Utf8, TextEncoding::Utf16, TextEncoding::Armscii8})
        m_encoding->addItem(encodingName(encoding), int(encoding));
    auto* const sheetLabel = new QLabel(ImportMessage::sheetLabel, this);
    sheetLabel->setBuddy(m_sheet);
    m_encodingLabel = new QLabel(ImportMessage::encodingLabel, this);
    m_encodingLabel->setBuddy(m_encoding);
    choices->addWidget(sheetLabel);
    choices->addWidget(m_sheet);
    choices->addSpacing(16);
    choices->addWidget(m_encodingLabel);
    choices->addWidget(m_encoding);
    choices->addStretch();
    layout->addLayout(choices);
    m_table = new QTableWidget(this);
    m_table->verticalHeader()->hide();
    m_table->setWordWrap(false);
    layout->addWidget(m_table, 1);
    m_summary = new QLabel(this);
    m_summary->setWordWrap(true);
    layout->addWidget(m_summary);
    auto* const buttons = new QHBoxLayout;
    m_import = new QPushButton(ImportMessage::importButton, this);
    auto* const cancel = new QPushButton(ImportMessage::cancelButton, this);
    // Enter chooses in the lists; storing is a deliberate press of the button.
    for (QPushButton* const button : {m_import.get(), cancel})
        button->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(m_import);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    connect(m_import, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_sheet, &QComboBox::currentIndexChanged, this, &ImportPreview::showSheet);
    connect(m_encoding, &QComboBox::currentIndexChanged, this, &ImportPreview::onEncodingChosen);
    // Comes after all the widgets exist, because the steps it sets off write to them.
    readFile(std::nullopt);
    resize(900, 480);
}

void ImportPreview::readFile(std::optional<TextEncoding> encoding)
{
    m_file = readSpreadsheetFile(m_path, encoding);
    m_refusal = m_file.book.refusal;
    // Refilling the choosers could otherwise call showSheet too early, or onEncodingChosen, which
    // would read the file again from within this read. showSheet is called directly at the end
    // instead.
    const QSignalBlocker sheetBlocker(m_sheet);
    const QSignalBlocker encodingBlocker(m_encoding);
    m_sheet->clear();
    // The first sheet added to an empty box becomes the current one, so each read goes back to the
    // first sheet; without sheets the index is -1.
    for (const Sheet& sheet : m_file.book.sheets)
        m_sheet->addItem(sheet.name);
    m_sheet->setEnabled(m_sheet->count() > 1);
    m_encoding->setVisible(m_file.encoding.has_value());
    m_encodingLabel->setVisible(m_file.encoding.has_value());
    if (m_file.encoding)
        m_encoding->setCurrentIndex(m_encoding->findData(int(*m_file.encoding)));
    showSheet();
}

void ImportPreview::onEncodingChosen()
{
    readFile(TextEncoding(m_encoding->currentData().toInt()));
}

void ImportPreview::showSheet()
{
    const int chosen = m_sheet->currentIndex();
    const bool hasRows = chosen >= 0 && !m_file.book.sheets[chosen].rows.isEmpty();
    // Assignments made by hand are dropped here and guessed anew from the header row.
    m_columns = hasRows ? fieldsOfHeaders(m_file.book.sheets[chosen].rows.front().cells) : QList<ImportField>();
    checkRows();
}

void ImportPreview::checkRows()
{
    const int chosen = m_sheet->currentIndex();
    m_rows = chosen >= 0 ? checkImportRows(m_file.book.sheets[chosen], m_columns, m_context) : QList<ImportRow>();
    fillTable();
    // Without a column a student needs, no row is ready: the summary says which is missing.
    const QString missing = missingColumns(m_columns, m_context.chosenClass.has_value());
    qsizetype ready = 0;
    qsizetype inSchool = 0;
    for (const ImportRow& row : m_rows) {
        ready += row.status == RowStatus::Ready ? 1 : 0;
        inSchool += row.status == RowStatus::InSchool ? 1 : 0;
    }
    // A refused file outranks a missing column, and the counts appear only when there is neither.
    // Of 30 rows with 25 ready and 2 in the school, 3 count as refused.
    QString summary = !m_refusal.isEmpty() ? m_refusal : missing;
    if (summary.isEmpty())
        summary = ImportMessage::previewSummary(ready, m_rows.size() - ready - inSchool, inSchool);
    m_summary->setText(summary);
    m_import->setEnabled(ready > 0);
}

QComboBox* ImportPreview::columnChoice(int column) const
{
    // Null where the cell holds no combo box, so the caller has to check.
    return qobject_cast<QComboBox*>(m_table->cellWidget(0, firstSheetColumn + column));
}

void ImportPreview::fillTable()
{
    const int chosen = m_sheet->currentIndex();
    const QStringList headers = chosen >= 0 && !m_file.book.sheets[chosen].rows.isEmpty()
        ? m_file.book.sheets[chosen].rows.front().cells
        : QStringList();
    // A row may have more cells than the header. With 3 headers and a row of 5 cells there are 5
    // sheet columns and 7 table columns, the last two with empty titles.
    qsizetype columns = headers.size();
    for (const ImportRow& row : m_rows)
        columns = std::max(columns, row.cells.size());
    m_table->clear();
    m_table->setColumnCount(int(firstSheetColumn + columns));
    m_table->setRowCount(int(1 + m_rows.size()));
    QStringList titles {ImportMessage::rowHeading, ImportMessage::statusHeading};
    for (qsizetype column = 0; column < columns; ++column)
        titles << headers.value(column);
    m_table->setHorizontalHeaderLabels(titles);
    // Table row 0 holds the column choosers, so m_rows[0] is drawn in table row 1.
    m_table->setItem(0, rowNumberColumn, readOnlyItem(QString()));
    m_table->setItem(0, statusColumn, readOnlyItem(ImportMessage::readAs));
    // Each drawn column needs an entry, because the loop below reads m_columns at its index.
    while (m_columns.size() < columns)
        m_columns.append(ImportField::Unassigned);
    for (qsizetype column = 0; column < columns; ++column) {
        auto* const choice = new QComboBox(m_table);
        choice->addItem(importFieldLabel(ImportField::Unassigned), int(ImportField::Unassigned));
        for (const ImportField field : assignableFields())
            choice->addItem(importFieldLabel(field), int(field));
        choice->setCurrentIndex(choice->findData(int(m_columns[column])));
        // Connected after the current entry is set; the other way round, a rebuild would call
        // onColumnChosen, which queues the next rebuild, without end.
        connect(choice, &QComboBox::currentIndexChanged, this, &ImportPreview::onColumnChosen);
        m_table->setCellWidget(0, int(firstSheetColumn + column), choice);
    }
    for (qsizetype index = 0; index < m_rows.size(); ++index) {
        const ImportRow& row = m_rows[index];
        const int tableRow = int(index + 1);
        const QString status = row.status == RowStatus::Ready ? ImportMessage::ready : row.reason;
        m_table->setItem(tableRow, rowNumberColumn, readOnlyItem(QString::number(row.number)));
        m_table->setItem(tableRow, statusColumn, readOnlyItem(status));
        for (qsizetype column = 0; column < row.cells.size(); ++column)
            m_table->setItem(tableRow, int(firstSheetColumn + column), readOnlyItem(row.cells[column]));
        for (int column = 0; column < m_table->columnCount(); ++column) {
            // A row shorter than the widest has no item in its last cells, so they stay
            // uncoloured.
            if (QTableWidgetItem* const item = m_table->item(tableRow, column))
                item->setBackground(statusColour(row.status));
        }
    }
    m_table->resizeColumnsToContents();
}

void ImportPreview::onColumnChosen()
{
    // Reads all the choices and not just the changed one, since the slot isn't told which column
    // the signal came from.
    for (int column = 0; column < m_columns.size(); ++column) {
        if (const QComboBox* const choice = columnChoice(column))
            m_columns[column] = ImportField(choice->currentData().toInt());
    }
    // The table is rebuilt with its choices: the one that called is gone once this returns.
    QMetaObject::invokeMethod(this, &ImportPreview::checkRows, Qt::QueuedConnection);
}
