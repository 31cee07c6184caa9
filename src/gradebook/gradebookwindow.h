#pragma once

#include <QDialog>
#include <QPointer>

class GradebookModel;
class GradebookView;
class QComboBox;
class QLabel;
class Session;

// A class's results in one table: one semester of all students, or all semesters of one
// student. Typed results are stored by Ctrl+S, when the window is left, or on closing after
// asking.
class GradebookWindow : public QDialog
{
    Q_OBJECT

public:
    GradebookWindow(Session& session, int classId, int grade, const QString& classLabel, QWidget* parent = nullptr);
    ~GradebookWindow() override;

    // Reads the class's results; false (after the error report) when they cannot be read.
    bool load();

    GradebookView* view() const;
    GradebookModel* model() const;
    // By semester or by student; the semester or the student shown.
    QComboBox* viewChooser() const;
    QComboBox* pageChooser() const;
    QString statusText() const;

    // Stores the unstored cells in one transaction; false when the store failed (reported).
    bool storeUnstored();

protected:
    void changeEvent(QEvent* event) override;
    void reject() override;

private:
    void fitToTable();
    void fillPageChooser();
    void showPage(int page);
    void say(const QString& text);
    // True when the window may close: nothing unstored, or the user let it go or stored it.
    bool mayClose();

    Session& m_session;
    const int m_classId;
    const int m_grade;
    QPointer<GradebookView> m_view;
    QPointer<GradebookModel> m_model;
    QPointer<QComboBox> m_viewChooser;
    QPointer<QComboBox> m_pageChooser;
    QPointer<QLabel> m_status;
    // While the window asks or reports, its losing the focus is no leaving.
    bool m_speaking = false;
    bool m_closing = false;
};
