#pragma once

#include <QObject>
#include <QTimer>

// Keeps the current school file on disk as current as the working database: shortly after a
// stored change the database is packed into it by the same safe save as closing, once for a
// whole burst of changes. A failed save is said once and tried again until it succeeds.
class SchoolFileAutosave : public QObject
{
    Q_OBJECT

public:
    // From the first change of a burst to its save.
    static constexpr int delayMs = 500;
    // After a failed save, until the next try.
    static constexpr int retryMs = 5000;

    explicit SchoolFileAutosave(QObject* parent = nullptr);
    ~SchoolFileAutosave() override;

    bool isPending() const { return m_pending; }
    // Another command has just saved or replaced the working database: nothing is pending.
    void forgetPending();

Q_SIGNALS:
    void pendingChanged(bool pending);

private:
    void noteChange();
    void save();
    void setPending(bool pending);

    QTimer m_timer;
    bool m_pending = false;
    bool m_failureShown = false;
};
