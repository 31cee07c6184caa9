/*
 * Checks how rows of a sheet become students ready for import, rows refused with a reason, or rows
 * already in the school. The tests build a small sheet whose first row is the headers, map the
 * headers to fields, and pass both to checkImportRows() with a context that holds the classes, the
 * known students and a fixed date. Most cases change one cell of a good row, so the reason points
 * at a single rule. The last test checks the reading of class texts by itself.
 */
#include "import/importrows.h"
#include "students/studentmessages.h"
#include "ui/fieldcharacters.h"
#include "ui/fieldlimits.h"

#include <QTest>

// Needed for the status to be a column type in the test table.
Q_DECLARE_METATYPE(RowStatus)

namespace {

// The values are the id, the grade and the name of a class. The order matters to a test below,
// which takes the entry at index 2, class 5Ա with id 12, as the chosen class.
const QList<SchoolClass> classes {
    {7, 10, QStringLiteral("Բ")}, {8, 2, QStringLiteral("Ա")}, {12, 5, QStringLiteral("Ա")}};

// The row builder and the sheets with a class column follow this order, so a column moved here has
// to move there as well.
const QStringList headers {"№", "Ազգանուն", "Անուն", "Հայրանուն", "Սեռ", "Ծննդյան ամսաթիվ", "Դասարան"};

ImportContext context()
{
    ImportContext context;
    context.classes = classes;
    // A fixed date keeps the checks for future birth dates and unusual birth years independent of
    // the day on which the tests run.
    context.today = QDate(2026, 12, 16);
    // The key joins the full name and the birth date, and the value is the class label quoted in
    // the message. A row that differs in one of these parts, such as the patronymic, is another
    // student.
    context.studentsInSchool.insert(
        studentKey(QStringLiteral("Պետրոսյան"), QStringLiteral("Արամ"), QStringLiteral("Կարենի"), 5, 3, 2015),
        QStringLiteral("5Ա"));
    return context;
}

// Rows are numbered from 1 as in a spreadsheet, so the headers are row 1 and the first student is
// row 2.
Sheet sheetOf(const QList<QStringList>& rows)
{
    Sheet sheet;
    qint64 number = 1;
    for (const QStringList& cells : rows)
        sheet.rows.append({number++, cells});
    return sheet;
}

} // namespace

