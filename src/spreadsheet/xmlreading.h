#pragma once

#include <QXmlStreamReader>
#include <functional>
#include <limits>

// Helpers for reading the XML entries of a spreadsheet package with QXmlStreamReader.
namespace XmlReading {

// The value of the attribute with this local name, whatever its namespace.
inline QString attribute(const QXmlStreamReader& xml, QStringView localName)
{
    const QXmlStreamAttributes attributes = xml.attributes();
    for (const QXmlStreamAttribute& attribute : attributes) {
        if (attribute.name() == localName)
            return attribute.value().toString();
    }
    return {};
}

// What a walk through an element's text does with an element inside it: true when it took the
// element whole (its text added to text, or left out), false to walk into it.
using InnerElement = std::function<bool(QXmlStreamReader& xml, QString& text)>;

// The text of the current element and all it holds, up to its end; no more characters are added
// once the text is longer than limit.
inline QString elementText(QXmlStreamReader& xml, qint64 limit, const InnerElement& inner)
{
    QString text;
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            if (!inner(xml, text))
                ++depth;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::Characters:
            if (text.size() <= limit)
                text += xml.text();
            break;
        default:
            break;
        }
    }
    return text;
}

// The same, with the elements named skipped (and what they hold) left out.
inline QString elementText(QXmlStreamReader& xml, QStringView skipped)
{
    return elementText(xml, std::numeric_limits<qint64>::max(), [skipped](QXmlStreamReader& reader, QString&) {
        if (reader.name() != skipped)
            return false;
        reader.skipCurrentElement();
        return true;
    });
}

} // namespace XmlReading
