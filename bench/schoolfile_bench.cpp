// Packs and unpacks a large school's database with the school file operations and compares
// them with zlib's own deflate (level 8) and inflate on the same bytes, file to file in blocks
// of the same size. Peak memory is the process's peak resident size before and after the
// first pack and unpack (the database itself is made by a child process).
//
//   schoolfile_bench [megabytes [repetitions]]
//
// Without a size the database is one large school; with one, schools are added until the
// database reaches that many megabytes. The best of the repetitions is reported.

#include "benchfailure.h"
#include "db/schoolschema.h"
#include "largeschool.h"
#include "storage/archivewriter.h"
#include "storage/byteshift.h"
#include "storage/schoolfile.h"
#include "storage/workfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <limits>
#include <sys/resource.h>
#include <zlib.h>

namespace {

constexpr double kMegabyte = 1e6;

// Linux gives ru_maxrss in KiB. It is a high-water mark that never falls, so a difference between
// two readings shows just the growth beyond the earlier peak.
long peakResidentKib()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

double secondsOf(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e9;
}

// Unbuffered leaves out QFile's own buffer, so each read or write of a block goes straight to the
// system. Does not return on failure.
void openOrFail(QFile& file, QIODevice::OpenMode mode)
{
    if (!file.open(mode | QIODevice::Unbuffered))
        fail(file.fileName() + QStringLiteral(": ") + file.errorString());
}

// zlib's reference: the whole file through one stream, written out as it comes.
void zlibPass(const QString& from, const QString& to, bool compress)
{
    QFile source(from);
    QFile target(to);
    openOrFail(source, QIODevice::ReadOnly);
    openOrFail(target, QIODevice::WriteOnly | QIODevice::Truncate);
    z_stream stream {};
    // Negative window bits mean raw deflate, without header or checksum, and both directions must
    // agree on it. Inflating therefore cannot verify a checksum; main compares the contents
    // instead.
    const int ready = compress ? deflateInit2(&stream, 8, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY)
                               : inflateInit2(&stream, -MAX_WBITS);
    if (ready != Z_OK)
        fail(QStringLiteral("zlib cannot start"));
    std::array<Bytef, kStorageBlockSize> input;
    std::array<Bytef, kStorageBlockSize> output;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        const qint64 length = source.read(reinterpret_cast<char*>(input.data()), qint64(input.size()));
        // An empty read is normal when compressing, where it asks for Z_FINISH below. When
        // inflating it means that the data stopped before the stream's end mark.
        if (length < 0 || (length == 0 && !compress))
            fail(QStringLiteral("zlib input ends early"));
        stream.next_in = input.data();
        stream.avail_in = uInt(length);
        // A completely filled output block may leave more waiting inside zlib, so the same input
        // is continued until a block comes back partly empty. By then zlib has taken all of the
        // input, and the next read may overwrite it.
        do {
            stream.next_out = output.data();
            stream.avail_out = uInt(output.size());
            status = compress ? deflate(&stream, length == 0 ? Z_FINISH : Z_NO_FLUSH) : inflate(&stream, Z_NO_FLUSH);
            // Z_BUF_ERROR only says that no progress was possible, for instance when the previous
            // call had filled the output block exactly and nothing was left over. The outer loop
            // goes on with new input.
            if (status < 0 && status != Z_BUF_ERROR)
                fail(QStringLiteral("zlib error %1").arg(status));
            const qint64 produced = qint64(output.size() - stream.avail_out);
            if (target.write(reinterpret_cast<const char*>(output.data()), produced) != produced)
                fail(target.errorString());
        } while (stream.avail_out == 0);
    }
    compress ? deflateEnd(&stream) : inflateEnd(&stream);
}

// Compares the sizes first, then 1 MiB at a time, so that a large database is never held in memory
// whole.
bool sameContent(const QString& first, const QString& second)
{
    QFile a(first);
    QFile b(second);
    openOrFail(a, QIODevice::ReadOnly);
    openOrFail(b, QIODevice::ReadOnly);
    if (a.size() != b.size())
        return false;
    constexpr qint64 block = 1 << 20;
    while (!a.atEnd()) {
        if (a.read(block) != b.read(block))
            return false;
    }
    return true;
}

// Best times in seconds. Each starts at the largest double, so the first run's time replaces it
// through std::min.
struct Timings
{
    double pack = std::numeric_limits<double>::max();
    double unpack = std::numeric_limits<double>::max();
    double deflate = std::numeric_limits<double>::max();
    double inflate = std::numeric_limits<double>::max();
};

// Readings of peakResidentKib(), taken in the first repetition.
struct PeakMemory
{
    long before = 0;
    long afterPack = 0;
    long afterUnpack = 0;
};

