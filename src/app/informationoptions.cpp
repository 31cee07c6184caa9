#include "app/informationoptions.h"

#include <cstdio>

std::optional<InformationOption> informationOption(const QStringList& arguments)
{
    if (arguments.size() != 2)
        return std::nullopt;
    if (arguments.at(1) == QLatin1String("--version"))
        return InformationOption::Version;
    if (arguments.at(1) == QLatin1String("--help"))
        return InformationOption::Help;
    return std::nullopt;
}

std::optional<ExportRequest> exportRequest(const QStringList& arguments)
{
    if (arguments.size() != 4 || arguments.at(1) != QLatin1String("--export"))
        return std::nullopt;
    return ExportRequest {arguments.at(2), arguments.at(3)};
}

int printFailure(const QString& text)
{
    const QByteArray bytes = (text + QLatin1Char('\n')).toUtf8();
    std::fwrite(bytes.constData(), 1, bytes.size(), stderr);
    return 1;
}

QString informationText(InformationOption option, const QString& version)
{
    if (option == InformationOption::Version)
        return QStringLiteral("Varkemo (pelorin) ") + version + QLatin1Char('\n');
    return QStringLiteral("Օգտագործում՝ pelorin [դպրոցի_ֆայլ.dprc]\n"
                          "             pelorin --export ԹՂԹԱՊԱՆԱԿ դպրոցի_ֆայլ.dprc\n"
                          "Varkemo՝ դպրոցի դասարանների, աշակերտների և նրանց գնահատականների գրանցում։\n"
                          "Առանց դպրոցի ֆայլի ծրագիրը բացում է նոր դպրոցի ձևանմուշը։\n"
                          "\n"
                          "  --help     ցույց տալ այս տեղեկությունը և ավարտել\n"
                          "  --version  ցույց տալ ծրագրի տարբերակը և ավարտել\n"
                          "  --export ԹՂԹԱՊԱՆԱԿ դպրոցի_ֆայլ.dprc\n"
                          "             գրել բոլոր դասարանների ցուցակներն ու գնահատականները (XLSX և CSV)\n"
                          "             թղթապանակում՝ առանց պատուհան բացելու\n");
}

int printInformation(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    const bool written = std::fwrite(bytes.constData(), 1, bytes.size(), stdout) == std::size_t(bytes.size());
    // A full disk shows up only when the buffer is flushed.
    return written && std::fflush(stdout) == 0 ? 0 : 1;
}
