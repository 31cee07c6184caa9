/*
 * Redirects three environment variables to a temporary folder and puts them back at the end of the
 * object's life. The old values are read in the initialiser list, before the constructor's body
 * overwrites them, and the destructor restores them before m_dir deletes the folder with its
 * contents.
 */
#pragma once

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>
#include <QtGlobal>

// A private home folder for one test: HOME points into a fresh temporary folder while the
// object lives, and so do the user's configuration and data folders.
class TestHome
{
public:
    TestHome()
        : m_previous(qgetenv("HOME"))
        , m_previousConfig(qgetenv("XDG_CONFIG_HOME"))
        , m_hadConfig(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
        , m_previousData(qgetenv("XDG_DATA_HOME"))
        , m_hadData(qEnvironmentVariableIsSet("XDG_DATA_HOME"))
    {
        qputenv("HOME", QFile::encodeName(m_dir.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configFolder()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataFolder()));
    }
    ~TestHome()
    {
        qputenv("HOME", m_previous);
        if (m_hadConfig)
            qputenv("XDG_CONFIG_HOME", m_previousConfig);
        else
            qunsetenv("XDG_CONFIG_HOME");
        if (m_hadData)
            qputenv("XDG_DATA_HOME", m_previousData);
        else
            qunsetenv("XDG_DATA_HOME");
    }
    TestHome(const TestHome&) = delete;
    TestHome& operator=(const TestHome&) = delete;

    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }
    // This and the two paths below are only names inside the folder; nothing here creates them.
    QString workFolder() const { return m_dir.filePath(QStringLiteral(".pelorin")); }
    QString configFolder() const { return m_dir.filePath(QStringLiteral(".config")); }
    QString dataFolder() const { return m_dir.filePath(QStringLiteral(".local/share")); }

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
    QByteArray m_previousConfig;
    bool m_hadConfig;
    QByteArray m_previousData;
    bool m_hadData;
};
