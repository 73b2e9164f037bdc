/*
 * Parses the command line and hands it to one entry of a command table. run registers the known
 * options with the parser, packs what was given into an Invocation, finds the command by name,
 * checks the call against that entry and returns what its run function returns. The help texts are
 * made from the same tables. A new command therefore needs an entry in commands(), and a new
 * option one in optionTexts(), a field in Invocation and a place in the list of each command that
 * takes it.
 */
#include "CliCommands.h"

#include "CheckCommand.h"
#include "CliSupport.h"
#include "DiffCommand.h"
#include "GenerateCommand.h"
#include "LibraryCommands.h"
#include "ServeCommand.h"
#include "ThemeFileCommands.h"

#include "core/lan/LANServer.h"

#include <QCommandLineParser>

#include <functional>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// One parsed call, filled once and passed read-only to the chosen command. For an option with a
// value, an empty optional means it was not given, which differs from an empty value.
struct Invocation {
    QStringList arguments; // after the command's name
    QStringList options;   // the names of the options given
    bool json = false;
    std::optional<QString> port;
    std::optional<QString> address;
    std::optional<QString> bundle;
    bool none = false;
    bool fix = false;
    std::optional<QString> seed;
    std::optional<QString> fromImage;
    std::optional<QString> variations;
    std::optional<QString> name;
    std::optional<QString> author;
    bool keepSeed = false;
    bool complete = false;
    bool css = false;
    bool tokens = false;
    bool webCss = false;
    bool base16 = false;
    bool base24 = false;
    bool registry = false;

    // Which form an export writes; at most one of its switches is given.
    LibraryCommands::ExportForm form() const
    {
        using enum LibraryCommands::ExportForm;
        // With no switch set the chain ends at ThemeFile. Its order would matter only if two
        // switches were set, which export's accepts refuses.
        return css        ? Css
               : tokens   ? Tokens
               : webCss   ? WebCss
               : base16   ? Base16
               : base24   ? Base24
               : registry ? Registry
                          : ThemeFile;
    }
    // Lets accepts refuse a mixture: --css --tokens counts 2.
    int forms() const
    {
        return int(css) + int(tokens) + int(webCss) + int(base16) + int(base24) + int(registry);
    }
    // Forms of one theme only.
    bool oneThemeForm() const { return css || webCss || base16 || base24 || registry; }
};

// One row of the table. accepts is asked before run, and run relies on it: the lambdas index
// arguments and dereference optionals without testing them again.
struct Command {
    QString name;
    QString usage; // what follows the name
    QString summary;
    QStringList options; // those it takes; any other is a usage mistake
    std::function<bool(const Invocation&)> accepts;
    std::function<int(const Invocation&)> run;
};

bool oneFile(const Invocation& call)
{
    return call.arguments.size() == 1;
}

// Both bounds are inclusive: (2, 2) takes exactly two arguments, (1, many) one or more. They are
// captured by value, since the returned function outlives this call.
std::function<bool(const Invocation&)> argumentCount(qsizetype least, qsizetype most)
{
    return [least, most](const Invocation& call) {
        return call.arguments.size() >= least && call.arguments.size() <= most;
    };
}

constexpr qsizetype many = std::numeric_limits<qsizetype>::max();

// 0 to 65535, 0 asking the system for a free port; empty for anything else.
std::optional<quint16> portNumber(const QString& text)
{
    bool ok = false;
    const uint port = text.toUInt(&ok);
    // Text that is no number clears ok. 70000 parses well, so the range test must come before the
    // cast, which would wrap it to 4464.
    if (!ok || port > 65535)
        return std::nullopt;
    return quint16(port);
}

