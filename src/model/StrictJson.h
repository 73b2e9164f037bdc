#pragma once

#include <QByteArray>
#include <QJsonDocument>

#include <optional>

// Parses JSON text as QJsonDocument::fromJson does, except that a number survives only when it
// is written as an integer that fits in 64 bits; every other number reads as null. Qt itself
// turns "2.0", "1e3" and even "-9223372036854775809" into integers, which would let such texts
// pass where a whole number is required. No member of our records takes any other kind of
// number, and unknown members are ignored, so nothing else changes.
std::optional<QJsonDocument> parseStrictJson(const QByteArray& json);
