#pragma once

#include <QString>
#include <QStringView>

// CSS matches its keywords (names, functions, units, colour spaces) ignoring case in ASCII only:
// "BLACK" is black, "blac\u212A" (a Kelvin sign) is no colour, though Unicode folds it to "k".
namespace AsciiCase {

inline QString lower(QStringView text)
{
    QString out(text.size(), Qt::Uninitialized);
    QChar* at = out.data();
    for (QChar c : text)
        *at++ = c >= u'A' && c <= u'Z' ? QChar(c.unicode() + (u'a' - u'A')) : c;
    return out;
}

inline bool same(QStringView text, QLatin1StringView keyword)
{
    if (text.size() != keyword.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const char16_t folded = c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
        const char k = keyword[i].toLatin1();
        if (folded != char16_t(k >= 'A' && k <= 'Z' ? k + ('a' - 'A') : k))
            return false;
    }
    return true;
}

} // namespace AsciiCase
