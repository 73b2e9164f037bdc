#include "JsonReader.h"

#include <bit>
#include <charconv>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

// Deeper nesting than any of our formats needs; the limit keeps skipValue's recursion small.
constexpr std::size_t maxDepth = 512;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isContinuation(uchar c)
{
    return (c & 0xC0) == 0x80;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

void appendCodePoint(QString& out, char32_t codePoint)
{
    if (codePoint < 0x10000) {
        out.append(QChar(char16_t(codePoint)));
    } else {
        out.append(QChar::highSurrogate(codePoint));
        out.append(QChar::lowSurrogate(codePoint));
    }
}

} // namespace

#if defined(__x86_64__)
namespace {

// Thirty-two bytes at a time where the processor has AVX2; the rest is for the loops below.
__attribute__((target("avx2"))) qsizetype plainRunEndAvx2(const char* data, qsizetype size, qsizetype i)
{
    const __m256i quote = _mm256_set1_epi8('"');
    const __m256i backslash = _mm256_set1_epi8('\\');
    const __m256i space = _mm256_set1_epi8(0x20);
    const __m256i del = _mm256_set1_epi8(0x7F);
    for (; i + 32 <= size; i += 32) {
        const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + i));
        const __m256i stop = _mm256_or_si256(
            _mm256_or_si256(_mm256_cmpeq_epi8(bytes, quote), _mm256_cmpeq_epi8(bytes, backslash)),
            _mm256_or_si256(_mm256_cmpgt_epi8(space, bytes), _mm256_cmpeq_epi8(bytes, del)));
        if (const auto mask = unsigned(_mm256_movemask_epi8(stop)))
            return i + qsizetype(std::countr_zero(mask));
    }
    return i;
}

// Of 32 bytes: which are quotes, and which end a plain run otherwise (see plainRunEnd).
__attribute__((target("avx2"))) void plainMasks(const char* from, quint64& quotes, quint64& stops)
{
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from));
    const __m256i stop = _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('\\')),
                                                         _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(0x7F))),
                                         _mm256_cmpgt_epi8(_mm256_set1_epi8(0x20), bytes));
    quotes = unsigned(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('"'))));
    stops = unsigned(_mm256_movemask_epi8(stop));
}

// A member of two plain strings that starts at `at` and ends within 64 bytes, as nearly every
// palette entry does, found with two loads: where its name and its value end. False when it is
// not one, or longer; the loops of nextPlainMember then look again.
__attribute__((target("avx2"))) bool shortPlainMemberAvx2(const char* data, qsizetype size, qsizetype at,
                                                          qsizetype& keyEnd, qsizetype& valueEnd)
{
    if (at + 64 > size)
        return false;
    quint64 quotes = 0;
    quint64 stops = 0;
    quint64 highQuotes = 0;
    quint64 highStops = 0;
    plainMasks(data + at, quotes, stops);
    plainMasks(data + at + 32, highQuotes, highStops);
    quotes |= highQuotes << 32;
    stops |= highStops << 32;
    quotes &= ~quint64(1); // the name's opening quote
    if (!quotes)
        return false;
    const int nameEnd = std::countr_zero(quotes);
    quotes &= quotes - 1;
    if (!quotes || std::countr_zero(quotes) != nameEnd + 2 || data[at + nameEnd + 1] != ':')
        return false;
    quotes &= quotes - 1;
    if (!quotes)
        return false;
    const int end = std::countr_zero(quotes);
    if (stops & ((quint64(1) << end) - 1))
        return false;
    keyEnd = at + nameEnd;
    valueEnd = at + end;
    return true;
}

// Asked while static objects are made, before the compiler's own start-up may have looked.
const bool hasAvx2 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}();

} // namespace
#endif

JsonReader::JsonReader(QByteArrayView text)
    : m_text(text)
{
    if (m_text.startsWith("\xEF\xBB\xBF"))
        m_pos = 3;
}

bool JsonReader::fail()
{
    m_failed = true;
    return false;
}

void JsonReader::skipSpace()
{
    while (m_pos < m_text.size()) {
        const char c = m_text[m_pos];
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            return;
        ++m_pos;
        m_writtenForm = false;
    }
}

