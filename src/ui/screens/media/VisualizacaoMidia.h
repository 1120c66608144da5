#pragma once

#include "ItemMidia.h"

#include <QImage>
#include <QList>
#include <QWidget>
#include <functional>
#include <memory>

class QSlider;
class QTimer;
class RectangleWidget;
class ReprodutorVideo;
class TVXHorzScrollBox;
class TVXImage;
class TVXLabel;
class TVXSpeedButton;

// The media area the viewers share: a strip of thumbnails along the bottom, a black line above it and the
// view: the chosen picture (pinch zoom when asked) with its caption, or a video with its position bar. The
// size button hides the strip so that the view fills the area.
class TVisualizacaoMidia : public QWidget {
    Q_OBJECT
public:
    explicit TVisualizacaoMidia(QWidget* parent = nullptr);
    ~TVisualizacaoMidia() override;

    // The strip: items laid out left to right, square, as high as the strip.
    const QList<midia::TRefItem*>& Itens() const { return FItens; }
    midia::TRefItem* AdicionarItem(const QImage& miniatura,
                                   std::function<void(midia::TRefItem*)> aoTocar = {});
    void LimparFaixa();
    // Chooses the first item, as a tap on it does.
    void EscolherPrimeiro();

    // Picture mode with `imagem`, zoomed back to fit; a playing video stops and its area goes.
    void MostrarImagem(const QImage& imagem, bool zoom);
    // The caption over the picture; hidden when empty.
    void MostrarLegenda(const QString& texto);
    // Video mode on `arquivo`. A file that is missing or cannot play here leaves the video area empty
    // and a message says why.
    void TocarVideo(const QString& arquivo);
    void PararVideo();
    void EsconderVideo();
    // Picture mode shows the picture and hides the bar; video mode the other way round, with the bar
    // following the video.
    void ModoImagem(bool imagem);
    // The position bar along the bottom of the view, the picture kept above it.
    void MostrarBarra(bool visivel);
    // The bar follows the video (every 500 ms while one is shown).
    void AtualizarBarra();
    void AlternarPausa();
    void MostrarPausa(bool emAndamento);
    void AlternarTamanho();
    bool TelaCheia() const { return FFullScreen; }
    // Leaving for good: the strip emptied, the bar stopped, the player's medium released, no picture.
    void Liberar();

    // A long tap on the picture.
    std::function<void()> OnToqueLongo;
    // Who else drives the bar (a 360-degree view): the pause button and a move of the bar by hand go to
    // them instead of the video while these are set.
    std::function<void()> OnPausa;
    std::function<void(int valor)> OnBarraMovida;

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

private:
    void dispor();
    void atualizarPausa();
    void falhaVideo(const QString& texto);
    ReprodutorVideo& reprodutor();

    QList<midia::TRefItem*> FItens;
    bool FFullScreen = false;
    std::unique_ptr<ReprodutorVideo> FReprodutor;
};

// A title-bar button and its action go together: a disabled action does not run.
void HabilitarBotao(TVXSpeedButton* botao, bool ativo);
