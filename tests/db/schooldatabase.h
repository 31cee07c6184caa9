#pragma once

#include "db/connectionstring.h"
#include "support/sqlitefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <QtDebug>

// A working database in a temporary folder: the tables of every school file and a few rows of
// each. It is built and checked with the engine directly, never through the recordset.
class SchoolDatabase
{
public:
    static constexpr auto referenceRows = R"(
INSERT INTO States VALUES (1, 'Շիրակ'), (2, 'Արագածոտն'), (3, 'Երևան'), (202, 'Արտասահման');
INSERT INTO Regions VALUES (10, 3, 'Կենտրոն'), (11, 3, 'Արաբկիր'), (12, 1, 'Գյումրի'), (13, 3, 'Ավան');
INSERT INTO Schools (School_ID, Region_ID, SchoolName, DirLastName, DirFirstName, Email, SchoolPhone)
    VALUES (37, 10, 'Դպրոց 2', 'Պետրոսյան', 'Արմեն', 'school37@example.am', '010-123456'),
           (38, 10, 'Դպրոց 1', '', '', '', ''),
           (39, 11, 'Դպրոց 5', '', '', '', '');
INSERT INTO NameOfClasses VALUES (1, 'Ա'), (2, 'Բ'), (3, 'Գ');
INSERT INTO TypeOfClasses VALUES (1, 'Ընդհանուր'), (2, 'Բնագիտական'), (3, 'Հումանիտար'), (4, 'Ֆիզմաթ'),
    (5, 'Տնտեսագիտական'), (6, 'Օտար լեզուներ'), (7, 'Գեղագիտական'), (8, 'Սպորտային');
INSERT INTO Subjects VALUES (1, 'Մայրենի', 1, 4), (2, 'Հանրահաշիվ', 7, 12), (3, 'Ֆիզիկա', 5, 9), (4, 'Քիմիա', 8, 12);
INSERT INTO Semester VALUES (1, '1-ին կիսամյակ'), (2, '2-րդ կիսամյակ'), (3, '3-րդ կիսամյակ'),
    (4, '4-րդ կիսամյակ'), (5, '5-րդ կիսամյակ'), (6, '6-րդ կիսամյակ');
INSERT INTO Sel VALUES (0, 0, 0, 0);
INSERT INTO Classes VALUES (7, 37, 10, 2, 3), (8, 37, 2, 1, 1), (9, 37, 10, 1, 1), (12, 37, 5, 3, 1), (13, 37, 3, 9, 1);
INSERT INTO Students VALUES (5, 7, 37, 'Պետրոսյան', 'Արամ', 'Կարենի', 5, 3, 2003, 1),
    (6, 7, 37, 'Աբրահամյան', 'Լիլիթ', 'Սուրենի', 12, 11, 2004, 0),
    (7, 7, 37, 'Աբրահամյան', 'Անի', 'Սուրենի', 1, 1, 2004, 0),
    (8, 12, 37, 'Վարդանյան', 'Գոռ', 'Տիգրանի', 9, 9, 2010, 1);
INSERT INTO StudentsSubjects (Student_ID, Subject_ID, Result1, Result2, Result3, Result4, Result5, Result6)
    VALUES (5, 3, 8, 9, 7, 10, 9, 8), (8, 1, 5, 5, 5, 5, 5, 5);
)";

    // Builds the database; false (with a warning) when that failed.
    bool create()
    {
        if (!m_folder.isValid())
            return false;
        QFile schema(QStringLiteral(PELORIN_SOURCE_DIR "/src/res/template/schema.sql"));
        if (!schema.open(QIODevice::ReadOnly)) {
            qWarning() << "cannot read" << schema.fileName();
            return false;
        }
        return exec(QString::fromUtf8(schema.readAll()), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)
            && exec(QString::fromUtf8(referenceRows));
    }

    QString folder() const { return m_folder.path(); }
    QString path() const { return m_folder.filePath(QStringLiteral("temp.mdb")); }
    QString connection() const { return connectionStringFor(path()); }

    bool exec(const QString& sql, int openFlags = SQLITE_OPEN_READWRITE) const
    {
        return sqliteExecute(path(), sql, openFlags);
    }

    // Every row of a query as its column texts joined by '|', Null as "NULL".
    QStringList rows(const QString& sql) const { return sqliteRows(path(), sql); }

    // How many descriptors of this process have the database file open.
    int openHandles() const
    {
        const QString target = QFileInfo(path()).canonicalFilePath();
        int handles = 0;
        const QDir descriptors(QStringLiteral("/proc/self/fd"));
        for (const QFileInfo& entry : descriptors.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
            if (entry.symLinkTarget() == target)
                ++handles;
        return handles;
    }

private:
    QTemporaryDir m_folder;
};