bool JsonReader::expect(char c)
{
    skipSpace();
    if (m_failed || m_pos >= m_text.size() || m_text[m_pos] != c)
        return fail();
    ++m_pos;
    return true;
}

JsonReader::Type JsonReader::peek()
{
    skipSpace();
    if (m_failed || m_pos >= m_text.size())
        return Type::Invalid;
    const char c = m_text[m_pos];
    switch (c) {
    case '{':
        return Type::Object;
    case '[':
        return Type::Array;
    case '"':
        return Type::String;
    case 't':
    case 'f':
        return Type::Bool;
    case 'n':
        return Type::Null;
    default:
        return c == '-' || isDigit(c) ? Type::Number : Type::Invalid;
    }
}

bool JsonReader::enter(char opening)
{
    if (m_first.size() >= maxDepth || !expect(opening))
        return fail();
    m_first.push_back(true);
    return true;
}

bool JsonReader::nextInContainer(char closing)
{
    if (m_failed || m_first.empty())
        return fail();
    skipSpace();
    if (m_pos >= m_text.size())
        return fail();
    if (m_text[m_pos] == closing) {
        ++m_pos;
        m_first.pop_back();
        return false;
    }
    if (!m_first.back()) {
        // After a comma another element must follow: a closing bracket there fails its read.
        if (m_text[m_pos] != ',')
            return fail();
        ++m_pos;
    }
    m_first.back() = false;
    return true;
}

bool JsonReader::beginObject()
{
    return enter('{');
}

bool JsonReader::nextPlainMember(QLatin1StringView& key, QLatin1StringView& value)
{
    // Nothing here is read unless all of it is plain, with white space only where JSON allows
    // it; anything else is left for nextMember and the readers of values, which tell every error.
    if (m_failed || m_first.empty())
        return false;
    const char* data = m_text.data();
    const qsizetype size = m_text.size();
    bool spaced = false;
    const auto pastSpace = [&](qsizetype at) {
        const qsizetype from = at;
        while (at < size && (data[at] == ' ' || data[at] == '\n' || data[at] == '\t' || data[at] == '\r'))
            ++at;
        spaced = spaced || at != from;
        return at;
    };
    qsizetype at = pastSpace(m_pos);
    if (!m_first.back()) {
        if (at >= size || data[at] != ',')
            return false;
        at = pastSpace(at + 1);
    }
    if (at >= size || data[at] != '"')
        return false;
    qsizetype keyEnd = 0;
    qsizetype valueStart = 0;
    qsizetype valueEnd = 0;
#if defined(__x86_64__)
    if (hasAvx2 && shortPlainMemberAvx2(data, size, at, keyEnd, valueEnd)) {
        valueStart = keyEnd + 3;
    } else
#endif
    {
        // As other tools write them, too: "name": "value".
        keyEnd = plainRunEnd(at + 1);
        if (keyEnd >= size || data[keyEnd] != '"')
            return false;
        const qsizetype colon = pastSpace(keyEnd + 1);
        if (colon >= size || data[colon] != ':')
            return false;
        valueStart = pastSpace(colon + 1);
        if (valueStart >= size || data[valueStart] != '"')
            return false;
        ++valueStart;
        valueEnd = plainRunEnd(valueStart);
        if (valueEnd >= size || data[valueEnd] != '"')
            return false;
    }
    key = QLatin1StringView(data + at + 1, keyEnd - at - 1);
    value = QLatin1StringView(data + valueStart, valueEnd - valueStart);
    m_pos = valueEnd + 1;
    m_first.back() = false;
    if (spaced)
        m_writtenForm = false;
    return true;
}

bool JsonReader::nextMember(QString& key)
{
    return nextInContainer('}') && readString(key) && expect(':');
}

bool JsonReader::nextMember(QLatin1StringView& plainKey, QString& key)
{
    if (!nextInContainer('}'))
        return false;
    if (readPlain(plainKey))
        return expect(':');
    plainKey = QLatin1StringView();
    return readString(key) && expect(':');
}

