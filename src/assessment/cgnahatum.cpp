/*
 * Lets the user edit one student's six semester results, one subject at a time. Opening fills the
 * subject list and the semester labels; choosing a subject loads its stored row, or zeros, into
 * the edits, and saving checks them and hands them to writeSubjectResults. m_loadedResults and
 * m_nLoadedSubject record what the edits were last loaded with and for which subject, so they must
 * change together with the edits. Loading and the list queries share the session's one recordset.
 */
#include "assessment/cgnahatum.h"

#include "assessment/assessmentmessages.h"
#include "assessment/assessmentqueries.h"
#include "assessment/resultscale.h"
#include "assessment/resultsrow.h"
#include "db/conversion.h"
#include "db/rowloop.h"
#include "db/semesterresults.h"
#include "res/assessmentdialogids.h"
#include "res/resourceids.h"
#include "session/session.h"
#include "ui/databaseerrorreport.h"
#include "ui/dialogbuilder.h"
#include "ui/dropdownlist.h"
#include "ui/fieldcharacters.h"
#include "ui/handlerconnection.h"
#include "ui/keyboardfilter.h"
#include "ui/usermessages.h"
#include "ui/windowplacement.h"

#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

CGnahatum::CGnahatum(Session& session, QWidget* owner)
    : TemplateDialog(ResourceId::AssessmentDialog, owner)
    , m_session(session)
{
}

QString CGnahatum::storedStudentId() const
{
    return assessmentStudentId(m_session.studentId);
}

void CGnahatum::DoDataExchange()
{
    // The controls exist only once the template dialog has been initialised, so this runs after
    // the base OnInitDialog and before any use of these pointers.
    m_cbSubject = item<DropDownList>(IDC_SUBJECT_LIST);
    for (size_t k = 0; k < m_editResults.size(); ++k)
        m_editResults[k] = item<QLineEdit>(IDC_RESULTS[k]);
}

bool CGnahatum::OnInitDialog()
{
    TemplateDialog::OnInitDialog();
    DoDataExchange();
    setControlText(GetDlgItem(IDOK), QStringLiteral("Մուտքագրել"));
    setControlText(GetDlgItem(IDCANCEL), QStringLiteral("Փակել"));
    setControlText(GetDlgItem(IDC_SUBJECT_LABEL), QStringLiteral("Առարկան"));
    // A result takes two digits at most, however they come; anything else is taken back whole
    // with the reason, never cut to fit. A result above the scale is refused on saving.
    for (size_t k = 0; k < m_editResults.size(); ++k) {
        // An empty return accepts the text, anything else is the reason shown. "10" passes and so
        // does "99", which OnSave refuses later; "100" and "7a" are refused here.
        guardFieldText(m_editResults[k], [this, k](const QString& text, const QString&) {
            if (text.size() <= 2 && firstRefusedCharacter(text, AllowedSets::Digits) < 0)
                return QString();
            return AssessmentMessage::resultOutOfScale(controlText(GetDlgItem(IDC_SEMESTER_LABELS[k])));
        });
    }

    bool filled = false;
    // The && stops at the first failure, so a grade without subjects brings one message and the
    // semesters are not read.
    const bool ran = runHandler(this, [this, &filled] { filled = fillSubjects() && labelSemesters(); });
    if (!ran || !filled) {
        EndDialog(IDCANCEL);
        return false;
    }
    // Comes after the labels have their final texts, the semester names among them.
    refreshAccessibleNames(this, dialogTemplate());
    showTitle();
    connectHandler(m_cbSubject.get(), &QComboBox::activated, this, &CGnahatum::OnSubjectChanged);
    connectHandler(item<QPushButton>(IDOK), &QPushButton::clicked, this, &CGnahatum::OnSave);
    // The starting point for HasUnstoredInput: what the edits hold now does not count as typed by
    // the user.
    m_loadedResults = shownResults();
    centreOverOwner(this);
    return true;
}

std::array<QString, 6> CGnahatum::shownResults() const
{
    // The header declares this array with SemesterCount, so that constant must stay 6 or both
    // places change. Element k belongs to the k-th edit and semester label.
    std::array<QString, 6> results;
    for (size_t k = 0; k < results.size(); ++k)
        results[k] = m_editResults[k]->text();
    return results;
}

bool CGnahatum::HasUnstoredInput() const
{
    return shownResults() != m_loadedResults;
}

bool CGnahatum::PreTranslateMessage(QObject* target, QKeyEvent* event)
{
    return filterKeyboardInput(this, target, event, AllowedSets::Digits);
}