// Built on first use and kept until the program ends, so pointers into it stay valid. The general
// help lists the commands in this order.
const QList<Command>& commands()
{
    static const QList<Command> list = {
        {u"canonical"_s,
         u"FILE"_s,
         u"把主题的签名原文原样写到标准输出（末尾不加换行）"_s,
         {},
         oneFile,
         [](const Invocation& call) { return ThemeFileCommands::canonical(call.arguments.at(0)); }},
        {u"sign"_s,
         u"FILE"_s,
         u"签名主题，以主题包文件的形式写到标准输出"_s,
         {},
         oneFile,
         [](const Invocation& call) { return ThemeFileCommands::sign(call.arguments.at(0)); }},
        {u"verify"_s,
         u"FILE"_s,
         u"校验主题的签名：有效时退出码为 0，无效时为 1"_s,
         {},
         oneFile,
         [](const Invocation& call) { return ThemeFileCommands::verify(call.arguments.at(0)); }},
        {u"envelope"_s,
         u"FILE"_s,
         u"写出推送这个主题时交给晨册的两行：Base64 信封和 orvella://bridge 链接"_s,
         {},
         oneFile,
         [](const Invocation& call) { return ThemeFileCommands::envelope(call.arguments.at(0)); }},
        {u"check"_s,
         u"FILE... [--json] | --fix FILE"_s,
         u"检查主题：非颜色的值、会被忽略的条目、只在一种模式中定义的变量、未定义的 var()、比正文还亮的深色背景、未达标的对比度；没有问题时退出码为 0，有问题时为 1"_s,
         {u"json"_s, u"fix"_s},
         [](const Invocation& call) {
             // --fix takes exactly one file and no --json; a plain check takes one or more files,
             // with or without --json.
             return !call.arguments.isEmpty() && (!call.fix || (call.arguments.size() == 1 && !call.json));
         },
         [](const Invocation& call) {
             return call.fix ? CheckCommand::fix(call.arguments.at(0))
                             : CheckCommand::run(call.arguments, call.json);
         }},
        {u"diff"_s,
         u"A B"_s,
         u"比较两个主题：每种模式下增加、删除、改变的变量（附色差 ΔE）、结论改变的对比度和其他不同的字段；相同时退出码为 0，不同时为 1"_s,
         {},
         argumentCount(2, 2),
         [](const Invocation& call) { return DiffCommand::run(call.arguments.at(0), call.arguments.at(1)); }},
        {u"generate"_s,
         u"--seed COLOR [--keep-seed] [--name NAME] [--author NAME] | --from-image FILE [--name NAME] "
         u"[--author NAME] | --variations N (--seed COLOR | FILE) | --complete FILE"_s,
         u"从一个主色生成浅色和深色配色都达标的主题，签名后写到标准输出；--keep-seed 让 --blue 就是主色；"
         u"--from-image 从图片中取主色，候选主色写到标准错误；--variations 生成 N "
         u"个相近的主题，合为一个主题包；"
         u"--complete 按主题已有的一种模式补全另一种；有未达标的对比度时退出码为 1"_s,
         {u"seed"_s, u"keep-seed"_s, u"from-image"_s, u"variations"_s, u"name"_s, u"author"_s, u"complete"_s},
         [](const Invocation& call) {
             // The forms are tested in the same order as in the run lambda below, so that a call
             // is judged by the rules of the form that will run.
             if (call.complete)
                 return call.arguments.size() == 1 && !call.seed && !call.keepSeed && !call.fromImage &&
                        !call.variations;
             // Variations start from a seed or from one file, not both: with --seed no argument
             // may follow, without it exactly one must. N is passed on as text; its range is not
             // tested here.
             if (call.variations)
                 return !call.keepSeed && !call.fromImage &&
                        (call.seed ? call.arguments.isEmpty() : call.arguments.size() == 1);
             if (call.fromImage)
                 return call.arguments.isEmpty() && !call.seed && !call.keepSeed;
             // What remains is generation from a seed, the only form that allows --keep-seed. run
             // dereferences the seed, so it must be present.
             return call.arguments.isEmpty() && call.seed.has_value();
         },
         [](const Invocation& call) {
             if (call.complete)
                 return GenerateCommand::complete(call.arguments.at(0), call.name, call.author);
             // value(0) tolerates the empty argument list of a call with --seed, where at(0) would
             // be out of range.
             if (call.variations)
                 return GenerateCommand::variations(*call.variations, call.seed, call.arguments.value(0),
                                                    call.name, call.author);
             if (call.fromImage)
                 return GenerateCommand::fromImage(*call.fromImage, call.name, call.author);
             return GenerateCommand::run(*call.seed, call.keepSeed, call.name, call.author);
         }},
        {u"import"_s,
         u"FILE..."_s,
         u"把主题包文件导入主题库，文件夹导入其中的主题文件；有文件未导入时退出码为 1"_s,
         {},
         argumentCount(1, many),
         [](const Invocation& call) { return LibraryCommands::importFiles(call.arguments); }},
        {u"remove"_s,
         u"ID..."_s,
         u"从主题库删除这些 ID 的主题"_s,
         {},
         argumentCount(1, many),
         [](const Invocation& call) { return LibraryCommands::remove(call.arguments); }},
        {u"move"_s,
         u"ID... --bundle NAME | --none"_s,
         u"把这些 ID 的主题移到名为 NAME 的主题包，或用 --none 移出主题包"_s,
         {u"bundle"_s, u"none"_s},
         [](const Invocation& call) { return !call.arguments.isEmpty() && bool(call.bundle) != call.none; },
         [](const Invocation& call) {
             // accepts compares the two options for inequality, so exactly one of --bundle and
             // --none was given. An empty optional here can only come from --none.
             return LibraryCommands::move(call.arguments, call.none ? std::nullopt : call.bundle);
         }},
        {u"rename-bundle"_s,
         u"NAME NEW"_s,
         u"把名为 NAME 的主题包重命名为 NEW"_s,
         {},
         argumentCount(2, 2),
         [](const Invocation& call) {
             return LibraryCommands::renameBundle(call.arguments.at(0), call.arguments.at(1));
         }},
        {u"list"_s,
         u"[--json]"_s,
         u"列出主题库中的主题：ID、名称、所在主题包，以制表符分隔"_s,
         {u"json"_s},
         argumentCount(0, 0),
         [](const Invocation& call) { return LibraryCommands::list(call.json); }},
        {u"bundles"_s,
         u"[--json]"_s,
         u"列出主题库中全部主题包的名称，每行一个，空的主题包也列出；--json 时带上 ID，同名的主题包可用 ID 指定"_s,
         {u"json"_s},
         argumentCount(0, 0),
         [](const Invocation& call) { return LibraryCommands::bundles(call.json); }},
        {u"serve"_s,
         u"[--port N] [--address A]"_s,
         u"不开窗口运行局域网上传服务（默认端口 8899、所有网络接口），导入主题库；Ctrl-C 停止"_s,
         {u"port"_s, u"address"_s},
         [](const Invocation& call) {
             // Both options may be absent, but one that is given must parse; QHostAddress is null
             // for text that is no address. run converts the same texts again and dereferences the
             // port untested, so the two must stay in step.
             return call.arguments.isEmpty() && (!call.port || portNumber(*call.port)) &&
                    (!call.address || !QHostAddress(*call.address).isNull());
         },
         [](const Invocation& call) {
             return ServeCommand::run(call.port ? *portNumber(*call.port) : LANServer::defaultPort,
                                      call.address ? QHostAddress(*call.address)
                                                   : QHostAddress(QHostAddress::Any));
         }},
        {u"export"_s,
         u"ID [--css | --tokens | --web-css | --base16 | --base24 | --registry] [FILE] | --bundle NAME "
         u"[--tokens] [FILE]"_s,
         u"把一个主题（或一个主题包的全部主题）签名后导出为文件，或导出为 CSS 文件、设计令牌、网页项目用的 "
         u"CSS、Base16/Base24 配色方案或 shadcn/ui 注册表条目；"
         u"不给 FILE 时写到标准输出"_s,
         {u"bundle"_s, u"css"_s, u"tokens"_s, u"web-css"_s, u"base16"_s, u"base24"_s, u"registry"_s},
         [](const Invocation& call) {
             // With --bundle every argument counts as an output file; otherwise the first is the
             // theme's ID. A bare export thus gives -1 and is refused, export ID gives 0, and
             // export ID out.css gives 1.
             const qsizetype files = call.bundle ? call.arguments.size() : call.arguments.size() - 1;
             return (files == 0 || files == 1) && call.forms() <= 1 && !(call.bundle && call.oneThemeForm());
         },
         [](const Invocation& call) {
             if (call.bundle)
                 return LibraryCommands::exportBundle(*call.bundle, call.arguments.value(0), call.form());
             return LibraryCommands::exportTheme(call.arguments.at(0), call.arguments.value(1), call.form());
         }},
    };
    return list;
}

