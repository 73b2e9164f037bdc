/*
 * Limits and cleans text unit by unit in UTF-16, returning a new string and leaving the caller's
 * as it was.
 */
#include "OutsideText.h"

namespace OutsideText {

QString cut(const QString& text, qsizetype length)
{
    if (text.size() <= length)
        return text;
    // With length 3 and "ab" followed by a surrogate pair, the cut would fall between the halves,
    // so end drops to 2.
    qsizetype end = length;
    if (end > 0 && text[end - 1].isHighSurrogate() && text[end].isLowSurrogate())
        --end;
    return text.first(end);
}

QString excerpt(const QString& text, qsizetype length)
{
    // The ellipsis comes on top of `length`, so the result can have length + 1 units.
    return text.size() <= length ? text : cut(text, length) + u'…';
}

QString wellFormed(const QString& text)
{
    if (text.isValidUtf16())
        return text;
    QString out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        // Steps over the low half too, which would otherwise be taken for a lone one.
        if (out[i].isHighSurrogate() && i + 1 < out.size() && out[i + 1].isLowSurrogate())
            ++i;
        else if (out[i].isSurrogate())
            out[i] = QChar(QChar::ReplacementCharacter);
    }
    return out;
}

QString printable(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        const char16_t unit = c.unicode();
        if (unit < 0x20 || (unit >= 0x7F && unit <= 0x9F))
            c = QChar(QChar::ReplacementCharacter);
    }
    return out;
}

} // namespace OutsideText
