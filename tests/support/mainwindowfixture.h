#pragma once

#include "app/appglobals.h"
#include "db/schoolschema.h"
#include "db/sharedrecordset.h"
#include "main/cmyfiledialog.h"
#include "main/cpelorindlg.h"
#include "res/resourceids.h"
#include "storage/schoolfile.h"
#include "storage/workfolder.h"
#include "support/modal.h"
#include "support/testhome.h"
#include "ui/cmesage.h"
#include "ui/databaseerrorreport.h"
#include "ui/dropdownlist.h"

#include <QLineEdit>
#include <QTest>
#include <deque>
#include <memory>
#include <sqlite3.h>

// A home folder with the working folder holding the template's database, and hooks that
// answer the program's dialogs: messages are recorded and answered from a queue (Yes/OK when
// empty), database-error reports are recorded, and the file dialog returns the next queued name.
class MainWindowFixture
{
public:
    MainWindowFixture()
    {
        QDir().mkpath(m_home.workFolder());
        g_szWorkDir = m_home.workFolder();
        g_szTemplateFile = QStringLiteral(PELORIN_TEMPLATE_FILE);
        g_szSchoolFile.clear();
        g_strSchoolId.clear();
        g_strClassId.clear();
        g_nClassRow = 0;
        if (!OpenSchoolFile(g_szTemplateFile, checkSchoolSchema))
            qWarning("the template school file cannot be opened: %s", PELORIN_TEMPLATE_FILE);
        CMesage::setTestHook([this](const CMesage& message) {
            messages.push_back(message.m_strText);
            if (answers.empty())
                return 1;
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        });
        setPlainMessageHook([this](const QString& text, const QString&) { reports.push_back(text); });
        CMyFileDialog::setTestHook([this](const CMyFileDialog& dialog) {
            fileDialogs.push_back({dialog.directory().absolutePath(), dialog.nameFilters(),
                                   dialog.labelText(QFileDialog::LookIn), dialog.labelText(QFileDialog::FileName),
                                   dialog.labelText(QFileDialog::FileType), dialog.labelText(QFileDialog::Reject),
                                   dialog.labelText(QFileDialog::Accept), dialog.fileMode(), nameBoxText(dialog)});
            if (fileNames.empty())
                return QString();
            const QString name = fileNames.front();
            fileNames.pop_front();
            return name;
        });
    }
    ~MainWindowFixture()
    {
        CMesage::setTestHook({});
        setPlainMessageHook({});
        CMyFileDialog::setTestHook({});
        ReleaseRecordset();
    }
    MainWindowFixture(const MainWindowFixture&) = delete;
    MainWindowFixture& operator=(const MainWindowFixture&) = delete;

    const TestHome& home() const { return m_home; }

    // Shows a new main window, runs action while it is shown, then ends it without saving.
    static void withWindow(const std::function<void(CPelorinDlg*)>& action, int schoolState = 0)
    {
        CPelorinDlg window;
        window.m_nSchoolState = schoolState;
        whenModal<CPelorinDlg>([&](CPelorinDlg* shown) { action(shown); });
        window.DoModal();
    }

    // Runs SQL on the working database directly, outside the program's recordset.
    static void execute(const QString& sql)
    {
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open_v2(workingDatabasePath().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr),
                 SQLITE_OK);
        sqlite3_exec(db, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
        char* error = nullptr;
        const int result = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
        const QString message = error ? QString::fromUtf8(error) : QString();
        sqlite3_free(error);
        sqlite3_close(db);
        QVERIFY2(result == SQLITE_OK, qPrintable(message));
    }

    // The first column of each row of a query on the database file at path, as text.
    static QStringList column(const QString& sql, const QString& path = workingDatabasePath())
    {
        QStringList values;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr) == SQLITE_OK) {
                while (sqlite3_step(statement) == SQLITE_ROW)
                    values << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
            }
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
        return values;
    }

    static QString nameBoxText(const QFileDialog& dialog)
    {
        const auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        return box ? box->text() : QString();
    }

    // The user picks entry index of a drop-down list.
    static void choose(DropDownList* list, int index)
    {
        list->setCurrentIndex(index);
        Q_EMIT list->activated(index);
    }

    std::deque<QString> messages;
    std::deque<int> answers;
    std::deque<QString> reports;
    std::deque<QString> fileNames;
    struct FileDialogSeen
    {
        QString folder;
        QStringList filters;
        QString lookIn, fileName, fileType, reject, accept;
        QFileDialog::FileMode mode;
        QString nameBox;
    };
    std::vector<FileDialogSeen> fileDialogs;

private:
    TestHome m_home;
};
