#pragma once

#include <QString>

// The SQL texts of the class list, the class editor and the class commands. Every value is a number made by
// the program.

inline constexpr int NoClassId = -1;

// The class names that no class of the school uses with this number, whatever its type: a school
// has one class "10 Ա". When a class is being changed, its own name stays on offer.
QString classNamesOnOfferSql(int schoolId, int number, int changedClassId = NoClassId);

// All classes, opened to add one through the recordset.
QString allClassesSql();

// The one class with this id, to read what is stored for it.
QString classByIdSql(int classId);

QString updateClassSql(int number, int nameId, int type, int classId);

// The class's students and their results go with it (cascading references).
QString deleteClassSql(int classId);

QString classListSql();
// The classes that classListSql leaves out: their name or type id has no row (or is Null), as a
// file written by another tool may hold. The same columns, the missing ones Null.
QString classesMissingNameOrTypeSql();
