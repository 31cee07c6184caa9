#pragma once

#include "assessment/cgnahatum.h"
#include "support/mainwindowfixture.h"

// The template's working database with one grade-7 class of two students (ids 1 and 2) and
// four subjects, of which grade 7 learns 1 (grades 5 to 9) and 3 (grade 7 only).
class AssessmentFixture : public MainWindowFixture
{
public:
    AssessmentFixture()
    {
        execute(QStringLiteral("DELETE FROM Subjects"));
        execute(QStringLiteral("INSERT INTO Subjects (Subject_ID, SubjectName, GradeF, GradeL) VALUES "
                               "(1, 'Հանրահաշիվ', 5, 9), (2, 'Քիմիա', 8, 12), (3, 'Ֆիզիկա', 7, 7), "
                               "(4, 'Մայրենի', 1, 6)"));
        execute(QStringLiteral("INSERT INTO Classes (School_ID, SubClass_ID, ClassName_ID, ClassType_ID) "
                               "VALUES (1, 7, 1, 1)"));
        execute(QStringLiteral("INSERT INTO Students (Class_ID, School_ID, LastName, Name, ThirdName, Day, Month, "
                               "Year, Sex) VALUES (1, 1, 'Սարգսյան', 'Արամ', 'Վահանի', 5, 3, 2012, 1), "
                               "(1, 1, 'Պետրոսյան', 'Անի', 'Սուրենի', 1, 12, 2012, 0)"));
    }

    static void storeResults(int student, int subject, const QList<int>& results)
    {
        QStringList values {QString::number(student), QString::number(subject)};
        for (const int value : results)
            values << QString::number(value);
        execute(QStringLiteral("INSERT INTO StudentsSubjects (Student_ID, Subject_ID, Result1, Result2, Result3, "
                               "Result4, Result5, Result6) VALUES (")
                + values.join(QStringLiteral(", ")) + QLatin1Char(')'));
    }

    // What the main window sets before it opens the dialog, with a fresh recordset.
    void prepareDialog(int classNumber, int studentId)
    {
        session().connect();
        session().classNumber = classNumber;
        session().studentId = studentId;
    }

    // The rows of StudentsSubjects as "student|subject|r1|...|r6", in the order of their ids.
    static QStringList results()
    {
        return column(QStringLiteral("SELECT Student_ID || '|' || Subject_ID || '|' || Result1 || '|' || Result2 || "
                                     "'|' || Result3 || '|' || Result4 || '|' || Result5 || '|' || Result6 "
                                     "FROM StudentsSubjects ORDER BY StudentSubject_ID"));
    }
};
