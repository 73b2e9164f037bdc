/*
 * Signs a theme, writes its Base64 envelope to the clipboard and asks for the bridge URL to be
 * opened, with status lines sent through a signal. `send` goes step by step and stops at the first
 * that fails; `push` adds a line of its own. The clipboard is filled before the URL is opened, so
 * the envelope is already there when the companion app starts.
 */
#include "BridgeSender.h"
#include "core/base/ThreadHandover.h"

#include "core/platform/Pasteboard.h"
#include "core/platform/UrlOpener.h"

#include <QCoreApplication>
#include <QPointer>

using namespace Qt::StringLiterals;

const QString BridgeSender::envelopeType = u"com.orvella.lumora.envelope"_s;

// `m_key` is declared before `m_sign`, so the default signer is built from the stored key, not the
// moved-from parameter.
BridgeSender::BridgeSender(BridgeKey key, Pasteboard& pasteboard, UrlOpener& opener, Clock clock,
                           IdSource nonces, Signer sign, QObject* parent)
    : QObject(parent)
    , m_key(std::move(key))
    , m_pasteboard(pasteboard)
    , m_opener(opener)
    , m_clock(std::move(clock))
    , m_nonces(std::move(nonces))
    , m_sign(sign ? std::move(sign) : keySigner(m_key))
{
}

bool BridgeSender::send(const ThemePack& pack)
{
    const std::optional<BridgeHandOff> handOff = prepareHandOff(pack, m_sign, m_key, m_clock(), m_nonces());
    if (!handOff) {
        Q_EMIT reported(u"签名失败，未发送"_s);
        return false;
    }

    m_pasteboard.write(envelopeType, handOff->base64);
    if (!handOff->url.isValid())
        return false;

    if (!m_opener.canOpen(handOff->url)) {
        Q_EMIT reported(u"未检测到 Orvella晨册，请先安装"_s);
        return false;
    }

    const QString name = pack.name;
    // The answer may come after the sender is gone: the callbacks hold a guarded pointer and their
    // own copy of the name.
    QPointer<BridgeSender> self(this);
    m_opener.open(handOff->url, [self, name](bool opened) {
        // The answer may come from any thread; the sender lives on the main thread.
        ThreadHandover::post(QCoreApplication::instance(), [self, name, opened] {
            if (self)
                Q_EMIT self->reported(opened ? u"已推送「"_s + name + u"」到 Orvella晨册"_s : u"推送失败"_s);
        });
    });
    return true;
}

void BridgeSender::push(const ThemePack& pack)
{
    if (send(pack))
        Q_EMIT reported(u"已推送「"_s + pack.name + u"」到晨册"_s);
}
