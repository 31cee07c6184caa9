// The reference rows of the template school file: states, regions, schools, class names and
// types, subjects, semesters and the selection row.

#include "res/templatedatabase.h"

#include <QSet>
#include <QtTest>

namespace {

// The characters that the school file name drops from a school's name.
const QString fileNameRemovedCharacters = QStringLiteral("\\/:*?\"<>|.");

// Takes the name by value, so the removals work on a copy and the caller's string stays whole.
// Each pass drops every occurrence of one character: "a/b.c" becomes "abc".
QString withoutRemovedCharacters(QString name)
{
    for (const QChar c : fileNameRemovedCharacters) {
        name.remove(c);
    }
    return name;
}

} // namespace

// All tests query the one m_template that initTestCase() opens, and only with SELECT statements,
// so none depends on the order in which they run. A query reports failure through ok, which must
// be checked too, since an empty result alone doesn't tell a failed query from a table without
// rows.
class TemplateContentTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void offeredStatesAreArmeniasDivisions();
    void everyPlaceHasThreeNamedParts_data();
    void everyPlaceHasThreeNamedParts();
    void schoolNamesGiveDistinctFileNames();
    void schoolDetailsStartEmpty();
    void classNamesHoldTheLetters();
    void classTypes_data();
    void classTypes();
    void subjectGradesLieWithinOneToTwelve();
    void everyGradeHasSubjects_data();
    void everyGradeHasSubjects();
    void semesterLabelsTheSixResults();
    void selHoldsOneZeroRow();

private:
    TemplateDatabase m_template;
};

