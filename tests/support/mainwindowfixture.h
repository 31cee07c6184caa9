#pragma once

#include "classes/classlistcontroller.h"
#include "db/schoolschema.h"
#include "main/cpelorindlg.h"
#include "main/locationcascade.h"
#include "reports/reportscommand.h"
#include "res/pictures.h"
#include "res/resourceids.h"
#include "session/session.h"
#include "storage/schoolfile.h"
#include "storage/workfolder.h"
#include "students/studentlistcontroller.h"
#include "support/modal.h"
#include "support/sqlitefile.h"
#include "support/testhome.h"
#include "support/unexpecteddialogs.h"
#include "ui/cmesage.h"
#include "ui/cmyfiledialog.h"
#include "ui/databaseerrorreport.h"
#include "ui/dropdownlist.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <deque>
#include <memory>

// A home folder with the working folder holding the template's database, and hooks that
// answer the program's dialogs: messages are recorded and answered from a queue (Yes/OK when
// empty), database-error reports are recorded, and the file dialog returns the next queued name.
// Once it ends, they fail the running test again (unexpecteddialogs.h).
class MainWindowFixture
{
public:
    MainWindowFixture()
    {
        QDir().mkpath(m_home.workFolder());
        g_szWorkDir = m_home.workFolder();
        g_szTemplateFile = QStringLiteral(PELORIN_TEMPLATE_FILE);
        if (!OpenSchoolFile(g_szTemplateFile, checkSchoolSchema))
            qWarning("the template school file cannot be opened: %s", PELORIN_TEMPLATE_FILE);
        m_session = std::make_unique<Session>();
        failOnUnattendedModals();
        CMesage::setTestHook([this](const CMesage& message) {
            messages.push_back(message.m_strText);
            if (showsWarningSign(message))
                warnings.push_back(message.m_strText);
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
    ~MainWindowFixture() { failOnUnexpectedDialogs(); }

    static bool showsWarningSign(const CMesage& message)
    {
        const auto* const icon = qobject_cast<const QLabel*>(message.GetDlgItem(NoControlId));
        return icon && icon->pixmap().toImage() == resourceIcon(ResourceId::WarningIcon).pixmap(32).toImage();
    }
    MainWindowFixture(const MainWindowFixture&) = delete;
    MainWindowFixture& operator=(const MainWindowFixture&) = delete;

    const TestHome& home() const { return m_home; }
    // For an editor opened without the main window: connected to the working database.
    Session& session() { return *m_session; }

    // Shows a new main window, runs action while it is shown, then ends it without saving.
    // With a school file, the window starts as on a command line that names it.
    static void withWindow(const std::function<void(CPelorinDlg*)>& action, SchoolState schoolState = SchoolState::New,
                           const QString& schoolFile = {})
    {
        CPelorinDlg window;
        window.session().schoolState = schoolState;
        window.session().schoolFile = schoolFile;
        bool ran = false;
        whenModal<CPelorinDlg>([&](CPelorinDlg* shown) {
            ran = true;
            action(shown);
        });
        window.DoModal();
        QVERIFY2(ran, "the main window ended before the test could act on it");
    }

    // Runs SQL on the working database directly, outside the program's recordset.
    static void execute(const QString& sql) { QVERIFY(sqliteExecute(workingDatabasePath(), sql)); }

    // The first column of each row of a query on the database file at path, as text.
    static QStringList column(const QString& sql, const QString& path = workingDatabasePath())
    {
        QStringList values;
        SqliteFile db(path, SQLITE_OPEN_READONLY);
        if (const auto result = db.query(sql)) {
            for (const QVariantList& row : result->rows)
                values << row.value(0).toString();
        }
        return values;
    }

    // The first column of each row of a query on the database that a school file on disk holds;
    // "(unreadable)" when the school file cannot be opened.
    static QStringList columnInSchoolFile(const QString& schoolFile, const QString& sql)
    {
        const QString workDir = g_szWorkDir;
        QTemporaryDir scratch;
        g_szWorkDir = scratch.path();
        QStringList values {QStringLiteral("(unreadable)")};
        if (OpenSchoolFile(schoolFile, checkSchoolSchema))
            values = column(sql);
        g_szWorkDir = workDir;
        return values;
    }

    // A school file in the home folder made from the template: the stored choice of the given
    // positions, one class of number 7 with one student, and the school's details filled in.
    QString makeSchoolFile(const QString& name, int state, int region, int school) const
    {
        const QString workDir = g_szWorkDir;
        QTemporaryDir scratch;
        g_szWorkDir = scratch.path();
        const QString path = m_home.filePath(name);
        if (OpenSchoolFile(QStringLiteral(PELORIN_TEMPLATE_FILE), checkSchoolSchema)) {
            execute(QStringLiteral("UPDATE Sel SET StateSel=%1, RegionSel=%2, SchoolSel=%3")
                        .arg(state)
                        .arg(region)
                        .arg(school));
            execute("INSERT INTO Classes (School_ID, SubClass_ID, ClassName_ID, ClassType_ID) VALUES (1, 7, 2, 1)");
            execute("INSERT INTO Students (Class_ID, School_ID, LastName, Name, ThirdName, Day, Month, Year, Sex) "
                    "VALUES (1, 1, 'Ավագյան', 'Արամ', 'Պետրոսի', 5, 3, 2003, 1)");
            execute("UPDATE Schools SET DirLastName='Սարգսյան', DirFirstName='Անի', Email='s@x.am', "
                    "SchoolPhone='10'");
            if (!SaveSchoolFile(path))
                qWarning("cannot save %s", qPrintable(path));
        }
        g_szWorkDir = workDir;
        return path;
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
    std::deque<QString> warnings; // those of the messages shown with the warning sign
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
    std::unique_ptr<Session> m_session;
};
