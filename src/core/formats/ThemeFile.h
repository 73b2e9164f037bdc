#pragma once

#include "core/base/Outcome.h"
#include "core/model/ThemePack.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QStringList>

#include <optional>

// Every kind of theme file we take, read by one entry, so that the window, the upload server
// and each command of lumora-cli accept the same files and refuse them with the same words.
namespace ThemeFile {

// Theme files are small; a bundle of thousands of themes still fits many times over. Larger
// input is refused unread, so that a device or an endless pipe cannot fill the memory.
inline constexpr qint64 sizeLimit = qint64(64) << 20;

enum class Kind {
    Theme,      // one theme's JSON
    Bundle,     // a JSON array of themes
    Scheme,     // a Base16 or Base24 scheme (see Base16Scheme)
    Stylesheet, // custom properties in a stylesheet (see CssTheme)
    Tokens,     // design tokens (see DesignTokens)
    Registry,   // a shadcn/ui registry item (see ShadcnRegistry)
    Material,   // a Material Theme Builder export (see MaterialTheme)
};

struct Contents {
    Kind kind = Kind::Theme;
    QList<ThemePack> themes; // in file order; neither signed nor cut to the library's limits
    QStringList notes;       // for a scheme, a stylesheet or tokens: what was taken, added and left out
    std::optional<Appearance> completed; // of one theme: the mode drawn from the other, when one was

    // A bundle file, or a file of several themes (a stylesheet of named themes).
    bool bundle() const { return kind == Kind::Bundle || themes.size() > 1; }
};

// "无效的主题包格式"
QString invalidText();

// Decides the kind once: from the extension of `fileName` where it names one (.css, .yaml or
// .yml, .json, .themepack, .themepackbundle, .tokens), else from the text: JSON (a bundle, one
// theme, else design tokens), a scheme, else a stylesheet, which takes its name from `fileName`
// (its name without the extension). A theme from another tool (a scheme, a stylesheet, tokens that Lumora did
// not write) gets the page's variables pointed at the web names it sets (WebNames) and the mode it lacks
// completed (ModeCompletion), both said in the notes. Refused with invalidText() when the text is none of
// them, with the reason after it for a stylesheet. A token resolver file is read with the files it
// names, from `folder` (where it was read from); without one it is refused, saying so. Safe on
// any thread.
Result<Contents> read(const QByteArray& data, const QString& fileName = {}, const QString& folder = {});

// What files given together need of one (see TokenSet): of a file that read() takes as another
// tool's design tokens, its JSON; of one that names the token files it reads (a resolver,
// Tokens Studio's list of themes), the files of `folder` it reads; none for any other file.
struct TokenPart {
    bool resolver = false;
    QJsonObject root;  // when not a resolver
    QStringList reads; // of a resolver: canonical paths
};
std::optional<TokenPart> tokenPart(const QByteArray& data, const QString& fileName = {},
                                   const QString& folder = {});

// Token files given together that are one set (TokenSet::setsOf) as one theme, named after the
// folder that holds them all and made ready as one file of tokens is; each must be tokens
// (tokenPart), and all of them together at most sizeLimit.
Result<Contents> loadSet(const QStringList& paths);

// The file at `path` ("-" is standard input) read whole, at most sizeLimit, then as read() does;
// refused with "无法读取文件：…" when it cannot be read.
Result<Contents> load(const QString& path);

} // namespace ThemeFile
