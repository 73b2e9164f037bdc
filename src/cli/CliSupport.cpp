#include "CliSupport.h"

#include "app/Configuration.h"

#include <QFile>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace Cli {

void printError(const QString& text)
{
    std::fprintf(stderr, "lumora-cli: %s\n", qUtf8Printable(text));
}

bool writeOut(const QByteArray& bytes)
{
    return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size())
        && std::fflush(stdout) == 0;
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
    const BridgeKeyLookup lookup = Configuration::loadBridgeKey();
    if (!lookup.key)
        printError(lookup.error);
    return lookup.key;
}

std::optional<QByteArray> readFile(const QString& path, QString* error)
{
    QFile file(path);
    const bool opened = path == u"-"_s ? file.open(stdin, QIODevice::ReadOnly) : file.open(QIODevice::ReadOnly);
    if (!opened) {
        *error = file.errorString();
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *error = file.errorString();
        return std::nullopt;
    }
    return bytes;
}

} // namespace Cli
