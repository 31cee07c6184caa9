#pragma once

#include <array>

// Control ids of the assessment dialog's template (138).
inline constexpr int IDC_SUBJECT_LABEL = 1048;
inline constexpr int IDC_SUBJECT_LIST = 1055;
// Row k of the dialog: the k-th semester's label and its result edit.
inline constexpr std::array<int, 6> IDC_SEMESTER_LABELS {1049, 1050, 1051, 1052, 1053, 1054};
inline constexpr std::array<int, 6> IDC_RESULTS {1056, 1057, 1058, 1059, 1060, 1061};
