/*
 * Records the identity of a file, replaces or removes the file, and checks whether fileUnchanged
 * notices. The data rows combine new content with a moved modification time, so equal bytes must
 * count as unchanged even under a new time.
 */
#include "storage/fileidentity.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

bool moveModificationTime(const QString& path)
{
    // ReadWrite keeps the content, where WriteOnly would truncate it. A step of 60 seconds shows
    // even on file systems with coarse time stamps.
    QFile file(path);
    return file.open(QIODevice::ReadWrite)
        && file.setFileTime(file.fileTime(QFileDevice::FileModificationTime).addSecs(60),
                            QFileDevice::FileModificationTime);
}

} // namespace

// A school file replaced by another program is told from the one that was read: by its size and
// time, and where only the time moved, by its bytes.
class TestFileIdentity : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void changesAreSeen_data()
    {
        QTest::addColumn<QByteArray>("replacement"); // empty: the file is removed
        QTest::addColumn<bool>("timeMoved");
        QTest::addColumn<bool>("unchanged");
        const QByteArray read = QByteArray("Շիրակ 5, ").repeated(20000);
        QByteArray oneByteOther = read;
        // The text is far from the letter x at this place, a lead byte of an Armenian letter, so
        // exactly one byte differs and the size stays the same.
        oneByteOther[read.size() / 2] = 'x';
        QTest::newRow("the same bytes written again at once") << read << false << true;
        QTest::newRow("the same bytes written again") << read << true << true;
        QTest::newRow("one byte other, same size") << oneByteOther << true << false;
        QTest::newRow("longer") << read + "1" << true << false;
        // The time stays unmoved here because there is no file left to open.
        QTest::newRow("removed") << QByteArray() << false << false;
    }
    void changesAreSeen()
    {
        QFETCH(QByteArray, replacement);
        QFETCH(bool, timeMoved);
        QFETCH(bool, unchanged);
        const QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Շիրակ 5.dprc"));
        // This content must equal read in the data function, or the cases with the same bytes
        // would fail.
        QVERIFY(writeFile(path, QByteArray("Շիրակ 5, ").repeated(20000)));
        const FileIdentity known = identifyFile(path);
        QVERIFY(known.exists);
        // The hash has to be taken now: once the file is overwritten, the old bytes are no longer
        // there to compare with.
        QVERIFY(!known.hash.isEmpty());

        if (replacement.isEmpty())
            QVERIFY(QFile::remove(path));
        else
            QVERIFY(writeFile(path, replacement));
        if (timeMoved)
            QVERIFY(moveModificationTime(path));
        QCOMPARE(fileUnchanged(known, path), unchanged);
    }
};

QTEST_MAIN(TestFileIdentity)
#include "tst_fileidentity.moc"
