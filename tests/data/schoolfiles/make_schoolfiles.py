#!/usr/bin/env python3
"""Writes the crafted school files of this folder: small schools built from the template's
schema, most of them altered the way a hostile or damaged file would be.

Usage: make_schoolfiles.py  (run from anywhere; the files land beside this script)

saved-by-the-program.dprc is the same small school packed by the program itself, with its
extra fields; it is made with the template generator from the schema and the rows below:
    build/mktemplate saved-by-the-program.dprc src/res/template/schema.sql rows.sql
"""
import io
import os
import sqlite3
import struct
import tempfile
import zipfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SCHEMA = os.path.join(HERE, "..", "..", "..", "src", "res", "template", "schema.sql")
SHIFT = 0x5B  # kSchoolFileByteShift

ROWS = """
INSERT INTO States VALUES (1, 'Երևան');
INSERT INTO Regions VALUES (10, 1, 'Կենտրոն');
INSERT INTO Schools VALUES (100, 10, 'Դպրոց 1', '', '', '', '', '');
INSERT INTO NameOfClasses VALUES (1, 'Ա');
INSERT INTO TypeOfClasses VALUES (1, 'Սովորական');
INSERT INTO Subjects VALUES (1, 'Մաթեմատիկա', 1, 12);
INSERT INTO Semester VALUES (1, 'I');
INSERT INTO Sel VALUES (0, 0, 0, 0);
INSERT INTO Classes VALUES (1, 100, 5, 1, 1);
INSERT INTO Students VALUES (1, 1, 100, 'Պետրոսյան', 'Արամ', 'Գագիկի', 3, 4, 2014, 1);
"""


def database(*alterations):
    """The bytes of a small school's database, with the given SQL run after it was filled."""
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "school.db")
        connection = sqlite3.connect(path)
        with open(SCHEMA, encoding="utf-8") as schema:
            connection.executescript(schema.read())
        connection.executescript(ROWS)
        for sql in alterations:
            connection.executescript(sql)
        connection.execute("VACUUM")
        connection.close()
        with open(path, "rb") as result:
            return result.read()


def archive(data):
    """A plain archive with the one deflated entry "aaa"."""
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as zip_file:
        zip_file.writestr(zipfile.ZipInfo("aaa", (2024, 9, 1, 8, 0, 0)), data, zipfile.ZIP_DEFLATED)
    return buffer.getvalue()


def zip64_archive(data, declared_size):
    """One deflated entry whose central directory declares declared_size in a ZIP64 field."""
    name = b"aaa"
    compressed = zlib.compressobj(9, zlib.DEFLATED, -15)
    packed = compressed.compress(data) + compressed.flush()
    crc = zlib.crc32(data)
    local = struct.pack("<IHHHHHIIIHH", 0x04034B50, 45, 0, 8, 0, 0x5921, crc, len(packed), 0xFFFFFFFF,
                        len(name), 12) + name + struct.pack("<HHQ", 1, 8, declared_size)
    central_extra = struct.pack("<HHQ", 1, 8, declared_size)
    central = struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, 45, 45, 0, 8, 0, 0x5921, crc, len(packed),
                          0xFFFFFFFF, len(name), len(central_extra), 0, 0, 0, 0, 0) + name + central_extra
    offset = len(local) + len(packed)
    end = struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, 1, 1, len(central), offset, 0)
    return local + packed + central + end


def write(name, plain_archive):
    """Writes the school file name, relative to this folder, which seeds the fuzzer."""
    with open(os.path.join(HERE, name), "wb") as school_file:
        school_file.write(bytes((byte + SHIFT) % 256 for byte in plain_archive))


def main():
    write("valid.dprc", archive(database()))
    # A stored choice whose positions select nothing in the lists.
    write("selection-out-of-range.dprc",
          archive(database("UPDATE Sel SET StateSel = 9999, RegionSel = -5, SchoolSel = 2147483647;")))
    # Reading the stored choice would never end.
    write("view-instead-of-sel.dprc", archive(database("""
        DROP TABLE Sel;
        CREATE VIEW Sel AS WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n)
            SELECT i AS ID, 0 AS StateSel, 0 AS RegionSel, 0 AS SchoolSel FROM n;""")))
    # An ordinary edit would empty the school.
    write("trigger-empties-school.dprc", archive(database("""
        CREATE TRIGGER Sel_changed AFTER UPDATE ON Sel BEGIN
            DELETE FROM Students; DELETE FROM Classes;
        END;""")))
    write("extra-table.dprc", archive(database("CREATE TABLE Notes (Text TEXT);")))
    write("missing-table.dprc", archive(database("DROP TABLE Semester;")))
    # The director's names would land in the e-mail and telephone columns.
    write("columns-swapped.dprc", archive(database("""
        CREATE TABLE Schools2 (School_ID INTEGER PRIMARY KEY, Region_ID INTEGER NOT NULL REFERENCES Regions (Region_ID),
            SchoolName TEXT NOT NULL, SchoolAddress TEXT NOT NULL DEFAULT '', Email TEXT NOT NULL DEFAULT '',
            SchoolPhone TEXT NOT NULL DEFAULT '', DirLastName TEXT NOT NULL DEFAULT '',
            DirFirstName TEXT NOT NULL DEFAULT '');
        DROP TABLE Schools;
        ALTER TABLE Schools2 RENAME TO Schools;""")))
    write("generated-column.dprc", archive(database("""
        ALTER TABLE Classes ADD COLUMN Shadow INTEGER GENERATED ALWAYS AS (SubClass_ID * 2) VIRTUAL;""")))
    write("not-a-database.dprc", archive(b"Just a letter, not a school's database.\n" * 50))
    # 16 MiB of zeros that pack into 16 KiB: refused where the working folder is small. Kept
    # out of the fuzzer's seeds, whose every input should be quick.
    write("../zeros-16mib.dprc", archive(bytes(16 * 1024 * 1024)))
    # A ZIP64 entry declaring 5 GiB: more than any school file holds.
    write("zip64-5gib.dprc", zip64_archive(bytes(1024 * 1024), 5 * 1024 ** 3))


if __name__ == "__main__":
    main()
