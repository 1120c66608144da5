#pragma once

#include "toolkit/uPadrao.h"

#include <QSqlDatabase>
#include <functional>
#include <memory>

class QSlider;
class RectangleWidget;
class ReprodutorVideo;
class TVXHorzScrollBox;
class TVXImage;
class TVXLabel;
class TVXSpeedButton;

namespace uMarketing {

// One thumbnail of the viewer's strip: a marketing item's picture; a tap raises OnItemClick.
class TRefItem : public QWidget {
    Q_OBJECT
public:
    explicit TRefItem(QWidget* parent = nullptr);
    TVXImage* Image;
    QString Ref;      // the item's description
    int ID = 0;       // its `codigo`
    QString Extensao; // a video's extension, with the dot
    QString Tipo;     // "I" picture, "V" video
    std::function<void(TRefItem* Sender)> OnItemClick;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
};

} // namespace uMarketing

// The factory's marketing material: a strip of thumbnails along the bottom and, above it, the chosen
// picture (pinch zoom) or video (with its position bar).
class TfrmMarketing : public TfrmPadrao {
    Q_OBJECT
public:
    TfrmMarketing(const QSqlDatabase& db, QString chaveConfiguracao, QWidget* parent = nullptr);
    ~TfrmMarketing() override;

    // Shows the screen: the buttons by the factory's setting, the strip rebuilt, the first item chosen.
    void Exibir();
    // Rebuilds the strip.
    void Carregar();
    void MostrarImagem(uMarketing::TRefItem* item);
    void TocarVideo(uMarketing::TRefItem* item);
    void acVoltar();
    void acDownloadImgs();
    void acCompartilharImagem();
    // A long tap on the picture shares it when sharing is offered.
    void ToqueLongo();
    void AlternarPausa();
    void AlternarTamanho();
    // The bar follows the video (every 500 ms while one is shown).
    void AtualizarBarra();

    QList<uMarketing::TRefItem*> FListaRef;
    bool FFullScreen = false;
    TVXSpeedButton *btVoltar, *btDownloadImgs, *btCompartilharImagem;
    TVXHorzScrollBox* layDetalhe;
    RectangleWidget* recBorder;
    QWidget* layVisualizacao;
    TVXImage* imgDetalhe;
    TVXLabel* lblDescricao;
    RectangleWidget* rectMedia;
    QWidget* layTrack;
    TVXSpeedButton* btPausa;
    QSlider* Track;
    TVXSpeedButton* btSize;
    QTimer* TrackUpdate;

    static constexpr int AlturaFaixa = 120;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void AfterOrientation() override { dispor(); }
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void dispor();
    void modoImagem(bool imagem);
    void limparFaixa();
    void pararVideo();
    void esconderVideo();
    void atualizarPausa();
    void mostrarFalhaVideo(const QString& texto);
    ReprodutorVideo& reprodutor();

    QSqlDatabase FDb;
    QString FChave;
    std::unique_ptr<ReprodutorVideo> FReprodutor;
    QTimer* FToqueLongo;
};

extern TfrmMarketing* frmMarketing;
