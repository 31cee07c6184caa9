/*
 * Prints made-up report tables of different sizes to PDF and inspects the result from outside,
 * with pdfinfo for the page count and size and pdftotext for the text of each page. No database is
 * involved: table() builds the input, pages() writes and checks it, and run() starts the tools.
 * Both tools have to be on the path for the test to pass.
 */
#include "reports/reportprinter.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// The reports saved as PDF and read back with poppler's tools: the pages, their orientation,
// and the Armenian heading and header row on every page.
class TestReportPdf : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // Returns what the program printed. If it cannot start or prints nothing, the text is empty
    // and the callers' checks fail on that.
    static QString run(const QString& program, const QStringList& arguments)
    {
        QProcess process;
        process.start(program, arguments);
        process.waitForFinished(30000);
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    // Builds a class results table with four fixed columns plus one per subject. Last names carry
    // the row number from 0, so each printed row can be told apart.
    static ReportTable table(int rows, int subjects)
    {
        ReportTable table;
        table.title = QStringLiteral("Դասարանի գնահատականներ, I կիսամյակ");
        table.subject = QStringLiteral("7 Ա (Սովորական)");
        table.heading = {QStringLiteral("Երևանի թիվ 26 միջնակարգ դպրոց"), QStringLiteral("Աջափնյակ"),
                         QStringLiteral("Երևան"), QDate(2026, 12, 15)};
        table.columns
            = {QStringLiteral("№"), QStringLiteral("Ազգանուն"), QStringLiteral("Անուն"), QStringLiteral("Հայրանուն")};
        for (int s = 0; s < subjects; ++s)
            table.columns.append(QStringLiteral("Համաշխարհային պատմություն %1").arg(s + 1));
        for (int r = 0; r < rows; ++r) {
            QVariantList row {qlonglong(r + 1), QStringLiteral("Տեր-Պետրոսյան%1").arg(r), QStringLiteral("Արամ"),
                              QStringLiteral("Գագիկի")};
            // The first subject stays blank to cover empty cells. The others run from 1 to 10: row
            // 8, subject 1 gives 9 % 10 + 1 = 10, and row 9 starts over at 1.
            for (int s = 0; s < subjects; ++s)
                row.append(s == 0 ? QVariant() : QVariant(qlonglong((r + s) % 10 + 1)));
            table.rows.append(row);
        }
        return table;
    }

private Q_SLOTS:
    void pages_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("subjects");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<bool>("severalPages");
        // An empty table must still give one portrait page.
        QTest::newRow("no rows") << 0 << 0 << false << false;
        QTest::newRow("short list") << 12 << 0 << false << false;
        QTest::newRow("long list") << 150 << 0 << false << true;
        QTest::newRow("many subjects") << 40 << 25 << true << true;
        // Here 44 columns are printed, and no row may be lost.
        QTest::newRow("more subjects than landscape holds") << 80 << 40 << true << true;
    }

    void pages()
    {
        QFETCH(int, rows);
        QFETCH(int, subjects);
        QFETCH(bool, landscape);
        QFETCH(bool, severalPages);
        const ReportTable report = table(rows, subjects);
        // The sizes are part of the name, so the data rows do not overwrite one another's files.
        const QString path = m_dir.filePath(QStringLiteral("report %1 %2.pdf").arg(rows).arg(subjects));
        QCOMPARE(writePdf(report, path), QString());

        const QString info = run(QStringLiteral("pdfinfo"), {path});
        // Without a match the captured text is empty and converts to 0, so the next check fails
        // and shows the output of pdfinfo.
        const int pageCount = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
        QVERIFY2(pageCount >= 1, qPrintable(info));
        QCOMPARE(pageCount > 1, severalPages);
        const QRegularExpressionMatch size
            = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)")).match(info);
        // The page counts as landscape when its width, given first, is larger than its height.
        QCOMPARE(size.captured(1).toDouble() > size.captured(2).toDouble(), landscape);

        QStringList seenRows;
        for (int page = 1; page <= pageCount; ++page) {
            // The same number as first and last page limits the text to one page, which lets the
            // heading be checked on each.
            const QString text = run(QStringLiteral("pdftotext"),
                                     {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                      QString::number(page), QStringLiteral("-layout"), path, QStringLiteral("-")});
            QVERIFY2(text.contains(report.heading.school), qPrintable(text));
            QVERIFY(text.contains(QStringLiteral("Աջափնյակ, Երևան")));
            QVERIFY(text.contains(QStringLiteral("15.12.2026")));
            QVERIFY(text.contains(report.title));
            QVERIFY(text.contains(QStringLiteral("Հայրանուն")));
            // Looks for the page number and total, such as "2 / 5"; the word boundaries keep page
            // 1 from matching inside "11 / 12".
            QVERIFY(text.contains(QRegularExpression(QStringLiteral("\\b%1\\s*/\\s*%2\\b").arg(page).arg(pageCount))));
            static const QRegularExpression rowName(QStringLiteral("Տեր-Պետրոսյան\\d+"));
            for (auto match = rowName.globalMatch(text); match.hasNext();)
                seenRows.append(match.next().captured());
        }
        // Every row is printed once, none lost at a page break.
        QCOMPARE(seenRows.size(), rows);
        // The names differ, so the right total together with each name being present rules out
        // both a lost row and a doubled one.
        for (int r = 0; r < rows; ++r)
            QVERIFY(seenRows.contains(QStringLiteral("Տեր-Պետրոսյան%1").arg(r)));
    }

    void unwritableFolder()
    {
        // The folder "missing" is never created, so writePdf must report the failure with a text
        // that is not empty.
        QVERIFY(!writePdf(table(1, 0), m_dir.filePath(QStringLiteral("missing/report.pdf"))).isEmpty());
    }
};

QTEST_MAIN(TestReportPdf)
#include "tst_reportpdf.moc"
