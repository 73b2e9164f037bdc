#pragma once

#include <QString>

#include <optional>

// `lumora-cli generate --seed COLOR`: a theme made by ThemeGenerator, signed, to standard output
// as a .themepack. With `keepSeed` the pairs that stay below target go to standard error and
// the exit status is exitNo.
namespace GenerateCommand {

int run(const QString& seed, bool keepSeed, const std::optional<QString>& name,
        const std::optional<QString>& author);

// `lumora-cli generate --complete FILE`: the theme in FILE with the mode it lacks drawn from the
// one it has (ModeCompletion), signed, to standard output; a theme with both is written as it is,
// saying so. The pairs the completed mode leaves below target go to standard error, exitNo.
int complete(const QString& file, const std::optional<QString>& name, const std::optional<QString>& author);

// `lumora-cli generate --from-image FILE`: the picture's ranked seeds to standard error, and the
// theme made from the first, as `run` makes it.
int fromImage(const QString& file, const std::optional<QString>& name, const std::optional<QString>& author);

// `lumora-cli generate --variations N`: N themes like the one made from `seed`, or like the
// theme in `file` (from its light --blue; its other variables stay), as one signed bundle.
int variations(const QString& count, const std::optional<QString>& seed, const QString& file,
               const std::optional<QString>& name, const std::optional<QString>& author);

} // namespace GenerateCommand
