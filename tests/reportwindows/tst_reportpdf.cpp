/*
 * Writes reports with writePdf and examines the files from outside: text and word positions from
 * pdftotext, page count and size from pdfinfo, and rendered pages from pdftoppm. The table
 * function makes reports of a chosen number of rows and subject columns, which decide the
 * orientation, the narrowing and the page breaks under test. The files go to one temporary folder
 * that the tests share, so their names carry the test and its sizes.
 */
#include "reportwindows/reportprinter.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

// The reports saved as PDF and read back with poppler's tools: the pages, their orientation,
// and the Armenian heading and header row on every page.
class TestReportPdf : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // Gives back the standard output alone. A tool that fails or cannot be started leaves it
    // empty, which the callers notice as missing pages or text.
    static QString run(const QString& program, const QStringList& arguments)
    {
        QProcess process;
        process.start(program, arguments);
        process.waitForFinished(30000);
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    // Builds four fixed columns and then the subjects. The row's number, counted from 0, is part
    // of the surname, so a printed row can be told from the others.
    static ReportTable table(int rows, int subjects)
    {
        ReportTable table;
        table.title = QStringLiteral("Դասարանի գնահատականներ, I կիսամյակ");
        table.subject = QStringLiteral("7 Ա (Սովորական)");
        table.heading = {QStringLiteral("Երևանի թիվ 26 միջնակարգ դպրոց"), QStringLiteral("Աջափնյակ"),
                         QStringLiteral("Երևան"), QDate(2026, 12, 15), QStringLiteral("Անահիտ Սարգսյան")};
        table.columns
            = {QStringLiteral("№"), QStringLiteral("Ազգանուն"), QStringLiteral("Անուն"), QStringLiteral("Հայրանուն")};
        for (int s = 0; s < subjects; ++s)
            table.columns.append(QStringLiteral("Համաշխարհային պատմություն %1").arg(s + 1));
        for (int r = 0; r < rows; ++r) {
            QVariantList row {qlonglong(r + 1), QStringLiteral("Տեր-Պետրոսյան%1").arg(r), QStringLiteral("Արամ"),
                              QStringLiteral("Գագիկի")};
            // The first subject stays empty in each row, to have blank cells in the table. The
            // others give results from 1 to 10: row 0 has 2 in its second subject, and row 9 has
            // (9 + 1) % 10 + 1 = 1.
            for (int s = 0; s < subjects; ++s)
                row.append(s == 0 ? QVariant() : QVariant(qlonglong((r + s) % 10 + 1)));
            table.rows.append(row);
        }
        return table;
    }

    struct Word
    {
        QString text;
        QRectF box; // in points from the page's top left
    };

    // The size is in points as well, so boxes and page edges can be compared directly.
    struct Page
    {
        QSizeF size;
        QList<Word> words;
    };

    // Every word of every page with its place, as poppler finds them.
    static QList<Page> pagesOf(const QString& path)
    {
        QList<Page> pages;
        QXmlStreamReader reader(run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")}));
        // The reader is also at its end after an error, so empty or broken output ends the loop
        // and leaves the pages found so far.
        while (!reader.atEnd()) {
            reader.readNext();
            if (!reader.isStartElement())
                continue;
            const auto number
                = [&reader](const char* name) { return reader.attributes().value(QLatin1String(name)).toDouble(); };
            if (reader.name() == u"page") {
                // Starts a new page; the words that follow in the output are added to the last
                // page in the list.
                pages.append({QSizeF(number("width"), number("height")), {}});
            } else if (reader.name() == u"word" && !pages.isEmpty()) {
                // The box has to be read before readElementText, which moves the reader on to the
                // end tag, where the attributes are gone.
                const QRectF box(QPointF(number("xMin"), number("yMin")), QPointF(number("xMax"), number("yMax")));
                pages.last().words.append({reader.readElementText(), box});
            }
        }
        return pages;
    }

    // Compares whole words, so a longer word that contains the text is not found.
    static QList<Word> wordsOn(const Page& page, const QString& text)
    {
        QList<Word> found;
        for (const Word& word : page.words) {
            if (word.text == text)
                found.append(word);
        }
        return found;
    }

    // An inch is 25.4 mm or 72 points: 15 mm are about 42.5 points and 20 mm about 56.7.
    static constexpr double pointsOf(double millimeters) { return millimeters * 72 / 25.4; }

private Q_SLOTS:
    void pages_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("subjects");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<bool>("severalPages");
        // A report without rows still has to give one page with its heading and column names.
        QTest::newRow("no rows") << 0 << 0 << false << false;
        QTest::newRow("short list") << 12 << 0 << false << false;
        QTest::newRow("long list") << 150 << 0 << false << true;
        QTest::newRow("many subjects") << 40 << 25 << true << true;
        // More columns do not turn the page further, so the table has to be narrowed to fit the
        // landscape page.
        QTest::newRow("more subjects than landscape holds") << 80 << 40 << true << true;
    }

    void pages()
    {
        QFETCH(int, rows);
        QFETCH(int, subjects);
        QFETCH(bool, landscape);
        QFETCH(bool, severalPages);
        const ReportTable report = table(rows, subjects);
        const QString path = m_dir.filePath(QStringLiteral("report %1 %2.pdf").arg(rows).arg(subjects));
        QCOMPARE(writePdf(report, path), QString());

        const QString info = run(QStringLiteral("pdfinfo"), {path});
        const int pageCount = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
        QVERIFY2(pageCount >= 1, qPrintable(info));
        // Tested as a yes or no, so the exact number of pages may change with fonts or row height.
        QCOMPARE(pageCount > 1, severalPages);
        const QRegularExpressionMatch size
            = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)")).match(info);
        // The paper is landscape when its width, the first number, is greater than its height.
        QCOMPARE(size.captured(1).toDouble() > size.captured(2).toDouble(), landscape);

        QStringList seenRows;
        // Each page is read by itself, because the heading, the column names and the page number
        // have to be on all of them.
        for (int page = 1; page <= pageCount; ++page) {
            const QString text = run(QStringLiteral("pdftotext"),
                                     {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                      QString::number(page), QStringLiteral("-layout"), path, QStringLiteral("-")});
            QVERIFY2(text.contains(report.heading.school), qPrintable(text));
            QVERIFY(text.contains(QStringLiteral("Աջափնյակ, Երևան")));
            QVERIFY(text.contains(QStringLiteral("15.12.2026")));
            QVERIFY(text.contains(report.title));
            QVERIFY(text.contains(QStringLiteral("Հայրանուն")));
            QVERIFY(text.contains(QRegularExpression(QStringLiteral("\\b%1\\s*/\\s*%2\\b").arg(page).arg(pageCount))));
            // At least one digit is required and all that follow are taken, so row 12 is not
            // mistaken for row 1.
            static const QRegularExpression rowName(QStringLiteral("Տեր-Պետրոսյան\\d+"));
            for (auto match = rowName.globalMatch(text); match.hasNext();)
                seenRows.append(match.next().captured());
        }
        // Every row is printed once, none lost at a page break.
        QCOMPARE(seenRows.size(), rows);
        for (int r = 0; r < rows; ++r)
            QVERIFY(seenRows.contains(QStringLiteral("Տեր-Պետրոսյան%1").arg(r)));
    }

    // Nothing is drawn within 15 mm of the paper's edge, and the heading starts within 20 mm of
    // its top left corner, whatever the orientation and however much the table is narrowed.
    void margins_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("subjects");
        QTest::newRow("portrait") << 60 << 0;
        QTest::newRow("landscape") << 40 << 25;
        QTest::newRow("narrowed") << 30 << 40;
    }

    void margins()
    {
        QFETCH(int, rows);
        QFETCH(int, subjects);
        const QString path = m_dir.filePath(QStringLiteral("margins %1 %2.pdf").arg(rows).arg(subjects));
        QCOMPARE(writePdf(table(rows, subjects), path), QString());
        const QString prefix = m_dir.filePath(QStringLiteral("margins %1 %2").arg(rows).arg(subjects));
        // The tool writes one grey image for each page and adds a dash, the page number and the
        // ending to the prefix.
        run(QStringLiteral("pdftoppm"),
            {QStringLiteral("-gray"), QStringLiteral("-r"), QStringLiteral("72"), path, prefix});
        const QStringList images
            = QDir(m_dir.path())
                  .entryList({QFileInfo(prefix).fileName() + QStringLiteral("-*.pgm")}, QDir::Files, QDir::Name);
        // Fewer than two images would leave the margins of a following page untested, or mean that
        // the tool made none.
        QVERIFY(images.size() >= 2);
        for (const QString& name : images) {
            const QImage page(m_dir.filePath(name));
            QVERIFY(!page.isNull());
            // At 72 dots per inch one dot is one point.
            const QRect inside = QRectF(QPointF(pointsOf(15), pointsOf(15)),
                                        QPointF(page.width() - pointsOf(15), page.height() - pointsOf(15)))
                                     .toAlignedRect();
            // Grows to the smallest rectangle around all dark dots; a null rectangle joined with a
            // dot gives that dot.
            QRect inked;
            for (int y = 0; y < page.height(); ++y) {
                for (int x = 0; x < page.width(); ++x) {
                    // Dots of 200 and lighter do not count, so the faint edge of smoothed lines is
                    // not taken for ink.
                    if (qGray(page.pixel(x, y)) < 200)
                        inked |= QRect(x, y, 1, 1);
                }
            }
            // toAlignedRect rounds outwards, from 42.5 to 42 at the left and top, so drawing
            // exactly on the margin passes.
            QVERIFY2(inside.contains(inked), qPrintable(name));
            // The upper limit catches the opposite mistake, a page shrunk or moved too far from
            // its corner.
            QVERIFY2(inked.left() <= pointsOf(20) && inked.top() <= pointsOf(20), qPrintable(name));
        }
    }

    // The director's signature line follows the last row on the last page only, also when the
    // rows fill that page to its foot, and names the director where the school details do.
    void signature_data()
    {
        QTest::addColumn<QString>("director");
        QTest::addColumn<int>("fewestRows");
        QTest::addColumn<int>("mostRows");
        QTest::newRow("no rows") << QStringLiteral("Անահիտ Սարգսյան") << 0 << 0;
        QTest::newRow("short list") << QStringLiteral("Անահիտ Սարգսյան") << 12 << 12;
        // Tries each count from 34 to 50, so that a full page, with no room left for the
        // signature, is met without knowing how many rows fit.
        QTest::newRow("around the first page break") << QStringLiteral("Անահիտ Սարգսյան") << 34 << 50;
        // The label has to be printed even without a name.
        QTest::newRow("director not given") << QString() << 12 << 12;
    }

    void signature()
    {
        QFETCH(QString, director);
        QFETCH(int, fewestRows);
        QFETCH(int, mostRows);
        for (int rows = fewestRows; rows <= mostRows; ++rows) {
            ReportTable report = table(rows, 0);
            report.heading.director = director;
            const QString path = m_dir.filePath(QStringLiteral("signature %1.pdf").arg(rows));
            QCOMPARE(writePdf(report, path), QString());
            const QList<Page> pages = pagesOf(path);
            QVERIFY(!pages.isEmpty());
            // Stops before the last page, which may hold the signature.
            for (qsizetype p = 0; p + 1 < pages.size(); ++p)
                QVERIFY2(wordsOn(pages.at(p), QStringLiteral("Տնօրեն")).isEmpty(), qPrintable(path));
            const Page& last = pages.last();
            const QList<Word> label = wordsOn(last, QStringLiteral("Տնօրեն"));
            QCOMPARE(label.size(), 1);
            const QRectF signature = label.first().box;
            // The box is measured from the top, so a bottom less than the height minus 42.5 points
            // lies above the lower margin.
            QVERIFY(signature.bottom() < last.size.height() - pointsOf(15));
            for (const Word& word : last.words) {
                // All rows on the last page have to end above the signature; when it moved to a
                // page of its own, there are none to compare.
                if (word.text.startsWith(QStringLiteral("Տեր-Պետրոսյան")))
                    QVERIFY2(word.box.bottom() < signature.top(), qPrintable(path));
            }
            // Empty parts are skipped, so a director not given yields no names at all instead of
            // one empty name.
            const QStringList names = director.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            for (const QString& name : names) {
                const QList<Word> found = wordsOn(last, name);
                QCOMPARE(found.size(), 1);
                QVERIFY(found.first().box.left() > signature.right());
                // Centres less than 3 points apart count as the same line, which allows for small
                // differences between the boxes.
                QVERIFY(qAbs(found.first().box.center().y() - signature.center().y()) < 3);
            }
            // Without a director nothing but the label itself may stand on the signature's line.
            if (names.isEmpty()) {
                for (const Word& word : last.words)
                    QVERIFY(qAbs(word.box.center().y() - signature.center().y()) > 3
                            || word.text == label.first().text);
            }
        }
    }

    void unwritableFolder()
    {
        // The subfolder does not exist. writePdf has to answer with a text about the failure, as
        // an empty string means success.
        QVERIFY(!writePdf(table(1, 0), m_dir.filePath(QStringLiteral("missing/report.pdf"))).isEmpty());
    }
};

QTEST_MAIN(TestReportPdf)
#include "tst_reportpdf.moc"
