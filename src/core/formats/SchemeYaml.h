#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

// The part of YAML that colour schemes are written in: a mapping of keys to single-line
// scalars (plain, 'single' or "double" quoted, with comments), in which a key with no value may
// open one nested mapping of the same kind ("palette:"). One pass, memory in proportion to the
// text; anything beyond this (flow collections, sequences, anchors, tags, block scalars, deeper
// nesting) makes the text not a scheme rather than something to expand.
namespace SchemeYaml {

struct Document {
    QHash<QString, QString> top;                      // key to scalar
    QHash<QString, QHash<QString, QString>> mappings; // key to its nested mapping
};

std::optional<Document> read(const QByteArray& text);

} // namespace SchemeYaml
