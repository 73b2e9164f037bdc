#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>
#include <vector>

// A strict reader of JSON text (RFC 8259) that hands out one value at a time, so that callers
// build their records straight from the bytes, in one pass and in time linear in the input.
// Anything that is not JSON fails the read wherever it stands, inside skipped values too:
// numbers such as "-2." or ".5", unknown escapes, raw control characters in strings, invalid
// UTF-8 and lone surrogates. Strings come back exactly as written; Qt's own parser drops a
// leading U+FEFF inside a string. One UTF-8 byte order mark before the text is allowed.
//
// Once a call fails, every later call fails too; failed() tells an error from the normal end
// of an object or array.
class JsonReader {
public:
    enum class Type { Object, Array, String, Number, Bool, Null, Invalid };

    explicit JsonReader(QByteArrayView text);

    // The type of the next value, without consuming it.
    Type peek();

    // Objects: beginObject(), then nextMember() until it returns false, reading each member's
    // value in between. Arrays likewise with nextElement(). Both return false at the end of the
    // container (consumed) or on an error.
    bool beginObject();
    bool nextMember(QString& key);
    // The same, leaving a plain key (see readPlain) in the text: `plainKey` views it and `key`
    // is left alone. Any other key is read into `key`, and `plainKey` is null.
    bool nextMember(QLatin1StringView& plainKey, QString& key);
    // The next member of the object when its name and its value are both plain strings (see
    // readPlain), as in nearly every palette: true and past it. False, with nothing read, for
    // any other member or the object's end.
    bool nextPlainMember(QLatin1StringView& key, QLatin1StringView& value);
    bool beginArray();
    bool nextElement();

    bool readString(QString& out);
    // Reads past a string, checking it as readString does, without making it.
    bool skipString();
    // A string of printable ASCII without escapes, as it stands in the text: true and past it.
    // Nearly every string of a library is one, and needs no string of its own to be read.
    // False, with nothing read, when the next value is anything else.
    bool readPlain(QLatin1StringView& out);
    // Reads any number; `integer` holds it only when it is written as an integer that fits in
    // 64 bits: "2.0", "1e3", "1e309" and "-9223372036854775809" are numbers but no such integer.
    bool readNumber(std::optional<qint64>& integer);
    bool readBool(bool& out);
    bool readNull();
    // Reads past the next value, checking it as strictly as any other.
    bool skipValue();
    // Reads past white space and `c`, for a caller that reads a text of several values apart.
    bool readSeparator(char c) { return expect(c); }

    // True when the text was read to its end without an error.
    bool finish();
    bool failed() const { return m_failed; }
    // Where the reader stands in the text, which it views.
    qsizetype position() const { return m_pos; }
    QByteArrayView text() const { return m_text; }
    // Whether what was read since restartWrittenForm() may be as JsonWriter's compact style
    // writes it: no white space, and every string written as it writes strings. False for any
    // other form.
    bool mayBeWrittenForm() const { return m_writtenForm; }
    void restartWrittenForm() { m_writtenForm = true; }

private:
    bool fail();
    void skipSpace();
    bool expect(char c);
    bool readLiteral(const char* word);
    bool scanNumber(qsizetype& end) const;
    bool readUtf8(qsizetype& i, char32_t& codePoint) const;
    bool readEscape(qsizetype& i, char16_t (&units)[2], int& count) const;
    // The one reading of a string, for readString and skipString alike: into `out` when it is
    // not null, and only checked when it is.
    bool walkString(QString* out);
    // Where the run of plain ASCII from `i` ends: at a quote, a backslash, a control character
    // (DEL too), a byte of 0x80 or more, or the end of the text.
    qsizetype plainRunEnd(qsizetype i) const;
    bool readHex4(qsizetype i, char16_t& unit) const;
    bool enter(char opening);
    bool nextInContainer(char closing);

    QByteArrayView m_text;
    qsizetype m_pos = 0;
    bool m_failed = false;
    bool m_writtenForm = true;
    // Per open container: whether no element has been read yet.
    std::vector<bool> m_first;
};
