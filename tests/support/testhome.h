#pragma once

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>
#include <QtGlobal>

// A private home folder for one test: HOME points into a fresh temporary folder while the
// object lives, and so does the user's configuration folder.
class TestHome
{
public:
    TestHome()
        : m_previous(qgetenv("HOME"))
        , m_previousConfig(qgetenv("XDG_CONFIG_HOME"))
        , m_hadConfig(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
    {
        qputenv("HOME", QFile::encodeName(m_dir.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configFolder()));
    }
    ~TestHome()
    {
        qputenv("HOME", m_previous);
        if (m_hadConfig)
            qputenv("XDG_CONFIG_HOME", m_previousConfig);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }
    TestHome(const TestHome&) = delete;
    TestHome& operator=(const TestHome&) = delete;

    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }
    QString workFolder() const { return m_dir.filePath(QStringLiteral(".pelorin")); }
    QString configFolder() const { return m_dir.filePath(QStringLiteral(".config")); }

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
    QByteArray m_previousConfig;
    bool m_hadConfig;
};
