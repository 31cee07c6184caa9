/*
 * Names the controls that classdialog.cpp places, so that other code can address them by id.
 */
#pragma once

// Control ids of the class editor's dialog template (134).
inline constexpr int IDC_CLASS_NUMBER_LABEL = 1022;
inline constexpr int IDC_CLASS_NAME_LABEL = 1023;
inline constexpr int IDC_CLASS_NUMBER_LIST = 1024;
inline constexpr int IDC_CLASS_NAME_LIST = 1025;
// The type ids run without a gap from 1071 to 1078, but the template lists them in another order,
// so a position on the screen does not give the id.
inline constexpr int IDC_CLASS_TYPE_ORDINARY = 1071;
inline constexpr int IDC_CLASS_TYPE_GENERAL = 1072;
inline constexpr int IDC_CLASS_TYPE_NATURAL_SCIENCES = 1073;
inline constexpr int IDC_CLASS_TYPE_HUMANITIES = 1074;
inline constexpr int IDC_CLASS_TYPE_ECONOMICS = 1075;
inline constexpr int IDC_CLASS_TYPE_PHYSICS_MATHEMATICS = 1076;
inline constexpr int IDC_CLASS_TYPE_MILITARY_SCIENCE = 1077;
inline constexpr int IDC_CLASS_TYPE_CRAFTS = 1078;
