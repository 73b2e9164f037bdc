/*
 * Sets up the Qt application object and its names, then passes the arguments to CliCommands::run,
 * whose result is the exit code.
 */
#include "CliCommands.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(u"Lumora"_s);
    QCoreApplication::setApplicationName(u"lumora-cli"_s);
    QCoreApplication::setApplicationVersion(QStringLiteral(LUMORA_VERSION));
    return CliCommands::run(QCoreApplication::arguments());
}
