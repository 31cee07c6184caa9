#pragma once

#include <QString>
#include <array>

// The two ways the program speaks to the user, both through its own message dialog.

// A message with the one button "Լավ".
void showMessage(const QString& text);

// A question with "Այո" and "Ոչ"; true for "Այո".
bool askYesNo(const QString& question);

// The same question as a warning, with the warning sign: an answer "Այո" loses data.
bool askWarningYesNo(const QString& question);

// The same question where leaving it unanswered (Esc, closing it) means something of its own.
enum class Answer { Yes, No, None };
Answer askYesNoOrNone(const QString& question);

// Asks whether what was typed and not yet stored is to be saved before the window closes:
// "Պահպանել", "Չպահպանել" or "Չեղարկել" (also Esc and closing the question).
enum class SaveAnswer { Save, DontSave, Cancel };
inline const QString unstoredInputQuestion = QStringLiteral("Մուտքագրված տվյալները պահպանված չեն:\nՊահպանե՞լ դրանք");
SaveAnswer askSaveBeforeClosing();

// A question with three answers: their index, or -1 when it was left unanswered (Esc, closing it).
int askChoice(const QString& question, const std::array<QString, 3>& answers);

// A message about something that failed: shown like showMessage, and written to stderr too.
void showFailure(const QString& text);
