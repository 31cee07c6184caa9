#pragma once

#include "storage/fileidentity.h"

#include <QString>
#include <functional>

// Why a school file operation failed. The callers turn it into a message for the user.
enum class SchoolFileError {
    None,
    DatabaseUnreadable, // the working database is missing or cannot be read (save)
    WorkFolderUnwritable, // the temporary archive or a temporary file cannot be written
    TargetUnwritable, // the school file cannot be written (save)
    SourceUnreadable, // the school file is missing or cannot be read (open)
    NotASchoolFile, // no readable archive with an entry, or an entry that is no school's database (open)
    DamagedEntry, // the entry's data is damaged: bad deflate stream or CRC-32 (open)
    ChangedOnDisk, // the school file is no longer the one that was opened or last saved (save)
};

struct SchoolFileResult
{
    SchoolFileError error = SchoolFileError::None;
    QString detail; // the system's own words, where it gave any

    bool ok() const { return error == SchoolFileError::None; }
    explicit operator bool() const { return ok(); }
};

// What becomes of the working database once it is safely in its school file: removed when the
// session is over with it, kept while the program goes on working in it.
enum class AfterSave { RemoveWorkingDatabase, KeepWorkingDatabase };

// What a save knows of the school file it replaces. With expected, a school file that no longer
// is that one is left as it is (ChangedOnDisk). written receives the saved file's identity.
struct SaveGuard
{
    const FileIdentity* expected = nullptr;
    FileIdentity* written = nullptr;
};

// Packs the working database into the school file at path. The school file is replaced only
// by a complete new one, and the working database (with its origin) is removed only after that
// succeeded. A kept working database is recorded as saved.
[[nodiscard]] SchoolFileResult SaveSchoolFile(const QString& path, AfterSave after = AfterSave::RemoveWorkingDatabase,
                                              SaveGuard guard = {});

// Packs the database file at databasePath into the school file at path, through a temporary
// archive at archivePath; touches no other file, so it may run on another thread while the
// program goes on working. The school file is replaced only by a complete new one.
[[nodiscard]] SchoolFileResult PackDatabase(const QString& databasePath, const QString& archivePath,
                                            const QString& path, SaveGuard guard = {});

// Judges a database extracted from a school file before it takes the working database's place:
// why it is refused, or an empty text when it is accepted.
using DatabaseCheck = std::function<QString(const QString& databasePath)>;

// Unpacks the school file at path into the working database and records path as its origin.
// The working database is replaced only after the whole entry was extracted with a matching
// CRC-32 and check accepted it. opened receives the identity of the school file that was read.
[[nodiscard]] SchoolFileResult OpenSchoolFile(const QString& path, const DatabaseCheck& check,
                                              FileIdentity* opened = nullptr);
