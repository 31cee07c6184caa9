/*
 * Opens the program's own file dialog on a home folder prepared with one Armenian folder and one
 * school file, gathers the strings its widgets hold and fails on a leftover word in Latin letters.
 * The strings are collected while the dialog is modal, by a callback queued before DoModal, and
 * are judged after the dialog has closed. A second, table-driven test checks how byte counts turn
 * into size texts.
 */
#include "app/cpelorinapp.h"
#include "res/resourceids.h"
#include "support/modal.h"
#include "support/testhome.h"
#include "support/unexpecteddialogs.h"
#include "ui/armenianfilecolumns.h"
#include "ui/cmyfiledialog.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QRegularExpression>
#include <QTest>
#include <QTreeView>

namespace {

// Every text of the dialog a user can see or hear: labels, buttons with their tool tips, the
// actions of its menus, the window title, the items of its lists and the cells and headers of
// its file view.
QStringList visibleTexts(QDialog* dialog)
{
    QStringList texts {dialog->windowTitle()};
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        if (label->isVisibleTo(dialog))
            texts << label->text();
    // A button that shows just an icon has an empty text, so its tool tip and accessible name are
    // gathered as well.
    for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
        if (button->isVisibleTo(dialog))
            texts << button->text() << button->toolTip() << button->accessibleName();
    // Actions are not widgets, so there is no visibility to ask for: the entries of menus that
    // were not opened count too.
    for (const QAction* action : dialog->findChildren<QAction*>())
        texts << action->text() << action->toolTip();
    for (const QComboBox* box : dialog->findChildren<QComboBox*>())
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
    // QFileDialog keeps a separate view for each view mode; the one not in use is hidden and is
    // skipped here.
    for (const QAbstractItemView* view : dialog->findChildren<QAbstractItemView*>()) {
        const QAbstractItemModel* model = view->model();
        if (!model || !view->isVisibleTo(dialog))
            continue;
        // Rows and columns are counted under the view's root index, because the file system model
        // reaches beyond the folder on show.
        for (int column = 0; column < model->columnCount(view->rootIndex()); ++column)
            texts << model->headerData(column, Qt::Horizontal).toString();
        for (int row = 0; row < model->rowCount(view->rootIndex()); ++row)
            for (int column = 0; column < model->columnCount(view->rootIndex()); ++column)
                texts << model->index(row, column, view->rootIndex()).data().toString();
    }
    return texts;
}

} // namespace

class TestFileDialogTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { failOnUnexpectedMessages(); }
    void everyTextIsArmenian()
    {
        TestHome home;
        CPelorinApp application({QStringLiteral("pelorin")});
        QVERIFY(QDir(home.path()).mkdir(QStringLiteral("Դասարաններ")));
        QFile school(home.filePath(QStringLiteral("Շիրակ_դպրոց.dprc")));
        QVERIFY(school.open(QIODevice::WriteOnly));
        school.write(QByteArray(3000, 'x'));
        school.close();

        CMyFileDialog dialog(nullptr, home.path(), QStringLiteral(".dprc"), QStringLiteral("Դպրոցի ֆայլեր (*.dprc)"));
        dialog.m_bOpen = true;
        dialog.setViewMode(QFileDialog::Detail);
        QStringList texts;
        whenModal<QDialog>([&](QDialog* shown) {
            auto* files = shown->findChild<QTreeView*>(QStringLiteral("treeView"));
            QVERIFY(files);
            // The two rows are the folder and the school file made above.
            QTRY_COMPARE(files->model()->rowCount(files->rootIndex()), 2);
            // The file system model fills its columns in the background.
            QTRY_VERIFY(!files->model()->index(1, 3, files->rootIndex()).data().toString().isEmpty());
            texts = visibleTexts(shown);
            // The picture is for looking at; the result of save is not checked, so it has no say
            // in the outcome.
            shown->resize(720, 420);
            shown->grab().save(QDir::temp().filePath(QStringLiteral("pelorin-filedialog.png")));
        });
        QCOMPARE(dialog.DoModal(), IDCANCEL);

        // What may stay in Latin letters: paths and names of files and folders, and the extension.
        const QString homeName = QFileInfo(home.path()).fileName();
        const QRegularExpression latinWord(QStringLiteral("[A-Za-z]{2,}"));
        // These two known words show that texts were gathered at all: with an empty list the loop
        // below would pass without checking anything.
        QVERIFY(texts.contains(QStringLiteral("Անուն")));
        QVERIFY(texts.contains(QStringLiteral("Համակարգիչ")));
        for (QString text : std::as_const(texts)) {
            const QString seen = text;
            // The whole path has to go before the folder's name. The other way round the path
            // would no longer match, and its parent folders would be reported as Latin words.
            // "Շիրակ_դպրոց.dprc" is left as "Շիրակ_դպրոց." and passes.
            text.remove(home.path()).remove(homeName).remove(QStringLiteral("dprc"));
            QVERIFY2(!latinWord.match(text).hasMatch(), qPrintable(seen));
        }
    }

    void fileSizes_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        // The largest count still written in bytes, one below 1024, with a no-break space between
        // the thousands.
        QTest::newRow("bytes") << qint64(1023) << QStringLiteral("1\u00A0023 բայթ");
        // 3000 / 1024 is 2.93, cut to one decimal after a comma.
        QTest::newRow("kilobytes") << qint64(3000) << QStringLiteral("2,9 ԿԲ");
        QTest::newRow("megabytes") << qint64(5) * 1024 * 1024 << QStringLiteral("5,0 ՄԲ");
    }
    void fileSizes()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(ArmenianFileColumns::sizeText(bytes), text);
    }
};

QTEST_MAIN(TestFileDialogTexts)
#include "tst_filedialogtexts.moc"
