#pragma once

#include <QString>

#include <optional>

// `lumora-cli generate --seed COLOR`: a theme made by ThemeGenerator, signed, to standard output
// as a .themepack. With `keepSeed` the pairs that stay below target go to standard error and
// the exit status is exitNo.
namespace GenerateCommand {

int run(const QString& seed, bool keepSeed, const std::optional<QString>& name,
        const std::optional<QString>& author);

} // namespace GenerateCommand
