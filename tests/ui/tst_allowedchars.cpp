/*
 * Checks which characters each set of allowed characters lets through. The data function makes
 * rows of a set, some characters and the expected verdict, and judgement() asks the set about each
 * character in turn.
 */
#include "ui/allowedchars.h"

#include <QTest>

Q_DECLARE_METATYPE(AllowedChars)

// Each field's set with characters at and just past the ends of its ranges.
class TestAllowedChars : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void judgement_data()
    {
        QTest::addColumn<AllowedChars>("set");
        QTest::addColumn<QString>("characters");
        QTest::addColumn<bool>("allowed");

        const struct
        {
            const char* name;
            AllowedChars set;
            // The Armenian ranges run from U+0531 to U+0556 and from U+0561 to U+0587, so their
            // ends stand here and the neighbours U+0530, U+0557, U+0560 and U+0588 stand among the
            // refused.
            const char16_t* pass;
            const char16_t* fail;
        } sets[] = {
            {"director's name", AllowedSets::DirectorName, u"\u0531\u0556\u0561\u0587- ",
             u"\u0530\u0557\u0560\u0588aZ0_.@"},
            {"e-mail", AllowedSets::Email, u"-._`az09@ ", u",/^{AZ:\u0531\u0561+"},
            {"phone", AllowedSets::Phone, u"()09- ", u"'*/:+a\u0531"},
            {"student's last name", AllowedSets::StudentLastName, u"\u0531\u0556\u0561\u0587-",
             u"\u0530\u0557\u0560\u0588 a0"},
            {"student's name", AllowedSets::StudentName, u"\u0531\u0556\u0561\u0587", u"\u0530\u0557\u0560\u0588- a0"},
            {"digits", AllowedSets::Digits, u"0123456789", u"/: a\u0531-"},
        };
        for (const auto& entry : sets) {
            QTest::addRow("%s: passes", entry.name) << entry.set << QString::fromUtf16(entry.pass) << true;
            QTest::addRow("%s: backspace", entry.name) << entry.set << QStringLiteral("\b") << true;
            // One row per refused character, so that one wrongly let through does not hide the
            // others.
            for (const QChar c : QString::fromUtf16(entry.fail))
                QTest::addRow("%s: U+%04X refused", entry.name, c.unicode()) << entry.set << QString(c) << false;
            // U+0003, U+0016 and U+0018 are what Ctrl+C, Ctrl+V and Ctrl+X send as text. U+0000
            // goes through QChar, which makes a string of one character; an empty string would
            // leave judgement() nothing to check.
            for (const char16_t control : {u'\u0003', u'\u0016', u'\u0018', u'\t', u'\r', u'\u0000'})
                QTest::addRow("%s: control U+%04X refused", entry.name, unsigned(control))
                    << entry.set << QString(QChar(control)) << false;
        }
    }
    void judgement()
    {
        QFETCH(AllowedChars, set);
        QFETCH(QString, characters);
        QFETCH(bool, allowed);
        for (const QChar c : characters)
            QVERIFY2(set.allows(c.unicode()) == allowed, qPrintable(QString::number(c.unicode(), 16)));
    }
};

QTEST_MAIN(TestAllowedChars)
#include "tst_allowedchars.moc"