// Shared by the general help, a command's own help and the usage message, so that all three show
// the same form.
QString synopsis(const Command& command)
{
    return command.usage.isEmpty() ? command.name : command.name + u' ' + command.usage;
}

// One option as both the parser and the help see it. A name in a command's option list must also
// appear among these, or the parser rejects it as unknown.
struct OptionText {
    QString name;
    QString valueName; // empty for a switch
    QString description;
};

// Every option any command takes, in the order the help lists them.
const QList<OptionText>& optionTexts()
{
    static const QList<OptionText> list = {
        {u"json"_s, {}, u"以 JSON 数组输出，供脚本读取"_s},
        {u"fix"_s, {}, u"修正未达标的对比度，把签名后的主题写到标准输出"_s},
        {u"seed"_s, u"COLOR"_s, u"主色，CSS 颜色的各种写法皆可"_s},
        {u"keep-seed"_s, {}, u"把主色原样用作 --blue，说出达不到的对比度"_s},
        {u"from-image"_s, u"FILE"_s, u"从图片（PNG、JPEG、WebP 等）中取主色：覆盖面大、色彩鲜明的排在前面"_s},
        {u"variations"_s, u"N"_s,
         u"从主色或 FILE 中的主题生成 N 个变体（1 到 24）：色相、鲜艳度各有不同，对比度目标不变"_s},
        {u"name"_s, u"NAME"_s, u"生成的主题的名称"_s},
        {u"author"_s, u"NAME"_s, u"生成的主题的作者"_s},
        {u"bundle"_s, u"NAME"_s, u"名为 NAME 的主题包"_s},
        {u"none"_s, {}, u"不放进任何主题包"_s},
        {u"complete"_s, {}, u"补全 FILE 中主题缺少的浅色或深色配色，色相不变，对比度按生成器的目标"_s},
        {u"css"_s, {}, u"导出为 CSS 文件：浅色在 :root，深色在 @media (prefers-color-scheme: dark)"_s},
        {u"tokens"_s, {}, u"导出为设计令牌（Design Tokens 2025.10 JSON），浅色和深色各一组"_s},
        {u"web-css"_s, {}, u"导出为 Tailwind v4 / shadcn/ui 式的 CSS：:root 和 .dark，用网页变量名"_s},
        {u"base16"_s,
         {},
         u"导出为 Base16 配色方案（YAML）；有浅色和深色的主题写成两个文件，FILE 的名字后加 -light 和 -dark"_s},
        {u"base24"_s, {}, u"同 --base16，写成 Base24 配色方案，另有更深的底色和明亮的强调色"_s},
        {u"registry"_s,
         {},
         u"导出为 shadcn/ui 注册表条目（registry:style JSON，cssVars 的 light 和 dark）"_s},
        {u"port"_s, u"N"_s, u"监听的端口，默认 8899"_s},
        {u"address"_s, u"A"_s, u"监听的地址，默认所有网络接口"_s},
    };
    return list;
}

