/*
 * Checks that PartialWorkbook swaps a finished workbook into place and otherwise leaves the target
 * alone. The tests put an older file, or a folder, at the target path, add a sheet through the
 * xlsx library's functions and then either call finish or let the object go out of scope. The
 * state of the target and of the folder around it decides the outcome.
 */
#include "xlsx/partialworkbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, which fails both kinds of check made on the
    // content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestPartialWorkbook : public QObject
{
    Q_OBJECT

    const XlsxLibrary& lxw()
    {
        const LoadedXlsxLibrary& library = xlsxLibrary();
        if (!library.functions)
            qFatal("libxlsxwriter: %s", qPrintable(library.failure));
        return *library.functions;
    }

private Q_SLOTS:
    // A finished workbook replaces the file that was there; nothing is left beside it.
    void finishedReplacesTheTarget()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("summary.xlsx"));
        QVERIFY(writeFile(path, "an older summary"));
        PartialWorkbook workbook(path);
        QCOMPARE(workbook.failure(), QString());
        QVERIFY(lxw().workbook_add_worksheet(workbook.get(), "Տարածքներ"));
        // Until finish runs, the target must still hold the old bytes.
        QCOMPARE(contentOf(path), QByteArray("an older summary"));
        QCOMPARE(workbook.finish(), QString());
        // An xlsx file is a zip archive, which begins with this signature.
        QVERIFY(contentOf(path).startsWith("PK\x03\x04"));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList {QStringLiteral("summary.xlsx")});
    }

    // A workbook given up half way, or one that cannot take the target's place, leaves the target
    // as it was and no partial file.
    void unfinishedLeavesNothing_data()
    {
        QTest::addColumn<bool>("targetIsFolder");
        QTest::newRow("given up") << false;
        QTest::newRow("target is a folder") << true;
    }
    void unfinishedLeavesNothing()
    {
        QFETCH(bool, targetIsFolder);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("summary.xlsx"));
        // A folder cannot be replaced by the file, so finish must fail here and report why.
        if (targetIsFolder)
            QVERIFY(QDir().mkdir(path));
        else
            QVERIFY(writeFile(path, "an older summary"));
        {
            // The inner scope destroys the workbook before the checks; in the first row finish is
            // never called.
            PartialWorkbook workbook(path);
            QCOMPARE(workbook.failure(), QString());
            QVERIFY(lxw().workbook_add_worksheet(workbook.get(), "Դպրոցներ"));
            if (targetIsFolder)
                QCOMPARE(workbook.finish(), QStringLiteral("the workbook cannot be moved into place"));
        }
        QVERIFY(!QFile::exists(path + QStringLiteral(".part")));
        if (targetIsFolder)
            QVERIFY(QFileInfo(path).isDir());
        else
            QCOMPARE(contentOf(path), QByteArray("an older summary"));
    }
};

QTEST_GUILESS_MAIN(TestPartialWorkbook)
#include "tst_partialworkbook.moc"
