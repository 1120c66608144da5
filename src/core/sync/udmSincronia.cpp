/*
 * Gives the sender its own two database connections: the manager's, opened on first use and kept,
 * and one for the factory in turn, replaced by AtualizarConexao. Settings and documents are read
 * from the factory connected last, so that call must succeed before them. The access log is listed
 * and marked through the manager connection.
 */
#include "udmSincronia.h"

#include "customers/CustomerStore.h"
#include "customers/uVisita.h"
#include "orders/CarregarPedido.h"
#include "orders/OrderModule.h"
#include "store/Configuracoes.h"
#include "store/DataRoot.h"
#include "store/Database.h"
#include "sync/ProtocolRows.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <atomic>

namespace {
std::atomic<int> gInstancias{0};
const QString kArquivoGerenciador = QStringLiteral("gerenciador.db");
} // namespace

TdmSincronia::TdmSincronia(QString pastaBanco, TConfig config, Clock& relogio)
    : FConfig(std::move(config))
    , FRelogio(relogio)
    , FPastaBanco(std::move(pastaBanco)) {
    // Qt connection names are shared by the whole process, and reusing one would replace the
    // connection behind it. The atomic counter gives each instance its own pair, starting with the
    // suffix 0.
    const int n = gInstancias++;
    FConexaoGerenciador = QStringLiteral("sincronia_gerenciador_%1").arg(n);
    FConexaoFabrica = QStringLiteral("sincronia_fabrica_%1").arg(n);
}

TdmSincronia::~TdmSincronia() {
    FecharBanco(FConexaoFabrica);
    FecharBanco(FConexaoGerenciador);
}

// Opened on first use: at start-up the module exists before the manager database has its folder and scripts.
QSqlDatabase TdmSincronia::sqlGerenciador() const {
    if (!FGerenciadorAberto) {
        const QString arquivo = QDir(FPastaBanco).filePath(kArquivoGerenciador);
        if (!QFileInfo::exists(arquivo))
            throw DatabaseError(
                QStringLiteral("Banco gerenciador.db não encontrado em %1.").arg(FPastaBanco));
        AbrirBanco(FConexaoGerenciador, arquivo);
        // Set only after the opening succeeded, so a missing or failing manager database is tried
        // again at the next call.
        FGerenciadorAberto = true;
    }
    // The false keeps Qt from opening a closed connection on its own.
    return QSqlDatabase::database(FConexaoGerenciador, false);
}

QSqlDatabase TdmSincronia::sqlConn() const {
    // Without an open factory the caller gets an invalid connection, not that of the previous
    // factory.
    return FFabricaAberta ? QSqlDatabase::database(FConexaoFabrica, false) : QSqlDatabase();
}

bool TdmSincronia::AtualizarConexao(const QString& arquivo) {
    // Also a connection whose opening failed half-way.
    FecharBanco(FConexaoFabrica);
    // Cleared before the checks, so that a false result or an exception leaves no factory
    // connected, and rows of the previous one cannot be read under the new factory's settings.
    FFabricaAberta = false;
    const QString caminho = QDir(FPastaBanco).filePath(arquivo);
    // The file name comes from a table column, so it is checked as well as the file's existence
    // before anything is opened.
    if (!DataRoot::NomeArquivoSeguro(arquivo) || !QFileInfo::exists(caminho)) return false;
    AbrirBanco(FConexaoFabrica, caminho);
    FFabricaAberta = true;
    return true;
}

QString TdmSincronia::getConfiguracao(const QString& Grupo, const QString& Parametro,
                                      const QString& Default) const {
    return ::getConfiguracao(sqlConn(), Grupo, Parametro, Default);
}

QString TdmSincronia::Documento(const TLinhaProtocolo& linha) const {
    const QSqlDatabase db = sqlConn();
    if (linha.Tipo == QLatin1String("C")) return CarregarCliente(db, linha.Chave).toJSON();
    // Kinds other than "C" and "V" go on to be loaded as orders.
    if (linha.Tipo == QLatin1String("V")) return DocumentoVisita(db, CarregarVisita(db, linha.Chave));
    LoggedInPerson pessoa;
    pessoa.Codigo = RepresLogado();
    pessoa.Tipo = FConfig.TipoRepres;
    pessoa.VersaoApp = FConfig.VersaoApp;
    OrderModule dm(OrderContext{db, {}, pessoa, &FRelogio});
    const auto pedido = CarregarPedido(dm, linha.Chave, true);
    // Thrown before any request is made, so the row fails on its own and keeps its state.
    if (!pedido) throw AppError(QStringLiteral("Pedido %1 não encontrado.").arg(linha.Chave));
    return pedido->toJSON(false);
}

QJsonArray TdmSincronia::ListarAcessos() const {
    // The left join keeps accesses whose user has no representante row; their CNPJ is sent as an
    // empty text. The sent mark is stored as the text 'false' or 'true', not as a number.
    SqlQuery q(sqlGerenciador(),
               QStringLiteral("select l.id, l.usuario, r.cnpj, l.mv, l.horario from log_acesso l "
                              "left join representante r on r.codigo = l.usuario "
                              "where l.enviado = 'false' order by l.id"));
    q.exec();
    QJsonArray acessos;
    while (q.next()) {
        // The driver may return a date or plain text: a date is formatted, a text goes out as
        // stored.
        const QVariant horario = q.value(4);
        acessos.append(QJsonObject{
            {QStringLiteral("ID"), q.value(0).toString()},
            {QStringLiteral("USUARIO"), q.value(1).toString()},
            {QStringLiteral("CNPJ"), q.value(2).toString()},
            {QStringLiteral("MV"), q.value(3).toString()},
            {QStringLiteral("DATA"),
             horario.typeId() == QMetaType::QDateTime
                 ? horario.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                 : horario.toString()},
            {QStringLiteral("VERSAO"), FConfig.VersaoApp},
            {QStringLiteral("ID_DISPOSITIVO"), FConfig.DeviceID},
        });
    }
    return acessos;
}

void TdmSincronia::MarcarAcessosEnviados(const QList<qint64>& ids) {
    const QSqlDatabase db = sqlGerenciador();
    // The ids are marked together: an error on one leaves before the commit, and the accesses are
    // sent again in a later round.
    Transacao transacao(db);
    for (const qint64 id : ids)
        SqlQuery(db, QStringLiteral("update log_acesso set enviado = 'true' where id = :id"))
            .bind(QStringLiteral("id"), id)
            .exec();
    transacao.commit();
}
