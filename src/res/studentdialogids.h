#pragma once

// Control ids of the student editor's dialog template (135).
inline constexpr int IDC_STUDENT_HEADING = 1026;
inline constexpr int IDC_STUDENT_LAST_NAME_LABEL = 1027;
inline constexpr int IDC_STUDENT_NAME_LABEL = 1028;
inline constexpr int IDC_STUDENT_PATRONYMIC_LABEL = 1029;
inline constexpr int IDC_STUDENT_SEX_LABEL = 1030;
inline constexpr int IDC_STUDENT_LAST_NAME = 1038;
inline constexpr int IDC_STUDENT_NAME = 1039;
inline constexpr int IDC_STUDENT_PATRONYMIC = 1040;
inline constexpr int IDC_STUDENT_DAY = 1041;
inline constexpr int IDC_STUDENT_MONTH = 1042;
inline constexpr int IDC_STUDENT_YEAR = 1043;
inline constexpr int IDC_STUDENT_BIRTH_LABEL = 1044;
inline constexpr int IDC_STUDENT_MALE = 1046;
inline constexpr int IDC_STUDENT_FEMALE = 1047;
inline constexpr int IDC_STUDENT_YEAR_SPIN = 1080;
// Added at run time beside the date of birth: the note that the chosen date does not exist.
inline constexpr int IDC_STUDENT_DATE_NOTE = 1081;