QString optionLine(const OptionText& option)
{
    const QString left =
        u"--"_s + option.name + (option.valueName.isEmpty() ? QString() : u' ' + option.valueName);
    // Short options are padded to 16 characters so the descriptions line up. leftJustified does
    // not cut: --from-image FILE has 17 characters and moves its description one column to the
    // right.
    return u"  "_s + left.leftJustified(16) + u"  "_s + option.description;
}

const QString usageLine = u"用法：lumora-cli [--help] [--version] 命令 [参数…]"_s;

// Beside the theme files themselves, what import also reads.
const QString otherFormats = u"import 也接受 .json、网页样式表（.css）、设计令牌（.tokens.json）和 "
                             u"Base16/Base24 配色方案（.yaml、.yml），"
                             u"按扩展名识别格式，没有扩展名时按内容。"
                             u"一起给出的设计令牌文件（基础文件加各模式的文件）合成一个主题。"_s;

QString generalHelp()
{
    QStringList lines = {usageLine, u"绘匣主题工坊的命令行工具。"_s, QString(), u"命令："_s};
    for (const Command& command : commands()) {
        lines.append(u"  "_s + synopsis(command));
        lines.append(u"      "_s + command.summary);
    }
    lines += {QString(),
              u"选项："_s,
              u"  -h, --help          显示帮助；写在命令后面时显示这个命令的帮助"_s,
              u"  -v, --version       显示版本"_s,
              QString(),
              u"FILE 是主题包文件（.themepack 或 .themepackbundle），为 - 时读取标准输入。"_s,
              otherFormats,
              u"出错时退出码为 2。用 lumora-cli help 命令 查看一个命令的帮助。"_s};
    return lines.join(u'\n') + u'\n';
}

