#include "ThemeFileCommands.h"

#include "CliSupport.h"
#include "core/bridge/BridgeHandOff.h"
#include "core/model/ThemeBridgeCrypto.h"
#include "core/model/ThemePackCodec.h"
#include "core/base/Clock.h"
#include "core/base/IdSource.h"

using namespace Qt::StringLiterals;

namespace {

const QString invalidPack = u"无效的主题包格式"_s;

// Prints the failure itself.
std::optional<ThemePack> readTheme(const QString& path)
{
    QString error;
    const std::optional<QByteArray> bytes = Cli::readFile(path, &error);
    if (!bytes) {
        Cli::printError(u"%1: %2（无法读取：%3）"_s.arg(path, invalidPack, error));
        return std::nullopt;
    }
    std::optional<ThemePack> pack = ThemePackCodec::decode(*bytes);
    if (!pack)
        Cli::printError(u"%1: %2"_s.arg(path, invalidPack));
    return pack;
}

} // namespace

namespace ThemeFileCommands {

int canonical(const QString& path)
{
    const std::optional<ThemePack> pack = readTheme(path);
    if (!pack)
        return Cli::exitTrouble;
    return Cli::finishWith(ThemeBridgeCrypto::canonicalText(*pack).toUtf8());
}

int sign(const QString& path)
{
    const std::optional<ThemePack> pack = readTheme(path);
    if (!pack)
        return Cli::exitTrouble;
    const std::optional<BridgeKey> key = Cli::loadKey();
    if (!key)
        return Cli::exitTrouble;
    return Cli::finishWith(ThemePackCodec::encode(ThemeBridgeCrypto::sign(*pack, *key)));
}

int verify(const QString& path)
{
    const std::optional<ThemePack> pack = readTheme(path);
    if (!pack)
        return Cli::exitTrouble;
    const std::optional<BridgeKey> key = Cli::loadKey();
    if (!key)
        return Cli::exitTrouble;
    return ThemeBridgeCrypto::verify(*pack, *key) ? Cli::exitOk : Cli::exitNo;
}

int envelope(const QString& path)
{
    const std::optional<ThemePack> pack = readTheme(path);
    if (!pack)
        return Cli::exitTrouble;
    const std::optional<BridgeKey> key = Cli::loadKey();
    if (!key)
        return Cli::exitTrouble;
    const std::optional<BridgeHandOff> handOff =
        prepareHandOff(*pack, keySigner(*key), *key, systemNow(), upperUuid());
    if (!handOff) {
        Cli::printError(u"签名失败，未发送"_s);
        return Cli::exitTrouble;
    }
    return Cli::finishWith((handOff->base64 + u'\n' + handOff->url.toString() + u'\n').toUtf8());
}

} // namespace ThemeFileCommands