// Each row of a sheet checked as the student editor checks its entries, with the reason of a
// refused row naming the field.
class TestImportRows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rows_data()
    {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<RowStatus>("status");
        QTest::addColumn<QString>("reason");
        // Builds a row in the order of the headers with the number and the patronymic fixed, which
        // leaves five cells for a case to vary.
        const auto row
            = [](const char* lastName, const char* name, const char* sex, const char* date, const char* schoolClass) {
                  return QStringList {"1",
                                      QString::fromUtf8(lastName),
                                      QString::fromUtf8(name),
                                      "Արամի",
                                      QString::fromUtf8(sex),
                                      QString::fromUtf8(date),
                                      QString::fromUtf8(schoolClass)};
              };
        QTest::newRow("ready") << row("Սարգսյան", "Անի", "իգ", "05.03.2015", "5Ա") << RowStatus::Ready << "";
        // Outer blanks, the other date format, a Latin F for the sex and a small letter in the
        // class are all accepted.
        QTest::newRow("ready, ISO date, blanks around, class with a blank")
            << row(" Սարգսյան ", "Անի", "F", "2015-03-05", "5 ա") << RowStatus::Ready << "";
        QTest::newRow("Latin letter inside a name")
            << row("Սարգսyան", "Անի", "իգ", "05.03.2015", "5Ա") << RowStatus::Refused
            << "«Ազգանուն» դաշտում «y» նշանը թույլատրված չէ:";
        // One capital plus as many small letters as the limit allows makes a name one character
        // too long. The temporary UTF-8 text lives until the end of the statement, after row() has
        // copied it.
        QTest::newRow("a last name past its limit") << row(
            QString(QStringLiteral("Ա") + QString(FieldLimits::StudentLastName, QChar(0x0561))).toUtf8().constData(),
            "Անի", "իգ", "05.03.2015",
            "5Ա") << RowStatus::Refused << tooLongMessage(QStringLiteral("Ազգանուն"), FieldLimits::StudentLastName);
        QTest::newRow("a birth year before 1900")
            << row("Սարգսյան", "Անի", "իգ", "05.03.1899", "5Ա") << RowStatus::Refused
            << StudentMessage::birthYearOutOfRange(1899, 1900, 2100);
        QTest::newRow("31 February") << row("Սարգսյան", "Անի", "իգ", "31.02.2015", "5Ա") << RowStatus::Refused
                                     << "Ծննդյան ամսաթիվը (31.02.2015) գոյություն չունի:";
        // The date is given year first, but the message writes it as day, month, year.
        QTest::newRow("29 February 2023") << row("Սարգսյան", "Անի", "իգ", "2023-02-29", "5Ա") << RowStatus::Refused
                                          << "Ծննդյան ամսաթիվը (29.02.2023) գոյություն չունի:";
        // Later than the context's date of 16 December 2026, although the date itself exists.
        QTest::newRow("a future birth date") << row("Սարգսյան", "Անի", "իգ", "05.03.2027", "5Ա") << RowStatus::Refused
                                             << "Ծննդյան ամսաթիվը (05.03.2027) դեռ չի եկել:";
        // Grade 5 exists, but not with this name, so the grade alone does not find a class.
        QTest::newRow("an unknown class")
            << row("Սարգսյան", "Անի", "իգ", "05.03.2015", "5Գ") << RowStatus::Refused << "Դպրոցում «5Գ» դասարան չկա:";
        QTest::newRow("an empty name") << row("Սարգսյան", "", "իգ", "05.03.2015", "5Ա") << RowStatus::Refused
                                       << "«Անուն» դաշտը դատարկ է:";
        QTest::newRow("an unknown sex") << row("Սարգսյան", "Անի", "x", "05.03.2015", "5Ա") << RowStatus::Refused
                                        << "«Սեռ» դաշտում «x» արժեքը հասկանալի չէ (գրեք ար կամ իգ):";
        QTest::newRow("not a date") << row("Սարգսյան", "Անի", "իգ", "March 2015", "5Ա") << RowStatus::Refused
                                    << "«Ծննդյան ամսաթիվ» դաշտում «March 2015» ամսաթիվ չէ (գրեք օր.ամիս.տարի, "
                                       "օրինակ՝ 05.03.2015):";
        QTest::newRow("no date") << row("Սարգսյան", "Անի", "իգ", "", "5Ա") << RowStatus::Refused
                                 << "«Ծննդյան ամսաթիվ» դաշտը դատարկ է:";
        // Someone born in 2005 turns 21 in the context's year, while the 2015 of the ready rows
        // gives 11 for the same grade.
        QTest::newRow("a birth year far from the class's")
            << row("Սարգսյան", "Անի", "իգ", "05.03.2005", "5Ա") << RowStatus::Refused
            << "Ծննդյան տարին (2005) անսովոր է 5-րդ դասարանի համար:";
        // The cell is empty and the context has no chosen class to fall back on.
        QTest::newRow("no class, none chosen")
            << row("Սարգսյան", "Անի", "իգ", "05.03.2015", "") << RowStatus::Refused << "«Դասարան» դաշտը դատարկ է:";
        QTest::newRow("already in the school") << row("Պետրոսյան", "Արամ", "ար", "05.03.2015", "5Ա")
                                               << RowStatus::InSchool << "Աշակերտն արդեն կա դպրոցում (5Ա դասարան):";
    }
    void rows()
    {
        QFETCH(QStringList, cells);
        QFETCH(RowStatus, status);
        QFETCH(QString, reason);
        QStringList patronymicFixed = cells;
        // The row builder's fixed patronymic would make this another student, so it is replaced by
        // the one in the context's key. The comparison uses the row's name, so renaming that row
        // means changing the text here too.
        if (QTest::currentDataTag() == QLatin1String("already in the school"))
            patronymicFixed[3] = QStringLiteral("Կարենի");
        const QList<ImportRow> checked
            = checkImportRows(sheetOf({headers, patronymicFixed}), fieldsOfHeaders(headers), context());
        QCOMPARE(checked.size(), 1);
        // The headers give no checked row, but they do count in the numbering.
        QCOMPARE(checked[0].number, 2);
        QCOMPARE(checked[0].reason, reason);
        QCOMPARE(checked[0].status, status);
    }

    // Checks the values taken over from a ready row and not just its status: names lose their
    // outer blanks, a time after the date is dropped, and "10 բ" finds class 7 with its label in
    // capitals.
    void readyStudent()
    {
        const QList<ImportRow> checked = checkImportRows(
            sheetOf({headers, {"1", " Սարգսյան", "Անի", "Արամի ", "իգական", "2010-03-05T00:00:00", "10 բ"}}),
            fieldsOfHeaders(headers), context());
        QCOMPARE(checked.size(), 1);
        const ImportedStudent& student = checked[0].student;
        QCOMPARE(checked[0].status, RowStatus::Ready);
        QCOMPARE(student.lastName, QStringLiteral("Սարգսյան"));
        QCOMPARE(student.patronymic, QStringLiteral("Արամի"));
        QCOMPARE(QDate(student.year, student.month, student.day), QDate(2010, 3, 5));
        QCOMPARE(student.male, false);
        QCOMPARE(student.schoolClass.id, 7);
        QCOMPARE(student.schoolClass.label(), QStringLiteral("10Բ"));
    }

    // Without a class column the rows go into the chosen class; day, month and year may stand
    // in three columns.
    void chosenClassAndDateInThreeColumns()
    {
        // The last header is unknown, and whatever stands under it has no effect on the row.
        const QStringList threeColumns {"Ազգանուն", "Անուն", "Հայրանուն", "Սեռ", "Օր", "Ամիս", "Տարի", "Նշում"};
        ImportContext chosen = context();
        chosen.chosenClass = classes[2];
        // The second row writes the day as 5.0 and the month as 03. Both are read as numbers, so
        // it is the same student as in the first row.
        const QList<ImportRow> checked
            = checkImportRows(sheetOf({threeColumns,
                                       {"Սարգսյան", "Անի", "Արամի", "ար", "5", "3", "2015", "whatever"},
                                       {"Սարգսյան", "Անի", "Արամի", "ար", "5.0", "03", "2015", ""},
                                       {"Սարգսյան", "Դավիթ", "Արամի", "ար", "30", "2", "2015", ""},
                                       {"Սարգսյան", "Դավիթ", "Արամի", "ար", "ten", "2", "2015", ""}}),
                              fieldsOfHeaders(threeColumns), chosen);
        // Refused rows stay in the result, in the order of the sheet, so an index here matches the
        // position below the headers.
        QCOMPARE(checked.size(), 4);
        QCOMPARE(checked[0].status, RowStatus::Ready);
        QCOMPARE(checked[0].student.schoolClass.id, 12);
        QCOMPARE(checked[0].student.male, true);
        // The same student twice in the sheet is stored once.
        QCOMPARE(checked[1].status, RowStatus::Refused);
        // The message gives the row number in the sheet, where the first student stands in row 2,
        // not the index 0 in the result.
        QCOMPARE(checked[1].reason, QStringLiteral("Նույն աշակերտը արդեն կա 2-րդ տողում:"));
        QCOMPARE(checked[2].reason, QStringLiteral("Ծննդյան ամսաթիվը (30.02.2015) գոյություն չունի:"));
        // The day has a column of its own here, so the message names that column and not the whole
        // date.
        QCOMPARE(checked[3].reason, QStringLiteral("«Ծննդյան օր» դաշտում «ten» թիվ չէ:"));
    }

    // An id of -1 stands for no class found; none of the classes above has that id.
    void classTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("classId");
        QTest::newRow("5Ա") << "5Ա" << 12;
        QTest::newRow("5 Ա") << "5 Ա" << 12;
        QTest::newRow("5-ա") << "5-ա" << 12;
        QTest::newRow("10Բ") << "10Բ" << 7;
        QTest::newRow("10 բ") << " 10  բ " << 7;
        // Grade 5 and the name Բ both occur in the list, but not in the same class.
        QTest::newRow("no such name") << "5Բ" << -1;
        QTest::newRow("no such grade") << "4Ա" << -1;
        // A text must hold both parts: a name or a grade by itself finds nothing, even where a
        // single class would fit, as with grade 5.
        QTest::newRow("name only") << "Ա" << -1;
        QTest::newRow("grade only") << "5" << -1;
    }
    void classTexts()
    {
        QFETCH(QString, text);
        QFETCH(int, classId);
        const std::optional<SchoolClass> found = classOfText(text, classes);
        QCOMPARE(found ? found->id : -1, classId);
    }
};

QTEST_MAIN(TestImportRows)
#include "tst_importrows.moc"
