/*
 * Checks that the spreadsheet library comes into the process with the first call of xlsxLibrary,
 * and that loadXlsxLibrary reports a library it cannot use. The first test depends on nothing
 * having loaded the library earlier in the same process, so it has to stay ahead of tests that
 * might.
 */
#include "support/loadedlibraries.h"
#include "xlsx/xlsxlibrary.h"

#include <QTest>

// The spreadsheet library is loaded when the first workbook is written, not at start-up.
class TestXlsxLibrary : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadedOnFirstUse()
    {
        QVERIFY(!sharedObjectLoaded("libxlsxwriter"));
        const LoadedXlsxLibrary& library = xlsxLibrary();
        QVERIFY2(library.functions, qPrintable(library.failure));
        QVERIFY(library.failure.isEmpty());
        QVERIFY(sharedObjectLoaded("libxlsxwriter"));
        QCOMPARE(library.functions->lxw_strerror(LXW_ERROR_MEMORY_MALLOC_FAILED),
                 "Memory error, failed to malloc() required memory.");
        // The same object comes back on a second call, so references to it stay good.
        QCOMPARE(&xlsxLibrary(), &library);
    }

    void unusableLibraryIsReported_data()
    {
        QTest::addColumn<QByteArray>("fileName");
        QTest::addColumn<QString>("failure");
        QTest::newRow("missing") << QByteArray("libxlsxwriter-missing.so.4")
                                 << QStringLiteral(
                                        "the spreadsheet library cannot be loaded: libxlsxwriter-missing.so.4");
        // This library loads but has no workbook functions, so the failure comes from the symbol
        // lookup.
        QTest::newRow("another library") << QByteArray("libz.so.1")
                                         << QStringLiteral("the spreadsheet library libz.so.1 lacks workbook_new");
    }
    void unusableLibraryIsReported()
    {
        QFETCH(QByteArray, fileName);
        QFETCH(QString, failure);
        const LoadedXlsxLibrary library = loadXlsxLibrary(fileName.constData());
        // A failed load leaves functions null and gives the reason in failure.
        QVERIFY(!library.functions);
        QVERIFY2(library.failure.startsWith(failure), qPrintable(library.failure));
    }
};

QTEST_GUILESS_MAIN(TestXlsxLibrary)
#include "tst_xlsxlibrary.moc"
