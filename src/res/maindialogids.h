/*
 * Gives names to the numbers that the template in maindialog.cpp writes out, so a change to one
 * has to be made in both.
 */
#pragma once

// Control ids of the main window's dialog template (102).
inline constexpr int IDC_STATE_LABEL = 1000;
inline constexpr int IDC_REGION_LABEL = 1001;
inline constexpr int IDC_SCHOOL_LABEL = 1002;
inline constexpr int IDC_DIRECTOR_LAST_NAME_LABEL = 1003;
inline constexpr int IDC_EMAIL_LABEL = 1004;
inline constexpr int IDC_PHONE_LABEL = 1005;
inline constexpr int IDC_STATE_LIST = 1006;
inline constexpr int IDC_REGION_LIST = 1007;
inline constexpr int IDC_SCHOOL_LIST = 1008;
inline constexpr int IDC_DIRECTOR_LAST_NAME = 1009;
inline constexpr int IDC_DIRECTOR_FIRST_NAME = 1010;
inline constexpr int IDC_EMAIL = 1011;
inline constexpr int IDC_PHONE = 1012;
inline constexpr int IDC_DIRECTOR_FIRST_NAME_LABEL = 1013;
inline constexpr int IDC_ADD_CLASS = 1014;
inline constexpr int IDC_DELETE_CLASS = 1015;
inline constexpr int IDC_EDIT_CLASS = 1016;
inline constexpr int IDC_ADD_STUDENT = 1017;
inline constexpr int IDC_EDIT_STUDENT = 1018;
inline constexpr int IDC_DELETE_STUDENT = 1019;
inline constexpr int IDC_STUDENT_LIST = 1020;
inline constexpr int IDC_ASSESSMENT = 1021;
// The frame around the school's details is the one group box of this dialog with an id.
inline constexpr int IDC_SCHOOL_GROUP = 1064;
// Outside the run 1000 to 1021, whose following numbers, from 1022, belong to the class and
// student dialogs.
inline constexpr int IDC_CLASS_LIST = 1085;
