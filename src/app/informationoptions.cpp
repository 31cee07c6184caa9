/*
 * Sorts the command line into a request for information, an export, an import or a mistake, and
 * writes the texts that answer it. The three request parsers match strictly and return nothing for
 * whatever they can't follow, without saying why. commandLineMistake runs them again and, only
 * when all have declined, looks for the reason, so a form accepted by a parser is never reported
 * as a mistake. Output goes out as UTF-8 through the C streams, which need no Qt application
 * object.
 */
#include "app/informationoptions.h"

#include <QSet>
#include <cstdio>

namespace {

const QString exportOption = QStringLiteral("--export");
const QString importOption = QStringLiteral("--import");

// The window system's own options, which it takes from the command line itself.
bool isWindowSystemOption(const QString& argument, bool& takesValue)
{
    static const QSet<QString> withValue {
        QStringLiteral("platform"),
        QStringLiteral("platformpluginpath"),
        QStringLiteral("platformtheme"),
        QStringLiteral("plugin"),
        QStringLiteral("qwindowgeometry"),
        QStringLiteral("qwindowicon"),
        QStringLiteral("qwindowtitle"),
        QStringLiteral("session"),
        QStringLiteral("style"),
        QStringLiteral("stylesheet"),
        QStringLiteral("display"),
        QStringLiteral("geometry"),
        QStringLiteral("name"),
        QStringLiteral("title"),
    };
    static const QSet<QString> flags {
        QStringLiteral("reverse"), QStringLiteral("widgetcount"), QStringLiteral("nograb"),
        QStringLiteral("dograb"),  QStringLiteral("sync"),
    };
    // One dash or two make no difference: -style and --style both become "style".
    QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    const qsizetype equals = name.indexOf(QLatin1Char('='));
    // In "-style=fusion" the value is attached, so the next argument must not be skipped. A flag
    // with a value, such as "-sync=1", is not recognised.
    if (equals >= 0) {
        takesValue = false;
        return withValue.contains(name.left(equals)) || name.startsWith(QLatin1String("qmljsdebugger="));
    }
    takesValue = withValue.contains(name);
    return takesValue || flags.contains(name);
}

QString usageText()
{
    return informationText(InformationOption::Help, QString());
}

} // namespace

std::optional<InformationOption> informationOption(const QStringList& arguments)
{
    // The option must stand alone; beside other arguments it is left to commandLineMistake.
    if (arguments.size() != 2)
        return std::nullopt;
    if (arguments.at(1) == QLatin1String("--version"))
        return InformationOption::Version;
    if (arguments.at(1) == QLatin1String("--help") || arguments.at(1) == QLatin1String("-h"))
        return InformationOption::Help;
    return std::nullopt;
}

std::optional<ExportRequest> exportRequest(const QStringList& arguments)
{
    // Exactly four: the program's name, the option, the folder and the school file.
    if (arguments.size() != 4 || arguments.at(1) != QLatin1String("--export"))
        return std::nullopt;
    return ExportRequest {arguments.at(2), arguments.at(3)};
}

std::optional<ImportRequest> importRequest(const QStringList& arguments)
{
    // The sheet and the school file are required and come directly after --import; the optional
    // parts start at index 4.
    if (arguments.size() < 4 || arguments.at(1) != importOption)
        return std::nullopt;
    ImportRequest request {arguments.at(2), arguments.at(3), {}, false};
    bool classGiven = false;
    // A repeated option, an unknown one, or --class without a non-empty value makes the whole
    // request invalid, so a mistyped import changes no school file.
    for (qsizetype i = 4; i < arguments.size(); ++i) {
        if (arguments.at(i) == QLatin1String("--skip-refused") && !request.skipRefused) {
            request.skipRefused = true;
        } else if (arguments.at(i) == QLatin1String("--class") && !classGiven && i + 1 < arguments.size()
                   && !arguments.at(i + 1).isEmpty()) {
            // Takes the class name and steps over it, so that the loop does not read it as an
            // option.
            request.className = arguments.at(++i);
            classGiven = true;
        } else {
            return std::nullopt;
        }
    }
    return request;
}

