#pragma once

#include "toolkit/TLinhaLista.h"

#include <QImage>

class TVXCheckImage;
class TVXImage;
class TVXLabel;

// One row of the export list: the tick box, the item's picture, its title and message. A tap anywhere on
// the row toggles the tick.
class TExportacaoItem : public TLinhaLista {
    Q_OBJECT
public:
    explicit TExportacaoItem(QWidget* parent = nullptr);

    QString Titulo() const;
    void setTitulo(const QString& texto);
    QString Mensagem() const;
    void setMensagem(const QString& texto);
    bool Exportar() const;
    void setExportar(bool marcar);
    QImage Image() const;
    void setImage(const QImage& imagem);

    QString Chave; // product code or marketing code

    TVXCheckImage* chkExportar;
    TVXImage* imgSit;
    TVXLabel* lblTitulo;
    TVXLabel* lblMensagem;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void Tocada() override;
};