// Options appear in the order of optionTexts, not in that of the command's own list.
QString commandHelp(const Command& command)
{
    QStringList lines = {u"用法：lumora-cli "_s + synopsis(command), QString(), command.summary};
    if (command.name == u"import"_s)
        lines.append(otherFormats);
    if (!command.options.isEmpty()) {
        lines += {QString(), u"选项："_s};
        for (const OptionText& option : optionTexts()) {
            if (command.options.contains(option.name))
                lines.append(optionLine(option));
        }
    }
    return lines.join(u'\n') + u'\n';
}

// Null means there is no such command. The comparison is case-sensitive.
const Command* commandNamed(const QString& name)
{
    for (const Command& command : commands()) {
        if (command.name == name)
            return &command;
    }
    return nullptr;
}

// Serves both the help command and the --help option. More than one word, as in help sign verify,
// counts as an unknown command, and the message shows the words joined.
int help(const QStringList& about)
{
    if (about.isEmpty())
        return Cli::finishWith(generalHelp().toUtf8());
    const Command* command = about.size() == 1 ? commandNamed(about.first()) : nullptr;
    if (!command) {
        Cli::printError(
            u"没有这个命令：%1，用 lumora-cli --help 查看全部命令"_s.arg(Cli::oneLine(about.join(u' '))));
        return Cli::exitTrouble;
    }
    return Cli::finishWith(commandHelp(*command).toUtf8());
}

} // namespace

