#pragma once

#include <QApplication>
#include <QDialog>
#include <QStringList>
#include <QTimer>

// Notes every modal dialog that opens over the main window while it lives, and closes it: for
// commands that must open nothing.
class ModalWatch
{
public:
    explicit ModalWatch(const QWidget* mainWindow)
    {
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this, mainWindow] {
            auto* const dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog && dialog != mainWindow) {
                m_seen << QString::fromLatin1(dialog->metaObject()->className());
                dialog->done(QDialog::Rejected);
            }
        });
        m_timer.start(10);
    }

    QStringList seen() const { return m_seen; }

private:
    QTimer m_timer;
    QStringList m_seen;
};
