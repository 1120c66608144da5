/*
 * Plays local files with QMediaPlayer, drawing into a video widget and sending the sound to an
 * audio output. The widget is a child of the caller's parent and itself the parent of the player
 * and the output, so Qt deletes all three along the widget tree.
 */
#include "ReprodutorMultimedia.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>
#include <QVideoWidget>

namespace {

class ReprodutorMultimedia : public ReprodutorVideo {
public:
    explicit ReprodutorMultimedia(QWidget* pai)
        : FTela(new QVideoWidget(pai))
        , FSom(new QAudioOutput(FTela))
        , FPlayer(new QMediaPlayer(FTela)) {
        FPlayer->setVideoOutput(FTela);
        FPlayer->setAudioOutput(FSom);
        QObject::connect(FPlayer, &QMediaPlayer::errorOccurred, FTela, [this] {
            if (AoFalhar) AoFalhar();
        });
    }
    QWidget* Tela() override { return FTela; }
    bool Abrir(const QString& arquivo) override {
        // Loading goes on after setSource returns, so the checks below catch only what is already
        // known to have failed.
        FPlayer->setSource(QUrl::fromLocalFile(arquivo));
        return FPlayer->isAvailable() && FPlayer->error() == QMediaPlayer::NoError &&
               FPlayer->mediaStatus() != QMediaPlayer::InvalidMedia;
    }
    QString Arquivo() const override { return FPlayer->source().toLocalFile(); }
    void Tocar() override { FPlayer->play(); }
    void Parar() override { FPlayer->pause(); }
    bool Tocando() const override { return FPlayer->playbackState() == QMediaPlayer::PlayingState; }
    qint64 Duracao() const override { return FPlayer->duration(); }
    qint64 Posicao() const override { return FPlayer->position(); }
    void Buscar(qint64 posicao) override { FPlayer->setPosition(posicao); }
    void Liberar() override {
        FPlayer->stop();
        // An empty source makes Arquivo return an empty string, so the same path is opened afresh
        // next time.
        FPlayer->setSource(QUrl());
    }

private:
    // Declared first because members initialise in this order and the other two take it as parent.
    QVideoWidget* FTela;
    QAudioOutput* FSom;
    QMediaPlayer* FPlayer;
};

} // namespace

std::unique_ptr<ReprodutorVideo> CriarReprodutorMultimedia(QWidget* pai) {
    return std::make_unique<ReprodutorMultimedia>(pai);
}
