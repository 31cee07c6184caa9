/*
 * Checks text against a field's character set and length limit, words the refusal, and attaches a
 * guard to a line edit that undoes edits the rule refuses. checkFieldText judges a finished text
 * and returns the part to select, while guardFieldText applies the rule during editing. The guard
 * keeps the last accepted text, restores it on a refusal and shows the reason later from the event
 * loop.
 */
#include "ui/fieldcharacters.h"

#include "ui/usermessages.h"

#include <QLineEdit>
#include <QTimer>

namespace {

// A character as the message shows it: invisible ones by their code.
QString shownCharacter(QChar c)
{
    if (c.isPrint() && !c.isSpace())
        return QString(c);
    // A space becomes U+0020 and a tab U+0009, so the quotation marks of the message never seem
    // empty.
    return QString::asprintf("U+%04X", unsigned(c.unicode()));
}

// The field is its parent, so the guard lives exactly as long as the field it points to.
class FieldTextGuard : public QObject
{
public:
    FieldTextGuard(QLineEdit* field, FieldTextRefusal refusal)
        : QObject(field)
        , m_field(field)
        , m_refusal(std::move(refusal))
        , m_before(field->text())
    {
        connect(field, &QLineEdit::textEdited, this, &FieldTextGuard::takeBackRefused);
        connect(field, &QLineEdit::textChanged, this, &FieldTextGuard::remember);
    }

private:
    void takeBackRefused(const QString& text)
    {
        const QString reason = m_refusal(text, m_before);
        if (reason.isEmpty())
            return;
        // setText emits textChanged but not textEdited, so the restored text is not judged again.
        m_field->setText(m_before);
        // Told once the paste or drop that brought it has ended.
        QTimer::singleShot(0, this, [reason] { showMessage(reason); });
    }

    // A change taken back is still announced after textEdited, with the text the field no
    // longer holds: that one is not kept.
    void remember(const QString& text)
    {
        if (text == m_field->text())
            m_before = text;
    }

    QLineEdit* m_field;
    FieldTextRefusal m_refusal;
    QString m_before;
};

} // namespace

qsizetype firstRefusedCharacter(const QString& text, const AllowedChars& allowed)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\b' || !allowed.allows(c))
            return i;
    }
    return -1;
}

QString refusedCharacterMessage(const QString& fieldName, const QString& text, qsizetype refused)
{
    return QStringLiteral("«") + fieldName.simplified() + QStringLiteral("» դաշտում «") + shownCharacter(text[refused])
        + QStringLiteral("» նշանը թույլատրված չէ:");
}

QString tooLongMessage(const QString& fieldName, int maxLength)
{
    return QStringLiteral("«%1» դաշտում կարելի է գրել առավելագույնը %2 նշան:")
        .arg(fieldName.simplified())
        .arg(maxLength);
}

FieldRefusal checkFieldText(const QString& fieldName, const QString& text, const AllowedChars& allowed, int maxLength)
{
    if (const qsizetype refused = firstRefusedCharacter(text, allowed); refused >= 0)
        return {refusedCharacterMessage(fieldName, text, refused), refused, 1};
    // The part past the limit is reported: with a limit of 50 and 53 characters, position 50 and
    // length 3.
    if (text.size() > maxLength)
        return {tooLongMessage(fieldName, maxLength), maxLength, text.size() - maxLength};
    return {};
}

void guardFieldText(QLineEdit* field, FieldTextRefusal refusal)
{
    new FieldTextGuard(field, std::move(refusal));
}

void guardFieldText(QLineEdit* field, const AllowedChars& allowed, const QString& fieldName, int maxLength)
{
    guardFieldText(field, [allowed, fieldName, maxLength](const QString& text, const QString& before) {
        if (const qsizetype refused = firstRefusedCharacter(text, allowed); refused >= 0)
            return refusedCharacterMessage(fieldName, text, refused);
        // With a limit of 50 and a stored text of 60, an edit to 59 or one that keeps 60 passes,
        // while one to 61 is taken back.
        if (text.size() > maxLength && text.size() > before.size())
            return tooLongMessage(fieldName, maxLength);
        return QString();
    });
}
