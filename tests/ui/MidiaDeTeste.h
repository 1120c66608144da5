#pragma once

// Stand-ins for the media screens' tests: pictures as the catalogue stores them, a share sheet that records,
// a player that needs no media back-end.
#include "screens/media/Compartilhar.h"
#include "screens/media/ReprodutorVideo.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QList>
#include <QPainter>
#include <gtest/gtest.h>
#include <utility>

// A picture with a coloured background and a caption, as the catalogue stores it.
inline QByteArray foto(const QColor& cor, const QString& texto, const char* formato = "JPG",
                       QSize tamanho = {800, 600}) {
    QImage imagem(tamanho, QImage::Format_RGB32);
    imagem.fill(cor);
    QPainter p(&imagem);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPixelSize(tamanho.height() / 8);
    p.setFont(f);
    p.drawText(imagem.rect(), Qt::AlignCenter, texto);
    p.end();
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    imagem.save(&b, formato);
    return bytes;
}

// A file written with its folders, as a download leaves it.
inline void GravarArquivo(const QString& caminho, const QByteArray& dados) {
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dados);
}

// Records what would go to the share sheet.
struct CompartilharGravado : Compartilhar {
    void Imagem(const QImage& imagem, const QString& texto) override {
        Compartilhados.append({imagem, texto});
    }
    QList<std::pair<QImage, QString>> Compartilhados;
};

// A player that opens any file and plays at once, so no media back-end is needed.
struct ReprodutorFalso : ReprodutorVideo {
    explicit ReprodutorFalso(QWidget* pai)
        : FTela(new QWidget(pai)) {}
    QWidget* Tela() override { return FTela; }
    bool Abrir(const QString& arquivo) override {
        FArquivo = arquivo;
        return Aceita;
    }
    QString Arquivo() const override { return FArquivo; }
    void Tocar() override { FTocando = true; }
    void Parar() override { FTocando = false; }
    bool Tocando() const override { return FTocando; }
    qint64 Duracao() const override { return 10000; }
    qint64 Posicao() const override { return 2500; }
    void Buscar(qint64) override {}
    void Liberar() override { FArquivo.clear(); }
    QWidget* FTela;
    QString FArquivo;
    bool FTocando = false;
    inline static bool Aceita = true;
};