bool JsonReader::readPlain(QLatin1StringView& out)
{
    skipSpace();
    if (m_failed || m_pos >= m_text.size() || m_text[m_pos] != '"')
        return false;
    const qsizetype end = plainRunEnd(m_pos + 1);
    if (end >= m_text.size() || m_text[end] != '"')
        return false;
    out = QLatin1StringView(m_text.data() + m_pos + 1, end - m_pos - 1);
    m_pos = end + 1;
    return true;
}

bool JsonReader::beginArray()
{
    return enter('[');
}

bool JsonReader::nextElement()
{
    return nextInContainer(']');
}

bool JsonReader::readHex4(qsizetype i, char16_t& unit) const
{
    if (i + 4 > m_text.size())
        return false;
    unit = 0;
    for (qsizetype k = i; k < i + 4; ++k) {
        const int digit = hexValue(m_text[k]);
        if (digit < 0)
            return false;
        unit = char16_t(unit << 4 | digit);
    }
    return true;
}

// `i` is at the backslash; on success it is past the escape, whose one or two UTF-16 units
// are in `units` (`count` of them).
bool JsonReader::readEscape(qsizetype& i, char16_t (&units)[2], int& count) const
{
    if (i + 1 >= m_text.size())
        return false;
    const char kind = m_text[i + 1];
    i += 2;
    count = 1;
    switch (kind) {
    case '"':
        units[0] = u'"';
        return true;
    case '\\':
        units[0] = u'\\';
        return true;
    case '/':
        units[0] = u'/';
        return true;
    case 'b':
        units[0] = u'\b';
        return true;
    case 'f':
        units[0] = u'\f';
        return true;
    case 'n':
        units[0] = u'\n';
        return true;
    case 'r':
        units[0] = u'\r';
        return true;
    case 't':
        units[0] = u'\t';
        return true;
    case 'u':
        break;
    default:
        return false;
    }
    char16_t unit = 0;
    if (!readHex4(i, unit))
        return false;
    i += 4;
    if (QChar::isLowSurrogate(unit))
        return false;
    units[0] = unit;
    if (!QChar::isHighSurrogate(unit))
        return true;
    // A high surrogate counts only with the low one right after it, as one more escape.
    char16_t low = 0;
    if (i + 1 >= m_text.size() || m_text[i] != '\\' || m_text[i + 1] != 'u' || !readHex4(i + 2, low) ||
        !QChar::isLowSurrogate(low))
        return false;
    i += 6;
    units[1] = low;
    count = 2;
    return true;
}

// `i` is at a byte of 0x80 or more; on success it is past the character. Refuses overlong
// forms, encoded surrogates and anything beyond U+10FFFF.
bool JsonReader::readUtf8(qsizetype& i, char32_t& codePoint) const
{
    const auto byte = [this](qsizetype k) { return k < m_text.size() ? uchar(m_text[k]) : uchar(0); };
    const uchar lead = byte(i);
    const uchar second = byte(i + 1);
    if (lead >= 0xC2 && lead <= 0xDF) {
        if (!isContinuation(second))
            return false;
        codePoint = char32_t(lead & 0x1F) << 6 | (second & 0x3F);
        i += 2;
        return true;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        const uchar low = lead == 0xE0 ? 0xA0 : 0x80;
        const uchar high = lead == 0xED ? 0x9F : 0xBF;
        if (second < low || second > high || !isContinuation(byte(i + 2)))
            return false;
        codePoint = char32_t(lead & 0x0F) << 12 | char32_t(second & 0x3F) << 6 | (byte(i + 2) & 0x3F);
        i += 3;
        return true;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const uchar low = lead == 0xF0 ? 0x90 : 0x80;
        const uchar high = lead == 0xF4 ? 0x8F : 0xBF;
        if (second < low || second > high || !isContinuation(byte(i + 2)) || !isContinuation(byte(i + 3)))
            return false;
        codePoint = char32_t(lead & 0x07) << 18 | char32_t(second & 0x3F) << 12 |
                    char32_t(byte(i + 2) & 0x3F) << 6 | (byte(i + 3) & 0x3F);
        i += 4;
        return true;
    }
    return false;
}

