/*
 * Writes the stored pictures and downloaded videos of the chosen products or marketing items to a
 * folder, one row at a time. ExportarImagens builds a short-lived Exportacao, whose executar
 * prepares the folder, opens a private connection, reads the grouping rules for products and then
 * loops over the keys. The folder path and the connection are shared by all the export steps, so
 * both must be set before the first row. An AppError inside a row is collected in the result,
 * while one raised during the preparation reaches the caller.
 */
#include "ExportacaoImagens.h"

#include "ConsultasGaleria.h"
#include "ExportacaoNomes.h"
#include "app/AppError.h"
#include "app/uFuncoes.h"
#include "store/Configuracoes.h"
#include "store/DataRoot.h"
#include "store/Database.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QUuid>

namespace {

const QString kNovaLinha = QStringLiteral("\n\r");

// The detail media of a variant: pictures first, then videos, then 360-degree views; institutional media
// of any product included.
const QString kDetalhes = QStringLiteral(
    "SELECT PD.CODIGO,PD.IMAGEM,PD.TIPO,PD.EXTENSAO FROM PADRONIZACAODETALHE PD "
    " LEFT OUTER JOIN PADRONIZACAO PA ON (PA.CODIGO = PD.PADRONIZACAO) "
    " WHERE (PD.REFERENCIA=:REFERENCIA  AND (PA.PADRONIZ=:PADRON OR PD.TODASPADRONIZACOES=1)) or "
    "(institucional=1) ORDER BY CASE WHEN PD.TIPO = '3' THEN 'Z' ELSE PD.TIPO END  ASC");

// QSaveFile writes to a temporary file and replaces the target only on commit, so a failed or
// short write leaves an earlier picture intact. The AppError makes the current row count as
// failed.
void gravar(const QString& caminho, const QByteArray& dados) {
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(dados) != dados.size() || !arquivo.commit())
        throw AppError(QStringLiteral("Não foi possível gravar \"%1\".").arg(caminho));
}

// Copies a video over an earlier copy; false when the source is missing or cannot be copied.
bool copiar(const QString& origem, const QString& destino) {
    // Checked before the removal below, so a missing source does not cost the earlier copy.
    if (origem.isEmpty() || !QFile::exists(origem)) return false;
    // QFile::copy refuses to overwrite an existing file, so the old copy has to go first.
    QFile::remove(destino);
    return QFile::copy(origem, destino);
}

// One object serves one run. It keeps references to the request and the callbacks, which must
// therefore outlive it.
class Exportacao {
public:
    // The random suffix gives each run its own connection name, so two exports never share one. Qt
    // also requires a connection to be used in the thread that created it.
    Exportacao(const PedidoExportacao& pedido, const AvisosExportacao& avisos)
        : FPedido(pedido)
        , FAvisos(avisos)
        , FConexao(QStringLiteral("exportacao_") + QUuid::createUuid().toString(QUuid::Id128)) {}
    ~Exportacao() {
        // Qt expects no live QSqlDatabase handle when a connection is removed, so the member is
        // cleared before closing. As a destructor, this also runs when executar throws.
        FDb = QSqlDatabase();
        FecharBanco(FConexao);
    }

    ResultadoExportacao executar() {
        const bool produtos = FPedido.Tipo == PedidoExportacao::TTipo::Produtos;
        // gravarImagem and copiarVideo build their targets from this path. For products under a
        // key "F1" it ends in "F1/Produtos".
        FResultado.Pasta = DataRoot::imgs() + '/' + NomeArquivoSeguro(FPedido.ChaveConfiguracao) +
                           (produtos ? QStringLiteral("/Produtos") : QStringLiteral("/Marketing"));
        if (!QDir().mkpath(FResultado.Pasta))
            throw AppError(QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(FResultado.Pasta));
        FDb = AbrirBanco(FConexao, FPedido.ArquivoBanco);
        // Needs the connection opened just above; marketing items use neither rule.
        if (produtos) lerRegras();
        const int total = int(FPedido.Chaves.size());
        for (int i = 0; i < total; ++i) {
            const QString& chave = FPedido.Chaves[i];
            // The try sits inside the loop so that one bad row does not stop the rest. Files the
            // row wrote before failing stay in the folder. Only AppError is handled; other
            // exceptions end the export.
            try {
                produtos ? exportarProduto(chave) : exportarMarketing(chave);
            } catch (const AppError& e) {
                FResultado.Falhas << chave + QStringLiteral(": ") + e.mensagem();
            }
            // Failed rows are reported too, so the count still reaches the total. With no keys the
            // callback is never called.
            if (FAvisos.Progresso) FAvisos.Progresso(i + 1, total);
        }
        return FResultado;
    }

private:
    void lerRegras() {
        FAgrupar = TRegraAgrupamento::Ler(getConfiguracao(FDb, QStringLiteral("PEDVENDA"),
                                                          QStringLiteral("AGRUPAR_PRODUTOS_MOBILE"),
                                                          QStringLiteral("-1")));
        FApenasPersonalizaveis =
            SimNao(getConfiguracao(FDb, QStringLiteral("PEDVENDA"),
                                   QStringLiteral("APENAS_PADRONIZ_PERSONALIZADA"), QStringLiteral("N")));
    }

    void gravarImagem(const QString& nome, const QByteArray& imagem) {
        // A record without a picture is passed over silently: no file and no entry in Falhas.
        if (imagem.isEmpty()) return;
        // The extension is derived from the image bytes, not from a stored column.
        gravar(CaminhoNaPasta(FResultado.Pasta, NomeArquivoSeguro(nome) + ExtensaoImagem(imagem)), imagem);
    }

