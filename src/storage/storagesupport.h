#pragma once

#include <QFile>
#include <QString>

// The operating system's text for the last failed call.
inline QString lastSystemError()
{
    return qt_error_string();
}

// Removes a temporary file when the step that uses it ends, whichever way it ends.
class FileRemover
{
public:
    explicit FileRemover(QString path)
        : m_path(std::move(path))
    {
    }
    ~FileRemover() { QFile::remove(m_path); }
    FileRemover(const FileRemover&) = delete;
    FileRemover& operator=(const FileRemover&) = delete;

private:
    QString m_path;
};
