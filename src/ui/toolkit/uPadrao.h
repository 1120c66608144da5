#pragma once

#include <QAction>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QTimer>
#include <QWidget>
#include <functional>

class TVXImage;
class TVXLayoutManager;
class TVXSpeedButton;

enum class TFormOrientation { foHorizontal, foVertical };

// The frame of every screen: a client area (`MainLayout`) with a title bar, portrait and landscape
// arrangements switched on every resize, the on-screen keyboard's height, and closing that keeps the
// screen or frees it together with the shared search dialogs.
class TfrmPadrao : public QWidget {
    Q_OBJECT
public:
    explicit TfrmPadrao(QWidget* parent = nullptr);
    ~TfrmPadrao() override;

    TFormOrientation Orientation() const { return FOrientation; }
    // Stores the orientation and selects its arrangement: "Retrato" (0) or "Paisagem" (1).
    virtual void setOrientation(TFormOrientation valor);
    // Called when a screen closes for good: frees the shared search dialogs.
    virtual void ReleaseDialogs();
    // Called after an orientation change; screens re-flow their content here.
    virtual void AfterOrientation() {}
    // Called when the keyboard appears or disappears (true) and when a dialog opens (false).
    virtual void CenterLayer(bool Keyboard) {}

    // Removes the screen after a short pause (the tap feedback shows first); it is freed unless
    // FCancelRelease is set.
    void Close();
    // Removes the screen at once; with true it is kept, hidden, for reuse.
    void Close(bool CancelRelease);

    // Notifications from the host.
    void TecladoExibido(qreal altura);
    void TecladoEscondido();
    void OrientacaoAlterada();

    // The client area under the title bar (or all of MainLayout when the bar is hidden).
    QRect AreaCliente() const;
    // Adds a title-bar button for an action (the buttons flow from right to left).
    TVXSpeedButton* AdicionarBotaoMenu(QAction* acao);
    // Creates the action `nome` running `executar` and adds its title-bar button. With `icone` the button
    // shows the picture alone and the text becomes its tooltip.
    TVXSpeedButton* AdicionarAcao(const QString& nome, const QString& texto, std::function<void()> executar,
                                  const QImage& icone = {});

    // Every screen alive, in the order they were created.
    static QList<TfrmPadrao*> Instancias();

    QPointF FBounds;
    bool FCancelRelease = false;
    QWidget* MainLayout;
    QWidget* rectTit;
    TVXImage* imgLogo;
    QWidget* flMenuBar;
    QList<QAction*> aclMenuBar;
    QTimer* TimerResize;
    TVXLayoutManager* LayoutManager;

    static constexpr int AlturaTitulo = 44;
    static constexpr int AtrasoFechamento = 300;

protected:
    void resizeEvent(QResizeEvent*) override;
    void showEvent(QShowEvent*) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void avaliarOrientacao();
    void disporTitulo();

    TFormOrientation FOrientation = TFormOrientation::foHorizontal;
};
