/*
 * Maps symbol names to SVG drawings in the resources and wraps them in icons that colour
 * themselves when painted. icon() goes through tinted(), which finds the file with drawingFile()
 * and hands it to a new SymbolIconEngine. The first lookup also registers the resources, so
 * callers need no setup.
 */
#include "Symbols.h"

#include "SymbolIconEngine.h"
#include "UiColours.h"

using namespace Qt::StringLiterals;

// The drawings are compiled into a static library, whose resources register on request; a
// screen may show a symbol before the look is applied.
static void registerDrawings()
{
    // This macro must be used outside any namespace, which is why the function stands apart from
    // the helpers below.
    Q_INIT_RESOURCE(lumora);
}

namespace {

// Both views point at string literals, which live as long as the program, so the table can be
// constexpr and copies no text.
struct SymbolEntry {
    QStringView symbol;
    QStringView drawing; // the file under :/lumora/symbols/, without ".svg"
};

// The one table from the design's names to our drawings.
constexpr SymbolEntry table[] = {
    {u"square.stack.3d.up.fill", u"bundles"},
    {u"square.stack.3d.up", u"layers"},
    {u"paintbrush", u"theme"},
    {u"code", u"code"},
    {u"chevron.left.forwardslash.chevron.right", u"code"},
    {u"network", u"network"},
    {u"gearshape.fill", u"settings"},
    {u"doc.text", u"document"},
    {u"number", u"number"},
    {u"arrow.triangle.2.circlepath", u"refresh"},
    {u"folder", u"folder"},
    {u"folder.badge.plus", u"folder-add"},
    {u"shield.lefthalf.filled", u"shield"},
    {u"checkmark.seal.fill", u"seal"},
    {u"lock.fill", u"lock"},
    {u"key", u"key"},
    {u"paintpalette.fill", u"palette"},
    {u"photo", u"picture"},
    {u"info.circle", u"info"},
    {u"play.circle.fill", u"play"},
    {u"stop.circle.fill", u"stop"},
    {u"square.and.arrow.down.on.square", u"import"},
    {u"square.and.arrow.down", u"save"},
    {u"square.and.arrow.up", u"export"},
    {u"paperplane.fill", u"push"},
    {u"arrow.right.circle", u"next"},
    {u"plus", u"plus"},
    {u"plus.circle.fill", u"add"},
    {u"plus.square.on.square", u"duplicate"},
    {u"trash", u"trash"},
    {u"ellipsis.circle", u"more"},
    {u"eye", u"eye"},
    {u"circle.lefthalf.filled", u"appearance"},
    {u"magnifyingglass", u"search"},
    {u"square.and.pencil", u"edit"},
    {u"arrow.left.arrow.right", u"compare"},
    {u"chevron.right", u"chevron-right"},
    {u"chevron.left", u"chevron-left"},
    {u"xmark", u"close"},
    {u"checkmark", u"check"},
};

QString drawingFile(QStringView symbol)
{
    // A static local is initialised once, on the first call, and the comma expression turns the
    // void call into a value for it.
    static const bool registered = (registerDrawings(), true);
    Q_UNUSED(registered);
    for (const SymbolEntry& entry : table) {
        // The name must match exactly: "trash" gives ":/lumora/symbols/trash.svg". Several names
        // may share a drawing, as the two for "code" do.
        if (entry.symbol == symbol)
            return u":/lumora/symbols/%1.svg"_s.arg(entry.drawing);
    }
    return {};
}

} // namespace

namespace Symbols {

// Lists the names in table order, including those that share a drawing.
QStringList names()
{
    QStringList all;
    for (const SymbolEntry& entry : table)
        all.append(entry.symbol.toString());
    return all;
}

QIcon icon(QStringView symbol)
{
    // The same colour twice makes the checked and unchecked states look alike.
    return tinted(symbol, UiColours::secondaryText, UiColours::secondaryText);
}

QIcon tinted(QStringView symbol, const QColor& on, const QColor& off)
{
    const QString file = drawingFile(symbol);
    // An unknown name gives a null icon, not an error. QIcon takes ownership of the engine.
    return file.isEmpty() ? QIcon() : QIcon(new SymbolIconEngine(file, on, off));
}

} // namespace Symbols
