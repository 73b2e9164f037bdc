/*
 * Sorts a program's command line before its real work starts. arguments() drops the program's
 * name, and answered() prints help or version and tells the caller whether it did. For other
 * command lines, withoutQtOptions() takes out what belongs to Qt and the web engine, and
 * unknownOption() then finds the first option the program does not know; run the other way round,
 * it would report Qt's options too.
 */
#include "ProgramHelp.h"

#include <cstdio>

using namespace Qt::StringLiterals;

namespace ProgramHelp {

Asked asked(const QStringList& arguments)
{
    // "--help" beside another argument is not a request for help: both are left to the program's
    // own checks.
    if (arguments.size() != 1)
        return Asked::Nothing;
    const QString& only = arguments.first();
    if (only == u"--help"_s || only == u"-h"_s)
        return Asked::Help;
    if (only == u"--version"_s || only == u"-v"_s)
        return Asked::Version;
    return Asked::Nothing;
}

QStringList arguments(int argc, char* argv[])
{
    QStringList given;
    for (int i = 1; i < argc; ++i)
        given.append(QString::fromLocal8Bit(argv[i]));
    return given;
}

bool answered(const QStringList& arguments, const char* program, const char* usage, const char* help)
{
    switch (asked(arguments)) {
    case Asked::Help:
        // fputs adds no line break, so both texts must bring their own.
        std::fputs(usage, stdout);
        std::fputs(help, stdout);
        return true;
    case Asked::Version:
        std::printf("%s %s\n", program, LUMORA_VERSION);
        return true;
    case Asked::Nothing:
        break;
    }
    return false;
}

// Keeps the order of what is left: "-platform xcb --style=Fusion -reverse in.txt" gives just
// "in.txt".
QStringList withoutQtOptions(const QStringList& arguments)
{
    // As QGuiApplication and QApplication document them; each with one or two dashes.
    static const QStringList withValue = {u"platform"_s,
                                          u"platformpluginpath"_s,
                                          u"platformtheme"_s,
                                          u"plugin"_s,
                                          u"qmljsdebugger"_s,
                                          u"qwindowgeometry"_s,
                                          u"geometry"_s,
                                          u"qwindowicon"_s,
                                          u"icon"_s,
                                          u"qwindowtitle"_s,
                                          u"title"_s,
                                          u"display"_s,
                                          u"name"_s,
                                          u"style"_s,
                                          u"stylesheet"_s,
                                          u"session"_s,
                                          u"visual"_s,
                                          u"ncols"_s,
                                          u"im"_s,
                                          u"font"_s,
                                          u"fn"_s,
                                          u"bg"_s,
                                          u"background"_s,
                                          u"fg"_s,
                                          u"foreground"_s,
                                          u"btn"_s,
                                          u"button"_s,
                                          u"inputstyle"_s};
    static const QStringList flags = {u"reverse"_s, u"widgetcount"_s, u"nograb"_s,
                                      u"dograb"_s,  u"sync"_s,        u"cmap"_s};
    QStringList ours;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // Matched only in this exact spelling; it ends the scan, so even a plain file name after
        // it is dropped.
        if (argument == u"--webEngineArgs"_s)
            break;
        // Takes off one or two dashes, then cuts at the first "=", so "-style" and
        // "--style=Fusion" both give the name "style". For an argument without a dash the result
        // means nothing, and the test below keeps the argument before the name is used.
        const QString bare = argument.startsWith(u"--"_s) ? argument.mid(2) : argument.mid(1);
        const QString name = bare.section(u'=', 0, 0);
        if (!argument.startsWith(u'-') || argument == u"-"_s) {
            ours.append(argument);
        } else if (withValue.contains(name)) {
            // "--style=Fusion" carries its value; "-style Fusion" has it in the next argument,
            // which is skipped whatever it looks like. As the last argument, the option just ends
            // the loop.
            if (!bare.contains(u'='))
                ++i; // its value
        } else if (!flags.contains(name)) {
            // An option Qt does not own stays as it was typed, dashes included, for
            // unknownOption() to judge.
            ours.append(argument);
        }
    }
    return ours;
}

// Compares whole arguments: with "--out" known, "--out=x" is still reported, and so is a value
// that starts with a dash.
std::optional<QString> unknownOption(const QStringList& arguments, const QStringList& known)
{
    for (const QString& argument : arguments) {
        if (argument.startsWith(u'-') && argument != u"-"_s && !known.contains(argument))
            return argument;
    }
    return std::nullopt;
}

} // namespace ProgramHelp
