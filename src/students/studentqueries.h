#pragma once

#include <QString>

// The SQL texts of the student list, the student editor and the student commands.
QString studentsOfClassSql(int classId);
QString studentCountOfClassSql(int classId);

// The one student, for loading it into the editor and for writing it back.
QString studentSql(int studentId);
QString deleteStudentSql(int studentId);

// The grade (SubClass_ID) of the student's class.
QString gradeOfStudentSql(int studentId);

// The number and name of each class of the school holding a student other than studentId
// with this birth date and the names bound to its three parameters: last name, name and
// patronymic, in this order.
QString sameStudentClassesSql(int schoolId, int studentId, int day, int month, int year);

// Every student of a class that the class list shows, with the class's number and name, in the
// order of last name, name and patronymic; the columns in the order of SchoolStudentsColumn.
QString schoolStudentsSql();
enum class SchoolStudentsColumn {
    StudentId,
    ClassId,
    LastName,
    Name,
    Patronymic,
    Day,
    Month,
    Year,
    ClassNumber,
    ClassName
};
