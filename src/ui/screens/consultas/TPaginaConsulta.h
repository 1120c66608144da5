#pragma once

#include "consultas/ConsultaFormularios.h"
#include "consultas/ConsultaRespostas.h"
#include "net/ParamList.h"
#include "net/TConfig.h"

#include <QJsonObject>
#include <QSqlDatabase>
#include <QWidget>
#include <functional>

class TGavetaConsulta;
class TVXLabel;

// What every page of the query screen works with.
struct TContextoConsulta {
    QSqlDatabase Db; // the factory database, on the main thread
    TConfig Config;  // a copy for the requests, which run on workers
    // Where the factory's order document is written, and how it is opened (raises AppError).
    QString ArquivoRelatorio;
    std::function<void(const QString& arquivo)> Visualizar;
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
    // Reads an answer and shows it; false (the page kept as it was, the user told) when it is not valid.
    bool LerEMostrar(const QByteArray& texto);
    void MostrarSemResultado(bool visivel);
    void Falhar(const QString& mensagem, bool esvaziar);
    // A new request or the screen's closing: the answer of the one underway will be dropped. Returns the
    // number of the new one.
    int Superar() { return ++FGeracao; }
    bool Atual(int geracao) const { return geracao == FGeracao; }
    TGavetaConsulta* CriarGaveta();
    const TDefinicaoPagina& Definicao() const { return DefinicaoPagina(FTipo); }
    void responder();

    TContextoConsulta FContexto;
    QWidget* FTela;

private:
    TTipoPaginaConsulta FTipo;
    int FGeracao = 0;
    bool FFechando = false;
};
