#pragma once

#include <QAnyStringView>
#include <QByteArray>

#include <vector>

// Writes JSON text with members in the order the caller gives them, which QJsonDocument
// cannot do (it always sorts). Strings are written as UTF-8 with "/" left unescaped.
class JsonWriter {
public:
    enum class Style { Compact, Pretty };

    explicit JsonWriter(Style style);
    // Writes into `room`, emptied first: a caller writing many small texts keeps one buffer.
    JsonWriter(Style style, QByteArray room);

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    void key(QAnyStringView name);
    void string(QAnyStringView value);
    void integer(qint64 value);
    // The shortest text that reads back as the same double; null for what JSON cannot hold.
    void number(double value);
    void null();

    // The text written so far; the pretty style ends with a line feed.
    QByteArray finish();

private:
    void beforeValue();
    void close(char bracket);
    void newline();

    Style m_style;
    QByteArray m_out;
    std::vector<bool> m_empty; // per open container: nothing written into it yet
    bool m_afterKey = false;
};
