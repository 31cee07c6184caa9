-- Tables of every school file. Column order matters where the program reaches columns by
-- position: Schools 4 to 7, Students 3 to 8, StudentsSubjects 3 to 8.
PRAGMA foreign_keys = ON;

CREATE TABLE States (
    State_ID  INTEGER PRIMARY KEY,
    StateName TEXT NOT NULL
);

CREATE TABLE Regions (
    Region_ID  INTEGER PRIMARY KEY,
    STATE_ID   INTEGER NOT NULL REFERENCES States (State_ID),
    RegionName TEXT NOT NULL
);

CREATE TABLE Schools (
    School_ID     INTEGER PRIMARY KEY,
    Region_ID     INTEGER NOT NULL REFERENCES Regions (Region_ID),
    SchoolName    TEXT NOT NULL,
    SchoolAddress TEXT NOT NULL DEFAULT '',
    DirLastName   TEXT NOT NULL DEFAULT '',
    DirFirstName  TEXT NOT NULL DEFAULT '',
    Email         TEXT NOT NULL DEFAULT '',
    SchoolPhone   TEXT NOT NULL DEFAULT ''
);

CREATE TABLE NameOfClasses (
    ClassName_ID INTEGER PRIMARY KEY,
    ClassName    TEXT NOT NULL
);

CREATE TABLE TypeOfClasses (
    ClassType_ID  INTEGER PRIMARY KEY,
    ClassTypeName TEXT NOT NULL
);

CREATE TABLE Subjects (
    Subject_ID  INTEGER PRIMARY KEY,
    SubjectName TEXT NOT NULL,
    GradeF      INTEGER NOT NULL,
    GradeL      INTEGER NOT NULL
);

-- Read in the table's own row order: the n-th row labels the n-th result.
CREATE TABLE Semester (
    Semester_ID INTEGER PRIMARY KEY,
    Name        TEXT NOT NULL
);

-- One row, overwritten when a new school is chosen.
CREATE TABLE Sel (
    ID        INTEGER NOT NULL DEFAULT 0,
    StateSel  INTEGER NOT NULL DEFAULT 0,
    RegionSel INTEGER NOT NULL DEFAULT 0,
    SchoolSel INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE Classes (
    Class_ID     INTEGER PRIMARY KEY AUTOINCREMENT,
    School_ID    INTEGER NOT NULL,
    SubClass_ID  INTEGER NOT NULL,
    ClassName_ID INTEGER NOT NULL,
    ClassType_ID INTEGER NOT NULL
);

CREATE TABLE Students (
    Student_ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Class_ID   INTEGER NOT NULL REFERENCES Classes (Class_ID) ON DELETE CASCADE,
    School_ID  INTEGER NOT NULL,
    LastName   TEXT NOT NULL,
    Name       TEXT NOT NULL,
    ThirdName  TEXT NOT NULL,
    Day        INTEGER NOT NULL,
    Month      INTEGER NOT NULL,
    Year       INTEGER NOT NULL,
    Sex        BOOLEAN NOT NULL DEFAULT 0
);
CREATE INDEX Students_Class ON Students (Class_ID);

CREATE TABLE StudentsSubjects (
    StudentSubject_ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Student_ID        INTEGER NOT NULL REFERENCES Students (Student_ID) ON DELETE CASCADE,
    Subject_ID        INTEGER NOT NULL,
    Result1           INTEGER NOT NULL DEFAULT 0,
    Result2           INTEGER NOT NULL DEFAULT 0,
    Result3           INTEGER NOT NULL DEFAULT 0,
    Result4           INTEGER NOT NULL DEFAULT 0,
    Result5           INTEGER NOT NULL DEFAULT 0,
    Result6           INTEGER NOT NULL DEFAULT 0,
    UNIQUE (Student_ID, Subject_ID)
);
