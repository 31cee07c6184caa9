#pragma once

#include "assessment/assessmentfixture.h"
#include "assessment/cgnahatum.h"
#include "res/assessmentdialogids.h"
#include "support/modal.h"

#include <QLineEdit>

// The assessment fixture's class (id 1, grade 7): in the student list's order Պետրոսյան Անի
// (id 2), then Սարգսյան Արամ (id 1); subjects Հանրահաշիվ (1) and Ֆիզիկա (3).
class GradebookFixture : public AssessmentFixture
{
public:
    GradebookFixture() { session().connect(); }

    // A trigger that fails the writing of the row of this student and subject, added or changed.
    static void failWritingOf(int student, int subject)
    {
        for (const char* const when : {"INSERT", "UPDATE"}) {
            execute(QStringLiteral("CREATE TRIGGER planted_%1 BEFORE %1 ON StudentsSubjects WHEN NEW.Student_ID = %2 "
                                   "AND NEW.Subject_ID = %3 BEGIN SELECT RAISE(ABORT, 'planted failure'); END")
                        .arg(QLatin1String(when))
                        .arg(student)
                        .arg(subject));
        }
    }

    // The six results that the results dialog shows for the student and subject.
    QStringList shownByResultsDialog(int student, int subject)
    {
        prepareDialog(7, student);
        QStringList shown;
        whenModal<CGnahatum>([&](CGnahatum* dialog) {
            auto* const list = dialog->item<DropDownList>(IDC_SUBJECT_LIST);
            for (int i = 0; i < list->count(); ++i) {
                if (list->entryData(i) == subject)
                    MainWindowFixture::choose(list, i);
            }
            for (int k = 0; k < 6; ++k)
                shown << dialog->item<QLineEdit>(IDC_RESULTS[k])->text();
        });
        CGnahatum dialog(session());
        dialog.DoModal();
        return shown;
    }
};