QString commandLineMistake(const QStringList& arguments)
{
    // The complete forms are accepted first. An --export or --import met in the loop below is
    // therefore known to have the wrong arguments.
    if (informationOption(arguments) || exportRequest(arguments) || importRequest(arguments))
        return {};
    // Options come first; from the first other argument on, the command line is a school file.
    for (qsizetype i = 1; i < arguments.size() && arguments.at(i).startsWith(QLatin1Char('-')); ++i) {
        const QString& argument = arguments.at(i);
        bool takesValue = false;
        if (argument == exportOption)
            return QStringLiteral("%1 ընտրանքին պետք է հաջորդեն թղթապանակը և դպրոցի ֆայլը:").arg(exportOption);
        if (argument == importOption)
            return QStringLiteral("%1 ընտրանքին պետք է հաջորդեն աղյուսակը և դպրոցի ֆայլը, ապա ըստ ցանկության՝ "
                                  "--class ԴԱՍԱՐԱՆ և --skip-refused:")
                .arg(importOption);
        // Asks informationOption about this argument as if it stood alone. A match here means that
        // --help, -h or --version was given together with other arguments.
        if (informationOption({arguments.first(), argument}))
            return QStringLiteral("%1 ընտրանքը գրվում է առանձին, առանց այլ արգումենտների:").arg(argument);
        if (!isWindowSystemOption(argument, takesValue))
            return QStringLiteral("Անհայտ ընտրանք՝ %1").arg(argument);
        // Skips the option's value. For "pelorin -style fusion school.dprc" i goes from 1 to 3,
        // where the school file ends the loop. A missing value moves i past the end, which ends it
        // too.
        if (takesValue)
            ++i;
    }
    return {};
}

int printUsageError(const QString& mistake)
{
    // The usage text loses its final newline because printFailure adds one. The 1 that
    // printFailure returns is dropped in favour of the usage error's own code.
    printFailure(QStringLiteral("pelorin: ") + mistake + QLatin1Char('\n') + usageText().trimmed());
    return UsageErrorExitCode;
}

int printFailure(const QString& text)
{
    const QByteArray bytes = (text + QLatin1Char('\n')).toUtf8();
    // The result is not checked: the exit code already means failure.
    std::fwrite(bytes.constData(), 1, bytes.size(), stderr);
    return 1;
}

QString informationText(InformationOption option, const QString& version)
{
    // Only this branch uses version, which is why usageText can pass an empty string.
    if (option == InformationOption::Version)
        return QStringLiteral("Varkemo (pelorin) ") + version + QLatin1Char('\n');
    return QStringLiteral("Օգտագործում՝ pelorin [դպրոցի_ֆայլ.dprc]\n"
                          "             pelorin --export ԹՂԹԱՊԱՆԱԿ դպրոցի_ֆայլ.dprc\n"
                          "             pelorin --import ԱՂՅՈՒՍԱԿ դպրոցի_ֆայլ.dprc [--class 5Ա] [--skip-refused]\n"
                          "Varkemo՝ դպրոցի դասարանների, աշակերտների և նրանց գնահատականների գրանցում։\n"
                          "Առանց դպրոցի ֆայլի ծրագիրը բացում է նոր դպրոցի ձևանմուշը։\n"
                          "\n"
                          "  --help (-h)  ցույց տալ այս տեղեկությունը և ավարտել\n"
                          "  --version    ցույց տալ ծրագրի տարբերակը և ավարտել\n"
                          "  --export ԹՂԹԱՊԱՆԱԿ դպրոցի_ֆայլ.dprc\n"
                          "             գրել բոլոր դասարանների ցուցակներն ու գնահատականները (XLSX և CSV)\n"
                          "             թղթապանակում՝ առանց պատուհան բացելու\n"
                          "  --import ԱՂՅՈՒՍԱԿ դպրոցի_ֆայլ.dprc [--class 5Ա] [--skip-refused]\n"
                          "             ավելացնել աշակերտներին աղյուսակից (XLSX, ODS կամ CSV)՝ առանց պատուհան\n"
                          "             բացելու; --class՝ դասարանը, երբ աղյուսակում դասարանի սյունակ չկա;\n"
                          "             առանց --skip-refused-ի ոչինչ չի պահվում, եթե թեկուզ մեկ տող մերժված է:\n"
                          "             Ելքի կոդը՝ 0 բոլորը ավելացված են, 1 ոչինչ չի պահվել,\n"
                          "             3 պատրաստ տողերը պահված են, մյուսները՝ մերժված\n");
}

int printInformation(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    // A short write counts as a failure; an empty text writes 0 of 0 bytes and succeeds.
    const bool written = std::fwrite(bytes.constData(), 1, bytes.size(), stdout) == std::size_t(bytes.size());
    // A full disk shows up only when the buffer is flushed.
    return written && std::fflush(stdout) == 0 ? 0 : 1;
}
