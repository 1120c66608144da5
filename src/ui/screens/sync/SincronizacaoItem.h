#pragma once

#include <QWidget>

class RectangleWidget;
class TVXCheckImage;
class TVXLabel;

// One record of the synchronisation list: a copy of the row template "laySincronizacaoItem" with its tick,
// title and message. A tap on the title, the message or the row's background toggles the tick.
class TSincronizacaoItem : public QWidget {
    Q_OBJECT
public:
    explicit TSincronizacaoItem(QWidget* aOwner = nullptr);

    QString Titulo() const;
    void setTitulo(const QString& valor);
    QString Mensagem() const;
    void setMensagem(const QString& valor);
    bool Sincronizar() const;
    void setSincronizar(bool valor);

    int Chave = 0;
    QString Tipo;
    QString Nome;

    QWidget* FLayout;
    TVXLabel* FTitulo = nullptr;
    TVXLabel* FMensagem = nullptr;
    TVXCheckImage* FSincronizar = nullptr;
    RectangleWidget* FBackground = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void ligarControles(QObject* pai);
};