namespace CliCommands {

// The first argument is taken as the program's name, as QCommandLineParser::parse expects. Version
// is tested before help, and both before the command, so --version wins over --help and neither
// needs a valid command call.
int run(const QStringList& arguments)
{
    QCommandLineParser parser;
    // Help and version are ours: the parser's own would print English and the option list.
    const QCommandLineOption helpOption({u"h"_s, u"help"_s}, {});
    const QCommandLineOption versionOption({u"v"_s, u"version"_s}, {});
    parser.addOption(helpOption);
    parser.addOption(versionOption);
    for (const OptionText& text : optionTexts())
        parser.addOption(QCommandLineOption(text.name, text.description, text.valueName));
    // value() alone returns an empty string for an option that was not given; the optional keeps
    // the two cases apart. For a repeated option the last value counts.
    const auto valueOf = [&parser](const QString& name) {
        return parser.isSet(name) ? std::optional(parser.value(name)) : std::nullopt;
    };
    const auto isSet = [&parser](const QString& name) { return parser.isSet(name); };

    // Unlike process(), parse() returns on a mistake instead of ending the program, so the message
    // and the exit code are decided here.
    if (!parser.parse(arguments)) {
        // This list is empty for other mistakes, such as a missing value, and the parser's own
        // text is shown then. An unknown x is reported as -x, an unknown colour as --colour.
        const QStringList unknown = parser.unknownOptionNames();
        Cli::printError(unknown.isEmpty()
                            ? Cli::oneLine(parser.errorText())
                            : u"未知选项：%1%2"_s.arg(unknown.first().size() == 1 ? u"-"_s : u"--"_s,
                                                      Cli::oneLine(unknown.first())));
        Cli::printError(usageLine);
        return Cli::exitTrouble;
    }
    QStringList positional = parser.positionalArguments();
    if (parser.isSet(versionOption))
        return Cli::finishWith(u"lumora-cli %1\n"_s.arg(QStringLiteral(LUMORA_VERSION)).toUtf8());
    // Only the first word matters: check a.themepack --help explains check, and --help alone
    // passes an empty list, which gives the general help.
    if (parser.isSet(helpOption))
        return help(positional.mid(0, 1));
    if (positional.isEmpty()) {
        Cli::printError(u"缺少命令"_s);
        Cli::printError(usageLine);
        return Cli::exitTrouble;
    }
    // Taking the name out leaves just the command's own arguments in positional.
    const QString name = positional.takeFirst();
    if (name == u"help"_s)
        return help(positional);
    QStringList given = parser.optionNames();
    // optionNames() lists an option once for each time it was given.
    given.removeDuplicates();
    // Designated initialisers have to follow the order in which Invocation declares its fields, so
    // a field added there takes the same place here.
    const Invocation call{.arguments = positional,
                          .options = given,
                          .json = isSet(u"json"_s),
                          .port = valueOf(u"port"_s),
                          .address = valueOf(u"address"_s),
                          .bundle = valueOf(u"bundle"_s),
                          .none = isSet(u"none"_s),
                          .fix = isSet(u"fix"_s),
                          .seed = valueOf(u"seed"_s),
                          .fromImage = valueOf(u"from-image"_s),
                          .variations = valueOf(u"variations"_s),
                          .name = valueOf(u"name"_s),
                          .author = valueOf(u"author"_s),
                          .keepSeed = isSet(u"keep-seed"_s),
                          .complete = isSet(u"complete"_s),
                          .css = isSet(u"css"_s),
                          .tokens = isSet(u"tokens"_s),
                          .webCss = isSet(u"web-css"_s),
                          .base16 = isSet(u"base16"_s),
                          .base24 = isSet(u"base24"_s),
                          .registry = isSet(u"registry"_s)};
    for (const Command& command : commands()) {
        if (command.name != name)
            continue;
        // The parser knows the options of all commands together, so list --css parses; it is
        // refused here because list does not name css.
        const bool knownOptions =
            std::all_of(given.cbegin(), given.cend(),
                        [&command](const QString& option) { return command.options.contains(option); });
        if (!knownOptions || !command.accepts(call)) {
            Cli::printError(u"用法：lumora-cli %1"_s.arg(synopsis(command)));
            Cli::printError(u"用 lumora-cli help %1 查看这个命令的帮助"_s.arg(command.name));
            return Cli::exitTrouble;
        }
        return command.run(call);
    }
    // Reached only when no entry of the table has this name.
    Cli::printError(u"未知命令：%1"_s.arg(Cli::oneLine(name)));
    Cli::printError(usageLine);
    return Cli::exitTrouble;
}

} // namespace CliCommands