qsizetype JsonReader::plainRunEnd(qsizetype i) const
{
    const char* data = m_text.data();
    const qsizetype size = m_text.size();
#if defined(__x86_64__)
    if (hasAvx2) {
        i = plainRunEndAvx2(data, size, i);
        if (i + 32 <= size)
            return i;
    }
#endif
#if defined(__SSE2__)
    // Sixteen bytes at a time: a library's strings are nearly all long runs of plain ASCII.
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i space = _mm_set1_epi8(0x20);
    const __m128i del = _mm_set1_epi8(0x7F);
    for (; i + 16 <= size; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        // Signed compare: bytes of 0x80 and more are negative, so they count as below 0x20 too.
        const __m128i stop =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)),
                         _mm_or_si128(_mm_cmpgt_epi8(space, bytes), _mm_cmpeq_epi8(bytes, del)));
        if (const int mask = _mm_movemask_epi8(stop))
            return i + qsizetype(std::countr_zero(unsigned(mask)));
    }
#endif
    for (; i < size; ++i) {
        const uchar c = uchar(data[i]);
        if (c < 0x20 || c >= 0x7F || c == '"' || c == '\\')
            break;
    }
    return i;
}

namespace {

// How JsonWriter writes this UTF-16 unit as an escape, or nothing when it writes it as it is.
QByteArrayView writtenEscape(char16_t unit, char (&buffer)[6])
{
    switch (unit) {
    case u'"':
        return "\\\"";
    case u'\\':
        return "\\\\";
    case u'\b':
        return "\\b";
    case u'\f':
        return "\\f";
    case u'\n':
        return "\\n";
    case u'\r':
        return "\\r";
    case u'\t':
        return "\\t";
    default:
        break;
    }
    if (unit >= 0x20 && unit != 0x7F && !(unit >= 0x80 && unit <= 0x9F))
        return {};
    static const char hex[] = "0123456789abcdef";
    buffer[0] = '\\';
    buffer[1] = 'u';
    for (int k = 0; k < 4; ++k)
        buffer[2 + k] = hex[(unit >> (12 - 4 * k)) & 0xF];
    return QByteArrayView(buffer, 6);
}

} // namespace

bool JsonReader::walkString(QString* out)
{
    skipSpace();
    if (m_failed || m_pos >= m_text.size() || m_text[m_pos] != '"')
        return fail();
    const char* data = m_text.data();
    qsizetype i = m_pos + 1;
    for (;;) {
        const qsizetype runStart = i;
        i = plainRunEnd(i);
        if (out && i > runStart)
            out->append(QLatin1StringView(data + runStart, i - runStart));
        if (i >= m_text.size())
            return fail();
        const uchar c = uchar(data[i]);
        if (c == '"') {
            m_pos = i + 1;
            // "" is an empty string, not a missing one.
            if (out && out->isNull())
                *out = QString::fromLatin1(QByteArrayView(""));
            return true;
        }
        if (c < 0x20)
            return fail();
        const qsizetype at = i;
        if (c == 0x7F) {
            // JSON takes it as it stands; JsonWriter escapes it.
            m_writtenForm = false;
            if (out)
                out->append(QChar(u'\x7F'));
            ++i;
        } else if (c == '\\') {
            char16_t units[2] = {};
            int count = 0;
            if (!readEscape(i, units, count))
                return fail();
            char buffer[6];
            if (count != 1 || writtenEscape(units[0], buffer) != m_text.sliced(at, i - at))
                m_writtenForm = false;
            if (out)
                out->append(QStringView(units, count));
        } else {
            char32_t codePoint = 0;
            if (!readUtf8(i, codePoint))
                return fail();
            if (codePoint <= 0x9F)
                m_writtenForm = false; // a C1 control, which JsonWriter escapes
            if (out)
                appendCodePoint(*out, codePoint);
        }
    }
}

bool JsonReader::skipString()
{
    return walkString(nullptr);
}

