#include "CliCommands.h"

#include "app/uFormatos.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("trelvanomist-cli"));
    ConfigurarFormatos();
    return ExecutarComando(QCoreApplication::arguments().mid(1));
}
