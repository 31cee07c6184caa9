#pragma once

#include <QString>

// The SQL texts of the class list and the class commands.
QString classListSql();
