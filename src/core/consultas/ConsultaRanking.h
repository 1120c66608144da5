#pragma once

#include "ConsultaColunas.h"
#include "ConsultaFormularios.h"

// The sales ranking reports, by index of the report list.
enum class TTipoRanking { Cliente = 0, Produto = 1, ProdutoCor = 2, ProdutoRegiao = 3, Representante = 4 };

struct TRelatorioRanking {
    QString Nome;     // in the report list
    QString Titulo;   // above the result
    QString Operacao; // "rankingvendas/" + this
    QString CampoGrafico;
    QString TituloGrafico;
    bool FotoNaBarra; // a tap on a bar shows the product's picture
};
// The report of an index; the "Cliente" report for an index out of range.
const TRelatorioRanking& RelatorioRanking(int tipo);
TGradeConsulta GradeRanking(int tipo);
// The report list: the fifth entry only for the person named by "PEDVENDA" / "REPRESENTANTE_FEIRA".
QStringList RelatoriosRanking(int codigoProprio, const QString& representanteFeira);

// The situation boxes, in the order their letters are sent.
struct TSituacaoRanking {
    QChar Letra;
    QString Nome;
};
const QList<TSituacaoRanking>& SituacoesRanking();

QStringList RegioesRanking();
// "1 mês", "2 meses" … "12 meses".
QStringList PeriodosRanking();

struct TFiltroRanking {
    int Tipo = -1;   // index of the report list, -1 none
    int Regiao = -1; // index of the region list
    int Periodo = 5; // index of the period list (months - 1)
    QString Grupo;   // codes, empty for none
    QString Linha;
    int Preposto = 0; // the chosen sub-agent, 0 none
    QString TipoPedido = QStringLiteral("T");
    QList<QChar> Situacoes; // the ticked letters, in any order
    QString EmissaoInicio, EmissaoFim, DigitacaoInicio, DigitacaoFim, FaturamentoInicio, FaturamentoFim,
        EntregaInicio, EntregaFim; // as typed
};
// The warning that refuses the search; empty to send it.
QString ValidarRanking(const TFiltroRanking& filtro);
// "rankingvendas/" + the operation of the chosen report.
QString CaminhoRanking(const TFiltroRanking& filtro);
ParamList FormularioRanking(const TFiltroRanking& filtro, const TPessoaConsulta& pessoa);
