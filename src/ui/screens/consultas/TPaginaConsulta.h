#pragma once

#include "consultas/ConsultaColunas.h"
#include "consultas/ConsultaFormularios.h"
#include "consultas/ConsultaRespostas.h"
#include "net/ParamList.h"
#include "net/TConfig.h"

#include <QJsonObject>
#include <QSqlDatabase>
#include <QWidget>
#include <functional>
#include <optional>

class Clock;
class QComboBox;
class TGavetaConsulta;
class TGrafico;
class TVXLabel;
class TVXPageGrid;

// What every page of the query screen works with.
struct TContextoConsulta {
    QSqlDatabase Db; // the factory database, on the main thread
    TConfig Config;  // a copy for the requests, which run on workers
    // Where the factory's order document is written, and how it is opened (raises AppError).
    QString ArquivoRelatorio;
    std::function<void(const QString& arquivo)> Visualizar;
    Clock* Relogio = nullptr; // the process clock when none is given
    Clock& RelogioAtual() const;
};

// One page of the query screen: its filters drawer, its own "no result" text, and one request at a time.
// A new search or the screen's closing supersedes the request underway: its answer is dropped.
class TPaginaConsulta : public QWidget {
    Q_OBJECT
public:
    // `tela`: the area the busy indicator, the pop-ups and the pickers cover.
    TPaginaConsulta(TTipoPaginaConsulta tipo, const TContextoConsulta& contexto, QWidget* tela);

    TTipoPaginaConsulta Tipo() const { return FTipo; }
    // Each showing of the screen: filters back to their defaults, the page empty.
    virtual void Reiniciar();
    // The page became the current one.
    virtual void AoEntrar() {}
    // The filter action: opens the drawer.
    virtual void Filtrar();
    virtual void Pesquisar() = 0;
    // The screen is closing: the request underway is dropped and the page returns to its empty default
    // (without touching any cache).
    void Encerrar();
    bool Fechando() const { return FFechando; }
    void setFechando(bool valor) { FFechando = valor; }
    // Closes the drawer when it is open; true when it was.
    bool FecharGaveta();
    bool GavetaAberta() const;
    // The page shown keeps the drawing caches of its grids; a hidden page releases them.
    void ManterDesenho(bool manter);

    TGavetaConsulta* Gaveta = nullptr; // none on a page without filters of its own
    TVXLabel* lblSemResultado;
    // After the drawer started opening or closing.
    std::function<void()> AoMudarGaveta;
    // After each answer or failure has been shown; tests wait on it.
    std::function<void()> AoResponder;

protected:
    // Fills the page from an answer (the empty default included).
    virtual void Mostrar(const QJsonObject& resposta) = 0;
    // Lays the page's content out in `area` (the drawer and the "no result" text are placed already).
    virtual void Dispor(const QRect& area) = 0;
    void resizeEvent(QResizeEvent* e) override;

    // The common request: drawer closed, busy text, session and POST on a worker; a failure shows the
    // failure and (for a search, `pesquisa`) empties the page; an answer goes to `aoResponder` as text.
    void Consultar(const QString& caminho, const ParamList& form, const QString& aguarde,
                   std::function<void(const QByteArray& texto)> aoResponder, bool pesquisa = true);
    void Consultar(const ParamList& form, std::function<void(const QByteArray& texto)> aoResponder);
    // Tells the user `aviso` when there is one; true when the search is refused so.
    bool Recusar(const QString& aviso);
    // Fills the order-type list ("Todos" first) when it is empty.
    void PreencherTiposPedido(QComboBox* lista);
    // Reads an answer and shows it; false (the page kept as it was, the user told) when it is not valid.
    bool LerEMostrar(const QByteArray& texto);
    void MostrarSemResultado(bool visivel);
    void Falhar(const QString& mensagem, bool esvaziar);
    // A new request or the screen's closing: the answer of the one underway will be dropped. Returns the
    // number of the new one.
    int Superar() { return ++FGeracao; }
    bool Atual(int geracao) const { return geracao == FGeracao; }
    TGavetaConsulta* CriarGaveta();
    // The page's result grid with its page dots, in letters of `fonte` pixels (three fewer in its narrow
    // form).
    TVXPageGrid* CriarGrade(const QString& nome, int fonte = 15);
    // A chart as the grid's fixed first page, `topo` pixels below the top of that page (the room above is
    // the page's own).
    TGrafico* CriarGrafico(const QString& nome, int topo = 0);
    // The grid's columns, laid out in the form its width takes (see GradeNaLargura).
    void DefinirGrade(const TGradeConsulta& definicao);
    // The grid shows `linhas` with its dots or, without rows, the "no result" text. True when it has rows.
    bool MostrarLinhas(const QJsonArray& linhas);
    // The grid in `area` with its dots along the bottom, and the chart page at the grid's size.
    void DisporGrade(const QRect& area);
    static constexpr int AlturaPontos = 26; // the page dots along the bottom
    const TDefinicaoPagina& Definicao() const { return DefinicaoPagina(FTipo); }
    void responder();

    TContextoConsulta FContexto;
    QWidget* FTela;

private:
    void aplicarGrade();

    TTipoPaginaConsulta FTipo;
    int FGeracao = 0;
    bool FFechando = false;
    TVXPageGrid* FGrade = nullptr;
    TGrafico* FGrafico = nullptr;
    int FTopoGrafico = 0;
    int FFonteGrade = 15;
    TGradeConsulta FDefinicaoGrade;
    std::optional<bool> FEstreitaAplicada; // the form the grid's columns have now
};
