#pragma once

#include "catalog/DetalhesProduto.h"
#include "toolkit/uPadrao.h"

#include <QSqlDatabase>
#include <memory>

class Temporizador;
class TVisualizacaoMidia;
class TVXInformativo;
class TVXSpeedButton;
namespace midia {
class TRefItem;
}

// Everything the catalogue holds about one colour variant: its picture, detail pictures with information
// marks, videos and 360-degree views that turn under the finger or by themselves.
class TfrmDetalhes : public TfrmPadrao {
    Q_OBJECT
public:
    // `timer360` turns the 360-degree view by itself (every 80 ms unless another is given).
    TfrmDetalhes(const QSqlDatabase& db, QString chaveConfiguracao,
                 std::unique_ptr<Temporizador> timer360 = {}, QWidget* parent = nullptr);
    ~TfrmDetalhes() override;

    // The variant shown and shared.
    TPadDetalhe PadSelected;
    // Rebuilds the strip for the variant `pad` of product `ref`.
    void CarregarRef(const QString& ref, const QString& pad);
    // Shows the screen: the share button by the factory's setting, the first item chosen.
    void Exibir();

    void MostrarPrincipal(midia::TRefItem* item);
    void MostrarDetalhe(midia::TRefItem* item);
    void TocarVideo(midia::TRefItem* item);
    void Mostrar360(midia::TRefItem* item);
    // The play button of the 360-degree view starts and stops the turning.
    void AlternarGiro();
    // One step of the turning: the previous frame.
    void Girar();
    void acVoltar();
    void acCompartilharImagem();
    // A long tap on the picture shares it when sharing is offered.
    void ToqueLongo();

    // Whether the screen reads this factory's database and videos.
    bool DaFabrica(const QSqlDatabase& db, const QString& chave) const {
        return FDb.databaseName() == db.databaseName() && FChave == chave;
    }
    bool Modo360() const { return F360; }
    int Coluna() const { return FColuna; }
    int Colunas() const { return FColunas; }
    const QList<TVXInformativo*>& Informativos() const { return FInformativos; }

    TVXSpeedButton *btVoltar, *btCompartilharImagem;
    // The strip, the picture and the video.
    TVisualizacaoMidia* Midia = nullptr;
    Temporizador& Timer360() const { return *FTimer360; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void AfterOrientation() override { dispor(); }
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void dispor();
    void mostrarImagem(const QByteArray& imagem, bool zoom, const QString& legenda);
    void limparMarcas();
    void posicionarMarcas();
    void sair360();
    void mostrarQuadro();
    void arrastar360(QEvent* evento);

    QSqlDatabase FDb;
    QString FChave;
    std::unique_ptr<Temporizador> FTimer360;
    QList<TVXInformativo*> FInformativos;
    bool F360 = false;
    int FDetalhe360 = 0;
    int FColuna = 0;
    int FColunas = 0;
    double FUltimoX = 0;
};
