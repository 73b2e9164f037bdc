#include "UploadRequest.h"

#include "LANRequest.h"
#include "core/json/JsonReader.h"
#include "core/json/JsonWriter.h"
#include "core/model/OutsideText.h"
#include "core/model/RecordJson.h"
#include "core/model/ThemeLimits.h"
#include "core/model/ThemePackCodec.h"

using namespace Qt::StringLiterals;

namespace {

using Type = JsonReader::Type;

struct Body {
    QString name = u"局域网导入"_s;
    std::optional<QString> base64;
    std::optional<QString> packName;
};

// The body's three members; unknown ones are read past. Nothing when it is not a JSON object.
std::optional<Body> readBody(const QByteArray& bytes)
{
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
            body.name = OutsideText::cut(text, ThemeLimits::nameLength);
        else if (key == u"base64")
            body.base64 = text;
        else if (key == u"packName")
            body.packName = text;
    }
    if (!reader.finish())
        return std::nullopt;
    return body;
}

// A bundle's themes in one pass, reading no further than one theme past the limit.
UploadRequest::Kind readBundle(const QByteArray& json, QList<ThemePack>& packs)
{
    JsonReader reader(json);
    if (reader.peek() != Type::Array)
        return UploadRequest::Kind::Invalid;
    reader.beginArray();
    while (reader.nextElement()) {
        if (packs.size() == UploadRequest::maxThemes)
            return UploadRequest::Kind::TooMany;
        std::optional<ThemePack> pack = RecordJson::readPack(reader);
        if (!pack)
            return UploadRequest::Kind::Invalid; // one bad theme fails the bundle
        packs.append(std::move(*pack));
    }
    return reader.finish() && !packs.isEmpty() ? UploadRequest::Kind::Bundle : UploadRequest::Kind::Invalid;
}

} // namespace

UploadRequest UploadRequest::parse(const QByteArray& bytes)
{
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
    } else {
        QList<ThemePack> bundle;
        request.kind = readBundle(*decoded, bundle);
        if (request.kind == Kind::Bundle)
            request.packs = std::move(bundle);
    }
    // What passes a limit is dropped here, on the server's thread, before anything keeps it.
    if (const Outcome fits = ThemeLimits::fitFromOutside(request.packs); !fits) {
        request.kind = Kind::OverLimit;
        request.refusal = fits.text;
        request.packs.clear();
    }
    return request;
}

namespace UploadText {

QString requestLimitText()
{
    return u"%1 MiB"_s.arg(LANRequest::declaredLengthLimit >> 20);
}

namespace {

// Why an upload failed, for the page and the screen alike; empty for the plain refusal, which
// stays as it always was.
QString failureReason(UploadOutcome outcome, const QString& reason)
{
    switch (outcome) {
    case UploadOutcome::Imported:
    case UploadOutcome::Invalid:
        return {};
    case UploadOutcome::TooMany:
        return u"一次最多导入 %1 个主题"_s.arg(UploadRequest::maxThemes);
    case UploadOutcome::TooLarge:
        return u"文件过大：一次最多上传 %1"_s.arg(requestLimitText());
    case UploadOutcome::OverLimit:
        return reason;
    case UploadOutcome::LibraryFull:
        return ThemeLimits::libraryFullText();
    case UploadOutcome::NotSaved:
        return u"设备未能保存，请稍后再试"_s;
    case UploadOutcome::ShareUsed:
        return reason;
    }
    return {};
}

} // namespace

QString outcome(UploadOutcome outcome, const QString& name, const QString& reason)
{
    if (outcome == UploadOutcome::Imported)
        return u"已导入："_s + name;
    if (outcome == UploadOutcome::NotSaved)
        return u"导入失败：未能保存"_s;
    const QString why = failureReason(outcome, reason);
    return why.isEmpty() ? u"导入失败：格式不符"_s : u"导入失败："_s + why;
}

QByteArray reply(UploadOutcome outcome, const QString& reason)
{
    if (outcome == UploadOutcome::Imported)
        return "{\"ok\":true}";
    const QString why = failureReason(outcome, reason);
    if (why.isEmpty())
        return "{\"ok\":false}";
    JsonWriter text(JsonWriter::Style::Compact);
    text.string(why);
    return "{\"ok\":false,\"error\":" + text.finish() + "}";
}

} // namespace UploadText
