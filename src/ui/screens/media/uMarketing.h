#pragma once

#include "toolkit/uPadrao.h"

#include <QSqlDatabase>

class TNavegador;
class TVisualizacaoMidia;
class TVXSpeedButton;
namespace midia {
class TRefItem;
}

// The factory's marketing material: a strip of thumbnails along the bottom and, above it, the chosen
// picture (pinch zoom) or video (with its position bar).
class TfrmMarketing : public TfrmPadrao {
    Q_OBJECT
public:
    // The export of the material opens through `navegador`.
    TfrmMarketing(TNavegador& navegador, const QSqlDatabase& db, QString chaveConfiguracao,
                  QWidget* parent = nullptr);
    ~TfrmMarketing() override;

    // Shows the screen: the buttons by the factory's setting, the strip rebuilt, the first item chosen.
    void Exibir();
    // Rebuilds the strip.
    void Carregar();
    void MostrarImagem(midia::TRefItem* item);
    void TocarVideo(midia::TRefItem* item);
    void acVoltar();
    void acDownloadImgs();
    void acCompartilharImagem();
    // A long tap on the picture shares it when sharing is offered.
    void ToqueLongo();

    TVXSpeedButton *btVoltar, *btDownloadImgs, *btCompartilharImagem;
    // The strip, the picture and the video.
    TVisualizacaoMidia* Midia;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void AfterOrientation() override { dispor(); }
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void dispor();

    TNavegador& FNavegador;
    QSqlDatabase FDb;
    QString FChave;
};
