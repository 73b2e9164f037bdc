#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// One published document. The body is plain text.
struct DocEntry {
    QString id;
    QString title;
    QString updated;
    QString body;

    friend bool operator==(const DocEntry&, const DocEntry&) = default;
};

struct DocsResponse {
    std::optional<QString> version;
    QList<DocEntry> docs;
};

// Strict: "docs" must be an array of objects with four string members; "version" may be
// absent or null, anything else there fails the whole reply. Unknown keys are ignored.
std::optional<DocsResponse> decodeDocs(const QByteArray& bytes);

struct ReleaseNote {
    QString version;
    QString notes;

    friend bool operator==(const ReleaseNote&, const ReleaseNote&) = default;
};

struct VersionInfo {
    QString announced; // the top-level "version", or "-" when it is not a string
    QList<ReleaseNote> notes;
};

// Lenient: any JSON object is accepted; a "notesList" that is not an array of objects gives no
// notes, and a note without a string "version" is skipped. Empty when the top level is not an
// object.
std::optional<VersionInfo> readVersionFile(const QByteArray& bytes);
