#pragma once

#include <QXmlStreamReader>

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

// The text of the current element and all it holds, up to its end; elements named
// skipped (with what they hold) are left out.
inline QString elementText(QXmlStreamReader& xml, QStringView skipped = {})
{
    QString text;
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            if (!skipped.isEmpty() && xml.name() == skipped)
                xml.skipCurrentElement();
            else
                ++depth;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::Characters:
            text += xml.text();
            break;
        default:
            break;
        }
    }
    return text;
}

} // namespace XmlReading