void TemplateContentTest::initTestCase()
{
    // Qt Test runs this slot first and skips the other tests when it fails, so no test queries a
    // database that didn't open. An empty string means success.
    const QString error = m_template.open();
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TemplateContentTest::offeredStatesAreArmeniasDivisions()
{
    bool ok = true;
    // State 202 has a row in the table but isn't among the offered states, hence the filter. The
    // name is read as column 1 of SELECT *, so the test also relies on StateName being the second
    // column.
    const QList<QVariantList> offered
        = m_template.rows(QStringLiteral("SELECT * FROM States WHERE STATE_ID<>202 Order by StateName"), ok);
    QVERIFY(ok);
    QStringList names;
    for (const QVariantList& row : offered) {
        names.append(row.at(1).toString());
    }
    const QStringList expected {"Արագածոտն", "Արարատ", "Արմավիր", "Գեղարքունիք", "Երևան", "Լոռի",
                                "Կոտայք",    "Շիրակ",  "Սյունիք", "Վայոց ձոր",   "Տավուշ"};
    QCOMPARE(names, expected); // Armenian code points follow the alphabet, so this is the list's order too
    // The row that the query above leaves out must still exist, exactly once.
    QCOMPARE(m_template.number(QStringLiteral("SELECT COUNT(*) FROM States WHERE State_ID = 202"), ok), 1);
    QVERIFY(ok);
}

void TemplateContentTest::everyPlaceHasThreeNamedParts_data()
{
    QTest::addColumn<QString>("partsPerPlace"); // place, parts, distinct part names
    QTest::addColumn<int>("places");

    // The LEFT JOIN keeps a state that has no regions and gives it a count of 0, so the test fails
    // on it. An inner join would drop such a state from the result unnoticed.
    QTest::newRow("regions per state")
        << "SELECT States.StateName, COUNT(Regions.Region_ID), COUNT(DISTINCT Regions.RegionName) "
           "FROM States LEFT JOIN Regions ON Regions.STATE_ID = States.State_ID "
           "WHERE States.State_ID <> 202 GROUP BY States.State_ID"
        << 11;
    // No state is left out here, so the regions of state 202, if it has any, must have three
    // schools as well. The minimum of 33 comes from 11 states with three regions each.
    QTest::newRow("schools per region")
        << "SELECT Regions.RegionName, COUNT(Schools.School_ID), COUNT(DISTINCT Schools.SchoolName) "
           "FROM Regions LEFT JOIN Schools ON Schools.Region_ID = Regions.Region_ID GROUP BY Regions.Region_ID"
        << 11 * 3;
}

void TemplateContentTest::everyPlaceHasThreeNamedParts()
{
    QFETCH(QString, partsPerPlace);
    QFETCH(int, places);
    bool ok = true;
    const QList<QVariantList> counts = m_template.rows(partsPerPlace, ok);
    QVERIFY(ok);
    // Without this check an empty result would pass, as the loop below would have nothing to look
    // at. It is a lower bound, so more places may be added.
    QVERIFY(counts.size() >= places);
    for (const QVariantList& row : counts) {
        QVERIFY2(row.at(1).toLongLong() >= 3, qPrintable(row.at(0).toString()));
        // Three parts of which two share a name give the counts 3 and 2. COUNT(DISTINCT) also
        // passes over NULL, so a part without a name fails here too.
        QVERIFY2(row.at(2) == row.at(1), qPrintable(row.at(0).toString() % QStringLiteral(": a name repeats")));
    }
}

// Builds a file name from state and school for each offered school and requires that no two agree.
// The region isn't part of the name, so schools in different regions of one state must differ by
// themselves. They must also differ after the cleaning: "1/2" and "12" would both become "12".
void TemplateContentTest::schoolNamesGiveDistinctFileNames()
{
    bool ok = true;
    const QList<QVariantList> schools
        = m_template.rows(QStringLiteral("SELECT States.StateName, Schools.SchoolName "
                                         "FROM (States INNER JOIN Regions ON Regions.STATE_ID = States.State_ID) "
                                         "INNER JOIN Schools ON Schools.Region_ID = Regions.Region_ID "
                                         "WHERE States.State_ID <> 202"),
                          ok);
    QVERIFY(ok);
    QSet<QString> fileNames;
    // These two flags prove that the rows put the cleaning to use. If no school name held a slash
    // or a full stop, the checks in the loop would pass without testing the removal of either.
    bool someNameLosesSlash = false;
    bool someNameLosesFullStop = false;
    for (const QVariantList& row : schools) {
        const QString school = row.at(1).toString();
        someNameLosesSlash = someNameLosesSlash || school.contains(QLatin1Char('/'));
        someNameLosesFullStop = someNameLosesFullStop || school.contains(QLatin1Char('.'));
        const QString cleaned = withoutRemovedCharacters(school);
        // A name made up only of removed characters and spaces would leave nothing to tell the
        // school by.
        QVERIFY2(!cleaned.trimmed().isEmpty(), qPrintable(school));
        const QString fileName = row.at(0).toString() % QLatin1Char('_') % cleaned % QStringLiteral(".dprc");
        // The limit is on encoded bytes, not on characters. An Armenian letter takes two bytes in
        // UTF-8, so 255 bytes hold at most 127 of them.
        QVERIFY2(QFile::encodeName(fileName).size() <= 255, qPrintable(fileName));
        QVERIFY2(!fileNames.contains(fileName), qPrintable(fileName % QStringLiteral(" names two schools")));
        fileNames.insert(fileName);
    }
    QVERIFY(someNameLosesSlash);
    QVERIFY(someNameLosesFullStop);
}

void TemplateContentTest::schoolDetailsStartEmpty()
{
    bool ok = true;
    // IS NOT also counts a row whose field is NULL, where <> would pass over it. The fields must
    // therefore hold empty strings, not NULL.
    QCOMPARE(m_template.number(
                 QStringLiteral("SELECT COUNT(*) FROM Schools WHERE DirLastName IS NOT '' OR DirFirstName IS NOT '' "
                                "OR Email IS NOT '' OR SchoolPhone IS NOT ''"),
                 ok),
             0);
    QVERIFY(ok);
}

void TemplateContentTest::classNamesHoldTheLetters()
{
    bool ok = true;
    const QList<QVariantList> names = m_template.rows(QStringLiteral("SELECT ClassName FROM NameOfClasses"), ok);
    QVERIFY(ok);
    QSet<QString> distinct;
    for (const QVariantList& row : names) {
        distinct.insert(row.first().toString());
    }
    // The set keeps one copy of each name, so a repeated class name makes it smaller than the
    // list.
    QCOMPARE(distinct.size(), names.size());
    // Other class names are allowed beside these ten.
    for (const QString letter : {"Ա", "Բ", "Գ", "Դ", "Ե", "Զ", "Է", "Ը", "Թ", "Ժ"}) {
        QVERIFY2(distinct.contains(letter), qPrintable(letter));
    }
}

void TemplateContentTest::classTypes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");
    QTest::newRow("1") << 1 << "Սովորական";
    QTest::newRow("2") << 2 << "Բնագիտական";
    QTest::newRow("3") << 3 << "Հումանիտար";
    QTest::newRow("4") << 4 << "Ընդհանուր";
    QTest::newRow("5") << 5 << "Տնտեսագիտական";
    QTest::newRow("6") << 6 << "Ֆիզ.մաթ.";
    QTest::newRow("7") << 7 << "Ռազմագիտական";
    QTest::newRow("8") << 8 << "Արհեստագործական";
}

