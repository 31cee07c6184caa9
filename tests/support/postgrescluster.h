/*
 * Drives initdb, pg_ctl and psql as child processes and keeps the data, socket and log in one
 * temporary folder. The constructor finds the tools, hands the folder over when root, makes the
 * cluster and starts the server; a step that fails leaves its reason in m_failure and m_started
 * false. Callers therefore check isRunning() before they use uri() or psql(). When m_nobody gets
 * set on the way, run() drops root for the tools that follow, including the stop in the
 * destructor.
 */
#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

// A PostgreSQL server of the test's own: a new cluster in a temporary folder, listening only on
// a Unix socket in that folder, stopped and removed when the object goes. The server refuses to
// run as root, so under root it runs as nobody. failure() says why it could not start.
class PostgresCluster
{
public:
    PostgresCluster()
    {
        const QString bin = binFolder();
        if (bin.isEmpty()) {
            m_failure = QStringLiteral("no PostgreSQL server under /usr/lib/postgresql/*/bin (install postgresql)");
            return;
        }
        if (!m_folder.isValid()) {
            m_failure = QStringLiteral("no temporary folder");
            return;
        }
        m_bin = bin;
        // This must come before the first run(): initdb writes into the folder as nobody, and
        // m_nobody is set in this call.
        if (geteuid() == 0 && !giveToNobody(m_folder.path()))
            return;
        // Trust authentication lets any system user connect as postgres without a password, which
        // uri() relies on. The fixed encoding and locale keep sorting independent of the machine's
        // settings.
        if (!run(QStringLiteral("initdb"),
                 {QStringLiteral("-D"), dataFolder(), QStringLiteral("-U"), QStringLiteral("postgres"),
                  QStringLiteral("--auth=trust"), QStringLiteral("-E"), QStringLiteral("UTF8"),
                  QStringLiteral("--locale=C")}))
            return;
        // Turning fsync off trades crash safety for speed, which costs nothing as the data is
        // thrown away.
        const QString options
            = QStringLiteral("-k %1 -c listen_addresses='' -c fsync=off -c max_connections=40").arg(m_folder.path());
        // With -w, pg_ctl returns only once the server is ready or the start has failed, so a
        // connection can follow the constructor at once.
        m_started = run(QStringLiteral("pg_ctl"),
                        {QStringLiteral("-D"), dataFolder(), QStringLiteral("-l"),
                         m_folder.filePath(QStringLiteral("server.log")), QStringLiteral("-w"), QStringLiteral("-o"),
                         options, QStringLiteral("start")});
        // Appended, because run() has just stored pg_ctl's own message, while the server's reason
        // goes to the log file.
        if (!m_started)
            m_failure += QStringLiteral("\nserver log:\n") + serverLog();
    }
    ~PostgresCluster()
    {
        // Members are destroyed after this body, so the server has stopped before m_folder deletes
        // its files. Immediate mode skips the clean shutdown, and the data is not needed again.
        if (m_started)
            run(QStringLiteral("pg_ctl"),
                {QStringLiteral("-D"), dataFolder(), QStringLiteral("-m"), QStringLiteral("immediate"),
                 QStringLiteral("-w"), QStringLiteral("stop")});
    }
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    bool isRunning() const { return m_started; }
    const QString& failure() const { return m_failure; }

    // A connection URI in its Unix-socket form.
    QString uri(const QString& database = QStringLiteral("postgres")) const
    {
        return QStringLiteral("postgresql:///%1?host=%2&user=postgres").arg(database, m_folder.path());
    }

    // Runs an SQL text with psql; false with psql's words in failure().
    bool psql(const QString& sql, const QString& database = QStringLiteral("postgres"))
    {
        QProcess process;
        // Found through PATH rather than m_bin, and run as the current user even when the server
        // runs as nobody. -X skips the user's psqlrc, which could change the behaviour.
        process.start(QStringLiteral("psql"),
                      {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"),
                       QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-d"), uri(database), QStringLiteral("-c"),
                       sql});
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit
            || process.exitCode() != 0) {
            m_failure = QStringLiteral("psql: ") + QString::fromUtf8(process.readAllStandardError());
            return false;
        }
        return true;
    }

private:
    static QString binFolder()
    {
        QStringList versions = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        // Newest first, compared as numbers: 16 comes before 9, which text order would reverse. A
        // name such as 9.6 is no integer, counts as 0 and goes to the end.
        std::sort(versions.begin(), versions.end(),
                  [](const QString& a, const QString& b) { return a.toInt() > b.toInt(); });
        for (const QString& version : versions) {
            const QString bin = QStringLiteral("/usr/lib/postgresql/%1/bin").arg(version);
            if (QFile::exists(bin + QStringLiteral("/initdb")) && QFile::exists(bin + QStringLiteral("/pg_ctl")))
                return bin;
        }
        return {};
    }

    bool giveToNobody(const QString& folder)
    {
        const passwd* nobody = getpwnam("nobody");
        if (!nobody) {
            m_failure = QStringLiteral("running as root, and there is no user nobody to run the server as");
            return false;
        }
        m_nobody = true;
        if (::chown(QFile::encodeName(folder).constData(), nobody->pw_uid, nobody->pw_gid) != 0) {
            m_failure = QStringLiteral("cannot give %1 to nobody").arg(folder);
            return false;
        }
        // The folder's parents must let nobody through.
        for (QDir parent = QFileInfo(folder).dir(); !parent.isRoot(); parent.cdUp()) {
            // Execute permission on a folder is what lets a user pass through it. For /tmp/a only
            // /tmp is checked, as the loop stops at the root.
            const QFile::Permissions permissions = QFile::permissions(parent.path());
            if (!(permissions & QFile::ExeOther)) {
                m_failure = QStringLiteral("nobody cannot enter %1").arg(parent.path());
                return false;
            }
        }
        return true;
    }

    QString dataFolder() const { return m_folder.filePath(QStringLiteral("data")); }

    QString serverLog() const
    {
        QFile log(m_folder.filePath(QStringLiteral("server.log")));
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }

    bool run(const QString& tool, const QStringList& arguments)
    {
        QProcess process;
        // initdb must be able to stand in its working folder, which nobody may not elsewhere.
        process.setWorkingDirectory(m_folder.path());
        const QString program = m_bin + QLatin1Char('/') + tool;
        // setpriv changes the user and group, clears the extra groups and then runs the tool in
        // its own place, so the exit code read below is the tool's.
        if (m_nobody)
            process.start(QStringLiteral("setpriv"),
                          QStringList {QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                                       QStringLiteral("--clear-groups"), QStringLiteral("--"), program}
                              + arguments);
        else
            process.start(program, arguments);
        // Also fails when the program could not start or takes over two minutes; standard error
        // may then be empty, so errorString() is added.
        if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit
            || process.exitCode() != 0) {
            m_failure = QStringLiteral("%1 failed: %2%3")
                            .arg(tool, QString::fromUtf8(process.readAllStandardError()), process.errorString());
            return false;
        }
        return true;
    }

    QTemporaryDir m_folder;
    QString m_bin;
    QString m_failure;
    bool m_nobody = false;
    bool m_started = false;
};
