/*
 * Gives commands their shared plumbing: output streams, the signing key, the locked library and
 * theme files read from disk. Results leave through one stream as exact bytes, while messages go
 * to the other with control characters made harmless, so piped output stays free of diagnostics.
 * The loaders print the reason for a failure themselves and return an empty optional or null
 * pointer, leaving the caller only an exit status to choose. Both stream pointers are shared by
 * the whole process, so setStreams has to come before the output it should redirect.
 */
#include "CliSupport.h"

#include "core/library/LibraryStore.h"
#include "core/model/OutsideText.h"
#include "core/model/RecordJson.h"
#include "core/platform/Configuration.h"
#include "core/platform/SettingsStore.h"

#include <cstdio>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace Cli {

namespace {
std::FILE* outStream = stdout;
std::FILE* errStream = stderr;
} // namespace

// Only the pointers are kept and nothing here closes them, so both streams must stay open for as
// long as commands write.
void setStreams(std::FILE* out, std::FILE* err)
{
    outStream = out;
    errStream = err;
}

QString oneLine(QString text)
{
    // Separators become spaces before printable sees the text: "a\tb\nc" comes out as "a b c", and
    // a "\r\n" pair as two spaces.
    for (QChar& c : text) {
        if (c == u'\t' || c == u'\n' || c == u'\r')
            c = u' ';
    }
    return OutsideText::printable(text);
}

void printError(const QString& text)
{
    // Messages quote names, values and file names from outside: whatever they hold, they do not
    // reach the terminal as control characters. Our own line breaks stay.
    QStringList lines = text.split(u'\n');
    for (QString& line : lines)
        line = OutsideText::printable(line);
    std::fprintf(errStream, "lumora-cli: %s\n", qUtf8Printable(lines.join(u'\n')));
    std::fflush(errStream);
}

bool writesToTerminal()
{
    return ::isatty(::fileno(outStream)) == 1;
}

bool writeOut(const QByteArray& bytes)
{
    // The flush belongs to the test: fwrite may only fill the buffer, and an error such as a full
    // disk can first show when it is emptied. An empty array writes 0 of 0 bytes, so the flush
    // alone decides.
    return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), outStream) == size_t(bytes.size()) &&
           std::fflush(outStream) == 0;
}

int finishWith(const QByteArray& bytes)
{
    if (writeOut(bytes))
        return exitOk;
    printError(u"无法写入标准输出"_s);
    return exitTrouble;
}

std::optional<BridgeKey> loadKey()
{
    const Result<BridgeKey> lookup = Configuration::loadBridgeKey();
    if (!lookup) {
        printError(lookup.text);
        return std::nullopt;
    }
    return *lookup;
}

std::unique_ptr<WritableLibrary> openLibraryForWriting(PackLibrary::Saving saving)
{
    const std::optional<BridgeKey> key = loadKey();
    if (!key)
        return nullptr;
    const QString dir = LibraryStore::defaultDirectory();
    auto opened = std::make_unique<WritableLibrary>(dir);
    // The lock is taken before the library is opened, so its files are not read while another
    // writer holds them. In WritableLibrary the lock is declared first and therefore destroyed
    // last, after the library.
    if (!opened->lock.tryLock()) {
        printError(opened->lock.error());
        return nullptr;
    }
    opened->library =
        std::make_unique<PackLibrary>(dir, std::make_shared<QSettingsStore>(), *key, systemNow, nullptr,
                                      PackLibrary::Opening::AtOnce, LibraryIds{}, saving);
    // Files set aside are only reported and opening goes on; kept files, below, end it.
    for (const QString& keptAt : opened->library->setAsideFiles())
        printError(u"主题库中有文件无法读取，已原样保留为 %1"_s.arg(keptAt));
    // Writing on would save a library without the themes of that file.
    if (!opened->library->keptFiles().isEmpty()) {
        for (const LibraryStore::KeptFile& file : opened->library->keptFiles())
            printError(u"主题库文件 %1：%2；在问题解决之前，主题库不能写入"_s.arg(file.path, file.why));
        return nullptr;
    }
    return opened;
}

std::optional<ThemeFile::Contents> readThemes(const QString& path)
{
    Result<ThemeFile::Contents> file = ThemeFile::load(path);
    if (!file) {
        printError(u"%1: %2"_s.arg(path, file.text));
        return std::nullopt;
    }
    if (!file->notes.isEmpty())
        printError(u"%1: %2"_s.arg(path, oneLine(file->notes.join(u"；"_s))));
    return std::move(file).value();
}

std::optional<ThemePack> readOneTheme(const QString& path, const QString& doing)
{
    // Said as a file that is no theme, with why: one that cannot be read, or a bundle.
    const auto refuse = [&path](const QString& why) {
        // A reason that already begins with the invalid-file text is printed as it is; another
        // reason goes in brackets behind that text, so it is said exactly once.
        printError(why.startsWith(ThemeFile::invalidText())
                       ? u"%1: %2"_s.arg(path, why)
                       : u"%1: %2（%3）"_s.arg(path, ThemeFile::invalidText(), why));
        return std::nullopt;
    };
    Result<ThemeFile::Contents> file = ThemeFile::load(path);
    if (!file)
        return refuse(file.text);
    if (file->bundle())
        return refuse(u"含有 %1 个主题，只能%2单个主题"_s.arg(file->themes.size()).arg(doing));
    if (!file->notes.isEmpty())
        printError(u"%1: %2"_s.arg(path, oneLine(file->notes.join(u"；"_s))));
    return file->themes.constFirst();
}

} // namespace Cli
