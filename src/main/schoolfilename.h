#pragma once

#include <QString>

class TemplateDialog;

// The school file for the chosen state and school: in the folder that holds the working
// folder, named state + "_" + school + ".dprc", with the characters that cannot stand in a
// file name removed from the school's name.
QString BuildSchoolFileName(const QString& folder, const QString& state, const QString& school);
// The same from the main window's state list and school list.
QString BuildSchoolFileName(const TemplateDialog& window);
