#pragma once

// The six semesters that StudentsSubjects holds a result for.
inline constexpr int SemesterCount = 6;

// StudentsSubjects holds a student's result of semester k (0 to 5) in one subject at column
// position FirstSemesterResultPosition + k of "SELECT * FROM StudentsSubjects".
inline constexpr int FirstSemesterResultPosition = 3;