bool JsonReader::readString(QString& out)
{
    skipSpace();
    if (m_failed || m_pos >= m_text.size() || m_text[m_pos] != '"')
        return fail();
    const char* data = m_text.data();
    // How long it will be, so that the string is made once at its final size: a library holds
    // millions of strings, and growing each by appends costs more than reading them. Only an
    // estimate: whether the text is a string at all is walkString's to say.
    qsizetype units = 0;
    bool plain = true; // printable ASCII and DEL without escapes, taken as it stands
    qsizetype end = m_pos + 1;
    for (; end < m_text.size(); ++end) {
        const uchar c = uchar(data[end]);
        if (c == '"')
            break;
        ++units;
        if (c < 0x20) {
            plain = false;
            break;
        }
        if (c == '\\') {
            plain = false;
            end += end + 1 < m_text.size() && data[end + 1] == 'u' ? 5 : 1;
        } else if (c >= 0x80) {
            plain = false;
            if ((c & 0xC0) == 0x80)
                --units; // a continuation byte
            else if (c >= 0xF0)
                ++units; // a surrogate pair
        }
    }
    if (plain && end < m_text.size()) {
        const QByteArrayView text(data + m_pos + 1, end - m_pos - 1);
        if (text.contains('\x7F'))
            m_writtenForm = false;
        // "" is an empty string, not a missing one.
        out = QString::fromLatin1(text);
        if (out.isNull())
            out = QString::fromLatin1(QByteArrayView(""));
        m_pos = end + 1;
        return true;
    }
    out = QString();
    out.reserve(units);
    return walkString(&out);
}

bool JsonReader::scanNumber(qsizetype& end) const
{
    qsizetype i = m_pos;
    const auto at = [this](qsizetype k) { return k < m_text.size() ? m_text[k] : '\0'; };
    if (at(i) == '-')
        ++i;
    if (at(i) == '0') {
        ++i;
    } else if (at(i) >= '1' && at(i) <= '9') {
        while (isDigit(at(i)))
            ++i;
    } else {
        return false;
    }
    if (at(i) == '.') {
        ++i;
        if (!isDigit(at(i)))
            return false;
        while (isDigit(at(i)))
            ++i;
    }
    if (at(i) == 'e' || at(i) == 'E') {
        ++i;
        if (at(i) == '+' || at(i) == '-')
            ++i;
        if (!isDigit(at(i)))
            return false;
        while (isDigit(at(i)))
            ++i;
    }
    end = i;
    return true;
}

bool JsonReader::readNumber(std::optional<qint64>& integer)
{
    skipSpace();
    qsizetype end = 0;
    if (m_failed || !scanNumber(end))
        return fail();
    const char* first = m_text.data() + m_pos;
    const char* last = m_text.data() + end;
    qint64 value = 0;
    const auto [stop, error] = std::from_chars(first, last, value);
    integer.reset();
    if (error == std::errc() && stop == last)
        integer = value;
    m_pos = end;
    return true;
}

bool JsonReader::readLiteral(const char* word)
{
    skipSpace();
    const QByteArrayView literal(word);
    if (m_failed || !m_text.sliced(m_pos).startsWith(literal))
        return fail();
    m_pos += literal.size();
    return true;
}

bool JsonReader::readBool(bool& out)
{
    if (peek() != Type::Bool)
        return fail();
    out = m_text[m_pos] == 't';
    return readLiteral(out ? "true" : "false");
}

bool JsonReader::readNull()
{
    return readLiteral("null");
}

bool JsonReader::skipValue()
{
    switch (peek()) {
    case Type::Object:
        if (!beginObject())
            return false;
        while (nextInContainer('}')) {
            if (!skipString() || !expect(':') || !skipValue())
                return false;
        }
        return !m_failed;
    case Type::Array:
        if (!beginArray())
            return false;
        while (nextElement()) {
            if (!skipValue())
                return false;
        }
        return !m_failed;
    case Type::String:
        return skipString();
    case Type::Number: {
        std::optional<qint64> ignored;
        return readNumber(ignored);
    }
    case Type::Bool: {
        bool ignored = false;
        return readBool(ignored);
    }
    case Type::Null:
        return readNull();
    case Type::Invalid:
        break;
    }
    return fail();
}

bool JsonReader::finish()
{
    skipSpace();
    return !m_failed && m_first.empty() && m_pos == m_text.size();
}
