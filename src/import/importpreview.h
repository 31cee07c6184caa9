#pragma once

#include "import/importrows.h"
#include "spreadsheet/spreadsheetfile.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>

// What a spreadsheet would add to the school, before anything is stored: every row with its
// status, the columns with the field each is read as (the user assigns those whose header is
// not recognised), the sheet and, for a CSV file, its encoding. "Ներմուծել" ends it accepted
// while a row is ready; the caller stores the ready rows.
class ImportPreview : public QDialog
{
    Q_OBJECT

public:
    ImportPreview(const QString& path, ImportContext context, QWidget* parent = nullptr);

    // Why the file cannot be read; empty when it was.
    const QString& refusal() const { return m_refusal; }
    const QList<ImportRow>& rows() const { return m_rows; }

    QComboBox* sheetChoice() const { return m_sheet; }
    QComboBox* encodingChoice() const { return m_encoding; }
    QTableWidget* table() const { return m_table; }
    // The field the column is read as, chosen in the table's first row.
    QComboBox* columnChoice(int column) const;
    QLabel* summary() const { return m_summary; }
    QPushButton* importButton() const { return m_import; }

private:
    void readFile(std::optional<TextEncoding> encoding);
    void showSheet();
    void checkRows();
    void fillTable();
    void onColumnChosen();
    void onEncodingChosen();

    QString m_path;
    ImportContext m_context;
    SpreadsheetFile m_file;
    QString m_refusal;
    QList<ImportField> m_columns;
    QList<ImportRow> m_rows;
    QPointer<QComboBox> m_sheet;
    QPointer<QComboBox> m_encoding;
    QPointer<QLabel> m_encodingLabel;
    QPointer<QLabel> m_summary;
    QPointer<QTableWidget> m_table;
    QPointer<QPushButton> m_import;
};
