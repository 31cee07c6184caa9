/*
 * Checks the rules for a student's names, birth date, birth year and sex by calling the
 * StudentChecks functions directly, with no window or database. Each group pairs a table of inputs
 * with a test that compares the Finding: its problem or ok state and the exact Armenian reason the
 * user reads. Where a yes-or-no or parsing function stands beside a check, both get the same input
 * and must agree. The current date and year are passed in as arguments, so the results do not
 * depend on the day of the run.
 */
#include "students/studentchecks.h"

#include <QTest>

using namespace StudentChecks;

// Lets the enums serve as columns of a test table. The macro has to stand outside any namespace
// and needs the full type name, in spite of the using line above.
Q_DECLARE_METATYPE(StudentChecks::NameField)
Q_DECLARE_METATYPE(StudentChecks::Problem)

// The checks that the student editor and the import share, with the reason each gives.
class TestStudentChecks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The position is the zero-based index of the refused character, or -1 when the finding is
    // about the field as a whole or there is none.
    void names_data()
    {
        QTest::addColumn<NameField>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Problem>("problem");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<int>("position");
        // Capital first letter and a hyphen, which last names may hold: the counterpart of the
        // refused hyphen in a patronymic below.
        QTest::newRow("a last name") << NameField::LastName << "Սարգսյան-Պողոսյան" << Problem::None << "" << -1;
        QTest::newRow("a name") << NameField::Name << "Անի" << Problem::None << "" << -1;
        QTest::newRow("empty name") << NameField::Name << "" << Problem::Empty << "«Անուն» դաշտը դատարկ է:" << -1;
        QTest::newRow("empty patronymic")
            << NameField::Patronymic << "" << Problem::Empty << "«Հայրանուն» դաշտը դատարկ է:" << -1;
        // Past the first letter: the whole field is checked.
        QTest::newRow("Latin letter inside a last name")
            << NameField::LastName << "Սարգսyան" << Problem::RefusedCharacter
            << "«Ազգանուն» դաշտում «y» նշանը թույլատրված չէ:" << 5;
        // "A" is a capital too, so this has to be refused for its alphabet, not for its case.
        QTest::newRow("Latin name") << NameField::Name << "Ani" << Problem::RefusedCharacter
                                    << "«Անուն» դաշտում «A» նշանը թույլատրված չէ:" << 0;
        // Արամ takes up positions 0 to 3, which puts the hyphen at 4.
        QTest::newRow("a hyphen only in last names")
            << NameField::Patronymic << "Արամ-Վարդան" << Problem::RefusedCharacter
            << "«Հայրանուն» դաշտում «-» նշանը թույլատրված չէ:" << 4;
        // A blank between the quotation marks could hardly be seen, so the reason gives its code,
        // U+0020, instead.
        QTest::newRow("a blank inside a name") << NameField::Name << "Անի " << Problem::RefusedCharacter
                                               << "«Անուն» դաշտում «U+0020» նշանը թույլատրված չէ:" << 3;
        QTest::newRow("small first letter") << NameField::Name << "անի" << Problem::NotCapital
                                            << "«Անուն» դաշտի առաջին տառը պետք է լինի մեծատառ:" << -1;
        // The hyphen is an allowed character in a last name but not a capital letter, so the
        // problem is NotCapital and no position is given.
        QTest::newRow("hyphen first") << NameField::LastName << "-Սարգսյան" << Problem::NotCapital
                                      << "«Ազգանուն» դաշտի առաջին տառը պետք է լինի մեծատառ:" << -1;
    }
    void names()
    {
        QFETCH(NameField, field);
        QFETCH(QString, text);
        QFETCH(Problem, problem);
        QFETCH(QString, reason);
        QFETCH(int, position);
        const Finding finding = checkName(field, text);
        QCOMPARE(finding.problem, problem);
        // ok() must hold for Problem::None and for nothing else.
        QCOMPARE(finding.ok(), problem == Problem::None);
        QCOMPARE(finding.reason, reason);
        // QCOMPARE wants both sides of the same type, so the int from the table is converted to
        // the type of position.
        QCOMPARE(finding.position, qsizetype(position));
    }

    // All rows are judged as of 16 December 2026, the date the test passes in. That day itself is
    // accepted and the 17th is refused.
    void birthDates_data()
    {
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year");
        QTest::addColumn<Problem>("problem");
        QTest::addColumn<QString>("reason");
        QTest::newRow("an ordinary date") << 5 << 3 << 2015 << Problem::None << "";
        QTest::newRow("29 February 2024") << 29 << 2 << 2024 << Problem::None << "";
        // A century year is a leap year only if 400 divides it: 2000 has a 29 February, 1900 below
        // has none.
        QTest::newRow("29 February 2000") << 29 << 2 << 2000 << Problem::None << "";
        QTest::newRow("today") << 16 << 12 << 2026 << Problem::None << "";
        QTest::newRow("31 February") << 31 << 2 << 2015 << Problem::NoSuchDate
                                     << "Ծննդյան ամսաթիվը (31.02.2015) գոյություն չունի:";
        QTest::newRow("29 February 2023")
            << 29 << 2 << 2023 << Problem::NoSuchDate << "Ծննդյան ամսաթիվը (29.02.2023) գոյություն չունի:";
        QTest::newRow("29 February 1900")
            << 29 << 2 << 1900 << Problem::NoSuchDate << "Ծննդյան ամսաթիվը (29.02.1900) գոյություն չունի:";
        QTest::newRow("31 June") << 31 << 6 << 2001 << Problem::NoSuchDate
                                 << "Ծննդյան ամսաթիվը (31.06.2001) գոյություն չունի:";
        // An impossible date is still written out in the reason, with day and month padded to two
        // digits, so the user sees what was entered.
        QTest::newRow("month 13") << 1 << 13 << 2001 << Problem::NoSuchDate
                                  << "Ծննդյան ամսաթիվը (01.13.2001) գոյություն չունի:";
        QTest::newRow("day 0") << 0 << 5 << 2001 << Problem::NoSuchDate
                               << "Ծննդյան ամսաթիվը (00.05.2001) գոյություն չունի:";
        // QDate knows no year 0, so this date does not exist. The year is printed without padding.
        QTest::newRow("year 0") << 1 << 5 << 0 << Problem::NoSuchDate << "Ծննդյան ամսաթիվը (01.05.0) գոյություն չունի:";
        QTest::newRow("tomorrow") << 17 << 12 << 2026 << Problem::FutureDate
                                  << "Ծննդյան ամսաթիվը (17.12.2026) դեռ չի եկել:";
        QTest::newRow("a future year") << 5 << 3 << 2099 << Problem::FutureDate
                                       << "Ծննդյան ամսաթիվը (05.03.2099) դեռ չի եկել:";
    }
    void birthDates()
    {
        QFETCH(int, day);
        QFETCH(int, month);
        QFETCH(int, year);
        QFETCH(Problem, problem);
        QFETCH(QString, reason);
        const Finding finding = checkBirthDate(day, month, year, QDate(2026, 12, 16));
        QCOMPARE(finding.problem, problem);
        QCOMPARE(finding.reason, reason);
        // dateExists looks at the calendar only: 17.12.2026 exists although checkBirthDate refuses
        // it as FutureDate.
        QCOMPARE(dateExists(day, month, year), problem != Problem::NoSuchDate);
    }

    void birthYears_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("grade");
        QTest::addColumn<bool>("fits");
        // In 2026 a fifth-grader is usually born in 2015; from 2012 to 2017 is plausible.
        QTest::newRow("usual") << 2015 << 5 << true;
        // The table tests both edges and the first year beyond each: 2017 fits and 2018 does not,
        // 2012 fits and 2011 does not. The range is uneven, two years after the usual 2015 and
        // three before it.
        QTest::newRow("youngest") << 2017 << 5 << true;
        QTest::newRow("too young") << 2018 << 5 << false;
        QTest::newRow("oldest") << 2012 << 5 << true;
        QTest::newRow("too old") << 2011 << 5 << false;
        // Grade 0 gives nothing to compare the year with, so even 1901 passes.
        QTest::newRow("grade not known") << 1901 << 0 << true;
    }
    void birthYears()
    {
        QFETCH(int, year);
        QFETCH(int, grade);
        QFETCH(bool, fits);
        QCOMPARE(birthYearFitsGrade(year, grade, 2026), fits);
        // The finding must come to the same verdict as birthYearFitsGrade for the same arguments.
        const Finding finding = checkBirthYear(year, grade, 2026);
        QCOMPARE(finding.ok(), fits);
        // The expected text has grade 5 written into it, which holds because every row that does
        // not fit uses that grade. A failing row for another grade would need the grade filled in
        // here as well.
        if (!fits)
            QCOMPARE(finding.reason, QStringLiteral("Ծննդյան տարին (%1) անսովոր է 5-րդ դասարանի համար:").arg(year));
    }

    void sexes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("sex"); // -1 unknown, 0 male, 1 female
        QTest::addColumn<QString>("reason");
        const QString none;
        // The digits a user types run opposite to the sex column: "1" means male, which the column
        // writes as 0, and "0" means female, written as 1. The last entry, with blanks around it,
        // shows that they are ignored.
        for (const char* male : {"ար", "Ար", "արական", "Արական", "Ա", "ա", "M", "m", "1", " ար "})
            QTest::newRow(male) << QString::fromUtf8(male) << 0 << none;
        for (const char* female : {"իգ", "Իգ", "իգական", "ԻԳԱԿԱՆ", "Ի", "F", "f", "0"})
            QTest::newRow(female) << QString::fromUtf8(female) << 1 << none;
        QTest::newRow("unknown") << "x" << -1 << "«Սեռ» դաշտում «x» արժեքը հասկանալի չէ (գրեք ար կամ իգ):";
        // The text must match as a whole; it is not read as male just because it begins with ար.
        QTest::newRow("two sexes") << "ար/իգ" << -1 << "«Սեռ» դաշտում «ար/իգ» արժեքը հասկանալի չէ (գրեք ար կամ իգ):";
        QTest::newRow("empty") << "" << -1 << "«Սեռ» դաշտը դատարկ է:";
        // Blanks alone count as an empty field and get the same reason, not the one for an unknown
        // value.
        QTest::newRow("blank") << "  " << -1 << "«Սեռ» դաշտը դատարկ է:";
    }
    void sexes()
    {
        QFETCH(QString, text);
        QFETCH(int, sex);
        QFETCH(QString, reason);
        const std::optional<Sex> read = sexFromText(text);
        // Text that cannot be read gives an empty optional, never a default sex, so the value is
        // looked at only when there is one.
        QCOMPARE(read.has_value(), sex >= 0);
        if (read)
            QCOMPARE(*read, sex == 0 ? Sex::Male : Sex::Female);
        // For readable text the reason is empty. QString treats null and empty as equal, so it
        // does not matter which of the two comes back.
        QCOMPARE(checkSex(text).reason, reason);
        QCOMPARE(checkSex(text).ok(), sex >= 0);
    }
};

// Supplies main and runs the private slots as tests, leaving out the _data ones, which only feed
// them.
QTEST_MAIN(TestStudentChecks)
#include "tst_studentchecks.moc"