// Speeds in both directions are counted on the unpacked database, so packing and unpacking can be
// compared: 12,000,000 bytes in 0.5 s are 24 MB/s. A time ratio below 1 means that the school file
// operations were faster than zlib.
void report(qint64 databaseBytes, qint64 schoolFileBytes, qint64 zlibBytes, const Timings& best, const PeakMemory& peak)
{
    const double megabytes = double(databaseBytes) / kMegabyte;
    const bool whole = databaseBytes <= kWholeDeflateLimit;
    std::printf("database          %10lld bytes (%.1f MB), packed %s\n", static_cast<long long>(databaseBytes),
                megabytes, whole ? "whole in memory" : "as a zlib stream (beyond the in-memory limit)");
    std::printf("school file       %10lld bytes, zlib level 8 alone %lld bytes, ratio %.3f (target <= 1.000)\n",
                static_cast<long long>(schoolFileBytes), static_cast<long long>(zlibBytes),
                double(schoolFileBytes) / double(zlibBytes));
    std::printf("%-16s %9s %9s %9s %11s\n", "", "ours s", "zlib s", "ours MB/s", "zlib MB/s");
    std::printf("%-16s %9.3f %9.3f %9.1f %11.1f   ratio ours/zlib %.2f (target <= 0.25)\n", "pack / deflate 8",
                best.pack, best.deflate, megabytes / best.pack, megabytes / best.deflate, best.pack / best.deflate);
    std::printf("%-16s %9.3f %9.3f %9.1f %11.1f   ratio ours/zlib %.2f (target <= 1.20)\n", "unpack / inflate",
                best.unpack, best.inflate, megabytes / best.unpack, megabytes / best.inflate,
                best.unpack / best.inflate);
    // The second growth is measured from the peak after packing, so it is 0 when unpacking needs
    // no more memory than packing did.
    std::printf("peak memory       %10ld KiB before, %ld KiB after pack (+%ld), %ld KiB after unpack (+%ld)\n",
                peak.before, peak.afterPack, peak.afterPack - peak.before, peak.afterUnpack,
                peak.afterUnpack - peak.afterPack);
}

// The child process's whole work. A failure ends it through fail(), which the parent sees as a
// non-zero exit code.
int generate(const QString& path, qint64 minimumBytes)
{
    QFile schemaFile(QStringLiteral(PELORIN_SCHEMA_FILE));
    openOrFail(schemaFile, QIODevice::ReadOnly);
    try {
        const int schools = largeschool::create(path, minimumBytes, schemaFile.readAll());
        std::printf("generated         %10d school(s) of %d students\n", schools, largeschool::kStudents);
    } catch (const std::exception& error) {
        fail(QString::fromUtf8(error.what()));
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QStringList arguments = application.arguments().mid(1);
    // The database is made by a child process, so that its memory stays out of the figures.
    if (arguments.value(0) == QLatin1String("--generate"))
        return generate(arguments.value(1), arguments.value(2).toLongLong());
    // Accepts fractions: 1.5 gives 1,500,000 bytes. Text that is no number becomes 0, which makes
    // one school.
    const qint64 minimumBytes = qint64(arguments.value(0, QStringLiteral("0")).toDouble() * kMegabyte);
    // Text that is no number converts to 0 and is raised to 1, so the loop below runs at least
    // once and the best times are real.
    const int repetitions = std::max(1, arguments.value(1, QStringLiteral("3")).toInt());

    QTemporaryDir scratch;
    if (!scratch.isValid() || !QDir(scratch.path()).mkdir(QStringLiteral("work")))
        fail(QStringLiteral("no scratch folder"));
    g_szWorkDir = scratch.filePath(QStringLiteral("work"));
    const QString source = scratch.filePath(QStringLiteral("source.db"));
    const QString schoolFile = scratch.filePath(QStringLiteral("school.dprc"));
    const QString zlibPacked = scratch.filePath(QStringLiteral("zlib.raw"));
    const QString zlibUnpacked = scratch.filePath(QStringLiteral("zlib.out"));
    // Same order as the --generate branch above reads them: the path, then the size in bytes.
    const QStringList generator {QStringLiteral("--generate"), source, QString::number(minimumBytes)};
    // QProcess::execute also returns a non-zero value, a negative one, when the child cannot start
    // or crashes, so this test covers those cases too.
    if (QProcess::execute(application.applicationFilePath(), generator) != 0)
        fail(QStringLiteral("the database could not be made"));

    Timings best;
    PeakMemory peak;
    peak.before = peakResidentKib();
    for (int run = 0; run < repetitions; ++run) {
        // QFile::copy refuses to overwrite, so the database of the previous repetition has to go
        // first. In the first repetition there may be none, so the result is ignored.
        QFile::remove(workingDatabasePath());
        if (!QFile::copy(source, workingDatabasePath()))
            fail(QStringLiteral("cannot copy the database"));
        // Packing comes before unpacking because OpenSchoolFile reads the file written here. The
        // copy above and the comparison below stay outside the timed calls.
        best.pack = std::min(best.pack, secondsOf([&] {
                                 if (const SchoolFileResult saved = SaveSchoolFile(schoolFile); !saved)
                                     fail(QStringLiteral("save: ") + saved.detail);
                             }));
        // Read before zlibPass has run: its memory could raise the mark, which would then stay
        // raised in later repetitions.
        if (run == 0)
            peak.afterPack = peakResidentKib();
        best.unpack
            = std::min(best.unpack, secondsOf([&] {
                           if (const SchoolFileResult opened = OpenSchoolFile(schoolFile, checkSchoolSchema); !opened)
                               fail(QStringLiteral("open: ") + opened.detail);
                       }));
        if (run == 0)
            peak.afterUnpack = peakResidentKib();
        if (!sameContent(source, workingDatabasePath()))
            fail(QStringLiteral("the unpacked database differs"));
        // The deflate pass writes the file that the inflate pass reads, so their order is fixed.
        best.deflate = std::min(best.deflate, secondsOf([&] { zlibPass(source, zlibPacked, true); }));
        best.inflate = std::min(best.inflate, secondsOf([&] { zlibPass(zlibPacked, zlibUnpacked, false); }));
        if (!sameContent(source, zlibUnpacked))
            fail(QStringLiteral("zlib's round trip differs"));
    }
    // The packed sizes are those of the last repetition, since each one overwrites the files; the
    // times are the best of all.
    report(QFile(source).size(), QFile(schoolFile).size(), QFile(zlibPacked).size(), best, peak);
    return 0;
}
