/*
 * Turns the command line into a CollectRequest in one pass from left to right, and supplies the
 * usage text. Options with a value consume two arguments, anything else that is not an option is a
 * path, and the first mistake ends the parsing with a message and no request.
 */
#include "collect/collectarguments.h"

std::optional<CollectRequest> collectRequest(const QStringList& arguments, int defaultJobs, QString& mistake)
{
    CollectRequest request;
    request.jobs = defaultJobs;
    bool optionsEnded = false;
    // Starts at 1 because element 0 is the program's name.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // A lone "-" counts as a path. After "--" everything does, so a file named "-a.dprc" can
        // still be given.
        if (optionsEnded || !argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-")) {
            request.paths.append(argument);
            continue;
        }
        if (argument == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            request.help = true;
            // Help returns at once, so it needs no path and later arguments go unchecked; a
            // mistake before it is still reported instead.
            return request;
        }
        const bool takesValue = argument == QLatin1String("--into") || argument == QLatin1String("--jobs")
            || argument == QLatin1String("--summary");
        if (!takesValue) {
            mistake = QStringLiteral("Անհայտ ընտրանք՝ %1").arg(argument);
            return std::nullopt;
        }
        // Only a missing or empty value is refused. A value may begin with a dash: "--into --jobs"
        // makes "--jobs" the target.
        if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty()) {
            mistake = QStringLiteral("%1 ընտրանքին պետք է հաջորդի արժեք:").arg(argument);
            return std::nullopt;
        }
        // Advancing i here keeps the loop from reading the value again as a path. When an option
        // is repeated, the last value stays.
        const QString& value = arguments[++i];
        if (argument == QLatin1String("--into")) {
            request.target = value;
        } else if (argument == QLatin1String("--summary")) {
            request.summaryPath = value;
        } else {
            bool number = false;
            request.jobs = value.toInt(&number);
            // "0", "257" and "4x" are all refused. The check covers only a given value:
            // defaultJobs is used as the caller passed it.
            if (!number || request.jobs < 1 || request.jobs > 256) {
                mistake = QStringLiteral("--jobs ընտրանքի արժեքը պետք է լինի 1-ից 256 ամբողջ թիվ՝ %1").arg(value);
                return std::nullopt;
            }
        }
    }
    // Checked after the loop, since paths may stand before, between or after the options.
    if (request.paths.isEmpty()) {
        mistake = QStringLiteral("Նշեք դպրոցների ֆայլերը կամ թղթապանակները:");
        return std::nullopt;
    }
    return request;
}

QString collectUsage()
{
    return QStringLiteral(
        "Օգտագործում՝ pelorin-collect [--into ԹԻՐԱԽ] [--jobs N] [--summary ԱՄՓՈՓՈՒՄ.xlsx] ՈՒՂԻ...\n"
        "Հավաքում է դպրոցների ֆայլերը (.dprc) մեկ տվյալների բազայում։ ՈՒՂԻն դպրոցի ֆայլ է կամ թղթապանակ,\n"
        "որում ֆայլերը փնտրվում են ներքին թղթապանակներում նույնպես։\n"
        "\n"
        "  --into ԹԻՐԱԽ   SQLite ֆայլ (լռելյայն՝ collected.sqlite ընթացիկ թղթապանակում) կամ\n"
        "                 PostgreSQL-ի հասցե, օր.՝ postgresql:///collected?host=/run/postgresql&user=postgres\n"
        "  --jobs N       միաժամանակ կարդացվող ֆայլերի թիվը (լռելյայն՝ պրոցեսորի միջուկների թիվը)\n"
        "  --summary ՖԱՅԼ.xlsx  գրել գրասենյակի ամփոփումը\n"
        "  --help (-h)    ցույց տալ այս տեղեկությունը\n"
        "\n"
        "Ավարտի կոդը՝ 0՝ բոլոր ֆայլերն ընդունվեցին, 1՝ որևէ ֆայլ մերժվեց, 2՝ սխալ հրաման կամ\n"
        "անհասանելի թիրախ։\n");
}
