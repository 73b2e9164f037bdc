#pragma once

#include <QStringList>

#include <optional>

// --help and --version for the programs that take a few fixed arguments, answered before any
// window or display is needed.
namespace ProgramHelp {

enum class Asked { Nothing, Help, Version };

// What the arguments after the program's name ask for: --help or -h, --version or -v, alone.
Asked asked(const QStringList& arguments);

// The arguments after the program's name.
QStringList arguments(int argc, char* argv[]);
// When that is all they ask, the usage and help, or "program version", on standard output;
// true when it answered.
bool answered(const QStringList& arguments, const char* program, const char* usage, const char* help);

// The arguments without the options Qt's GUI application takes for itself (-platform xcb,
// --style=Fusion, -reverse…), and without --webEngineArgs and all after it, which are the web
// engine's: what is left is the program's own, checked before a display is needed.
QStringList withoutQtOptions(const QStringList& arguments);

// The first argument that looks like an option and is none of `known`; none when all are known.
// A lone "-" is an argument, not an option.
std::optional<QString> unknownOption(const QStringList& arguments, const QStringList& known);

} // namespace ProgramHelp
