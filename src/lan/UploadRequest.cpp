#include "UploadRequest.h"

#include "model/StrictJson.h"
#include "model/ThemePackCodec.h"

#include <QJsonObject>

using namespace Qt::StringLiterals;

UploadRequest UploadRequest::parse(const QByteArray& body) {
    UploadRequest request;
    request.name = u"局域网导入"_s;
    const std::optional<QJsonDocument> document = parseStrictJson(body);
    if (!document || !document->isObject())
        return request;
    const QJsonObject object = document->object();
    if (object.value(u"name"_s).isString())
        request.name = object.value(u"name"_s).toString();

    // Strict Base64: the standard alphabet, padded, nothing else (no line breaks). A character
    // beyond Latin-1 becomes "?", which is no Base64 letter either.
    const QJsonValue encoded = object.value(u"base64"_s);
    if (!encoded.isString() || encoded.toString().size() % 4 != 0)
        return request;
    const auto decoded = QByteArray::fromBase64Encoding(encoded.toString().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return request;

    if (std::optional<ThemePack> pack = ThemePackCodec::decode(*decoded)) {
        const QJsonValue packName = object.value(u"packName"_s);
        if (packName.isString())
            pack->name = packName.toString();
        request.kind = Kind::Theme;
        request.bytes = ThemePackCodec::encode(*pack);
        return request;
    }
    const std::optional<QJsonDocument> bundle = parseStrictJson(*decoded);
    if (bundle && bundle->isArray()) {
        request.kind = Kind::Bundle;
        request.bytes = *decoded;
    }
    return request;
}

QString UploadRequest::successText(const QString& name) {
    return u"已导入："_s + name;
}

QString UploadRequest::failureText() {
    return u"导入失败：格式不符"_s;
}
