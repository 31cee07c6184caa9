/*
 * Serves Armenian replacements for Qt's own interface strings from a table compiled into the
 * program, without a .qm file. Each row pairs a translation context and an English source text
 * with its Armenian text. The first lookup turns the rows into a hash, and translate() answers
 * from that hash from then on. A text without a row yields a null QString, which Qt takes as no
 * translation, so it goes on to the next installed translator and finally to the source text.
 */
#include "ui/platformtexts.h"

#include <QHash>
#include <QPair>

namespace {

// One row of the table. It holds only pointers to string literals, so the array needs no
// allocation and stays valid for the whole run; the owning copies are made when textTable() builds
// the hash.
struct PlatformText
{
    // Part of the key, so the same English text needs a row for each context that shows it:
    // "Delete" stands once under QLineEdit and once under QWidgetTextControl.
    const char* context;
    // Must equal Qt's source text byte for byte, including ampersands, line breaks and trailing
    // spaces. "Open" and "&Open" are separate rows, and "Show " keeps its space; with one
    // character off, the lookup misses and the English text appears.
    const char* source;
    // UTF-8. A %1 in the source has to stay in the translation, because Qt fills it in after
    // translating; an ampersand marks the shortcut letter and may stand before a different letter
    // than in English.
    const char* armenian;
};

// clang-format off
const PlatformText platformTexts[] = {
    {"QFileDialog", "Look in:", "Դարան"},
    {"QFileDialog", "File &name:", "Ֆայլի &անունը"},
    {"QFileDialog", "Files of type:", "Ֆայլի  տիպը"},
    {"QFileDialog", "Directory:", "Թղթապանակ"},
    {"QFileDialog", "Back", "Հետ"},
    {"QFileDialog", "Forward", "Առաջ"},
    {"QFileDialog", "Parent Directory", "Վերին թղթապանակ"},
    {"QFileDialog", "Create New Folder", "Ստեղծել նոր թղթապանակ"},
    {"QFileDialog", "List View", "Ցուցակ"},
    {"QFileDialog", "Detail View", "Մանրամասն"},
    {"QFileDialog", "Go back", "Գնալ հետ"},
    {"QFileDialog", "Go forward", "Գնալ առաջ"},
    {"QFileDialog", "Go to the parent directory", "Գնալ վերին թղթապանակ"},
    {"QFileDialog", "Create a New Folder", "Ստեղծել նոր թղթապանակ"},
    {"QFileDialog", "Change to list view mode", "Ցույց տալ ցուցակով"},
    {"QFileDialog", "Change to detail view mode", "Ցույց տալ մանրամասն"},
    {"QFileDialog", "Sidebar", "Վայրեր"},
    {"QFileDialog", "List of places and bookmarks", "Վայրերի և էջանիշների ցուցակ"},
    {"QFileDialog", "Files", "Ֆայլեր"},
    {"QFileDialog", "&Rename", "&Վերանվանել"},
    {"QFileDialog", "&Delete", "&Ջնջել"},
    {"QFileDialog", "Show &hidden files", "Ցույց տալ &թաքնված ֆայլերը"},
    {"QFileDialog", "&New Folder", "&Նոր թղթապանակ"},
    {"QFileDialog", "New Folder", "Նոր թղթապանակ"},
    {"QFileDialog", "Show ", "Ցույց տալ "},
    {"QFileDialog", "Find Directory", "Ընտրել թղթապանակը"},
    {"QFileDialog", "Open", "Բացել"},
    {"QFileDialog", "Save As", "Պահպանել որպես"},
    {"QFileDialog", "&Open", "&Բացել"},
    {"QFileDialog", "&Save", "&Պահպանել"},
    {"QFileDialog", "&Choose", "&Ընտրել"},
    {"QFileDialog", "All Files (*)", "Բոլոր ֆայլերը (*)"},
    {"QFileDialog", "All files (*)", "Բոլոր ֆայլերը (*)"},
    {"QFileDialog", "Directories", "Թղթապանակներ"},
    {"QFileDialog", "Recent Places", "Վերջին վայրերը"},
    {"QFileDialog", "Remove", "Հեռացնել"},
    {"QFileDialog", "Could not delete directory.", "Չհաջողվեց ջնջել թղթապանակը:"},
    {"QFileDialog", "Are you sure you want to delete '%1'?", "Ջնջե՞լ «%1»-ը"},
    {"QFileDialog", "'%1' is write protected.\nDo you want to delete it anyway?",
     "«%1»-ը պաշտպանված է փոփոխությունից:\nՋնջե՞լ այն, այնուամենայնիվ"},
    {"QFileDialog", "%1 already exists.\nDo you want to replace it?", "%1-ն արդեն գոյություն ունի:\nՓոխարինե՞լ այն"},
    {"QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.",
     "%1\nՖայլը չի գտնվել:\nՍտուգեք ֆայլի անունը:"},
    {"QFileDialog", "%1\nDirectory not found.\nPlease verify the correct directory name was given.",
     "%1\nԹղթապանակը չի գտնվել:\nՍտուգեք թղթապանակի անունը:"},
    {"QFileSystemModel", "Name", "Անուն"},
    {"QFileSystemModel", "Size", "Չափ"},
    {"QFileSystemModel", "Type", "Տիպ"},
    {"QFileSystemModel", "Date Modified", "Փոփոխվել է"},
    {"QFileSystemModel", "Computer", "Համակարգիչ"},
    {"QFileSystemModel", "My Computer", "Համակարգիչ"},
    {"QFileSystemModel", "Invalid filename", "Անթույլատրելի անուն"},
    {"QFileSystemModel",
     "<b>The name \"%1\" cannot be used.</b><p>Try using another name, with fewer characters or no punctuation marks.",
     "<b>«%1» անունը հնարավոր չէ օգտագործել:</b><p>Ընտրեք այլ անուն՝ ավելի կարճ կամ առանց կետադրական նշանների:"},
    {"QAbstractFileIconProvider", "Drive", "Սկավառակ"},
    {"QAbstractFileIconProvider", "Folder", "Թղթապանակ"},
    {"QAbstractFileIconProvider", "File", "Ֆայլ"},
    {"QAbstractFileIconProvider", "%1 File", "%1 ֆայլ"},
    {"QPlatformTheme", "OK", "Լավ"},
    {"QPlatformTheme", "Open", "Բացել"},
    {"QPlatformTheme", "Save", "Պահպանել"},
    {"QPlatformTheme", "Cancel", "Չեղարկել"},
    {"QPlatformTheme", "Close", "Փակել"},
    {"QPlatformTheme", "&Yes", "Այո"},
    {"QPlatformTheme", "&No", "Ոչ"},
    {"QLineEdit", "&Undo", "&Հետարկել"},
    {"QLineEdit", "&Redo", "&Կրկնել"},
    {"QLineEdit", "Cu&t", "&Կտրել"},
    {"QLineEdit", "&Copy", "&Պատճենել"},
    {"QLineEdit", "&Paste", "&Տեղադրել"},
    {"QLineEdit", "Delete", "Ջնջել"},
    {"QLineEdit", "Select All", "Ընտրել բոլորը"},
    {"QWidgetTextControl", "&Undo", "&Հետարկել"},
    {"QWidgetTextControl", "&Redo", "&Կրկնել"},
    {"QWidgetTextControl", "Cu&t", "&Կտրել"},
    {"QWidgetTextControl", "&Copy", "&Պատճենել"},
    {"QWidgetTextControl", "Copy &Link Location", "Պատճենել &հղումը"},
    {"QWidgetTextControl", "&Paste", "&Տեղադրել"},
    {"QWidgetTextControl", "Delete", "Ջնջել"},
    {"QWidgetTextControl", "Select All", "Ընտրել բոլորը"},
};
// clang-format on

using TextKey = QPair<QByteArray, QByteArray>;

// The hash is built on the first call, and C++ makes that initialization run once even when
// threads race for it. The returned reference stays valid until static objects are destroyed at
// exit.
const QHash<TextKey, QString>& textTable()
{
    static const QHash<TextKey, QString> table = [] {
        QHash<TextKey, QString> texts;
        // Both key parts are copied into QByteArrays, so keys compare by content and not by
        // pointer. Should two rows share a context and source, insert() keeps the later one.
        for (const PlatformText& text : platformTexts)
            texts.insert({text.context, text.source}, QString::fromUtf8(text.armenian));
        return texts;
    }();
    return table;
}

} // namespace

// A null or empty disambiguation and "All other platforms" go to the table; another one returns a
// null string before the lookup. For example, "QLineEdit" with "Cu&t" gives "&Կտրել". The plural
// count is ignored, since no row has plural forms.
QString ArmenianPlatformTexts::translate(const char* context, const char* sourceText, const char* disambiguation,
                                         int) const
{
    // The same words for other systems ("Kind" on macOS) carry a disambiguation of their own.
    if (disambiguation && *disambiguation && qstrcmp(disambiguation, "All other platforms") != 0)
        return {};
    // value() gives a null QString for a missing key and does not add an entry, so the shared hash
    // stays unchanged.
    return textTable().value({QByteArray(context), QByteArray(sourceText)});
}
