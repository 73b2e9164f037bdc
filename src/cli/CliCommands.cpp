#include "CliCommands.h"

#include "app/Configuration.h"
#include "model/ThemeBridgeCrypto.h"
#include "model/ThemePackCodec.h"

#include <QCommandLineParser>
#include <QFile>

#include <cstdio>
#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

constexpr int exitOk = 0;
constexpr int exitNo = 1;
constexpr int exitTrouble = 2;

const QString invalidPack = u"无效的主题包格式"_s;

void printError(const QString& text)
{
    std::fprintf(stderr, "lumora-cli: %s\n", qUtf8Printable(text));
}

bool writeOut(const QByteArray& bytes)
{
    return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size())
        && std::fflush(stdout) == 0;
}

// "-" is standard input. Prints the failure itself.
std::optional<ThemePack> readTheme(const QString& path)
{
    QFile file(path);
    const bool opened = path == u"-"_s ? file.open(stdin, QIODevice::ReadOnly) : file.open(QIODevice::ReadOnly);
    if (!opened) {
        printError(u"%1: %2（无法读取：%3）"_s.arg(path, invalidPack, file.errorString()));
        return std::nullopt;
    }
    std::optional<ThemePack> pack = ThemePackCodec::decode(file.readAll());
    if (!pack)
        printError(u"%1: %2"_s.arg(path, invalidPack));
    return pack;
}

std::optional<BridgeKey> loadKey()
{
    const BridgeKeyLookup lookup = Configuration::loadBridgeKey();
    if (!lookup.key)
        printError(lookup.error);
    return lookup.key;
}

int written(const QByteArray& bytes)
{
    if (writeOut(bytes))
        return exitOk;
    printError(u"无法写入标准输出"_s);
    return exitTrouble;
}

int canonical(const ThemePack& pack)
{
    return written(ThemeBridgeCrypto::canonicalText(pack).toUtf8());
}

int sign(const ThemePack& pack)
{
    const std::optional<BridgeKey> key = loadKey();
    if (!key)
        return exitTrouble;
    return written(ThemePackCodec::encode(ThemeBridgeCrypto::sign(pack, *key)));
}

int verify(const ThemePack& pack)
{
    const std::optional<BridgeKey> key = loadKey();
    if (!key)
        return exitTrouble;
    return ThemeBridgeCrypto::verify(pack, *key) ? exitOk : exitNo;
}

struct Command {
    QString name;
    QString summary;
    std::function<int(const ThemePack&)> run;
};

const QList<Command>& commands()
{
    static const QList<Command> list = {
        {u"canonical"_s, u"把主题的签名原文原样写到标准输出（末尾不加换行）"_s, canonical},
        {u"sign"_s, u"签名主题，以主题包文件的形式写到标准输出"_s, sign},
        {u"verify"_s, u"校验主题的签名：有效时退出码为 0，无效时为 1"_s, verify},
    };
    return list;
}

QString synopsis(const Command& command)
{
    return command.name + u" FILE"_s;
}

QString description()
{
    QStringList lines = {u"绘匣主题工坊的命令行工具。"_s, QString(), u"命令："_s};
    for (const Command& command : commands())
        lines.append(u"  "_s + synopsis(command).leftJustified(16) + command.summary);
    lines.append(QString());
    lines.append(u"FILE 是一个主题包文件，为 - 时读取标准输入。出错时退出码为 2。"_s);
    return lines.join(u'\n');
}

} // namespace

namespace CliCommands {

int run(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(description());
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(u"command"_s, u"要执行的命令"_s, u"命令 [参数…]"_s);

    if (!parser.parse(arguments)) {
        printError(parser.errorText());
        return exitTrouble;
    }
    if (parser.isSet(help)) {
        writeOut(parser.helpText().toUtf8());
        return exitOk;
    }
    if (parser.isSet(version)) {
        writeOut(u"lumora-cli %1\n"_s.arg(QStringLiteral(LUMORA_VERSION)).toUtf8());
        return exitOk;
    }

    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty()) {
        printError(u"缺少命令，用 --help 查看用法"_s);
        return exitTrouble;
    }
    for (const Command& command : commands()) {
        if (command.name != positional.first())
            continue;
        if (positional.size() != 2) {
            printError(u"用法：lumora-cli %1"_s.arg(synopsis(command)));
            return exitTrouble;
        }
        const std::optional<ThemePack> pack = readTheme(positional.at(1));
        return pack ? command.run(*pack) : exitTrouble;
    }
    printError(u"未知命令：%1，用 --help 查看用法"_s.arg(positional.first()));
    return exitTrouble;
}

} // namespace CliCommands
