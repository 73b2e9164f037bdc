/*
 * Builds JSON text by appending to one buffer, with a stack holding a flag for each open container
 * that tells whether it is still empty. Keys and values pass through beforeValue, which puts
 * commas and line breaks, so callers give only the tokens. They must come in order: a key before
 * each member's value, every begin matched by its end, finish last.
 */
#include "JsonWriter.h"

namespace {

void appendEscaped(QByteArray& out, QStringView text)
{
    static const char hex[] = "0123456789abcdef";
    auto appendUnicodeEscape = [&out](char16_t unit) {
        out += "\\u";
        for (int shift = 12; shift >= 0; shift -= 4)
            out += hex[(unit >> shift) & 0xF];
    };

    // The run from runStart needs no escapes and is copied in one piece: in `ab"c`, `ab` is
    // flushed at index 2, then the escape is added, and the last flush writes `c`.
    qsizetype runStart = 0;
    auto flush = [&](qsizetype end) {
        if (end > runStart)
            out += text.mid(runStart, end - runStart).toUtf8();
    };

    out += '"';
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        // A complete pair stays in the run, since UTF-8 encodes its two halves together.
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        const char* escape = nullptr;
        switch (unit) {
        case u'"': escape = "\\\""; break;
        case u'\\': escape = "\\\\"; break;
        case u'\b': escape = "\\b"; break;
        case u'\f': escape = "\\f"; break;
        case u'\n': escape = "\\n"; break;
        case u'\r': escape = "\\r"; break;
        case u'\t': escape = "\\t"; break;
        default:
            // A lone surrogate has no UTF-8 form; the escape keeps it intact for the next reader.
            if (unit >= 0x20 && !QChar::isSurrogate(unit))
                continue;
        }
        flush(i);
        if (escape)
            out += escape;
        else
            appendUnicodeEscape(unit);
        runStart = i + 1;
    }
    flush(text.size());
    out += '"';
}

} // namespace

JsonWriter::JsonWriter(Style style)
    : m_style(style)
{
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

void JsonWriter::key(QStringView name)
{
    beforeValue();
    appendEscaped(m_out, name);
    m_out += m_style == Style::Pretty ? ": " : ":";
    m_afterKey = true;
}

void JsonWriter::string(QStringView value)
{
    beforeValue();
    appendEscaped(m_out, value);
}

void JsonWriter::integer(qint64 value)
{
    beforeValue();
    m_out += QByteArray::number(value);
}

QByteArray JsonWriter::finish()
{
    if (m_style == Style::Pretty)
        m_out += '\n';
    return std::move(m_out);
}

void JsonWriter::beforeValue()
{
    // A value after a key stays on the key's line; the comma was settled when the key was written.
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
    const bool empty = m_empty.back();
    // Popped before the line break, so the bracket is indented one level less than the members. An
    // empty container closes on the same line.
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