bool CGnahatum::fillSubjects()
{
    const qsizetype subjects = forEachRow(
        m_session.recordset(), subjectsOfGradeSql(m_session.classNumber), m_session.connectionString(),
        [this](const Recordset& row) {
            const int index = m_cbSubject->addEntry(StoredText(row.Field(QStringLiteral("SubjectName"))));
            // The id travels with its entry, so the list position never has to match a Subject_ID.
            m_cbSubject->setEntryData(index, TextToInt(StoredText(row.Field(QStringLiteral("Subject_ID")))));
        });
    if (subjects == 0) {
        showMessage(AssessmentMessage::noSubjectsInGrade(QString::number(m_session.classNumber)));
        return false;
    }
    // A combo box selects its first entry by itself. With none selected the user must pick a
    // subject, which loads its results, and the position agrees with the initial m_nLoadedSubject.
    m_cbSubject->setCurrentIndex(-1);
    return true;
}

// Rows past the sixth have no place in the dialog and are left out.
bool CGnahatum::labelSemesters()
{
    size_t labelled = 0;
    const qsizetype semesters
        = forEachRow(m_session.recordset(), semestersSql(), m_session.connectionString(), [&](const Recordset& row) {
              // The k-th row read names the k-th edit. With four rows the last two labels keep the
              // text they had.
              if (labelled < IDC_SEMESTER_LABELS.size())
                  setControlText(GetDlgItem(IDC_SEMESTER_LABELS[labelled++]),
                                 StoredText(row.Field(QStringLiteral("Name"))));
          });
    if (semesters == 0) {
        showMessage(AssessmentMessage::noSemesters);
        return false;
    }
    return true;
}

void CGnahatum::showTitle()
{
    // With no subject chosen the current text is empty, and the title says what the dialog is for
    // instead.
    setWindowTitle(AssessmentMessage::title(m_strStudent, m_cbSubject->currentText()));
}

int CGnahatum::selectedSubjectId() const
{
    return m_cbSubject->entryData(m_cbSubject->currentIndex());
}

void CGnahatum::OnSubjectChanged()
{
    // Results typed for one subject are not dropped by choosing another: until the user lets
    // them go, the subject they were typed for stays chosen (and is the one they are saved for).
    const int chosen = m_cbSubject->currentIndex();
    // The box already shows the new choice when this runs. Going from position 2 to 5, it is set
    // back to 2 for the question and to 5 only after consent. setCurrentIndex does not emit
    // activated, so this handler is not entered again.
    m_cbSubject->setCurrentIndex(m_nLoadedSubject);
    if (!MayDropUnstoredInput())
        return;
    m_cbSubject->setCurrentIndex(chosen);
    showTitle();

    Recordset& recordset = m_session.recordset();
    // selectedSubjectId reads the box, so the query must come after the new position is set.
    recordset.Open(resultsOfStudentSql(storedStudentId(), selectedSubjectId()), m_session.connectionString());
    // No row means nothing is stored for this subject yet. The zeros shown become the loaded state
    // below, so leaving them untouched is not unstored input.
    if (recordset.RecordCount() == 0) {
        for (QLineEdit* const edit : m_editResults)
            edit->setText(QStringLiteral("0"));
    } else {
        recordset.MoveFirst();
        for (size_t k = 0; k < m_editResults.size(); ++k)
            m_editResults[k]->setText(StoredText(recordset.Field(FirstSemesterResultPosition + int(k))));
    }
    recordset.Close();
    // Taken after the edits are filled, so that the next subject change compares against this
    // subject's results.
    m_loadedResults = shownResults();
    m_nLoadedSubject = chosen;
}

int CGnahatum::firstResultOffScale() const
{
    const auto offScale = std::find_if(m_editResults.cbegin(), m_editResults.cend(),
                                       [](const QLineEdit* edit) { return !isResultOnScale(edit->text()); });
    // The distance from the start is the semester index: for 8, 11, 9 and so on it is 1. The end
    // iterator becomes -1.
    return offScale == m_editResults.cend() ? -1 : int(offScale - m_editResults.cbegin());
}

void CGnahatum::OnSave()
{
    // The checks run from general to particular: a subject first, then empty fields, then the
    // scale. isResultOnScale also refuses empty text, so testing for it earlier gives the user the
    // fitting message.
    if (m_cbSubject->currentIndex() < 0) {
        showMessage(AssessmentMessage::chooseSubject);
        return;
    }
    for (QLineEdit* const edit : m_editResults) {
        if (edit->text().isEmpty()) {
            showMessage(AssessmentMessage::fillEmptyFields);
            edit->setFocus();
            return;
        }
    }
    // A paste brings what typing cannot: store nothing a school's grading does not admit.
    if (const int k = firstResultOffScale(); k >= 0) {
        showMessage(AssessmentMessage::resultOutOfScale(controlText(GetDlgItem(IDC_SEMESTER_LABELS[k]))));
        m_editResults[k]->setFocus();
        return;
    }

    // Writes all six results, changed or not. The dialog closes only afterwards, so an exception
    // from the write does not reach OnOK.
    writeSubjectResults(m_session, m_session.studentId, selectedSubjectId(), shownResults());
    OnOK();
}
