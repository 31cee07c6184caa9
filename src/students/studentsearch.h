#pragma once

#include <QList>
#include <QString>
#include <vector>

class Recordset;

// A student that a search found, with the class that the class list shows it in.
struct FoundStudent
{
    int studentId = -1;
    int classId = -1;
    QString lastName;
    QString name;
    QString patronymic;
    QString birthDate; // dd.mm.yyyy
    QString classLabel; // number and name, as the class list shows it: "5Ա"
};

// The students of every class in the class list, held in memory with their names case-folded:
// SQLite folds no Armenian letter, and each keystroke is answered without the database.
class StudentSearch
{
public:
    // Reads the students anew; throws DatabaseError.
    void load(Recordset& recordset, const QString& connection);
    // Every student read, in the order of last name, name and patronymic.
    QList<FoundStudent> students() const;

    // The students that every word of query finds, in the order of last name, name and
    // patronymic. A word finds a student when it is part of the last name, name or patronymic,
    // letter case aside, or part of the birth date as dd.mm.yyyy ("5.3.2010" is "05.03.2010").
    QList<FoundStudent> find(const QString& query) const;

private:
    struct Entry
    {
        FoundStudent student;
        QString folded; // the names and the date, folded, each on a line of its own
    };
    std::vector<Entry> m_entries;
};
