#include "db/jetdialect.h"

#include <QRegularExpression>

namespace {

// A table or column name: a plain word, or one quoted with [], "" or ``.
constexpr auto namePattern = R"((?:\w+|\[[^\]]*\]|"[^"]*"|`[^`]*`))";

QString unquotedName(const QString& name)
{
    const bool quoted = name.size() >= 2 && !name.front().isLetterOrNumber() && name.front() != u'_';
    return quoted ? name.mid(1, name.size() - 2) : name;
}

QString translateDelete(const QString& sql)
{
    static const QRegularExpression deleteAll(
        QStringLiteral(R"(^(\s*DELETE\s+)(%1)\s*\.\s*\*\s+(FROM\s+)(%1)(?=\s|$|;))").arg(QLatin1String(namePattern)),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = deleteAll.match(sql);
    if (!match.hasMatch())
        return sql;
    if (unquotedName(match.captured(2)).compare(unquotedName(match.captured(4)), Qt::CaseInsensitive) != 0)
        return sql;
    return match.captured(1) + match.captured(3) + match.captured(4) + sql.mid(match.capturedEnd(4));
}

// The end of a quoted part that opens at pos, or pos itself when none opens there.
qsizetype skipQuoted(const QString& sql, qsizetype pos)
{
    const QChar open = sql.at(pos);
    QChar close;
    if (open == u'\'' || open == u'"' || open == u'`')
        close = open;
    else if (open == u'[')
        close = u']';
    else
        return pos;
    const qsizetype end = sql.indexOf(close, pos + 1);
    return end < 0 ? sql.size() - 1 : end;
}

bool isWordChar(QChar ch)
{
    return ch.isLetterOrNumber() || ch == u'_';
}

// Positions where the assignments of a SET list start, from setListStart up to the WHERE
// (or the end), skipping quoted parts and parentheses.
QList<qsizetype> assignmentStarts(const QString& sql, qsizetype setListStart)
{
    QList<qsizetype> starts {setListStart};
    int depth = 0;
    for (qsizetype pos = setListStart; pos < sql.size(); ++pos) {
        const QChar ch = sql.at(pos);
        if (ch == u'(') {
            ++depth;
        } else if (ch == u')') {
            --depth;
        } else if (depth == 0 && ch == u',') {
            starts.append(pos + 1);
        } else if (depth == 0 && (pos == 0 || !isWordChar(sql.at(pos - 1)))
                   && QStringView(sql).mid(pos, 5).compare(u"WHERE", Qt::CaseInsensitive) == 0
                   && (pos + 5 == sql.size() || !isWordChar(sql.at(pos + 5)))) {
            break;
        } else {
            pos = skipQuoted(sql, pos);
        }
    }
    return starts;
}

QString translateUpdate(const QString& sql)
{
    static const QRegularExpression updateSet(
        QStringLiteral(R"(^\s*UPDATE\s+%1\s+SET\s)").arg(QLatin1String(namePattern)),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression qualifiedTarget(
        QStringLiteral(R"(\s*(%1\s*\.\s*)%1\s*=)").arg(QLatin1String(namePattern)));
    const QRegularExpressionMatch match = updateSet.match(sql);
    if (!match.hasMatch())
        return sql;
    QString translated = sql;
    const QList<qsizetype> starts = assignmentStarts(sql, match.capturedEnd());
    // From the last assignment backwards, so that earlier positions stay valid.
    for (auto start = starts.crbegin(); start != starts.crend(); ++start) {
        const QRegularExpressionMatch target = qualifiedTarget.match(sql, *start, QRegularExpression::NormalMatch,
                                                                     QRegularExpression::AnchorAtOffsetMatchOption);
        if (target.hasMatch())
            translated.remove(target.capturedStart(1), target.capturedLength(1));
    }
    return translated;
}

} // namespace

QString translateJetDialect(const QString& sql)
{
    // The first word picks the translation, so that other statements cost no pattern match.
    const QStringView statement = QStringView(sql).trimmed();
    if (statement.startsWith(u"DELETE", Qt::CaseInsensitive))
        return translateDelete(sql);
    if (statement.startsWith(u"UPDATE", Qt::CaseInsensitive))
        return translateUpdate(sql);
    return sql;
}