void TemplateContentTest::classTypes()
{
    QFETCH(int, code);
    QFETCH(QString, name);
    bool ok = true;
    const QList<QVariantList> found = m_template.rows(
        QStringLiteral("SELECT ClassTypeName FROM TypeOfClasses WHERE ClassType_ID = %1").arg(code), ok);
    QVERIFY(ok);
    // Comparing the whole result checks the number of rows as well: an absent code gives an empty
    // list and a repeated one gives two rows, and neither equals the single expected row.
    QCOMPARE(found, QList<QVariantList> {{name}});
}

void TemplateContentTest::subjectGradesLieWithinOneToTwelve()
{
    bool ok = true;
    const QList<QVariantList> subjects
        = m_template.rows(QStringLiteral("SELECT SubjectName, GradeF, GradeL FROM Subjects"), ok);
    QVERIFY(ok);
    QVERIFY(!subjects.isEmpty());
    QSet<QString> names;
    for (const QVariantList& row : subjects) {
        const QString name = row.at(0).toString();
        const qlonglong first = row.at(1).toLongLong();
        const qlonglong last = row.at(2).toLongLong();
        QVERIFY2(!name.trimmed().isEmpty() && !names.contains(name), qPrintable(name));
        names.insert(name);
        // toLongLong() would turn a grade stored as the text "5" into 5 and NULL into 0, so the
        // stored type is checked apart from the value.
        QVERIFY2(row.at(1).typeId() == QMetaType::LongLong && row.at(2).typeId() == QMetaType::LongLong,
                 qPrintable(name));
        // A subject taught in a single grade has first equal to last, which is allowed.
        QVERIFY2(1 <= first && first <= last && last <= 12, qPrintable(name));
    }
}

void TemplateContentTest::everyGradeHasSubjects_data()
{
    QTest::addColumn<int>("grade");
    for (int grade = 1; grade <= 12; ++grade) {
        QTest::addRow("grade %d", grade) << grade;
    }
}

// With no subject for a grade, the assessment dialog fails as it opens.
void TemplateContentTest::everyGradeHasSubjects()
{
    QFETCH(int, grade);
    const QString n = QString::number(grade);
    bool ok = true;
    // A subject from grade 5 to grade 9 is found for 5 and 9 but not for 4 or 10. The range check
    // on subjects can't reveal a gap: ranges 1 to 4 and 6 to 12 are both valid, yet grade 5 would
    // have no subject.
    const QList<QVariantList> subjects
        = m_template.rows(QStringLiteral("SELECT * FROM Subjects WHERE (((Subjects.GradeF)<=") % n
                              % QStringLiteral(") AND ((Subjects.GradeL)>=") % n % QStringLiteral(")) "),
                          ok);
    QVERIFY(ok);
    QVERIFY(!subjects.isEmpty());
}

void TemplateContentTest::semesterLabelsTheSixResults()
{
    bool ok = true;
    const QList<QVariantList> semesters = m_template.rows(QStringLiteral("SELECT Name FROM Semester"), ok);
    QVERIFY(ok);
    QCOMPARE(semesters.size(), 6);
    QSet<QString> names;
    for (const QVariantList& row : semesters) {
        const QString name = row.first().toString();
        // A label 97 dialog units wide holds about 24 average characters.
        QVERIFY2(!name.trimmed().isEmpty() && name.size() <= 24 && !names.contains(name), qPrintable(name));
        names.insert(name);
    }
}

void TemplateContentTest::selHoldsOneZeroRow()
{
    bool ok = true;
    // The comparison covers the number of rows too, so a second row fails. The extra parentheses
    // keep the commas within the braces from splitting the macro's arguments.
    QCOMPARE(m_template.rows(QStringLiteral("SELECT ID, StateSel, RegionSel, SchoolSel FROM Sel"), ok),
             (QList<QVariantList> {{0, 0, 0, 0}}));
    QVERIFY(ok);
}

QTEST_GUILESS_MAIN(TemplateContentTest)
#include "tst_templatecontent.moc"
