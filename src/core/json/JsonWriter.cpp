/*
 * Builds JSON text by appending to one byte buffer in call order, either compactly or with line
 * breaks and two-space indents. Keys and values first pass through beforeValue(), which places
 * commas and line breaks from two pieces of shared state: a stack with one "still empty" flag per
 * open container, and a flag set between a key and its value. Strings are copied in runs, with
 * escapes written between them. Nesting is not checked, so the caller must pair begin and end
 * calls and follow each key with one value.
 */
#include "JsonWriter.h"

#include <QLocale>

#include <cmath>
#include <type_traits>

namespace {

void appendUnicodeEscape(QByteArray& out, char16_t unit)
{
    static const char hex[] = "0123456789abcdef";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += hex[(unit >> shift) & 0xF];
}

// DEL is escaped with the control characters, so that JSON we print cannot steer a terminal.
bool isPlainAscii(char16_t unit)
{
    return unit >= 0x20 && unit < 0x7F && unit != u'"' && unit != u'\\';
}

bool isC1Control(char16_t unit)
{
    return unit >= 0x80 && unit <= 0x9F;
}

// Copies text that needs neither escaping nor encoding straight into the output.
void appendPlain(QByteArray& out, QStringView text)
{
    if (text.isEmpty())
        return;
    const qsizetype start = out.size();
    out.resize(start + text.size());
    char* target = out.data() + start;
    for (QChar c : text)
        *target++ = char(c.unicode());
}

void appendPlain(QByteArray& out, QLatin1StringView text)
{
    out.append(text.data(), text.size());
}

// Returns the end of the non-ASCII run at `i`, stopping before a lone surrogate or a C1 control.
qsizetype nonAsciiRunEnd(QStringView text, qsizetype i)
{
    while (i < text.size() && text[i].unicode() >= 0x80) {
        // A pair is stepped over whole, so the run handed to toUtf8() never ends between its
        // halves.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            i += 2;
        else if (text[i].isSurrogate() || isC1Control(text[i].unicode()))
            break;
        else
            ++i;
    }
    return i;
}

qsizetype nonAsciiRunEnd(QLatin1StringView text, qsizetype i)
{
    while (i < text.size() && uchar(text[i].toLatin1()) >= 0xA0)
        ++i;
    return i;
}

void appendUtf8(QByteArray& out, QStringView text)
{
    out += text.toUtf8();
}

// Latin-1 without a string in between: a palette's values are nearly always kept in it.
void appendUtf8(QByteArray& out, QLatin1StringView text)
{
    // Two bytes hold any character from 0x80 to 0xFF: 0xE9 becomes 0xC3 0xA9. ASCII must not get
    // here, as it would be encoded as two bytes too.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const uchar c = uchar(text[i].toLatin1());
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    }
}

// `plainStart` marks the first character not yet written. For a"b, the quote at index 1 first
// flushes a, then writes its escape and moves `plainStart` to 2; the flush after the loop writes
// b. JsonReader's mayBeWrittenForm() refers to this spelling of strings, so the two must change
// together.
template <typename View> void appendEscaped(QByteArray& out, View text)
{
    out += '"';
    qsizetype plainStart = 0;
    for (qsizetype i = 0; i < text.size();) {
        const char16_t unit = text[i].unicode();
        if (isPlainAscii(unit)) {
            ++i;
            continue;
        }
        appendPlain(out, text.sliced(plainStart, i - plainStart));
        if (unit >= 0x80) {
            const qsizetype end = nonAsciiRunEnd(text, i);
            if (end == i) {
                // A lone surrogate has no UTF-8 form, and no reader of ours takes its escape:
                // it is written as the replacement character.
                appendUnicodeEscape(out,
                                    QChar(unit).isSurrogate() ? char16_t(QChar::ReplacementCharacter) : unit);
                ++i;
            } else {
                appendUtf8(out, text.sliced(i, end - i));
                i = end;
            }
        } else {
            switch (unit) {
            case u'"':
                out += "\\\"";
                break;
            case u'\\':
                out += "\\\\";
                break;
            case u'\b':
                out += "\\b";
                break;
            case u'\f':
                out += "\\f";
                break;
            case u'\n':
                out += "\\n";
                break;
            case u'\r':
                out += "\\r";
                break;
            case u'\t':
                out += "\\t";
                break;
            // Control characters with no short escape, and DEL.
            default:
                appendUnicodeEscape(out, unit);
            }
            ++i;
        }
        plainStart = i;
    }
    appendPlain(out, text.sliced(plainStart));
    out += '"';
}

void appendEscaped(QByteArray& out, QAnyStringView text)
{
    text.visit([&out](auto view) {
        // The loop works on UTF-16 or Latin-1 units, so UTF-8 is converted first. The temporary
        // string lives until the call returns.
        if constexpr (std::is_same_v<decltype(view), QUtf8StringView>)
            appendEscaped(out, QStringView(view.toString()));
        else
            appendEscaped(out, view);
    });
}

} // namespace

JsonWriter::JsonWriter(Style style)
    : m_style(style)
{
}

JsonWriter::JsonWriter(Style style, QByteArray room)
    : m_style(style)
    , m_out(std::move(room))
{
    m_out.resize(0); // keeps the capacity, unlike clear()
}

void JsonWriter::beginObject()
{
    beforeValue();
    m_out += '{';
    m_empty.push_back(true);
}

void JsonWriter::endObject()
{
    close('}');
}

void JsonWriter::beginArray()
{
    beforeValue();
    m_out += '[';
    m_empty.push_back(true);
}

void JsonWriter::endArray()
{
    close(']');
}

void JsonWriter::key(QAnyStringView name)
{
    beforeValue();
    appendEscaped(m_out, name);
    m_out += m_style == Style::Pretty ? ": " : ":";
    m_afterKey = true;
}

void JsonWriter::string(QAnyStringView value)
{
    beforeValue();
    appendEscaped(m_out, value);
}

void JsonWriter::integer(qint64 value)
{
    beforeValue();
    m_out += QByteArray::number(value);
}

void JsonWriter::number(double value)
{
    // JSON has no form for infinity or NaN. This comes before beforeValue() because null() calls
    // it itself; calling it twice would add a second comma.
    if (!std::isfinite(value))
        return null();
    beforeValue();
    // The shortest digits that read back as the same double; 2.0 is written as 2, which JsonReader
    // reports as an integer.
    m_out += QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
}

void JsonWriter::null()
{
    beforeValue();
    m_out += "null";
}

// Moves the text out, so this is the last call on a writer. Containers still open are not closed
// here.
QByteArray JsonWriter::finish()
{
    if (m_style == Style::Pretty)
        m_out += '\n';
    return std::move(m_out);
}

void JsonWriter::beforeValue()
{
    // The key has already placed the comma and line break for its member.
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (m_empty.empty())
        return;
    if (!m_empty.back())
        m_out += ',';
    m_empty.back() = false;
    newline();
}

void JsonWriter::close(char bracket)
{
    // Needs an open container, since back() on an empty vector is undefined.
    const bool empty = m_empty.back();
    // Popped before newline(), so the bracket lines up with the parent's level. An empty container
    // stays on one line, as {} or [].
    m_empty.pop_back();
    if (!empty)
        newline();
    m_out += bracket;
}

void JsonWriter::newline()
{
    if (m_style != Style::Pretty)
        return;
    m_out += '\n';
    m_out += QByteArray(qsizetype(m_empty.size()) * 2, ' ');
}
