/*
 * Runs four commands on a single theme file. Each reads the theme through Cli::readOneTheme and
 * stops with exitTrouble when that gives none. The ones that sign or check load the key after the
 * theme, so an unreadable file ends the command before the key is loaded. Results leave through
 * Cli::finishWith, except in verify, which answers by exit code.
 */
#include "ThemeFileCommands.h"

#include "CliSupport.h"
#include "core/base/Clock.h"
#include "core/base/IdSource.h"
#include "core/bridge/BridgeHandOff.h"
#include "core/model/ThemeBridgeCrypto.h"
#include "core/model/ThemePackCodec.h"

using namespace Qt::StringLiterals;

namespace ThemeFileCommands {

int canonical(const QString& path)
{
    const std::optional<ThemePack> pack = Cli::readOneTheme(path, u"处理"_s);
    if (!pack)
        return Cli::exitTrouble;
    return Cli::finishWith(ThemeBridgeCrypto::canonicalText(*pack).toUtf8());
}

int sign(const QString& path)
{
    const std::optional<ThemePack> pack = Cli::readOneTheme(path, u"处理"_s);
    if (!pack)
        return Cli::exitTrouble;
    const std::optional<BridgeKey> key = Cli::loadKey();
    if (!key)
        return Cli::exitTrouble;
    return Cli::finishWith(ThemePackCodec::encode(ThemeBridgeCrypto::sign(*pack, *key)));
}

int verify(const QString& path)
{
    const std::optional<ThemePack> pack = Cli::readOneTheme(path, u"处理"_s);
    if (!pack)
        return Cli::exitTrouble;
    const std::optional<BridgeKey> key = Cli::loadKey();
    if (!key)
        return Cli::exitTrouble;
    // exitNo means that theme and key were read but the signature does not match; exitTrouble
    // means that no check took place.
    return ThemeBridgeCrypto::verify(*pack, *key) ? Cli::exitOk : Cli::exitNo;
}

int envelope(const QString& path)
{
    const std::optional<ThemePack> pack = Cli::readOneTheme(path, u"处理"_s);
    if (!pack)
        return Cli::exitTrouble;
    const std::optional<BridgeKey> key = Cli::loadKey();
    if (!key)
        return Cli::exitTrouble;
    // Time and nonce are taken anew on each run, so the same file gives a different envelope every
    // time.
    const std::optional<BridgeHandOff> handOff =
        prepareHandOff(*pack, keySigner(*key), *key, systemNow(), upperUuid());
    if (!handOff) {
        Cli::printError(u"签名失败，未发送"_s);
        return Cli::exitTrouble;
    }
    return Cli::finishWith((handOff->base64 + u'\n' + handOff->url.toString() + u'\n').toUtf8());
}

} // namespace ThemeFileCommands
