#pragma once

#include <QTranslator>

// Armenian texts for what the platform's own windows show: the file dialog with its views,
// menus and questions, the print dialog with its page settings, the print preview, the buttons
// of standard boxes, and the edit menus. Shortcut texts are never translated, since the
// platform parses them.
class ArmenianPlatformTexts : public QTranslator
{
    Q_OBJECT

public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }
};
