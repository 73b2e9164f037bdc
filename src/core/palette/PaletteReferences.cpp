/*
 * Follows palette values that consist wholly of a var() reference to another variable. One pattern
 * decides what counts as such a reference, and three walks step from name to name with it: one
 * gives the last variable reached, one the text it stands for, and one a record of the lookups
 * made. The walks share a step limit, so circular references still end.
 */
#include "PaletteReferences.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

struct Reference {
    QString name;
    QString fallback;
    bool hasFallback = false;
};

// The pattern is anchored at both ends, so "1px solid var(--a)" is no reference. "var(--a, #fff)"
// gives the name "--a" and the fallback "#fff"; hasFallback tells an empty fallback from none.
std::optional<Reference> referenceIn(const QString& value)
{
    static const QRegularExpression whole(u"^\\s*var\\(\\s*(--[^,\\s)]+)\\s*(?:,\\s*(.*?))?\\s*\\)\\s*$"_s);
    const QRegularExpressionMatch match = whole.match(value);
    if (!match.hasMatch())
        return std::nullopt;
    return Reference{match.captured(1), match.captured(2), match.hasCaptured(2)};
}

constexpr int steps = 16;

} // namespace

namespace PaletteReferences {

QString holder(const Palette& palette, const QString& name)
{
    QString at = name;
    for (int step = 0; step < steps; ++step) {
        const std::optional<Reference> next = referenceIn(palette.value(at));
        // Checks for a return to the starting name only; a loop further along runs until the steps
        // are used up.
        if (!next || !palette.contains(next->name) || next->name == name)
            return at;
        at = next->name;
    }
    return at;
}

QString value(const Palette& palette, const QString& name)
{
    QString current = palette.value(name);
    for (int step = 0; step < steps; ++step) {
        const std::optional<Reference> next = referenceIn(current);
        if (!next)
            return current;
        if (!palette.contains(next->name))
            return next->hasFallback ? next->fallback : QString();
        current = palette.value(next->name);
    }
    // Sixteen references in a row without a plain value, as a loop gives, count as unset, though
    // holder still names a variable then.
    return {};
}

QString inputsOf(const Palette& palette, const QString& name)
{
    QString inputs;
    QString at = name;
    // As far as either walk goes: a step past the last that `holder` takes, at most.
    for (int step = 0; step <= steps; ++step) {
        // Marks a missing variable apart from one whose value is empty, since the walks treat them
        // differently.
        const bool held = palette.contains(at);
        const QString current = palette.value(at);
        // Each text after its length, so that no two walks can read as the same.
        inputs += QString::number(at.size()) + u':' + at + (held ? u'=' : u'-') +
                  QString::number(current.size()) + u':' + current;
        const std::optional<Reference> next = referenceIn(current);
        if (!next || !held)
            break;
        at = next->name;
    }
    return inputs;
}

} // namespace PaletteReferences
