#pragma once

#include <QFile>
#include <QString>

// The operating system's text for the last failed call.
inline QString lastSystemError()
{
    return qt_error_string();
}

// Writes all of data. A write that stops short is continued, so that a full disk shows up
// as the system's error instead of a short count without one.
inline bool writeWhole(QIODevice& target, const char* data, qint64 length)
{
    while (length > 0) {
        const qint64 written = target.write(data, length);
        if (written <= 0)
            return false;
        data += written;
        length -= written;
    }
    return true;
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
