#pragma once

#include "toolkit/Telas.h"

#include <QList>
#include <QPointer>
#include <QSize>
#include <QWidget>

class QComboBox;
class QLabel;
class QScrollArea;
class TVXSpeedButton;
class TMolduraDispositivo;

// A device the desktop window can present.
struct TPerfilDispositivo {
    QString Nome;
    QSize Resolucao; // pixels, landscape
    qreal Escala;    // pixels per logical unit
    QSize TamanhoLogico() const { return (QSizeF(Resolucao) / Escala).toSize(); }
};

// The desktop window that frames the application as a phone or tablet: a chosen resolution, portrait or
// landscape, and a screenshot of the device area. It is the host the screens are shown in.
class TfrmSimulador : public QWidget, public THospedeiro {
    Q_OBJECT
public:
    // `abrirComAbertura`: the first showing hands the splash screen over (the application always does).
    explicit TfrmSimulador(bool abrirComAbertura = true, QWidget* parent = nullptr);
    ~TfrmSimulador() override;

    void Exibir(TfrmPadrao* tela) override;
    void Remover(TfrmPadrao* tela) override;
    QSize ResolucaoDispositivo() const override;
    QWidget* AreaDispositivo() const override { return FArea; }
    QList<TfrmPadrao*> TelasExibidas() const override;

    // 2048 x 1536, 1920 x 1080, 1281 x 721, 922 x 539 and the real screen.
    static QList<TPerfilDispositivo> Perfis();
    int Perfil() const { return FPerfil; }
    void setPerfil(int indice);
    bool Paisagem() const { return FPaisagem; }
    void setPaisagem(bool paisagem);
    // Saves the device area as a PNG under the data root's "capturas" folder; returns the file.
    QString CapturarTela();

Q_SIGNALS:
    // The window was closed: the application ends at once.
    void janelaFechada();

protected:
    void showEvent(QShowEvent*) override;
    void closeEvent(QCloseEvent*) override;

private:
    void aplicarDispositivo();
    void informarTeclado();

    QWidget* FBarra;
    QComboBox* cbResolucao;
    TVXSpeedButton* btnRetrato;
    TVXSpeedButton* btnPaisagem;
    TVXSpeedButton* btnCapturar;
    QLabel* lblStatus;
    QScrollArea* FRolagem;
    TMolduraDispositivo* FMoldura;
    QWidget* FArea;
    QList<QPointer<TfrmPadrao>> FTelas;
    int FPerfil = 0;
    bool FPaisagem = true;
    bool FAbrirComAbertura;
    bool FJaExibido = false;
};
