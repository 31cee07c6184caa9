#pragma once

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>
#include <QtGlobal>

// A private home folder for one test: HOME points into a fresh temporary folder while the
// object lives.
class TestHome
{
public:
    TestHome()
        : m_previous(qgetenv("HOME"))
    {
        qputenv("HOME", QFile::encodeName(m_dir.path()));
    }
    ~TestHome() { qputenv("HOME", m_previous); }
    TestHome(const TestHome&) = delete;
    TestHome& operator=(const TestHome&) = delete;

    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }
    QString workFolder() const { return m_dir.filePath(QStringLiteral(".pelorin")); }

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
};
