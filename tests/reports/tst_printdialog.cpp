/*
 * Shows Qt's print dialog, printer properties and print preview, gathers the words a user can see
 * on them and fails if Latin ones are left. visibleTexts does the gathering and english the
 * sorting out, while each test also looks for a few Armenian texts, so that an empty window cannot
 * pass. The translator has to be installed before a dialog is built, since Qt looks up the texts
 * while creating the widgets.
 */
#include "ui/platformtexts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

// The print dialog, its printer properties with the page settings, and the print preview speak
// Armenian through the program's own translator, as the file dialog does.
class TestPrintDialog : public QObject
{
    Q_OBJECT

private:
    // A member, so that it lives through all tests: the application keeps only a pointer to an
    // installed translator and does not own it.
    ArmenianPlatformTexts m_texts;

    // What the user reads on the window: its title, labels, buttons, group titles, tabs and the
    // choices of its lists.
    static QStringList visibleTexts(const QWidget* window)
    {
        QStringList texts {window->windowTitle()};
        // Leaves out widgets that are hidden inside the window, such as collapsed options or the
        // pages of a tab that is not in front.
        const auto shown = [](const QWidget* widget) { return widget->isVisibleTo(widget->window()); };
        for (const QLabel* label : window->findChildren<QLabel*>()) {
            if (shown(label))
                texts.append(label->text());
        }
        for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            // A tool button usually shows just an icon, so the words that the user meets are in
            // its tool tip.
            if (shown(button))
                texts.append(qobject_cast<const QToolButton*>(button) ? button->toolTip() : button->text());
        }
        for (const QGroupBox* group : window->findChildren<QGroupBox*>()) {
            if (shown(group))
                texts.append(group->title());
        }
        for (const QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
            // The test for visibility sits in the loop's condition, so a hidden tab widget adds
            // nothing.
            for (int i = 0; shown(tabs) && i < tabs->count(); ++i)
                texts.append(tabs->tabText(i));
        }
        for (const QComboBox* list : window->findChildren<QComboBox*>()) {
            // Paper sizes keep their international names (A4, Letter).
            if (!shown(list) || list->objectName().contains(QLatin1String("pageSize"))
                || list->objectName() == QLatin1String("printers"))
                continue;
            // Takes every choice, not just the current one. The list of printers was passed over
            // above because its names come from the system.
            for (int i = 0; i < list->count(); ++i)
                texts.append(list->itemText(i));
        }
        return texts;
    }

    // The texts still in English: Latin words other than the format's and the units' names.
    static QStringList english(const QStringList& texts)
    {
        // Removed before the search for Latin words. The ampersand has to go as well, because it
        // can split a word: O&K has only single letters around it and would slip through, while OK
        // is found.
        static const QRegularExpression kept(QStringLiteral("\\b(PDF|pt|P̸|DD|CC)\\b|\\.\\.\\.|&"));
        // At least two letters in a row, so a single letter such as the one in A4 does not count.
        static const QRegularExpression latin(QStringLiteral("[A-Za-z]{2,}"));
        QStringList found;
        for (const QString& text : texts) {
            // Works on a copy, because remove() changes the string in place and the list should
            // report the text as shown.
            if (QString(text).remove(kept).contains(latin))
                found.append(text);
        }
        return found;
    }

    // Finds a button by object name, which does not change with the language. It gives null if
    // there is none, so callers check first.
    static QPushButton* buttonNamed(const QWidget* window, const QString& name)
    {
        return window->findChild<QPushButton*>(name);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(QCoreApplication::installTranslator(&m_texts)); }

    void printDialog()
    {
        QPrinter printer;
        QPrintDialog dialog(&printer);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const auto options = dialog.findChildren<QPushButton*>();
        QPushButton* more = nullptr;
        // The button that unfolds the options is recognised by its arrows, which do not depend on
        // the translation.
        for (QPushButton* button : options) {
            if (button->text().contains(QStringLiteral(">>")))
                more = button;
        }
        QVERIFY(more);
        QCOMPARE(more->text(), QStringLiteral("&Կարգավորումներ >>"));
        // Unfolds the dialog before the texts are gathered; the options would otherwise be hidden
        // and left out of the check.
        QTest::mouseClick(more, Qt::LeftButton);
        const QStringList texts = visibleTexts(&dialog);
        QVERIFY2(english(texts).isEmpty(), qPrintable(english(texts).join(QStringLiteral(" | "))));
        for (const QString& armenian : {QStringLiteral("Տպել"), QStringLiteral("Տպիչ"), QStringLiteral("Օրինակներ"),
                                        QStringLiteral("Բոլորը"), QStringLiteral("Չեղարկել")}) {
            // The list is searched for whole texts, so a caption with the mnemonic mark in front
            // is accepted as a second form.
            QVERIFY2(texts.contains(armenian) || texts.contains(QLatin1Char('&') + armenian), qPrintable(armenian));
        }
    }

    void printerProperties()
    {
        QPrinter printer;
        QPrintDialog dialog(&printer);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QPushButton* properties = buttonNamed(&dialog, QStringLiteral("properties"));
        QVERIFY(properties);
        QCOMPARE(properties->text(), QStringLiteral("&Հատկություններ"));
        QStringList texts;
        // Set before the click, which does not return while the properties dialog is open. The
        // timer fires in that dialog's event loop, reads the texts and closes it, and the click
        // can then return. If no modal window is found, texts stays empty and the checks below
        // fail.
        QTimer::singleShot(0, this, [&texts] {
            QWidget* shown = QApplication::activeModalWidget();
            if (!shown)
                return;
            texts = visibleTexts(shown);
            shown->close();
        });
        QTest::mouseClick(properties, Qt::LeftButton);
        // The window title is part of the gathered texts, so this also proves that the right
        // dialog was read.
        QVERIFY(texts.contains(QStringLiteral("Տպիչի հատկությունները")));
        QVERIFY(texts.contains(QStringLiteral("Լուսանցքներ")));
        QVERIFY2(english(texts).isEmpty(), qPrintable(english(texts).join(QStringLiteral(" | "))));
    }

    void preview()
    {
        QPrinter printer;
        QPrintPreviewDialog dialog(&printer);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QStringList texts = visibleTexts(&dialog);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Նախադիտում"));
        // The name of a tool button, which gets into the list through its tool tip.
        QVERIFY(texts.contains(QStringLiteral("Հաջորդ էջը")));
        QVERIFY2(english(texts).isEmpty(), qPrintable(english(texts).join(QStringLiteral(" | "))));
    }
};

QTEST_MAIN(TestPrintDialog)
#include "tst_printdialog.moc"