    void exportarProduto(const QString& codigo) {
        // Uses the gallery's own variant query, so a variant that cannot be ordered is not
        // exported either.
        const TConsultaPadronizacoes variantes(FDb, FAgrupar, codigo, FApenasPersonalizaveis);
        for (const TPadInfo& v : variantes.Todas()) {
            const QString nome = codigo + '-' + v.Padron;
            // Todas brings only the small pictures, so the large one is fetched here per variant,
            // which keeps a single large picture in play at a time.
            SqlQuery q(FDb, QStringLiteral("select imagem from padronizacao where codigo = :codigo"));
            q.bind(QStringLiteral("codigo"), v.Codigo).exec();
            if (q.next()) gravarImagem(nome, q.value(0).toByteArray());
            if (FPedido.Detalhes) exportarDetalhes(v, nome);
        }
    }

    // Every detail uses up its number, whatever its kind, so the numbers follow the details' order.
    void exportarDetalhes(const TPadInfo& variante, const QString& nomeVariante) {
        SqlQuery q(FDb, kDetalhes);
        // A product group can hold variants of several products, so the details are looked up
        // under the variant's own product, although the file name carries the ticked code.
        q.bind(QStringLiteral("REFERENCIA"), variante.Prod)
            .bind(QStringLiteral("PADRON"), variante.Padron)
            .exec();
        for (int n = 1; q.next(); ++n) {
            // The third detail of variant "AZ" of product "100" becomes "100-AZ-Detalhe003".
            // Padding does not cut longer numbers, so 1000 keeps its four digits.
            const QString nome =
                nomeVariante + QStringLiteral("-Detalhe") + QString::number(n).rightJustified(3, '0');
            const QString tipo = q.value(2).toString();
            // Other kinds, such as the 360-degree "3", write nothing but still advance n.
            if (tipo == QLatin1String("I"))
                gravarImagem(nome, q.value(1).toByteArray());
            else if (tipo == QLatin1String("V"))
                // A detail video that was never downloaded is left out.
                copiarVideo(
                    video(DataRoot::OrigemVideo::Detalhe, q.value(0).toString(), q.value(3).toString()),
                    nome);
        }
    }

    // The downloaded video of a detail or marketing item; AppError when the server's names do not make one.
    QString video(DataRoot::OrigemVideo origem, const QString& id, const QString& extensao) const {
        const QString fonte = DataRoot::ArquivoVideo(FPedido.ChaveConfiguracao, origem, id, extensao);
        if (fonte.isEmpty())
            throw AppError(QStringLiteral("Nome de vídeo inválido: \"%1%2\".").arg(id, extensao));
        return fonte;
    }

    bool copiarVideo(const QString& fonte, const QString& nome) const {
        // The video is copied unchanged, so it keeps the suffix of its source file. The result
        // matters to exportarMarketing, while exportarDetalhes ignores it.
        return copiar(fonte, CaminhoNaPasta(FResultado.Pasta,
                                            NomeArquivoSeguro(nome) + '.' + QFileInfo(fonte).suffix()));
    }

    void exportarMarketing(const QString& chave) {
        SqlQuery q(FDb, QStringLiteral("select distinct codigo,thumb,descricao,imagem,extensao,tipo from "
                                       "marketing where codigo = :codigo"));
        q.bind(QStringLiteral("codigo"), chave).exec();
        // A code no longer in the table is skipped without being listed as a failure.
        if (!q.next()) return;
        const QString nome = chave + '-' + q.value(2).toString();
        const QString tipo = q.value(5).toString();
        if (tipo == QLatin1String("I")) gravarImagem(nome, q.value(3).toByteArray());
        if (tipo != QLatin1String("V")) return;
        const QString fonte =
            video(DataRoot::OrigemVideo::Marketing, q.value(0).toString(), q.value(4).toString());
        // The copy stands first in the condition so that it runs even when no Aviso callback was
        // given. A video that cannot be copied is only announced; the row does not enter Falhas.
        if (!copiarVideo(fonte, nome) && FAvisos.Aviso)
            FAvisos.Aviso(QStringLiteral("Arquivo de vídeo não encontrado.") + kNovaLinha +
                          QStringLiteral("Caminho: ") + fonte);
    }

    const PedidoExportacao& FPedido;
    const AvisosExportacao& FAvisos;
    QString FConexao;
    QSqlDatabase FDb;
    // Filled by lerRegras once per run and then applied to every product.
    TRegraAgrupamento FAgrupar;
    bool FApenasPersonalizaveis = false;
    ResultadoExportacao FResultado;
};

} // namespace

QString ResultadoExportacao::Mensagem() const {
    QString texto = QStringLiteral("Registros selecionados exportados.") + kNovaLinha +
                    QStringLiteral("Caminho: ") + Pasta;
    // The failure section appears only when needed, with one line per row in the form "key:
    // reason".
    if (!Falhas.isEmpty())
        texto += kNovaLinha + QStringLiteral("Não exportados:") + kNovaLinha + Falhas.join(kNovaLinha);
    return texto;
}

ResultadoExportacao ExportarImagens(const PedidoExportacao& pedido, const AvisosExportacao& avisos) {
    // Runs entirely in the calling thread. The temporary lives until the result has been returned
    // from executar, and its destructor then closes the connection.
    return Exportacao(pedido, avisos).executar();
}
