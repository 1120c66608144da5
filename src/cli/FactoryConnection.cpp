/*
 * Resolves a factory database file and holds it open for one command. The constructor finds the
 * file, opens it under the given connection name and builds the order routines on that connection.
 */
#include "FactoryConnection.h"

#include "app/AppError.h"
#include "store/DataRoot.h"
#include "store/Database.h"

#include <QFileInfo>

QString LocalizarBanco(const QString& arquivo) {
    if (QFileInfo::exists(arquivo)) return arquivo;
    if (DataRoot::NomeArquivoSeguro(arquivo) && QFileInfo::exists(DataRoot::DBPath(arquivo)))
        return DataRoot::DBPath(arquivo);
    throw AppError(QStringLiteral("Banco de dados não encontrado: %1").arg(arquivo));
}

FactoryConnection::FactoryConnection(const QString& nomeConexao, const QString& arquivo, const QString& tipo)
    : FNome(nomeConexao) {
    const QString caminho = LocalizarBanco(arquivo);
    FDb = AbrirBanco(FNome, caminho);
    const LoggedInPerson usuario{0, tipo, 0, 0, QStringLiteral(TRELVANOMIST_VERSION)};
    FPedidos = std::make_unique<OrderModule>(OrderContext{FDb, ConfiguracoesDoBanco(FDb), usuario, nullptr});
}

FactoryConnection::~FactoryConnection() {
    // Qt wants no live QSqlDatabase copies when a named connection is removed, so both holders go
    // before FecharBanco.
    FPedidos.reset();
    FDb = QSqlDatabase();
    FecharBanco(FNome);
}
