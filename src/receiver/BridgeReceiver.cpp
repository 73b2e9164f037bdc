/*
 * Takes a pushed theme from an envelope text and its link, checks it, and keeps it as a file named
 * after the nonce. The checks run from cheap to costly: link, envelope, agreement of the two, age,
 * signature. Nothing is written to disk before they have passed. The replay check, the theme file
 * and the nonce record then follow under one lock on the directory, and each failure returns a
 * refusal with its reason.
 */
#include "BridgeReceiver.h"

#include "core/bridge/BridgeEnvelope.h"
#include "core/json/JsonValues.h"
#include "core/model/ThemeBridgeCrypto.h"
#include "core/model/ThemePackCodec.h"
#include "core/platform/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace {

Outcome refused(const QString& why)
{
    return Outcome::refused(u"已拒绝：%1"_s.arg(why));
}

bool writeAtomically(const QString& path, const QByteArray& content)
{
    return WholeFile::write(path, content).ok();
}

// Nonces accepted within the last window, with their times, so that a replay is recognised.
class AcceptedNonces {
public:
    explicit AcceptedNonces(QString path)
        : m_path(std::move(path))
    {
    }

    // A missing file is the normal first run and gives an empty record. One that can't be read or
    // is not a JSON object fails instead, since taking it as empty would make old nonces look new.
    bool load()
    {
        QFile file(m_path);
        if (!file.exists())
            return true;
        if (!file.open(QIODevice::ReadOnly))
            return false;
        const std::optional<QJsonValue> document = JsonValues::fromText(file.readAll());
        if (!document || !document->isObject())
            return false;
        m_seen = document->toObject();
        return true;
    }

    // Nonces are UUIDs, whose case carries no meaning: the kept file is named in upper case.
    bool contains(const QString& nonce) const
    {
        const QStringList seen = m_seen.keys();
        return std::any_of(seen.cbegin(), seen.cend(), [&nonce](const QString& key) {
            return key.compare(nonce, Qt::CaseInsensitive) == 0;
        });
    }

    bool record(const QString& nonce, qint64 ts, qint64 now)
    {
        // keys() returns a list of its own, so entries can be removed while looping. Entries are
        // kept for twice the age limit: with 300 seconds, one stamped 10000 is too old to be
        // received after 10300 but stays listed until 10600, which leaves room for a clock set
        // back a little.
        for (const QString& seen : m_seen.keys()) {
            if (m_seen.value(seen).toInteger() < now - 2 * BridgeReceiver::maxAgeSeconds)
                m_seen.remove(seen);
        }
        m_seen.insert(nonce.toUpper(), ts);
        return writeAtomically(m_path, QJsonDocument(m_seen).toJson(QJsonDocument::Compact));
    }

private:
    QString m_path;
    QJsonObject m_seen;
};

} // namespace

BridgeReceiver::BridgeReceiver(QString dir, BridgeKey key, Clock clock)
    : m_dir(std::move(dir))
    , m_key(std::move(key))
    , m_clock(std::move(clock))
{
}

QString BridgeReceiver::defaultDirectory()
{
    // GenericDataLocation does not depend on the application's name, so programs of different
    // names run by the same user get the same directory.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u"/Orvella/received"_s;
}

Result<QString> BridgeReceiver::receive(const QByteArray& envelopeText, const QUrl& url)
{
    const QUrlQuery query(url);
    bool tsIsNumber = false;
    // A missing or empty ts also fails the conversion, so tsIsNumber covers absence as well as bad
    // text.
    const qint64 urlTs = query.queryItemValue(u"ts"_s).toLongLong(&tsIsNumber);
    if (url.scheme() != u"orvella"_s || url.host() != u"bridge"_s || !query.hasQueryItem(u"nonce"_s) ||
        !tsIsNumber)
        return refused(u"这不是一个 orvella://bridge 推送链接"_s);

    // Trimmed first, because the strict decoding would fail on a line break at the end of the
    // text.
    const auto decoded =
        QByteArray::fromBase64Encoding(envelopeText.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    const std::optional<BridgeEnvelope> envelope =
        decoded ? BridgeEnvelope::fromJson(*decoded) : std::nullopt;
    if (!envelope)
        return refused(u"剪贴板中没有有效的主题信封"_s);
    if (envelope->scheme != BridgeEnvelope::schemeTag)
        return refused(u"信封的格式标记不是 %1"_s.arg(BridgeEnvelope::schemeTag));
    if (envelope->nonce != query.queryItemValue(u"nonce"_s) || envelope->ts != urlTs)
        return refused(u"信封与链接的 nonce 或时间不一致"_s);
    // The nonce names the kept file, so it must be plain UUID text.
    static const QRegularExpression uuid(u"^[0-9A-Fa-f]{8}(-[0-9A-Fa-f]{4}){3}-[0-9A-Fa-f]{12}$"_s);
    if (!uuid.match(envelope->nonce).hasMatch())
        return refused(u"信封的 nonce 不是 UUID"_s);

    // Compared without subtracting from `ts`, which may be any 64-bit value.
    const qint64 now = m_clock().toSecsSinceEpoch();
    // Both limits are inclusive and use the one clock reading: at 10000 with a limit of 300
    // seconds, stamps from 9700 to 10300 pass.
    if (envelope->ts < now - maxAgeSeconds)
        return refused(u"信封已过期（超过五分钟）"_s);
    if (envelope->ts > now + maxAgeSeconds)
        return refused(u"信封的时间比本机时间晚五分钟以上"_s);
    if (!ThemeBridgeCrypto::verify(envelope->pack, m_key))
        return refused(u"主题的签名无效，内容可能被改动过"_s);

    if (!QDir().mkpath(m_dir))
        return refused(u"无法创建目录 %1"_s.arg(m_dir));
    // Check and record the nonce as one step, even with two receivers running at once.
    QLockFile lock(m_dir + u"/.lock"_s);
    // Waits up to ten seconds for another receiver. The lock is released when it goes out of
    // scope, so it covers each return below.
    if (!lock.tryLock(10000))
        return refused(u"无法锁定 %1"_s.arg(m_dir));
    AcceptedNonces accepted(m_dir + u"/accepted-nonces.json"_s);
    if (!accepted.load())
        return refused(u"无法读取已接收的记录"_s);
    if (accepted.contains(envelope->nonce))
        return refused(u"这个信封已经接收过，不再接收第二次"_s);

    const QString path = m_dir + u'/' + envelope->nonce.toUpper() + u".themepack"_s;
    // The theme is written before its nonce is recorded. In the other order, a failed write would
    // leave the nonce used up and the envelope refused on a second try.
    if (!writeAtomically(path, ThemePackCodec::encode(envelope->pack)))
        return refused(u"无法保存主题到 %1"_s.arg(path));
    if (!accepted.record(envelope->nonce, envelope->ts, now)) {
        // Without a record the same envelope could be received again, so the theme is taken back
        // and the push counts as refused.
        QFile::remove(path);
        return refused(u"无法记录已接收的信封"_s);
    }
    return Result<QString>(path, u"已接收「%1」，保存为 %2"_s.arg(envelope->pack.name, path));
}
