#include "UploadRequest.h"

#include "model/JsonReader.h"
#include "model/RecordJson.h"
#include "model/TextLimits.h"
#include "model/ThemePackCodec.h"

using namespace Qt::StringLiterals;

namespace {

using Type = JsonReader::Type;

struct Body {
    QString name = u"局域网导入"_s;
    std::optional<QString> base64;
    std::optional<QString> packName;
};

// The body's three members; unknown ones are read past. Nothing when it is not a JSON object.
std::optional<Body> readBody(const QByteArray& bytes) {
    JsonReader reader(bytes);
    if (reader.peek() != Type::Object)
        return std::nullopt;
    Body body;
    QString key;
    QString text;
    reader.beginObject();
    while (reader.nextMember(key)) {
        if (reader.peek() != Type::String) {
            // A member of another type counts as absent; a later one of the same name may still be a string.
            if (key == u"name")
                body.name = u"局域网导入"_s;
            else if (key == u"base64")
                body.base64.reset();
            else if (key == u"packName")
                body.packName.reset();
            reader.skipValue();
            continue;
        }
        reader.readString(text);
        if (key == u"name")
            body.name = TextLimits::cut(text, TextLimits::nameLength);
        else if (key == u"base64")
            body.base64 = text;
        else if (key == u"packName")
            body.packName = text;
    }
    if (!reader.finish())
        return std::nullopt;
    return body;
}

// A bundle's element count without building its themes, so that an oversized one costs little.
qsizetype countElements(const QByteArray& json) {
    JsonReader reader(json);
    qsizetype count = 0;
    if (!reader.beginArray())
        return -1;
    while (reader.nextElement()) {
        if (!reader.skipValue())
            return -1;
        ++count;
    }
    return reader.finish() ? count : -1;
}

} // namespace

UploadRequest UploadRequest::parse(const QByteArray& bytes) {
    UploadRequest request;
    request.name = Body().name;
    std::optional<Body> body = readBody(bytes);
    if (!body)
        return request;
    request.name = body->name;

    // Strict Base64: the standard alphabet, padded, nothing else (no line breaks). A character
    // beyond Latin-1 becomes "?", which is no Base64 letter either.
    if (!body->base64 || body->base64->size() % 4 != 0)
        return request;
    const auto decoded =
        QByteArray::fromBase64Encoding(body->base64->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return request;
    body->base64.reset();

    if (std::optional<ThemePack> pack = ThemePackCodec::decode(*decoded)) {
        if (body->packName)
            pack->name = *body->packName;
        request.kind = Kind::Theme;
        request.packs = {std::move(*pack)};
        return request;
    }
    const qsizetype count = countElements(*decoded);
    if (count > maxThemes) {
        request.kind = Kind::TooMany;
        return request;
    }
    if (count <= 0)
        return request;
    if (std::optional<QList<ThemePack>> packs = RecordJson::packsFromJson(*decoded)) {
        request.kind = Kind::Bundle;
        request.packs = std::move(*packs);
    }
    return request;
}

namespace UploadText {

QString outcome(UploadOutcome outcome, const QString& name) {
    switch (outcome) {
    case UploadOutcome::Imported:
        return u"已导入："_s + name;
    case UploadOutcome::Invalid:
        break;
    case UploadOutcome::TooMany:
        return u"导入失败：一次最多导入 %1 个主题"_s.arg(UploadRequest::maxThemes);
    case UploadOutcome::NotSaved:
        return u"导入失败：未能保存"_s;
    }
    return u"导入失败：格式不符"_s;
}

QByteArray reply(UploadOutcome outcome) {
    // The page shows "error" when there is one; the plain refusal stays as it always was.
    switch (outcome) {
    case UploadOutcome::Imported:
        return "{\"ok\":true}";
    case UploadOutcome::Invalid:
        break;
    case UploadOutcome::TooMany:
        return u"{\"ok\":false,\"error\":\"一次最多导入 %1 个主题\"}"_s.arg(UploadRequest::maxThemes)
            .toUtf8();
    case UploadOutcome::NotSaved:
        return u"{\"ok\":false,\"error\":\"设备未能保存，请稍后再试\"}"_s.toUtf8();
    }
    return "{\"ok\":false}";
}

} // namespace UploadText
