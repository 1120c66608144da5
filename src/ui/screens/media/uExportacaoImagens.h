#pragma once

#include "catalog/AbasGaleria.h"
#include "toolkit/uPadrao.h"

#include <QFuture>
#include <QImage>
#include <QList>

class TExportacaoItem;
class TListaPaginada;

// Where the export reads from: the open factory's database file and its configuration key.
struct TOrigemExportacao {
    QString ArquivoBanco;
    QString ChaveConfiguracao;
};

// One item offered for export by the screen that opens the export.
struct TItemOferecido {
    QString Titulo;
    QString Mensagem;
    QString Chave;
    QImage Imagem;
};

// "Exportação": the products of the gallery ("R") or the marketing items ("M") with a tick box each; the
// ticked ones are copied to the data root's picture folder in the background.
class TfrmExportacaoImagens : public TfrmPadrao {
    Q_OBJECT
public:
    explicit TfrmExportacaoImagens(TOrigemExportacao origem, QWidget* parent = nullptr);
    ~TfrmExportacaoImagens() override;

    // Fills the list with one unticked row per item and shows the screen.
    void Oferecer(const QString& tipo, const QList<TItemOferecido>& itens);
    void AddLista(TExportacaoItem* Item);
    void Limpar();
    // "R" products, "M" marketing.
    QString TipoExportacao;

    void acTodos();
    void acNenhum();
    // Asks the questions, then exports.
    void acExportar();
    // Starts the export of the ticked rows and returns; the busy indicator shows until it ends with one
    // message.
    void Exportar(bool pDetalhes);
    // The export running or last run (tests wait for it).
    QFuture<void> Tarefa() const { return FTarefa; }

    QList<TExportacaoItem*> Itens() const { return FExportacaoItens; }
    TListaPaginada* Lista;
    QAction *acaoVoltar, *acaoTodos, *acaoNenhum, *acaoExportar;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void AfterOrientation() override { dispor(); }

private:
    void dispor();
    void marcarTodos(bool marcar);

    TOrigemExportacao FOrigem;
    QList<TExportacaoItem*> FExportacaoItens;
    QFuture<void> FTarefa;
};

// One unticked row per product of the gallery, in load order: the code as title and key, the name as
// message, the thumbnail as picture.
QList<TItemOferecido> ItensDosProdutos(const std::vector<TRefInfo>& produtos);
