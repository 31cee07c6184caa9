#pragma once

#include "res/maindialogids.h"
#include "ui/allowedchars.h"
#include "ui/fieldlimits.h"

#include <array>

class TemplateDialog;

// The main window's groups of controls that are enabled and disabled together.
inline constexpr std::array kLocationLists {IDC_STATE_LIST, IDC_REGION_LIST, IDC_SCHOOL_LIST};
inline constexpr std::array kClassButtons {IDC_ADD_CLASS, IDC_EDIT_CLASS, IDC_DELETE_CLASS};
inline constexpr std::array kStudentButtons {IDC_ADD_STUDENT, IDC_EDIT_STUDENT, IDC_DELETE_STUDENT};

// A detail field of the school with its column in "SELECT * FROM Schools", by position and by
// name, the label that names it, the characters it takes and its longest text.
struct SchoolDetailField
{
    int id;
    int position;
    const char* column;
    int labelId;
    AllowedChars allowed;
    int maxLength;
};

// In the order in which they are checked and stored.
inline constexpr std::array<SchoolDetailField, 4> kSchoolDetailFields {{
    {IDC_DIRECTOR_LAST_NAME, 4, "DirLastName", IDC_DIRECTOR_LAST_NAME_LABEL, AllowedSets::DirectorName,
     FieldLimits::DirectorLastName},
    {IDC_DIRECTOR_FIRST_NAME, 5, "DirFirstName", IDC_DIRECTOR_FIRST_NAME_LABEL, AllowedSets::DirectorName,
     FieldLimits::DirectorFirstName},
    {IDC_EMAIL, 6, "Email", IDC_EMAIL_LABEL, AllowedSets::Email, FieldLimits::Email},
    {IDC_PHONE, 7, "SchoolPhone", IDC_PHONE_LABEL, AllowedSets::Phone, FieldLimits::Phone},
}};

void enableDetailFields(const TemplateDialog& window, bool enable);
